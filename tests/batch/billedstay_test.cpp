#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "batch/utilitystore.h"
#include "charts/occupancychartdescriptor.h"
#include "charts/occupancychartwindow.h"
#include "stays/overduestays.h"
#include "stays/roomshift.h"
#include "stays/staycheckinout.h"
#include "stays/staydelete.h"

#include "support/clerk.h"
#include "support/scriptedui.h"

#include <functional>

namespace {

const QString kBilled = QStringLiteral("Cannot modify Entry, Bill Created");

// A guest in house in room 101 since the 1st at 2,000 a night, with the bill saved on the 5th.
class BilledStayTest : public TwoDeskRepostTest
{
protected:
    qint64 inHouse(qint64& guest)
    {
        const qint64 stay =
            addGuestStay({.plannedIn = at(1), .plannedOut = at(9), .realIn = at(1, 14), .rate = 2000}, guest);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_nationality = 'Indian', "
                                 "reservation_age = 30, grno = ? WHERE reservation_ID = ?"),
                  {QString::number(stay), stay});
        return stay;
    }

    // What every writer of a stay could change, and the version that tells a window it changed.
    QString image(qint64 stay)
    {
        const Row r = *db().first(
            QStringLiteral("SELECT reservation_rateROOM, room_number_ID, reservation_CHKOUT, "
                           "reservation_realCHECKOUT, activate_delete, change_room_reser_id, hotelbillno, "
                           "row_version FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
            {stay});
        QStringList cells;
        for (const char* column : {"room_number_ID", "reservation_CHKOUT", "reservation_realCHECKOUT",
                                   "activate_delete", "change_room_reser_id", "hotelbillno", "row_version"})
            cells << r.value(QString::fromLatin1(column)).toString();
        return r.money(QStringLiteral("reservation_rateROOM")).toString00() + QLatin1Char(' ') +
               cells.join(QLatin1Char(' '));
    }

    RoomShift shiftTo(Database& desk, qint64 stay, qint64 room)
    {
        const auto segment = RoomShiftStore::segment(desk, stay);
        EXPECT_TRUE(segment.has_value());
        return {.stayId = stay,
                .kind = StayKind::WalkIn,
                .from = march(5),
                .to = march(9),
                .moment = at(5, 11),
                .roomId = room,
                .rate = QStringLiteral("3000"),
                .extraBedRate = QStringLiteral("0"),
                .extraBeds = QStringLiteral("0"),
                .loadedVersion = segment ? segment->version : -1};
    }
};

// Each path that writes a stay, run on a billed one: the stay windows, the check-out, the room change
// and the delete refuse; the rate update finds the rate the bill charged and the re-posting reposts.
// The stay, its bill and the ledger are as they were after each.
TEST_P(BilledStayTest, NoPathChangesABilledStayOrItsBill)
{
    struct Case
    {
        const char* path;
        std::function<QString(qint64 stay)> run; // the refusal; empty when the path went through
        QString refusal;
    };
    const Case cases[] = {
        {"stay window",
         [&](qint64 stay) {
             StayEntry e = loadedEntry(db(), stay, walkInWindowDescriptor());
             e.values[QStringLiteral("reservation_rateROOM")] = QVariant::fromValue(Money::fromDouble(1500));
             return savedOrWhy(SaveStay(db(), e));
         },
         kBilled},
        {"check-out",
         [&](qint64 stay) {
             StayEntry e = loadedEntry(db(), stay, checkOutWindowDescriptor());
             e.values[QStringLiteral("reservation_realCHECKOUT")] = at(5, 11);
             return savedOrWhy(SaveStayMovement(db(), e));
         },
         kBilled},
        {"room change",
         [&](qint64 stay) {
             const RoomShiftResult r = SaveRoomShift(db(), shiftTo(db(), stay, 2));
             return r.refusal ? r.refusal->text : QString();
         },
         kBilled},
        {"delete",
         [&](qint64 stay) {
             const auto r = DeleteStay(db(), stay, false, reservationWindowDescriptor().deleteTexts);
             return r ? r->text : QString();
         },
         // The bill's final receipt names the stay, and the money it stands at is found before the bill.
         reservationWindowDescriptor().deleteTexts.receipt + QStringLiteral(": its money stands at 300.00")},
        {"rate update",
         [&](qint64) {
             EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);
             return QString();
         },
         QString()},
        {"re-posting", // last: it moves the clock on
         [&](qint64) {
             runBatch();
             return QString();
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qint64 guest = 0;
        const qint64 stay = inHouse(guest);
        const qint64 bill = saveBill(stay, guest).billId;
        ASSERT_GT(bill, 0);
        const QString before = image(stay);
        EXPECT_EQ(c.run(stay), c.refusal);
        EXPECT_EQ(image(stay), before);
        EXPECT_EQ(count("HotelBILL", QStringLiteral("hotelBill_ID = ? AND activate_delete = 0"), {bill}), 1);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("activate_delete = 0")),
                  count("RESERVATION_CHECKIN_WALKIN"));
        EXPECT_EQ(AuditLedger(db()), QStringList());
    }
}

