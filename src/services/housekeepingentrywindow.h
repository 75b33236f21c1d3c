#pragma once

#include "housekeepingstore.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimeEdit;

// The housekeeping mass entry: job lines built in the window, scheduled for the selected rooms
// over a period by "&Save Data".
class HousekeepingEntryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HousekeepingEntryWindow(QWidget* parent = nullptr);

    void Filljob();
    void ClearFields();
    // Loads a grid line into the editor; it becomes the line being edited.
    void fillform(int line);

    // The buttons.
    void saveLine();
    void newLine();
    void removeLine();
    void saveData();

    const std::vector<JobLine>& lines() const { return m_lines; }

private:
    void showLines();

    QDateEdit* m_from;
    QDateEdit* m_to;
    QListWidget* m_rooms;
    QComboBox* m_job;
    QLabel* m_description;
    QTimeEdit* m_time;
    QTableWidget* m_grid;
    QCheckBox* m_replace;
    QPushButton* m_saveData;
    std::vector<JobLine> m_lines;
    int m_editing = -1;
};
