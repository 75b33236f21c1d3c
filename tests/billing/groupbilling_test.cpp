/*
 * Tests group billing end to end on a database: which groups and rooms the pickers offer, how a
 * picker passes its choice to a bill window, and how several saved bills become one consolidated
 * bill that can be corrected on screen and printed but writes nothing back. The fixture's helpers
 * insert stays, bills and vouchers straight into the tables, so each test knows the exact numbers
 * behind its expectations. Login id and user level are globals shared with the windows, and the
 * clock is frozen, so both are set before a window is built. Modal windows and message boxes are
 * answered by a scripted UI whose handlers and answers have to be in place before the click that
 * triggers them.
 */
#include "billingfixture.h"

#include "billing/billwindow.h"
#include "billing/consolidatedbill.h"
#include "billing/groupbillpicker.h"
#include "common/clock.h"
#include "common/values.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

using FormTest::find;

// Voucher kind for finalVoucher(). A final voucher of this kind adds to what is owed: with a net
// of 3610 and a voucher of 200, the amount due becomes 3810.
const QChar kPaidOut(160);

// Joins the cells of a row with a bar. The expected texts hold no bar, so a group or room row with
// a second cell would fail the comparison.
QStringList texts(const std::vector<PickRow>& rows)
{
    QStringList out;
    for (const PickRow& r : rows)
        out << r.cells.join(QLatin1Char('|'));
    return out;
}

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Groups 1 to 3 ("G1 -- O'Brien tour 1" ...), rooms 101 and 102 and the hall 090. Now is noon on the 6th.
class GroupBillingTest : public BillWindowFixture
{
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the inserts below would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(at(6, 12));
        registerBillingWindows();
        // Clears the flag on the rooms already present, so that the hall inserted next, with room
        // id 3, is the only conference room.
        db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
        db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                                 "room_number_ConferenceRoom) VALUES (3, '090', 1)"));
        for (int g : {1, 2, 3})
            db().exec(QStringLiteral("INSERT INTO group_code (group_code_id, group_code, group_code_desc, "
                                     "Group_Address1, Group_Address2) VALUES (?, ?, ?, ?, ?)"),
                      {g, QStringLiteral("G%1").arg(g), QStringLiteral("O'Brien tour %1").arg(g),
                       QStringLiteral("Street %1").arg(g), QStringLiteral("Town %1").arg(g)});
        // A bare dialog takes the place of the ticket viewer, so a test can open it by name and
        // read the globals set for it without needing a real viewer.
        WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp"),
                                         .caption = QString(),
                                         .create =
                                             [](const WindowArgs&) {
                                                 auto* viewer = new QDialog;
                                                 viewer->setObjectName(
                                                     QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp"));
                                                 return viewer;
                                             },
                                         .rightsLabel = QString()});
        // The permission rows inserted by the tests carry this login id. A row under another id
        // would not apply to the user of the test.
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
    }

    // GoogleTest calls this even when SetUp returned early, so the clock may be unfrozen here
    // without having been frozen.
    void TearDown() override
    {
        Clock::unfreeze();
        gUserLevel.clear();
        BillWindowFixture::TearDown();
    }

    // Adds a stay from 14:00 on the 1st. The room argument is a room id, not a number: 1 is 101, 2
    // is 102 and 3 is the hall. No check-out time leaves the guest in house, and bill 0 is stored
    // as NULL. The last name is R plus the stay id, so listed texts can be traced back to their
    // stay. A bill number given here creates no bill row; bill() does that.
    qint64 stay(int group, qint64 room, const QDateTime& out = {}, qint64 bill = 0)
    {
        const qint64 id = addStay({.room = room, .realIn = at(1, 14), .realOut = out});
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = ?, hotelbillno = ?, "
                                 "reservation_PI_frstname = 'Ravi', reservation_PI_lastname = ? WHERE "
                                 "reservation_ID = ?"),
                  {group, bill > 0 ? SqlValue(bill) : SqlNull, QStringLiteral("R%1").arg(id), id});
        return id;
    }

    // One line of a saved bill. The day is a day of March, and the separate amounts go into their
    // own columns without being added to the line's total.
    struct Day
    {
        int day;
        double rent;
        double separateMiniBar = 0;
        double separateRent = 0;
    };

    // A saved bill of the stay in room 10<room>, one line per day, service charge 10 and discount 5.
    void bill(qint64 id, qint64 stayId, const QString& chain, int room, const std::vector<Day>& days)
    {
        // The chain is stored exactly as passed, so a test can save text that is not a list of
        // ids. Bill id and bill number are the same value.
        db().exec(QStringLiteral(
                      "INSERT INTO HotelBILL (hotelBill_ID, Bill_No, reservation_ID, reservation_ID_all, "
                      "grno, description_b, schargeamt, discountamt, activate_delete) VALUES (?, ?, ?, ?, "
                      "?, ?, ?, ?, 0)"),
                  {id, id, stayId, chain, QStringLiteral("GR%1").arg(id), QStringLiteral("bill %1").arg(id),
                   Money::fromDouble(10), Money::fromDouble(5)});
        // Each line gets one ticket id, bill id times ten plus the day: bill 12 on the 2nd gives
        // 122. Days below 10 keep these ids distinct between bills. One male per line means that
        // two bills sharing a day add up to 2.
        for (const Day& d : days)
            db().exec(
                QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, date_ofdet, "
                               "roomno, roomrent_amt, total_amt_amt, sep_minibar, sep_roomrent_amt, "
                               "males, kot_ids) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                {++m_key, id, march(d.day), QStringLiteral("10%1").arg(room), Money::fromDouble(d.rent),
                 Money::fromDouble(d.rent), Money::fromDouble(d.separateMiniBar),
                 Money::fromDouble(d.separateRent), QString::number(id * 10 + d.day)});
    }

    // Stores a live final voucher with a single cash line. It hangs on the stay, not on the bill,
    // so the bill's stay id has to be passed.
    void finalVoucher(qint64 id, qint64 stayId, QChar kind, double amount)
    {
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, reservation_ID, "
                                 "ADVFinal, Agnsupp, activate_delete) VALUES (?, ?, ?, 1, 0, 0)"),
                  {id, QString(kind), stayId});
        db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, "
                                 "amount_p) VALUES (?, 1, 'Cash', ?)"),
                  {id, Money::fromDouble(amount)});
    }

    // Row counts of what a bill touches, and the sums that would move with a write.
    QStringList snapshot()
    {
        // The values are always in the same order, so two snapshots can be compared as lists. The
        // sums catch updates that leave the row counts alone, such as a changed discount or a stay
        // moved to another bill.
        QStringList out;
        for (const char* table : {"HotelBILL", "hotelbilldetail", "HotelBILL_log", "receipt_payment",
                                  "RESERVATION_CHECKIN_WALKIN", "GLEDGER", "gledger_details", "KOT"})
            out << db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
                       .toString();
        out << db().scalar(QStringLiteral("SELECT SUM(hotelbillno) FROM RESERVATION_CHECKIN_WALKIN"))
                   .toString()
            << db().scalar(QStringLiteral("SELECT SUM(discountamt) FROM HotelBILL")).toString()
            << db().scalar(QStringLiteral("SELECT SUM(debit) FROM GLEDGER")).toString();
        return out;
    }

    // Collects texts and opened windows until clear() is called. Handlers given to onModal()
    // outlive clear().
    ScriptedUi m_ui;
};

