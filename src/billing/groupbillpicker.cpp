/*
 * Lets the user pick groups, or rooms within groups, and opens a bill window with the chosen ids.
 * A constant kind steers the one widget: it decides which stays the queries admit, which list
 * supplies the ids and which window opens. Control runs from filling the group list to a click
 * there, which loads the rooms, then to Generate, which opens the window and starts both lists
 * afresh. Each list item carries its database key in Qt::UserRole and the choice is read back from
 * there, so the shown text is never parsed.
 */
#include "groupbillpicker.h"

#include "billsource.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Both fragments name the stay table as r, so a query that takes one in must use that alias. A
// stay checked out with hotelbillno NULL or 0 meets neither and shows in neither picker.
QString stayCondition(bool billed)
{
    return billed ? s("r.activate_delete = 0 AND r.reservation_realCHECKIN IS NOT NULL AND "
                      "r.reservation_realCHECKOUT IS NOT NULL AND r.hotelbillno > 0")
                  : s("r.activate_delete = 0 AND r.reservation_realCHECKIN IS NOT NULL AND "
                      "r.reservation_realCHECKOUT IS NULL");
}

// Walks the rows from the top, so the keys come in the order shown, not the order clicked.
QList<qint64> selectedKeys(const QListWidget* list)
{
    QList<qint64> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            keys << list->item(i)->data(Qt::UserRole).toLongLong();
    return keys;
}

void fill(QListWidget* list, const std::vector<PickRow>& rows)
{
    list->clear();
    for (const PickRow& row : rows) {
        // Passing the list as parent inserts the item and gives the list ownership of it; the next
        // clear() deletes it.
        auto* item = new QListWidgetItem(row.cells.value(0), list);
        item->setData(Qt::UserRole, row.key);
    }
}

} // namespace

const GroupPickerKind& newGroupBillingKind()
{
    // Built at the first call and kept to the program's end, which matters because the picker
    // holds a reference to it. The values go by position: the first false lists stays in house,
    // the second makes the group list supply the ids.
    static const GroupPickerKind kind{
        s("frm_vuk_new_grp_billing"), s("New Group Billing"), false, s("mobela_frm_bill_DF"), false,
        s("New Group Bill")};
    return kind;
}

const GroupPickerKind& consolidatedGroupBillingKind()
{
    // With both flags true the ids handed on are stay ids from the room list, not group ids.
    static const GroupPickerKind kind{s("frm_vuk_consolidate_grp_billing"),
                                      s("Consolidated Group Billing"),
                                      true,
                                      s("mobela_frm_bill_Print"),
                                      true,
                                      s("Display Consolidated Group Bill")};
    return kind;
}

namespace GroupBillStore {

// EXISTS gives a group once however many of its stays match: five matching stays still make one
// row, where a join would make five.
std::vector<PickRow> groups(Database& db, bool billed)
{
    std::vector<PickRow> out;
    for (const Row& row :
         db.select(s("SELECT g.group_code_id, g.group_code, g.group_code_desc FROM group_code g "
                     "WHERE EXISTS (SELECT r.reservation_ID FROM RESERVATION_CHECKIN_WALKIN r "
                     "WHERE r.group_code_id = g.group_code_id AND %1) ORDER BY g.group_code_id")
                       .arg(stayCondition(billed))))
        out.push_back({row.integer(s("group_code_id")),
                       {row.text(s("group_code")) + s(" -- ") + row.text(s("group_code_desc"))}});
    return out;
}

// Narrower than groups(): conference rooms and stays with a positive change_room_reser_id are left
// out, so a listed group can turn out to have no rooms.
std::vector<PickRow> rooms(Database& db, const QList<qint64>& groups, bool billed)
{
    std::vector<PickRow> out;
    if (groups.isEmpty())
        return out;
    // Only inList adds to params, since the stay condition brings no placeholders of its own.
    SqlParams params;
    const QString in = inList(groups, params);
    for (const Row& row : db.select(
             s("SELECT r.reservation_ID, n.room_number_number, r.reservation_PI_frstname, "
               "r.reservation_PI_lastname FROM RESERVATION_CHECKIN_WALKIN r INNER JOIN room_number n ON "
               "n.room_number_ID = r.room_number_ID WHERE n.room_number_ConferenceRoom = 0 AND %1 AND "
               "(r.change_room_reser_id IS NULL OR r.change_room_reser_id <= 0) AND r.group_code_id%2 "
               "ORDER BY n.room_number_number, r.reservation_realCHECKOUT DESC, r.reservation_ID")
                 .arg(stayCondition(billed), in),
             params))
        out.push_back({row.integer(s("reservation_ID")),
                       {row.text(s("room_number_number")) + s(" ") + row.text(s("reservation_PI_frstname")) +
                        s(" ") + row.text(s("reservation_PI_lastname"))}});
    return out;
}

} // namespace GroupBillStore

