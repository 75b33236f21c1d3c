/*
 * Draws a grid of rooms against days from the two date pickers, with each job written into the
 * cell of its room and day. The constructor builds the widgets, enables the refresh button by the
 * view right and fills the grid once; refresh() asks the right again when it runs and then fills.
 * fill() rebuilds the whole grid each time, so nothing but the picker dates carries over from one
 * fill to the next.
 */
#include "roomdisplaywindow.h"

#include "housekeepingstore.h"
#include "serviceswidgets.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include <map>

namespace {

const QString kWindow = QStringLiteral("frm_mobla_room_display");

} // namespace

RoomDisplayWindow::RoomDisplayWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Room wise Housekeeping display"));
    const QDate today = Clock::now().date();
    m_from = datePicker(this, QStringLiteral("DTPFrom"), today.addDays(-1));
    m_to = datePicker(this, QStringLiteral("DTPTo"), today.addDays(1));
    m_grid = pickGrid(this, QStringLiteral("MSFlexGrid1"), 0);
    m_grid->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    m_refresh = addCommandButton(buttons, this, "cmdRefresh", "Refres&h", &RoomDisplayWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From date"), this), 0, 0);
    layout->addWidget(m_from, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To date"), this), 0, 2);
    layout->addWidget(m_to, 0, 3);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    layout->addLayout(buttons, 2, 0, 1, 4);

    // When the right can't be read, the button is disabled just as when the right is refused.
    if (!guardedCall([this] { m_refresh->setEnabled(CurrentUser::mayView(kWindow, 0)); }))
        m_refresh->setEnabled(false);
    fill();
}

void RoomDisplayWindow::refresh()
{
    guardedCall([this] {
        if (!permitted(CurrentUser::mayView(kWindow, 0), kViewRefused))
            return;
        fill();
    });
}

void RoomDisplayWindow::fill()
{
    // Column 0 holds the room number, columns 1 to dayCount the days, and a last hidden column the
    // room id. Three days thus make five columns, with the id in column 4.
    const std::vector<QDate> days = displayDays(m_from->date(), m_to->date());
    const int dayCount = int(days.size());
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(dayCount + 2);
    QStringList headings{QStringLiteral("Room No/Date")};
    for (const QDate& day : days)
        headings << displayDate(day);
    // The hidden column is headed with the day after the last one shown, or the day before it when
    // From is later than To. days.back() needs at least one day in the list.
    headings << displayDate(days.back().addDays(m_from->date() <= m_to->date() ? 1 : -1));
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setColumnHidden(dayCount + 1, true);
    guardedCall([&] {
        HousekeepingStore store(gConnection());
        std::map<qint64, int> rowOfRoom;
        for (const RoomChoice& room : store.rooms()) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            setCell(m_grid, row, 0, room.number);
            setCell(m_grid, row, dayCount + 1, QString::number(room.id));
            rowOfRoom[room.id] = row;
        }
        std::map<QDate, int> columnOfDay;
        for (int i = 0; i < dayCount; ++i)
            columnOfDay[days[size_t(i)]] = i + 1;
        // A job whose room or day has no place in the grid is skipped.
        for (const ScheduledJob& job : store.jobsBetween(m_from->date(), m_to->date())) {
            const auto row = rowOfRoom.find(job.roomId);
            const auto column = columnOfDay.find(job.day);
            if (row == rowOfRoom.end() || column == columnOfDay.end())
                continue;
            // Jobs of the same room and day share a cell: each is appended to the text already
            // there and ends its own line.
            setCell(m_grid, row->second, column->second,
                    cellText(m_grid, row->second, column->second) + jobCellLine(job) +
                        QStringLiteral("\r\n"));
        }
    });
    for (int c = 1; c <= dayCount; ++c)
        m_grid->setColumnWidth(c, 200);
    // Done after the widths are set, since the height of wrapped text depends on the column width.
    m_grid->resizeRowsToContents();
}