TEST_P(GroupBillingTest, PickersListTheirGroupsAndTheLastSegmentsInRoomOrder)
{
    // Room 102 is added before 101, and 101 belongs to the higher group. Sorting by insertion or
    // by group would therefore give a different order from sorting by room.
    const qint64 inHouse102 = stay(1, 2);
    const qint64 inHouse101 = stay(3, 1);
    stay(1, 3); // the hall: its group is listed, its room not
    // Bill 9 is only a number on the stays; this test inserts no bill row for it. The billed lists
    // therefore have to work from the stay's own bill number.
    const qint64 billedEarly = stay(2, 2, at(3, 10), 9);
    const qint64 moved = stay(2, 1, at(2, 10), 9);
    const qint64 movedTo = stay(2, 2, at(4, 11), 9);
    chain(moved, movedTo);
    stay(3, 1, at(4, 10)); // checked out, not billed

    // The flag selects the side: false lists groups with guests in house, true those with billed
    // stays. Group 3 appears only in the first, since its checked-out stay has no bill.
    EXPECT_EQ(texts(GroupBillStore::groups(db(), false)),
              (QStringList{"G1 -- O'Brien tour 1", "G3 -- O'Brien tour 3"}));
    EXPECT_EQ(texts(GroupBillStore::groups(db(), true)), QStringList{"G2 -- O'Brien tour 2"});
    // Two groups: by room, not by group.
    EXPECT_EQ(texts(GroupBillStore::rooms(db(), {1, 3}, false)),
              (QStringList{QStringLiteral("101 Ravi R%1").arg(inHouse101),
                           QStringLiteral("102 Ravi R%1").arg(inHouse102)}));
    // Both in 102, the later check-out first; the moved guest's first segment is not listed.
    const auto billed = GroupBillStore::rooms(db(), {2}, true);
    // Fatal on purpose, because the next lines index both rows.
    ASSERT_EQ(billed.size(), 2u);
    EXPECT_EQ(billed[0].key, movedTo);
    EXPECT_EQ(billed[1].key, billedEarly);
    EXPECT_TRUE(GroupBillStore::rooms(db(), {3}, true).empty());
}

