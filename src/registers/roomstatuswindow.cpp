/*
 * Lets the user pick rooms and a period and opens the room status report as a preview. The
 * constructor builds the controls, loads the rooms and enables the preview button according to the
 * user's rights. On a click the rights are checked again, the selected rows are turned into room
 * ids, and the report rows pass through a scratch store into the data given to the report service.
 * List row and m_rooms index must stay in step, because the list items carry only the room number.
 */
#include "roomstatuswindow.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "printing/scratchstore.h"
#include "shell/rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/values.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kWindow = QStringLiteral("frm_nolvia_checkin");

bool allowed()
{
    // The result is compared with true, so a call that yields no answer counts as a refusal.
    return guardedCall([] {
               return CurrentUser::mayView(kWindow, 0) && CurrentUser::mayPrint(kWindow, kStoredRecordsId);
           }) == true;
}

} // namespace

RoomStatusWindow::RoomStatusWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(s("Room Staus Report"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(s("Room No."), this);
    label->setObjectName(s("Label3"));
    left->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setObjectName(s("lst_roomno"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    left->addWidget(m_list);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* frame = new QGroupBox(s("Searching Date"), this);
    frame->setObjectName(s("Frame1"));
    auto* dates = new QGridLayout(frame);
    // Both pickers start on today, so an untouched window previews a single day.
    const QDate today = Clock::now().date();
    const std::pair<const char*, const char*> labels[] = {{"Label1", "From"}, {"Label2", "To"}};
    const char* names[] = {"dtpfrom", "dtpto"};
    QDateEdit** pickers[] = {&m_from, &m_to};
    // The label, name and picker arrays share the index; the last one points at the members, which
    // is how m_from and m_to get set.
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(s(labels[i].second), frame);
        l->setObjectName(s(labels[i].first));
        auto* picker = new QDateEdit(today, frame);
        picker->setObjectName(s(names[i]));
        // The quotes make the slashes literal text, as in 05/May/2024.
        picker->setDisplayFormat(s("dd'/'MMM'/'yyyy"));
        picker->setCalendarPopup(true);
        *pickers[i] = picker;
        dates->addWidget(l, i, 0);
        dates->addWidget(picker, i, 1);
    }
    right->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "Cmd_selall", "&Select All", [this] { m_list->selectAll(); });
    addCommandButton(buttons, this, "Cmd_deselall", "&Deselect All", [this] { m_list->clearSelection(); });
    m_preview = addCommandButton(buttons, this, "cmdsearch", "&Print preview", &RoomStatusWindow::preview);
    right->addLayout(buttons);
    layout->addLayout(right);

    // If loading fails the window still opens, with whatever rows were added by then.
    guardedCall([&] {
        m_rooms = RoomStatusReport::rooms(gConnection());
        for (const RoomStatusReport::Room& r : m_rooms)
            m_list->addItem(r.number);
    });
    m_preview->setEnabled(allowed());
}

void RoomStatusWindow::preview()
{
    // As the button reads them, the refusal of the print said.
    if (guardedCall([] {
            return CurrentUser::mayView(kWindow, 0) && CurrentUser::allowsPrint(kWindow, kStoredRecordsId);
        }) != true)
        return;
    // No selection leaves this empty, which the query takes as no room filter, so segments without
    // a room are included. Selecting all rows sends their ids instead and leaves those segments
    // out.
    std::vector<qint64> rooms;
    // Bounded by both sizes, so a list filled only in part cannot index past either.
    for (int i = 0; i < m_list->count() && i < int(m_rooms.size()); ++i)
        if (m_list->item(i)->isSelected())
            rooms.push_back(m_rooms[size_t(i)].id);
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    const QDate today = Clock::now().date();
    // The scratch store ends with the lambda; only the ReportData built from its two tables leaves
    // it. A failure gives an empty result and no preview.
    std::optional<ReportData> data = guardedCall([&] {
        ScratchStore scratch;
        RoomStatusReport::write(scratch, RoomStatusReport::read(gConnection(), from, to, rooms), from, to,
                                today);
        ReportData d(scratch.table(s("temp")));
        d.add(scratch.table(s("temp1")));
        return d;
    });
    if (!data)
        return;
    // The title shows the dates as entered, so a backward period reads backward, like its rows.
    ReportService::preview(s("rpt_nolvia_checkin"), *data,
                           ReportFormulas::company(s("Room status report from Period ") + displayDate(from) +
                                                   s(" to ") + displayDate(to)));
}
