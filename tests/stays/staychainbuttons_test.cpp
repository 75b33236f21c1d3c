#include "staywindowfixture.h"

#include "common/chooseonlylist.h"
#include "common/optionaldatebox.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "stays/staykind.h"
#include "support/clerk.h"

#include <QDateEdit>
#include <QDialog>

#include <functional>

// The delete, the chain buttons, the room check and the two bill windows of the stay window.
class StayChainButtonsTest : public StayWindowTest
{
protected:
    void SetUp() override
    {
        StayWindowTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
        m_room2 = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
        m_guest = addGuest(QStringLiteral("Asha"), QStringLiteral("Rao"));
    }

    // Writes the row with no check for overlapping stays, so two may hold one room on the same
    // dates. The tag is Reservation in every case; the real moments tell the states apart: neither
    // for a guest still expected, realIn alone for one in the house, both for one who has left.
    qint64 addStay(qint64 number, qint64 room, const QDateTime& from, const QDateTime& to,
                   const QDateTime& realIn = {}, const QDateTime& realOut = {})
    {
        return insert(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                           "reservation_NUMBER, room_number_ID, GUEST_NUM, reservation_CHECKIN, "
                           "reservation_CHKOUT, reservation_realCHECKIN, reservation_realCHECKOUT, "
                           "date_of_add) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {stayTag(StayKind::Reservation), number, room, m_guest, from, to, realIn, realOut, at(1, 9, 30)},
            "reservation_ID");
    }

    // Three segments linked A-B-C.
    std::array<qint64, 3> chainOfThree()
    {
        // A holds 101 for the 12th to the 13th, B 102 to the 14th, C 101 to the 16th. All three
        // have a real check-in and no check-out, so C counts as in the house when a room change is
        // asked for.
        const std::array<qint64, 3> ids{addStay(1, m_room, at(12), at(13), at(12, 14)),
                                        addStay(2, m_room2, at(13), at(14), at(13, 9)),
                                        addStay(3, m_room, at(14), at(16), at(14, 10))};
        // Each link is stored twice, forward in the earlier row and back in the later one, and
        // both must agree. The first round writes A to B and B to A, the second B to C and C to B;
        // A's previous and C's next are never written.
        for (int i = 0; i < 2; ++i) {
            setColumn(ids[i], "change_room_reser_id", ids[i + 1]);
            setColumn(ids[i + 1], "change_room_reser_id_PAR", ids[i]);
        }
        return ids;
    }

    // The column name is put into the SQL text because a placeholder can bind only a value, so
    // callers pass literals. SqlNull as the value clears the column.
    void setColumn(qint64 stay, const char* column, const SqlValue& value)
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET %1 = ? WHERE reservation_ID = ?")
                      .arg(QString::fromLatin1(column)),
                  {value, stay});
    }

    // "next/previous/deleted" of a segment; "-" for Null.
    QString links(qint64 stay)
    {
        // There is no filter on activate_delete, so a deleted segment can be read as well. The
        // stay must exist, since the row is used without a test.
        const Row r = *db().first(QStringLiteral("SELECT change_room_reser_id, change_room_reser_id_PAR, "
                                                 "activate_delete FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                                 "reservation_ID = ?"),
                                  {stay});
        auto id = [&](const char* c) {
            const QString column = QString::fromLatin1(c);
            return r.isNull(column) ? QStringLiteral("-") : QString::number(r.integer(column));
        };
        // With ids 5, 6 and 7 in a chain, the middle one reads "7/5/0" while it is live.
        return QStringLiteral("%1/%2/%3")
            .arg(id("change_room_reser_id"), id("change_room_reser_id_PAR"))
            .arg(r.integer(QStringLiteral("activate_delete")));
    }

    std::unique_ptr<StayWindow> openOn(qint64 stay)
    {
        auto w = openWindow();
        gPickedStayId = QString::number(stay);
        w->LoadStay();
        // Cleared once the stay is loaded, so a later check that the global is empty speaks of the
        // window's own handover and not of this one.
        gPickedStayId.clear();
        return w;
    }

    // A stand-in window under the name, running the action when it is shown.
    void standIn(const char* name, std::function<void()> action)
    {
        const QString window = QString::fromLatin1(name);
        WindowCatalogue::instance().add(
            {.name = window, .mode = WindowOpenMode::Modal, .create = [window](const WindowArgs&) {
                 auto* d = new QDialog;
                 d->setObjectName(window);
                 return d;
             }});
        // The action is copied, but the tests' lambdas refer to their local variables, so those
        // must outlive every press that can open the window.
        m_ui.onModal(window, [action](QDialog&) {
            action();
            return int(QDialog::Accepted);
        });
    }

    // Each charge table names its key column differently, so the caller passes it along with the
    // id.
    void addCharge(const char* table, const char* key, qint64 id, qint64 stay, bool deleted)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, reservation_ID, activate_delete) VALUES (?, ?, ?)")
                      .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
                  {id, stay, deleted ? 1 : 0});
    }

    qint64 m_room = 0;
    qint64 m_room2 = 0;
    qint64 m_guest = 0;
};

