#pragma once

#include <QWidget>

class QDateEdit;
class QPushButton;
class QTableWidget;

// Rooms against days: in each cell the jobs scheduled for the room on the day.
class RoomDisplayWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RoomDisplayWindow(QWidget* parent = nullptr);

    void fill();
    // "&Refresh": by the view right.
    void refresh();
    QTableWidget* grid() const { return m_grid; }

private:
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTableWidget* m_grid;
    QPushButton* m_refresh;
};