TEST_P(GroupBillingTest, EachPickerHandsItsIdsToItsBillWindowAndStartsOver)
{
    stay(1, 2);
    stay(3, 1);
    const qint64 billedStay = stay(2, 1, at(4, 10), 12);
    bill(12, billedStay, QString::number(billedStay), 1, {{3, 1000}});

    QStringList roomsListed;
    // Records the rooms offered by the bill window and closes it. The list is cleared on each
    // opening because this window opens twice in the test. Entry 0 of the box is skipped and not
    // compared.
    m_ui.onModal(QStringLiteral("mobela_frm_bill_DF"), [&](QDialog& w) {
        roomsListed.clear();
        auto* list = find<QComboBox>(w, "CMBrOOMLIST");
        for (int i = 1; i < list->count(); ++i)
            roomsListed << list->itemText(i);
        return int(QDialog::Rejected);
    });
    QString billNumbers;
    m_ui.onModal(QStringLiteral("mobela_frm_bill_Print"), [&](QDialog& w) {
        billNumbers = find<QLineEdit>(w, "m_bill")->text();
        return int(QDialog::Rejected);
    });

    // One run per picker: the group row to choose, the groups expected in the list, and what the
    // opened bill window must show as proof that the ids arrived.
    struct Case
    {
        const GroupPickerKind* kind;
        int groupRow;
        QStringList groups;
        QStringList seen;
    };
    const Case cases[] = {
        {&newGroupBillingKind(), 1, {"G1 -- O'Brien tour 1", "G3 -- O'Brien tour 3"}, {"101"}},
        {&consolidatedGroupBillingKind(), 0, {"G2 -- O'Brien tour 2"}, {"12 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->key.toStdString());
        GroupBillPicker picker(*c.kind);
        auto* groups = find<QListWidget>(picker, "lstNonChkOutGroups");
        auto* rooms = find<QListWidget>(picker, "lstRoomsingrp");
        auto* generate = find<QPushButton>(picker, "Cmd_generate");
        EXPECT_EQ(items(groups), c.groups);
        generate->click(); // nothing chosen: asked for, nothing opens
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Group."));
        EXPECT_TRUE(m_ui.modalsShown().empty());

        // setSelected() is not a click, so the picker's handler is called by hand to fill the room
        // list.
        groups->item(c.groupRow)->setSelected(true);
        picker.groupsClicked();
        ASSERT_EQ(rooms->count(), 1);
        groups->item(c.groupRow)->setSelected(false);
        picker.groupsClicked(); // no group chosen: the rooms stay
        EXPECT_EQ(rooms->count(), 1);
        // The consolidated picker bills the rooms chosen, so a selected room is enough even though
        // no group is selected any more. The other picker bills the whole group and needs its
        // group selected again.
        if (c.kind->roomsSelectable) {
            generate->click(); // no room chosen
            EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Room."));
            EXPECT_TRUE(m_ui.modalsShown().empty());
            rooms->item(0)->setSelected(true);
        } else {
            groups->item(c.groupRow)->setSelected(true);
        }
        generate->click();
        EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{c.kind->billWindow});
        EXPECT_EQ(c.kind->roomsSelectable ? QStringList{billNumbers} : roomsListed, c.seen);
        EXPECT_EQ(rooms->count(), 0);
        EXPECT_EQ(items(groups), c.groups);
        EXPECT_TRUE(groups->selectedItems().isEmpty());
        // Each pass expects no window at first and exactly one after Generate, so the record of
        // this pass must go before the next one starts.
        m_ui.clear();
    }

    // Nothing of the consolidated run is left for the in-house bill opened from the menu.
    WindowRegistry::instance().open(QStringLiteral("mobela_frm_bill_DF"), WindowOpenMode::Modal);
    // From the picker the same window listed only 101, the room of G3. Opened on its own it lists
    // the rooms of both in-house stays, so no ids from the picker are still in force.
    EXPECT_EQ(roomsListed, (QStringList{"101", "102"}));

    // The add right refused: no Generate.
    gUserLevel.clear();
    // The admin level was cleared above so that this row decides. Viewing stays granted, which
    // leaves the refused add right as the only reason for the disabled button.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_view) "
                       "VALUES (1, 7, 'frm_vuk_new_grp_billing', ?, ?)"),
        {false, true});
    GroupBillPicker refused(newGroupBillingKind());
    EXPECT_FALSE(find<QPushButton>(refused, "Cmd_generate")->isEnabled());
}