GroupBillPicker::GroupBillPicker(const GroupPickerKind& kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(m_kind.key);
    setWindowTitle(m_kind.caption);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_groups = new QListWidget(this);
    m_groups->setObjectName(s("lstNonChkOutGroups"));
    m_groups->setSelectionMode(QAbstractItemView::MultiSelection);
    m_rooms = new QListWidget(this);
    m_rooms->setObjectName(s("lstRoomsingrp"));
    // Where groups supply the ids, the room list is for viewing only.
    m_rooms->setSelectionMode(m_kind.roomsSelectable ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::NoSelection);
    lists->addWidget(m_groups, 1);
    lists->addWidget(m_rooms, 1);
    layout->addLayout(lists, 1);
    auto* frame = new QFrame(this);
    frame->setObjectName(s("Frame1"));
    auto* buttons = new QHBoxLayout(frame);
    m_generate = new QPushButton(s("&Generate"), frame);
    m_generate->setObjectName(s("Cmd_generate"));
    auto* exit = new QPushButton(s("&Exit"), frame);
    exit->setObjectName(s("CmdExit"));
    buttons->addWidget(m_generate);
    buttons->addWidget(exit);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(frame);
    layout->addLayout(bottom);
    // itemClicked comes from the mouse, so filling or clearing the list in code starts no room
    // query.
    connect(m_groups, &QListWidget::itemClicked, this, &GroupBillPicker::groupsClicked);
    connect(m_generate, &QPushButton::clicked, this, &GroupBillPicker::generate);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_generate->setEnabled(IsAddDenied(gLoginId, m_kind.key, 0, gUserLevel) == 0);
    fillGroups();
}

// A guarded call that yields no value empties the group list, whereas groupsClicked then leaves
// the rooms as they were.
void GroupBillPicker::fillGroups()
{
    const auto rows = guardedCall([&] { return GroupBillStore::groups(gConnection(), m_kind.billed); });
    fill(m_groups, rows.value_or(std::vector<PickRow>{}));
}

// With no group chosen the rooms on view stay.
void GroupBillPicker::groupsClicked()
{
    const QList<qint64> chosen = selectedKeys(m_groups);
    if (chosen.isEmpty())
        return;
    // The rooms are read again for all chosen groups at each click, so rooms selected earlier lose
    // their selection.
    if (const auto rows =
            guardedCall([&] { return GroupBillStore::rooms(gConnection(), chosen, m_kind.billed); }))
        fill(m_rooms, *rows);
}

// The ids go to the bill window as its opening's argument, so nothing of them outlives it.
void GroupBillPicker::generate()
{
    // Asked again here because this method is public and can run without the button that the
    // constructor disables.
    if (IsAddDenied(gLoginId, m_kind.key, 0, gUserLevel) != 0)
        return;
    const QList<qint64> ids = selectedKeys(m_kind.roomsSelectable ? m_rooms : m_groups);
    if (ids.isEmpty()) {
        // Asked for as the bill windows ask for a stay: the rooms once a group has listed some.
        ui().notice(m_kind.roomsSelectable && m_rooms->count() > 0 ? s("Select Room.") : s("Select Group."));
        return;
    }
    WindowRegistry::instance().open(m_kind.billWindow, WindowOpenMode::Modal, WindowArgs{.ids = ids});
    // Refilling the groups drops their selection, so the rooms listed for it go too. The groups
    // are read again because a bill can change which stays match, such as a stay it has just
    // checked out.
    m_rooms->clear();
    fillGroups();
}
