#pragma once

#include "directory.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

// The telephone directory: the list of names, the shown entry's boxes, and "&Find" by exact name.
class DirectoryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DirectoryWindow(QWidget* parent = nullptr);

    void FillGuest();
    void FindRecord();
    void Addrecord();
    void ClearForm();
    void FillFilterGuest();

    // The buttons.
    void newEntry();
    void edit();
    void update();
    void deleteEntry();
    void refresh();
    void print();

    // Chooses the entry at a list position, as a click does.
    void choose(int position);

private:
    FieldValues entered() const;
    void fillList(const std::vector<StoredRecord>& entries);

    QListWidget* m_list;
    QLineEdit* m_filter;
    std::vector<QLineEdit*> m_boxes;
    std::vector<StoredRecord> m_listed;
    qint64 m_shown = 0;
    QPushButton* m_edit;
    QPushButton* m_update;
};