TEST_P(GroupBillingTest, ConsolidatedLoadMergesTheDaysAndWritesNothing)
{
    const qint64 first = stay(2, 1, at(3, 10), 12);
    const qint64 second = stay(2, 2, at(4, 10), 15);
    const qint64 unbilled = stay(2, 1, at(4, 10));
    bill(12, first, QString::number(first), 1, {{1, 1000}, {2, 1000}});
    // The second bill's chain is not a list of ids and its last day has only a separate mini bar.
    bill(15, second, QStringLiteral("%1; DROP TABLE KOT").arg(second), 2, {{2, 800}, {3, 800, 20}});
    finalVoucher(70, first, kPaidOut, 200);
    const QStringList before = snapshot();

    // The ids go in out of order with an unbilled stay between them. The result still has 12
    // before 15 and leaves the unbilled stay out.
    const ConsolidatedBill c = LoadConsolidatedBill(db(), {second, unbilled, first});
    // Every number keeps a space behind it, also the last one, and the parts are joined with a
    // comma and a space.
    EXPECT_EQ(c.billNos, QStringLiteral("12 , 15 "));
    EXPECT_EQ(c.billIds, QStringLiteral("12 , 15 "));
    EXPECT_EQ(c.stayIds, QStringLiteral("%1 , %2 ").arg(first).arg(second));
    EXPECT_EQ(c.doc.grNo, QStringLiteral("GR12 , GR15 "));
    // The second chain starts with a valid id but is dropped whole, because the rest of it is not
    // a list of ids.
    EXPECT_EQ(c.doc.chainList, QString::number(first) + QStringLiteral(" "));
    EXPECT_EQ(c.doc.description, QStringLiteral("  bill 12  bill 15"));
    // A consolidated bill is addressed to the group: its description and address fill the address
    // lines, and the guest name stays empty.
    EXPECT_EQ(c.doc.guestAddress[0], QStringLiteral("O'Brien tour 2"));
    EXPECT_EQ(c.doc.guestAddress[2], QStringLiteral("Town 2"));
    EXPECT_TRUE(c.doc.guestName.isEmpty());
    EXPECT_EQ(c.doc.loadedId, 12);

    // Four saved lines become three, one per day. Both bills have a line for the 2nd, which merges
    // into rent 1000 + 800 = 1800, two males and the tickets of both.
    ASSERT_EQ(c.doc.lines.size(), 3);
    const BillDayLine& shared = c.doc.lines[1];
    EXPECT_EQ(shared.day, march(2));
    EXPECT_EQ(shared.roomNo, QStringLiteral("101 / 102 / "));
    EXPECT_EQ(shared.charged.rent, Money::fromDouble(1800));
    EXPECT_EQ(shared.males, 2);
    EXPECT_EQ(shared.kotIds, (QList<qint64>{122, 152}));
    EXPECT_EQ(c.doc.lines[2].roomNo, QStringLiteral("102 / "));
    EXPECT_FALSE(c.doc.printSeparate); // a separate mini bar alone
    EXPECT_EQ(c.doc.totals.separate, Money::fromDouble(20));
    EXPECT_EQ(c.doc.serviceCharge, Money::fromDouble(20));
    EXPECT_EQ(c.doc.discount, Money::fromDouble(10));
    // The days give 1000 + 1800 + 800 = 3600, plus twice the service charge of 10. The separate
    // mini bar of 20 is not part of it. Taking off both discounts of 5 gives the net of 3610, and
    // the voucher of 200 brings the due to 3810.
    EXPECT_EQ(c.doc.total, Money::fromDouble(3620));
    EXPECT_EQ(c.doc.mainFinalsCaption, QStringLiteral("Final Payment : 200.00"));
    EXPECT_EQ(c.doc.net.netPayable, Money::fromDouble(3610));
    EXPECT_EQ(c.doc.net.amountDue, Money::fromDouble(3810));

    // A single bill; a stay without a live bill; any other separate amount ticks the separate bill.
    EXPECT_EQ(LoadConsolidatedBill(db(), {first}).billNos, QStringLiteral("12 "));
    EXPECT_FALSE(LoadConsolidatedBill(db(), {unbilled}).loaded());
    EXPECT_FALSE(LoadConsolidatedBill(db(), {}).loaded());
    // Compared before the update below, which is the test's own write.
    EXPECT_EQ(snapshot(), before);
    db().exec(QStringLiteral("UPDATE hotelbilldetail SET sep_roomrent_amt = ? WHERE hotelBill_ID = 12"),
              {Money::fromDouble(1)});
    EXPECT_TRUE(LoadConsolidatedBill(db(), {first}).doc.printSeparate);
}