TEST_P(StayChainButtonsTest, DeleteGuardsInTheirOrder)
{
    const qint64 id = addStay(1, m_room, at(12), at(14));
    struct Case
    {
        const char* charge; // added before the press, on top of the earlier ones
        const char* expected;
    };
    // Each charge is added live; the later guards speak only once the earlier charges are cancelled.
    addCharge("receipt_payment", "recpt_pay_id", 1, id, false);
    // The receipt needs a direction and an amount, because the refusal quotes the money that
    // stands, 500.00 here.
    db().exec(QStringLiteral("UPDATE receipt_payment SET recpt_pay_char = ?, total_amt = 500"),
              {QString(VoucherKind::Received)});
    addCharge("Misc_exp", "Misc_exp_ID", 1, id, false);
    addCharge("KOT", "KOT_id", 1, id, false);
    // Opened once, while all the charges are live. The message changes as they are cancelled
    // afterwards, so the guards must read the tables at the press and not at the load.
    auto w = openOn(id);
    const Case cases[] = {
        {"", "KOT Entry exist against this Entry, cant delete"},
        {"KOT", "Misc Entry exist against this Entry, cant delete"},
        {"Misc_exp", "Receipt exist against this Entry, cant delete: its money stands at 500.00"}};
    // The first round cancels nothing and meets the KOT guard; cancelling the KOT uncovers the
    // Misc guard, and cancelling that the receipt guard. Comparing the whole list also proves that
    // the first guard to refuse ends the press.
    for (const Case& c : cases) {
        if (*c.charge)
            db().exec(QStringLiteral("UPDATE %1 SET activate_delete = 1").arg(QString::fromLatin1(c.charge)));
        m_ui.clear();
        w->deleteStay();
        EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(c.expected)}) << c.charge;
    }
    // With the last charge gone, only the bill number set next can refuse.
    db().exec(QStringLiteral("UPDATE receipt_payment SET Activate_delete = 1"));

    // Billed at another desk since the load.
    setColumn(id, "hotelbillno", 4);
    m_ui.clear();
    w->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Cannot delete Entry, Bill Created")});
    // Null again, or the press would stop at the bill and never reach the question.
    setColumn(id, "hotelbillno", SqlNull);

    // No is no.
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::No);
    w->deleteStay();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Would you like to delete this record"));
    EXPECT_EQ(links(id), QStringLiteral("-/-/0"));

    // A number typed into a new entry finds no stay 0; a blank number asks for a selection.
    auto fresh = openWindow();
    find<QLineEdit>(*fresh, "txtReservationNumber")->setText(QStringLiteral("1"));
    m_ui.clear();
    fresh->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Record does not exist.")});
    find<QLineEdit>(*fresh, "txtReservationNumber")->setText(QStringLiteral("  "));
    m_ui.clear();
    fresh->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Please select a record to delete")});

    // The right is asked when pressed.
    denyRight("frm_vuk_reserv", "per_del");
    m_ui.clear();
    w->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("User don't have permission of deleting records")});
    EXPECT_EQ(links(id), QStringLiteral("-/-/0"));
}

TEST_P(StayChainButtonsTest, DeleteRelinksTheChainAndLeavesANewEntry)
{
    struct Case
    {
        int deleted;
        const char* expected[3]; // with A, B, C for the ids
    };
    // Deleting A clears B's previous link, deleting C clears B's next, and deleting B joins A to C
    // in both directions. The deleted segment keeps its own links: B still reads C/A after its
    // neighbours have dropped it.
    const Case cases[] = {
        {0, {"B/-/1", "C/-/0", "-/B/0"}}, {1, {"C/-/0", "C/A/1", "-/A/0"}}, {2, {"B/-/0", "-/A/0", "-/B/1"}}};
    for (const Case& c : cases) {
        // A fresh chain for each case, with new ids; those of the earlier cases stay in the table.
        const auto ids = chainOfThree();
        auto w = openOn(ids[c.deleted]);
        m_ui.answerNext(UiService::Answer::Yes);
        w->deleteStay();
        for (int i = 0; i < 3; ++i) {
            QString expected = QString::fromLatin1(c.expected[i]);
            // The ids put in are digits, so a replaced letter can't be mistaken for another one.
            for (int k = 0; k < 3; ++k)
                expected.replace(QChar(u'A' + k), QString::number(ids[k]));
            EXPECT_EQ(links(ids[i]), expected) << c.deleted << " " << i;
        }
        // A new entry: nothing of the deleted stay reaches the next save.
        EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString());
        EXPECT_EQ(textOf(*w, "txtReservationNumber"), QString());
        EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));
        // -1 stands for no segment and no loaded version.
        EXPECT_EQ(w->previousSegment(), -1);
        EXPECT_EQ(w->nextSegment(), -1);
        EXPECT_EQ(w->loadedVersion(), -1);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Reserv_change_log")).toInt(), 0);
}

