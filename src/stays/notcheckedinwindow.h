#pragma once

#include "notcheckedin.h"

#include <QWidget>

class QCheckBox;
class QTableWidget;

// "Display Reservation/Waiting": the bookings whose guests have not arrived, rebuilt whenever the
// window becomes active and by "Refresh"; a line opens nothing.
class NotCheckedInWindow : public QWidget
{
    Q_OBJECT

public:
    explicit NotCheckedInWindow(QWidget* parent = nullptr);

    void format_grid();
    // "Refresh": the list again, when the user may view it.
    void refresh();
    // "Print": what the list shows now, under the caption the boxes give now.
    void print();
    void askClose();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NotCheckedInFilter filter() const;

    QCheckBox* m_reservations = nullptr;
    QCheckBox* m_waiting = nullptr;
    QTableWidget* m_grid = nullptr;
    std::vector<QStringList> m_lines;
    bool m_watching = false;
};