// The consolidated bill prints only with its print right, asked as the print runs.
TEST_P(GroupBillingTest, TheConsolidatedBillAsksItsPrintRightAsItPrints)
{
    const qint64 first = stay(2, 1, at(3, 10), 12);
    bill(12, first, QString::number(first), 1, {{1, 1000}, {2, 1000}});
    // The print needs its report layouts, so the folder is set for the whole process and unset at
    // the end of the test.
    qputenv("FO_REPORTS_FOLDER", FO_SOURCE_REPORTS);
    int previews = 0;
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    // Any level but admin will do here, so that the permission row written by rights() counts.
    gUserLevel = QStringLiteral("desk");
    // Deletes before inserting, so there is exactly one row and its fixed id 1 can be used again
    // on the second call.
    const auto rights = [&](bool print) {
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
        db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, "
                                 "per_mod, per_view, per_del, per_print) VALUES (1, ?, ?, 1, 1, 1, 1, ?)"),
                  {gLoginId, consolidatedBillWindowKind().key, print});
    };
    // Must come before the window is built, since the window sets its print button from the right
    // it finds then.
    rights(true);
    BillWindow w(consolidatedBillWindowKind(), nullptr, {first});
    Clerk bill(w);
    ASSERT_TRUE(bill.get<QPushButton>("Cmd_print").isEnabled());
    find<QCheckBox>(w, "Chk_prtprv")->setChecked(true);
    m_ui.answerNext(UiService::Answer::Yes); // "Print this Bill"
    bill.click("Cmd_print");
    EXPECT_EQ(previews, 1) << m_ui.texts().join(u'|').toStdString();

    // The first window was opened while printing was allowed, so its click still gets as far as
    // the question. The right is then read afresh and refused, and the preview count stays at 1. A
    // window built after the change has its button disabled from the start.
    rights(false);
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes);
    bill.click("Cmd_print");
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
    BillWindow again(consolidatedBillWindowKind(), nullptr, {first});
    EXPECT_FALSE(find<QPushButton>(again, "Cmd_print")->isEnabled());
    qunsetenv("FO_REPORTS_FOLDER");
}