TEST_P(StayChainButtonsTest, ShiftAndPreviousRoomWalkTheChain)
{
    const auto ids = chainOfThree();
    QStringList handed;
    qint64 madeSegment = 0;
    standIn("frm_vuk_change_room", [&] {
        handed = {gShiftStayId, gShiftCheckIn, gShiftCheckOut,
                  QString::number(gShiftStayTag.at(0).unicode())};
        // The room change makes a fourth segment.
        madeSegment = addStay(4, m_room2, at(15), at(16), at(15, 8));
        // Linked both ways while the room-change window is still open, so the stay window finds
        // the new segment when it loads the stay again.
        setColumn(ids[2], "change_room_reser_id", madeSegment);
        setColumn(madeSegment, "change_room_reser_id_PAR", ids[2]);
    });
    auto w = openOn(ids[0]);
    w->shiftRoom();
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(ids[1]));
    w->shiftRoom();
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(ids[2]));
    // The first two presses only followed links that were already there.
    EXPECT_TRUE(m_ui.modalsShown().empty());
    // The last segment, in the house: the room-change window, then the stay again.
    w->shiftRoom();
    EXPECT_EQ(handed, (QStringList{QString::number(ids[2]), "14/Mar/2025", "16/Mar/2025", "160"}));
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(ids[2]));
    EXPECT_EQ(textOf(*w, "lbl_shift_status"), QStringLiteral("Shifted To Room number : 102"));
    EXPECT_EQ(w->nextSegment(), madeSegment);
    EXPECT_FALSE(gShiftStayId.isEmpty()); // left for the room-change window
    EXPECT_TRUE(gPickedStayId.isEmpty());

    // Starting from C, the presses lead to B and then A; the third finds nothing before A and
    // stays.
    for (qint64 expected : {ids[1], ids[0], ids[0]}) {
        w->previousRoom();
        EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(expected));
    }
    // A deleted previous segment is passed over: the window keeps its stay.
    setColumn(ids[0], "activate_delete", 1);
    w = openOn(ids[1]);
    w->previousRoom();
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(ids[1]));
}

TEST_P(StayChainButtonsTest, ShiftRoomRefusesGuestsNotInTheHouseAndBilledStays)
{
    bool opened = false;
    standIn("frm_vuk_change_room", [&] { opened = true; });
    const qint64 expected = addStay(1, m_room, at(12), at(14));
    const qint64 left = addStay(2, m_room2, at(12), at(14), at(12, 14), at(14, 10));
    const qint64 billed = addStay(3, m_room, at(12), at(14), at(12, 14));
    setColumn(billed, "hotelbillno", 5);
    struct Case
    {
        qint64 stay;
        const char* message;
        const char* title;
    };
    for (const Case& c : {Case{expected, "Can change room for CHECK IN GUESTS ONLY", "Not Permitted"},
                          Case{left, "Cannot change room for CHECK OUT GUESTS", "Not Permitted"},
                          Case{billed, "Cannot modify Entry, Bill Created", ""}}) {
        auto w = openOn(c.stay);
        m_ui.clear();
        Clerk(*w).click("Cmd_shift_room");
        ASSERT_EQ(m_ui.messages().size(), 1u);
        EXPECT_EQ(m_ui.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(m_ui.messages()[0].title, QString::fromLatin1(c.title));
    }
    EXPECT_FALSE(opened);
    // Nothing loaded: no button acts.
    auto w = openWindow();
    m_ui.clear();
    w->shiftRoom();
    w->previousRoom();
    w->displayBills();
    w->printBill();
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_TRUE(m_ui.modalsShown().empty());
}

TEST_P(StayChainButtonsTest, VerifyTellsWhetherTheRoomIsFree)
{
    const qint64 own = addStay(1, m_room, at(12), at(14));
    // Another guest holds room 101 from the 15th; someone is in room 102 since the 11th, leaving on the 12th
    // at 11:00.
    addStay(2, m_room, at(15), at(17));
    addStay(3, m_room2, at(10), at(11), at(11, 9), at(12, 11));
    struct Case
    {
        qint64 stay; // 0: a new entry
        const char* room;
        int from, to;
        QDateTime realIn;
        const char* expected;
    };
    // In 101, the 13th to the 15th is refused for the night of the 13th, held by the stay to the
    // 14th; the one from the 15th only touches its end. In 102 the planned dates end on the 11th,
    // so only the real check-out on the 12th at 11:00 counts: an arrival at 10:00 meets the guest,
    // one at 12:00 doesn't.
    const Case cases[] = {
        {0, "", 12, 12, {}, "Select Room"},
        {0, "101", 12, 11, {}, "Period is not proper, select proper period"},
        {0, "101", 18, 18, {}, "This Room is availaible in this period/Date."},
        {0, "101", 13, 15, {}, "This Room is already booked in this period/Date."},
        // A change-over on either side: in on the day the guest before leaves, out on the day the next comes.
        {0, "101", 14, 15, {}, "This Room is availaible in this period/Date."},
        // Its own stay never collides with itself.
        {own, "101", 12, 14, {}, "This Room is availaible in this period/Date."},
        // Free by dates, taken at the moment of the real check-in.
        {0, "102", 12, 13, at(12, 10), "This Room is already booked in this period/Date."},
        {0, "102", 12, 13, at(12, 12), "This Room is availaible in this period/Date."},
    };
    for (const Case& c : cases) {
        auto w = c.stay ? openOn(c.stay) : openWindow();
        // A loaded stay brings its own room; only a new entry has to choose one.
        if (!c.stay) {
            find<ChooseOnlyList>(*w, "cmbRoomType")->setText(QString::fromLatin1(c.room));
            w->ShowRoomTypeCaption();
        }
        find<QDateEdit>(*w, "DTPCheckIn")->setDate(QDate(2025, 3, c.from));
        find<QDateEdit>(*w, "DTPCheckOut")->setDate(QDate(2025, 3, c.to));
        find<OptionalDateBox>(*w, "DTP_R_chk_in")->setDateTime(c.realIn);
        m_ui.clear();
        w->verifyRoom();
        EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(c.expected)}) << c.room << " " << c.from;
    }
}

