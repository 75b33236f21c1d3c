#pragma once

#include "codetabledescriptor.h"
#include "codetablestore.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

// The one code-table master window: one record at a time in the member's boxes, saved as an
// insert or an update by the held key, deleted, cleared, or loaded from the member's search dialog.
class CodeMasterWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CodeMasterWindow(const CodeTableDescriptor& descriptor, QWidget* parent = nullptr);

    const CodeTableDescriptor& descriptor() const { return m_d; }
    // The key of the record on show; 0 for a new entry.
    qint64 heldKey() const { return m_heldKey; }

    void ClearFields();
    // The insert or update, after the Save button's tests.
    void SaveRecords();
    // Loads the record whose code is typed in the code box.
    void FetchRecord();
    // Loads the record whose key the search dialog left in the hand-over value.
    void LoadPickedRecord();

    // The buttons.
    void save();
    void deleteRecord();
    void refresh();
    void search();
    void exitWindow();

private:
    void build();
    void applyRights();
    QStringList entries() const;
    QString entry(int field) const;
    void showRecord(const CodeRecord& record);
    void focusBox(int field);
    CodeTableStore store() const;
    bool deletable();
    void guarded(const std::function<void()>& action);

    const CodeTableDescriptor& m_d;
    std::vector<QLineEdit*> m_boxes;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
    qint64 m_heldKey = 0;
};