TEST_P(GroupBillingTest, ConsolidatedWindowShowsOneBillCorrectedAtItsFootAndPrintsIt)
{
    const qint64 first = stay(2, 1, at(3, 10), 12);
    const qint64 second = stay(2, 2, at(4, 10), 15);
    bill(12, first, QString::number(first), 1, {{1, 1000}, {2, 1000}});
    bill(15, second, QString::number(second), 2, {{2, 800}, {3, 800}});
    const QStringList before = snapshot();

    BillWindow w(consolidatedBillWindowKind(), nullptr, {first, second});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consolidated BILL Preparation"));
    EXPECT_EQ(find<QLineEdit>(w, "m_bill")->text(), QStringLiteral("12 , 15 "));
    EXPECT_EQ(find<QLineEdit>(w, "txt_addr1")->text(), QStringLiteral("O'Brien tour 2"));
    EXPECT_EQ(find<QLineEdit>(w, "Txt_descrip")->text(), QStringLiteral("  bill 12  bill 15"));
    auto* grid = find<QTableWidget>(w, "b_flexgrid1");
    ASSERT_EQ(grid->rowCount(), 3); // one row a day, no blank line
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("101 / 102 / "));
    // The window is never shown, so isVisible() would be false for every control. isVisibleTo()
    // tells whether a control would appear once the window does.
    for (const char* shown :
         {"Cmd_print", "Cmd_refresh", "Cmd_display_all", "ChKPRTSEPBILL", "txt_disc_amt", "TXTVATPER"})
        EXPECT_TRUE(find<QWidget>(w, shown)->isVisibleTo(&w)) << shown;
    for (const char* hidden : {"Cmd_save", "Cmd_delete", "Cmd_RECEIPTS", "Command10", "TxtRmrnt", "Chkbillto",
                               "lbl_hotelbill_id", "Txt_schargrate", "txtrcpt"})
        EXPECT_FALSE(find<QWidget>(w, hidden)->isVisibleTo(&w)) << hidden;
    // The control must not exist at all, which is more than being hidden, so the plain findChild()
    // is used and null is the expected result.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("CMBrOOMLIST")), nullptr);
    EXPECT_FALSE(find<QLineEdit>(w, "TXTVATAMT")->isEnabled());

    // 3600 + 20 service charge - 10 discount; a discount typed at the foot counts when the box is left.
    auto* discount = find<QLineEdit>(w, "txt_disc_amt");
    auto* net = find<QLineEdit>(w, "txt_netpayab");
    auto* due = find<QLineEdit>(w, "txtduebal");
    EXPECT_EQ(net->text(), QStringLiteral("3610.00"));
    // setText() does not emit editingFinished, so leaving the box is imitated by emitting it. Then
    // 3620 - 119.5 = 3500.50, which is rounded to 3501.00 with 0.50 shown as the rounding.
    discount->setText(QStringLiteral("119.5"));
    Q_EMIT discount->editingFinished();
    EXPECT_EQ(net->text(), QStringLiteral("3501.00"));
    EXPECT_EQ(find<QLineEdit>(w, "txt_rounded")->text(), QStringLiteral("0.50"));
    EXPECT_EQ(due->text(), QStringLiteral("3501.00")); // the due follows the foot

    // The print takes the window as it stands.
    const auto [main, separate] = w.printData(w.document().loadedId);
    const ReportTable* head = main.table(QStringLiteral("tempc"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->value(0, QStringLiteral("tempc_1")).toString(), QStringLiteral("12 , 15 "));
    EXPECT_EQ(head->value(0, QStringLiteral("tempc_3")).toString(), QString());
    EXPECT_EQ(head->value(0, QStringLiteral("tempc_4")).toString(), QStringLiteral("O'Brien tour 2"));
    // Reading the clock again gives the same text only because the time is frozen.
    EXPECT_EQ(head->value(0, QStringLiteral("tempc_8")).toString(),
              formatC(Clock::now(), QStringLiteral("dd/MMM/yyyy hh:mm:ss AP")));
    // The print trims the trailing space of the GR numbers and the outer spaces of the
    // description, while the bill numbers keep theirs.
    EXPECT_EQ(head->value(0, QStringLiteral("tempc_9")).toString(), QStringLiteral("GR12 , GR15"));
    EXPECT_EQ(head->value(0, QStringLiteral("tempf_2")).toDouble(), 119.5);
    EXPECT_EQ(head->value(0, QStringLiteral("tempf_5")).toDouble(), 3501.0);
    EXPECT_EQ(main.table(QStringLiteral("tempc1"))->rowCount(), 3);
    EXPECT_EQ(separate.table(QStringLiteral("tempcS"))->value(0, QStringLiteral("tempc_12")).toString(),
              QStringLiteral("bill 12  bill 15"));
    EXPECT_EQ(w.kind().mainLayout, QStringLiteral("rpt_teno_hotelbillcons"));
    // Checks that the layout named by the window kind can really be loaded from the report folder;
    // the reason for a failure ends up in the test output.
    qputenv("FO_REPORTS_FOLDER", FO_SOURCE_REPORTS);
    QString why;
    EXPECT_TRUE(ReportService::layout(w.kind().mainLayout, &why).has_value()) << why.toStdString();
    qunsetenv("FO_REPORTS_FOLDER");

    // Leaving the service charge sums the total again; a typed total counts as it stands.
    auto* service = find<QLineEdit>(w, "Txt_schargamt");
    auto* total = find<QLineEdit>(w, "txt_ttl_amt");
    // The days of 3600 plus 50 give 3650, and less the discount of 119.5 that is 3530.50, rounded
    // to 3531.00. With the total typed as 4000 the same discount leaves 3880.50, shown as 3881.00.
    service->setText(QStringLiteral("50"));
    Q_EMIT service->editingFinished();
    EXPECT_EQ(total->text(), QStringLiteral("3650.00"));
    EXPECT_EQ(net->text(), QStringLiteral("3531.00"));
    total->setText(QStringLiteral("4000"));
    Q_EMIT total->editingFinished();
    EXPECT_EQ(net->text(), QStringLiteral("3881.00"));

    // Refresh reads the saved bills again, so the typed discount, service charge and total are all
    // lost and the first figures return.
    find<QPushButton>(w, "Cmd_refresh")->click();
    EXPECT_EQ(discount->text(), QStringLiteral("10.00"));
    EXPECT_EQ(net->text(), QStringLiteral("3610.00"));

    // The tickets behind a day, then behind every day; the bills load again and leave no stay behind.
    QStringList viewed;
    // Copies the ticket list while the viewer is open, which is when the window has it set for the
    // day or days asked for.
    m_ui.onModal(QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp"), [&](QDialog&) {
        viewed << gBillKotIds;
        return int(QDialog::Accepted);
    });
    // Row 1 is the 2nd, the day both bills share, so it gives one ticket from each. All days
    // together give 121 and 122 from bill 12, and 152 and 153 from bill 15.
    w.dayRowDoubleClicked(1);
    w.displayAllBills();
    EXPECT_EQ(viewed, (QStringList{"122, 152", "121, 122, 152, 153"}));
    EXPECT_EQ(gBillStayId, 0);
    EXPECT_EQ(find<QLineEdit>(w, "m_bill")->text(), QStringLiteral("12 , 15 "));
    // Correcting, refreshing, building the print and viewing tickets have all happened by now, and
    // none of it may have reached the tables.
    EXPECT_EQ(snapshot(), before);

    // Nothing loaded: nothing to print.
    BillWindow empty(consolidatedBillWindowKind(), nullptr, {});
    // The button can be clicked without a bill, so the message has to come from the print code
    // itself.
    find<QPushButton>(empty, "Cmd_print")->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Open Record To bill Print."));
}

// GoogleTest runs TEST_P bodies only for a suite that has been given parameters, so another
// fixture added here would need a line of its own.
FO_DB_TEST_SUITE(GroupBillingTest);

} // namespace