TEST_P(StayChainButtonsTest, DisplayBillsAndPrintHandTheStayOver)
{
    const qint64 id = addStay(1, m_room, at(12), at(14));
    QStringList lists;
    // Copied while the viewer is shown, because the window empties both lists afterwards.
    standIn("frm_vuk_status_MISCKOTdetailedDisp", [&] { lists = {gBillKotIds, gBillMiscIds}; });
    qint64 billed = 0;
    standIn("frm_mobelz_bill", [&] {
        billed = gBillStayId;
        // Billed while the bill window is open, so billed() can be true afterwards only if the
        // stay window takes in the change.
        setColumn(id, "hotelbillno", 9);
    });
    auto w = openOn(id);
    // Without live charges the viewer does not open.
    addCharge("KOT", "KOT_id", 5, id, true);
    w->displayBills();
    EXPECT_TRUE(m_ui.modalsShown().empty());
    // Added as 7 before 6 to show that the list is in id order; the cancelled 5 must not appear in
    // it.
    addCharge("KOT", "KOT_id", 7, id, false);
    addCharge("KOT", "KOT_id", 6, id, false);
    addCharge("Misc_exp", "Misc_exp_ID", 3, id, false);
    w->displayBills();
    EXPECT_EQ(lists, (QStringList{"6, 7", "3"}));
    EXPECT_TRUE(gBillKotIds.isEmpty());
    EXPECT_TRUE(gBillMiscIds.isEmpty());

    // The bill window, then the stay as it left it.
    w->printBill();
    EXPECT_EQ(billed, id);
    EXPECT_EQ(gBillStayId, 0);
    EXPECT_TRUE(w->billed());

    // The print right is asked for this stay.
    billed = 0;
    denyRight("frm_vuk_reserv", "per_print");
    m_ui.clear();
    w->printBill();
    EXPECT_EQ(billed, 0);
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("User don't have permission of printing records")});
}

TEST_P(StayChainButtonsTest, ABillWindowTheDeskMayNotOpenIsSaid)
{
    const qint64 id = addStay(1, m_room, at(12), at(14));
    bool opened = false;
    standIn("frm_mobelz_bill", [&] { opened = true; });
    // Full rights on the stay window itself, so the refusal can come only from the bill window's
    // rights.
    grantAll("frm_vuk_reserv");
    denyRight("frm_mobelz_bill", "per_view");
    // The remaining rights on the form go too, leaving the desk none of the five.
    db().exec(
        QStringLiteral("UPDATE login_perm_hotel SET per_add = 0, per_mod = 0, per_del = 0, per_print = 0 "
                       "WHERE form_name = ?"),
        {QStringLiteral("frm_mobelz_bill")});
    auto w = openOn(id);
    m_ui.clear();
    Clerk(*w).click("Cmd_prt");
    EXPECT_FALSE(opened);
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("User don't have permission of opening the bill")});
}

FO_DB_TEST_SUITE(StayChainButtonsTest);
