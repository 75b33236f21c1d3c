#pragma once

#include "wakeupstore.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimeEdit;

// The wake-up call reminders: one line per stay in house, one wake-up time each.
class WakeUpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit WakeUpWindow(QWidget* parent = nullptr);

    void fill();
    void select(int line);

    // The buttons.
    void addOrChange();
    void newEntry();
    void removeLine();
    void save();
    void refreshData();

    QTableWidget* grid() const { return m_grid; }
    const std::vector<WakeUpLine>& lines() const { return m_lines; }

private:
    void clearEditor();
    void showLine(int line);

    QTableWidget* m_grid;
    QLabel* m_room;
    QLabel* m_guest;
    QTimeEdit* m_time;
    QPushButton* m_save;
    QPushButton* m_refresh;
    std::vector<WakeUpLine> m_lines;
    int m_selected = -1;
};