// Desk A picks the guest's new room and its checks pass; desk B saves the guest's bill; A's save is
// refused as billed, not as merely changed, and writes nothing.
TEST_P(BilledStayTest, ARoomChangePickedBeforeTheBillWasSavedElsewhereIsRefused)
{
    qint64 guest = 0;
    const qint64 stay = inHouse(guest);
    const RoomShift shift = shiftTo(db(), stay, 2);
    ASSERT_FALSE(CheckRoomShift(db(), shift));

    RoomBillDocument doc = billDocument(stay, guest);
    ASSERT_TRUE(std::holds_alternative<SavedBill>(RoomBillStore(*m_other).save(doc, {m_setup, march(5)})));

    const QString before = image(stay);
    const RoomShiftResult r = SaveRoomShift(db(), shift);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, kBilled);
    EXPECT_EQ(image(stay), before);
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
    EXPECT_EQ(count("Reserv_change_log"), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// Two guests in house past their planned check-out on the 9th, one billed: on the 11th the overdue
// update moves the other's planned check-out and leaves the billed stay as it is, saying so; once that
// bill is deleted, the next day's update moves it too. The ledger agrees after each.
TEST_P(BilledStayTest, TheOverdueUpdateLeavesABilledStayUntilItsBillIsDeleted)
{
    qint64 guest = 0;
    const qint64 billed = inHouse(guest);
    const qint64 bill = saveBill(billed, guest).billId;
    ASSERT_GT(bill, 0);
    qint64 otherGuest = 0;
    const qint64 unbilled =
        addGuestStay({.room = 2, .plannedIn = at(3), .plannedOut = at(9), .realIn = at(3, 14)}, otherGuest);
    // Guest rooms, as the room master saves them.
    db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
    const QString billedBefore = image(billed);
    const auto plannedOut = [this](qint64 stay) {
        return db()
            .first(QStringLiteral("SELECT reservation_CHKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                  "reservation_ID = ?"),
                   {stay})
            ->date(QStringLiteral("reservation_CHKOUT"));
    };

    ScriptedUi ui;
    Clock::freeze(at(11, 15));
    ui.answerNext(UiService::Answer::Ok);
    const OverdueUpdate update = PromptOverdueStays(db());
    EXPECT_EQ(ui.lastText(),
              QStringLiteral("Total Under stayed Guest are 2\nDo You want to update All to the "
                             "Current date"));
    EXPECT_EQ(update.moved, 1);
    EXPECT_EQ(update.billed, 1);
    EXPECT_EQ(OverdueUpdateMessage(update),
              QStringLiteral("Understayed guests updated to current date: 1\nNot updated, Bill Created: 1"));
    EXPECT_EQ(image(billed), billedBefore);
    EXPECT_EQ(plannedOut(unbilled), march(11));
    EXPECT_EQ(AuditLedger(db()), QStringList());

    ASSERT_FALSE(RoomBillStore(db()).remove(bill));
    Clock::freeze(at(12, 15));
    const OverdueUpdate after = ExtendOverdueStays(db(), OverdueHotelDay());
    EXPECT_EQ(after.moved, 2);
    EXPECT_EQ(after.billed, 0);
    EXPECT_EQ(OverdueUpdateMessage(after),
              QStringLiteral("All Understayed guests are updated to current date"));
    EXPECT_EQ(plannedOut(billed), march(12));
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// The same at the daily view, worked by the clerk: the question as it opens is cancelled, then "Update All
// Stayed" clicked and the question answered OK moves the unbilled stay and leaves the billed one, saying so.
TEST_P(BilledStayTest, TheDailyViewsUpdateAllStayedLeavesTheBilledStay)
{
    qint64 guest = 0;
    const qint64 billed = inHouse(guest);
    ASSERT_GT(saveBill(billed, guest).billId, 0);
    qint64 otherGuest = 0;
    addGuestStay({.room = 2, .plannedIn = at(3), .plannedOut = at(9), .realIn = at(3, 14)}, otherGuest);
    db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
    const QString billedBefore = image(billed);

    ScriptedUi ui;
    Clock::freeze(at(11, 15));
    const QString question =
        QStringLiteral("Total Under stayed Guest are 2\nDo You want to update All to the Current date");
    ui.answerNext(UiService::Answer::Cancel);
    OccupancyChartWindow window(dailyStatusDescriptor());
    Clerk daily(window);
    EXPECT_EQ(ui.texts(), QStringList{question});
    ui.clear();
    ui.answerNext(UiService::Answer::Ok);
    daily.click("Cmd_Updresv");
    EXPECT_EQ(
        ui.texts(),
        (QStringList{question, QStringLiteral("Understayed guests updated to current date: 1\nNot updated, "
                                              "Bill Created: 1")}));
    EXPECT_EQ(image(billed), billedBefore);
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("reservation_CHKOUT = ?"), {at(11)}), 1);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(BilledStayTest);

} // namespace
