#pragma once

#include "misviews.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QDateEdit;
class QDateTimeEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The management window: one day's bills, collections, check-ins, receipts or occupancy in one grid.
class MisWindow : public QWidget
{
public:
    explicit MisWindow(QWidget* parent = nullptr);

    const std::vector<IdAndName>& outlets() const { return m_outlets; }
    const std::vector<IdAndName>& rooms() const { return m_rooms; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void print();
    void moveDays(int days);
    void showResult(MisViews::View view, const MisResult& result);

    QWidget* m_topBar = nullptr;
    QWidget* m_strip = nullptr;
    QDateTimeEdit* m_picker = nullptr;
    QListWidget* m_views = nullptr;
    QListWidget* m_secondList = nullptr;
    QPushButton* m_print = nullptr;
    QTableWidget* m_grid = nullptr;
    // The view the grid shows, and the picker's value it was read for.
    std::optional<MisViews::View> m_shown;
    QDateTime m_shownAt;
    // The collection's outlets (cmb_for) and the stay views' room list (flx_disp).
    std::vector<IdAndName> m_outlets;
    std::vector<IdAndName> m_rooms;
};

// The management grid's lines in the grid, bold and coloured as each says; the first column in the
// heading's colours where a line has none of its own.
void fillGrid(QTableWidget& grid, const GridFormat& format, const std::vector<MisLine>& lines, bool allLeft);

// The caption a printed view carries: its name and the day it shows (the moment, for occupancy).
QString misPrintCaption(MisViews::View view, const QDateTime& picker);

// A period's day picker, "dd/MMM/yyyy", at the server's today.
QDateEdit* periodDayPicker(QWidget* parent, const char* name);
