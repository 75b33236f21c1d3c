#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "cashier/receiptvoucherstore.h"
#include "stays/staydelete.h"
#include "stays/staysave.h"
#include "stays/staystore.h"
#include "stays/staywindowdescriptor.h"
#include "support/otherdesk.h"
#include "venues/venuebillkind.h"
#include "venues/venuebooking.h"

#include <functional>

namespace {

// Two desks over one stay: the bill or the booking loaded at one desk, the stay or its advance saved
// again at the other before the first desk saves. Every case ends with the ledger audit.
class StaleWritesTest : public TwoDeskRepostTest
{
protected:
    QStringList audit() { return AuditLedger(db()); }
};

const QString kChanged = QStringLiteral("Cant Modify Record, Someone has changes record");

// The bill is worked out at desk A; desk B saves the stay again with one field changed, and is told it
// saved (no bill has locked the stay yet). A's save is refused with nothing written; the bill built
// again carries the stay as it now is.
TEST_P(StaleWritesTest, ABillWorkedOutBeforeItsStayWasSavedAgainIsRefused)
{
    struct Case
    {
        const char* changed;
        std::vector<std::pair<const char*, QVariant>> values;
        const char* says; // after the notice
    };
    const Case cases[] = {
        {"rate",
         {{"reservation_rateROOM", QVariant::fromValue(Money::fromDouble(5436))}},
         "Room 103: its rent changed from 2718.00 to 5436.00 at another desk."},
        {"extra bed",
         {{"reservation_ROOMS", 1.0},
          {"reservation_xtrabed_amt", QVariant::fromValue(Money::fromDouble(400))}},
         "Room 104: its rent changed from 2718.00 to 3118.00 at another desk."},
        {"persons", {{"reservation_ADULTS", 2.0}}, "Room 105: the stay was saved again at another desk."},
        {"planned days",
         {{"reservation_CHKOUT", QVariant(march(4))}},
         "Room 106: the stay was saved again at another desk."},
        {"room",
         {{"room_number_ID", qint64(9)}},
         "Room 107: the stay was moved to room 109 at another desk."},
        {"nothing but the save itself", {}, "Room 108: the stay was saved again at another desk."},
    };
    // A room of its own for each case, and room 9 to move to.
    for (qint64 room = 3; room <= 9; ++room)
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {room, QString::number(100 + room)});
    qint64 room = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        qint64 guest = 0;
        const qint64 stay =
            addGuestStay({.room = room++, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 2718}, guest);
        // What the walk-in window asks of a guest.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_nationality = 'Indian', "
                                 "reservation_age = 30, grno = ? WHERE reservation_ID = ?"),
                  {QString::number(stay), stay});
        const RoomBillDocument opened = billDocument(stay, guest);

        StayEntry again = loadedEntry(*m_other, stay, walkInWindowDescriptor());
        for (const auto& [column, value] : c.values)
            again.values[QString::fromLatin1(column)] = value;
        ASSERT_EQ(savedOrWhy(SaveStay(*m_other, again)), QString());

        RoomBillDocument stale = opened;
        const BillSaveResult refused = RoomBillStore(db()).save(stale, {m_setup, march(5)});
        ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(refused));
        EXPECT_EQ(std::get<BillStoreRefusal>(refused).notice.text,
                  kChanged + u'\n' + QString::fromLatin1(c.says));
        EXPECT_EQ(count("HotelBILL", QStringLiteral("reservation_ID = ?"), {stay}), 0);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN",
                        QStringLiteral("reservation_ID = ? AND hotelbillno IS NULL"), {stay}),
                  1);

        RoomBillDocument fresh = billDocument(stay, guest);
        const BillSaveResult saved = RoomBillStore(db()).save(fresh, {m_setup, march(5)});
        ASSERT_TRUE(std::holds_alternative<SavedBill>(saved));
        EXPECT_EQ(audit(), QStringList());
    }
    // The rate case as the desk saw it: the bill carries the doubled rate.
    EXPECT_EQ(count("hotelbilldetail", QStringLiteral("roomrent_amt = ?"), {Money::fromDouble(5436)}), 2);
}

// A venue bill opened before its booking's rate changed at the venue's booking window.
TEST_P(StaleWritesTest, AVenueBillOpenedBeforeItsBookingsRateChangedIsRefused)
{
    const VenueConfig& banquet = *venueConfigOfKind(VenueKind::Banquet);
    const BillWindowKind& kind = venueBillWindowKind(banquet);
    qint64 guest = 0;
    const qint64 booking = addGuestStay(
        {.realIn = at(2, 9), .realOut = at(2, 18), .rate = 1000, .kind = StayKind::Banquet}, guest);
    const RoomBillDocument opened = billDocument(booking, guest, BillDays::Calendar);

    StayEntry again = loadedEntry(*m_other, booking, venueBookingDescriptor(banquet));
    again.values[QStringLiteral("reservation_rateROOM")] = QVariant::fromValue(Money::fromDouble(3000));
    ASSERT_EQ(savedOrWhy(SaveStay(*m_other, again)), QString());

    RoomBillDocument stale = opened;
    const BillSaveResult refused = RoomBillStore(db(), kind.store).save(stale, {m_setup, march(5)});
    ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(refused));
    EXPECT_EQ(std::get<BillStoreRefusal>(refused).notice.text,
              kChanged +
                  QStringLiteral("\nRoom 101: its rent changed from 1000.00 to 3000.00 at another desk."));
    EXPECT_EQ(count("HotelBILL"), 0);

    RoomBillDocument fresh = billDocument(booking, guest, BillDays::Calendar);
    ASSERT_TRUE(
        std::holds_alternative<SavedBill>(RoomBillStore(db(), kind.store).save(fresh, {m_setup, march(5)})));
    EXPECT_EQ(count("HotelBILL", QStringLiteral("totalroomrent = ?"), {Money::fromDouble(3000)}), 1);
    EXPECT_EQ(audit(), QStringList());
}

// Desk A loads a booking with a 1,000.00 advance and adds a line of 200.00 in its receipt dialog; desk B
// voids the advance in its receipt dialog, or changes it in the voucher window. A's save is refused,
// the stay and the advance are left as B left them, and the audit agrees. An advance the dialog found
// voided comes back with the lines the clerk typed, as it always did.
TEST_P(StaleWritesTest, ABookingSavedAfterItsAdvanceWasVoidedOrChangedIsRefused)
{
    enum class Other
    {
        Voids,
        Changes,
        VoidsBeforeTheDialog,
    };
    struct Case
    {
        const char* name;
        Other other;
        StayKind kind;
        bool saved;
        const char* advance; // the live advance afterwards, "" for none
    };
    const Case cases[] = {
        {"reservation, advance voided", Other::Voids, StayKind::Reservation, false, ""},
        {"reservation, advance changed", Other::Changes, StayKind::Reservation, false, "1050.00"},
        {"venue booking, advance voided", Other::Voids, StayKind::Banquet, false, ""},
        {"venue booking, advance changed", Other::Changes, StayKind::Banquet, false, "1050.00"},
        {"reservation, voided before the dialog", Other::VoidsBeforeTheDialog, StayKind::Reservation, true,
         "1200.00"},
    };
    int week = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int from = 7 + 7 * week++; // each booking in a week of its own
        const bool venue = c.kind == StayKind::Banquet;
        const StayWindowDescriptor& member =
            venue ? venueBookingDescriptor(*venueConfigOfTag(c.kind)) : reservationWindowDescriptor();
        qint64 guest = 0;
        const qint64 stay =
            addGuestStay({.plannedIn = at(from, 12), .plannedOut = at(from + 2, 11), .kind = c.kind}, guest);
        saveBookingReceipt(stay, 1000, venue ? venueConfigOfTag(c.kind) : nullptr);
        const qint64 advance =
            db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE reservation_ID = ?"),
                        {stay})
                .toLongLong();

        const auto otherDesk = [&] {
            if (c.other == Other::Changes) {
                VoucherEntry e = StoredVoucherEntry(*ReceiptVoucherStore(*m_other).load(advance));
                e.lines.front().amount = Money::fromDouble(1050);
                ASSERT_TRUE(SaveVoucher(*m_other, e, m_setup, march(5)).saved());
            } else {
                ASSERT_EQ(ReceiptVoucherStore(*m_other).voidVoucher(advance), VoidRefusal::None);
            }
        };

        if (c.other == Other::VoidsBeforeTheDialog)
            otherDesk();
        StayEntry e = loadedEntry(db(), stay, member);
        e.values[QStringLiteral("reservation_remark")] = QStringLiteral("desk A");
        // The receipt dialog: the advance as it found it, with the clerk's lines.
        e.receipt = pending(QChar(161), 1000);
        e.receipt.lines.push_back(
            {.serialNo = 2, .amount = Money::fromDouble(200), .payMode = PayModeName(0)});
        e.receipt.lineCount = 2;
        e.receipt.total = Money::fromDouble(1200);
        e.receipt.basis = LoadBookingReceiptBasis(db(), stay);
        if (c.other != Other::VoidsBeforeTheDialog)
            otherDesk();

        const StaySaveResult r = SaveStay(db(), e);
        EXPECT_EQ(savedOrWhy(r), c.saved ? QString() : kChanged);
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT reservation_remark FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                       "reservation_ID = ?"),
                        {stay})
                .toString(),
            c.saved ? QStringLiteral("desk A") : QString());
        const auto live =
            db().first(QStringLiteral("SELECT total_amt FROM receipt_payment WHERE reservation_ID = "
                                      "? AND activate_delete = 0"),
                       {stay});
        EXPECT_EQ(live ? live->money(QStringLiteral("total_amt")).toString00() : QString(),
                  QString::fromLatin1(c.advance));
        EXPECT_EQ(audit(), QStringList());
    }
}

// Desk A deletes a room-service ticket or misc bill, or moves the ticket to another stay, while desk B
// saves the bill of its stay, worked out with the charge on it: B's save comes once A's save has started,
// before A has written. Each desk is told how its save went: A's, which came first, is done, and B's,
// whose charge is gone, is refused; the bill worked out again leaves the charge out. The audit agrees.
TEST_P(StaleWritesTest, AChargeDeletedOrMovedWhileTheBillOfItsStayIsSavedIsLeftOffTheBill)
{
    qint64 elsewhereGuest = 0;
    const qint64 elsewhere = addGuestStay({.room = 2, .realIn = at(1, 14)}, elsewhereGuest);
    const auto addTicket = [&](qint64 stay, qint64 guest) {
        return saveTicket(KotMode::RoomService, 80, stay, guest, kRoomServiceOutlet);
    };
    const auto ticketSaved = [](const KotSaveResult& r) { return r.saved() ? QString() : r.text; };
    struct Case
    {
        const char* name;
        const char* table; // A's first statement under its transaction names it
        std::function<qint64(qint64 stay, qint64 guest)> add;
        std::function<QString(qint64 id)> change; // what refused it, empty when done
        const char* after;                        // the charge afterwards, with the other stay
    };
    const Case cases[] = {
        {"ticket deleted", "KOT", addTicket,
         [&](qint64 id) { return ticketSaved(KotStore::remove(db(), id, kRoomServiceOutlet, {})); },
         "KOT_id = ? AND activate_delete = 1 AND hotelbillno IS NULL AND reservation_ID <> ?"},
        {"ticket moved", "KOT", addTicket,
         [&](qint64 id) {
             KotTicket t = *KotStore::load(db(), id);
             t.stayId = elsewhere;
             t.guestId = elsewhereGuest;
             return ticketSaved(KotStore::save(db(), t, {{}, m_setup, march(5)}));
         },
         "KOT_id = ? AND activate_delete = 0 AND hotelbillno IS NULL AND reservation_ID = ?"},
        {"misc bill deleted", "Misc_exp",
         [&](qint64 stay, qint64 guest) { return saveMiscBill(45, 2, stay, guest); },
         [&](qint64 id) { return MiscBillStore(db()).remove(id, 2, MiscSaveOptions{}.rightsKey).text; },
         "Misc_exp_ID = ? AND activate_delete = 1 AND hotelbillno IS NULL AND reservation_ID <> ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.room = 1, .realIn = at(1, 14), .realOut = at(3, 10)}, guest);
        const qint64 charge = c.add(stay, guest);
        const RoomBillDocument opened = billDocument(stay, guest); // desk B's bill window
        ASSERT_TRUE(std::any_of(opened.lines.begin(), opened.lines.end(), [&](const BillDayLine& line) {
            return line.kotIds.contains(charge) || line.miscIds.contains(charge);
        }));

        OtherDesk billDesk(settings(), [&](Database& desk) {
            RoomBillDocument d = opened;
            const BillSaveResult r = RoomBillStore(desk).save(d, {m_setup, march(5)});
            const auto* refusal = std::get_if<BillStoreRefusal>(&r);
            return refusal ? refusal->notice.text : QString();
        });
        const QString table = QString::fromLatin1(c.table);
        db().timeStatements([&](const QString& sql, qint64) {
            if (db().inTransaction() && sql.contains(table, Qt::CaseInsensitive))
                billDesk.runNow();
        });
        const QString changed = c.change(charge);
        db().timeStatements({});
        EXPECT_TRUE(billDesk.started());
        EXPECT_EQ(changed, QString());
        EXPECT_EQ(billDesk.outcome(),
                  kChanged + QStringLiteral("\nIts tickets or misc bills changed at another desk."));
        EXPECT_EQ(count("HotelBILL", QStringLiteral("reservation_ID = ?"), {stay}), 0);
        EXPECT_EQ(audit(), QStringList());

        RoomBillDocument fresh = billDocument(stay, guest);
        ASSERT_TRUE(std::holds_alternative<SavedBill>(RoomBillStore(db()).save(fresh, {m_setup, march(5)})));
        EXPECT_EQ(count(c.table, QString::fromLatin1(c.after), {charge, elsewhere}), 1);
        EXPECT_EQ(audit(), QStringList());
    }
}

// A ticket, misc bill or receipt for a stay that another desk deletes: once with the charge window
// opened before the delete and saved after it, once with the charge saved while the delete runs, after
// its guards looked for charges and before it commits. Either way the delete stands and the charge is
// refused with nothing written, so no live charge is left on a deleted stay; the audit agrees. A charge
// put on a deleted stay behind the saves' backs is what the audit reports.
TEST_P(StaleWritesTest, AChargeForAStayDeletedAtAnotherDeskIsRefused)
{
    struct Case
    {
        const char* name;
        const char* table;
        const char* key;
        std::function<QString(Database& desk, qint64 stay, qint64 guest)> save; // what refused it
        const char* word;
    };
    const Case cases[] = {
        {"ticket", "KOT", "KOT_id",
         [&](Database& desk, qint64 stay, qint64 guest) {
             const KotSaveResult r =
                 KotStore::save(desk, ticketOf(KotMode::RoomService, 80, stay, guest, kRoomServiceOutlet),
                                {{}, m_setup, march(5)});
             return r.saved() ? QString() : r.text;
         },
         "ticket"},
        {"misc bill", "Misc_exp", "Misc_exp_ID",
         [&](Database& desk, qint64 stay, qint64 guest) {
             const MiscSaveResult r = MiscBillStore(desk).save(miscBillOf(45, 2, stay, guest), m_setup);
             return r.outcome == MiscSaveResult::Outcome::Saved ? QString() : r.notice.text;
         },
         "misc bill"},
        {"receipt", "receipt_payment", "recpt_pay_id",
         [&](Database& desk, qint64 stay, qint64 guest) {
             const VoucherSaveResult r =
                 SaveVoucher(desk, guestReceipt(march(2), 300, guest, stay), m_setup, march(5));
             return r.saved() ? QString() : r.refusal->text;
         },
         "receipt or payment"},
    };
    const auto deleted = [&](qint64 stay) {
        return count("RESERVATION_CHECKIN_WALKIN",
                     QStringLiteral("reservation_ID = ? AND activate_delete = 1"), {stay}) == 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        const QString onStay = QStringLiteral("reservation_ID = ?");
        {
            SCOPED_TRACE("window opened before the delete");
            qint64 guest = 0;
            const qint64 stay = addGuestStay({.room = 1, .realIn = at(1, 14)}, guest);
            ASSERT_FALSE(DeleteStay(*m_other, stay, false).has_value());
            EXPECT_EQ(c.save(db(), stay, guest), kChanged);
            EXPECT_EQ(count(c.table, onStay, {stay}), 0);
            EXPECT_EQ(audit(), QStringList());
        }
        {
            SCOPED_TRACE("saved while the delete runs");
            qint64 guest = 0;
            const qint64 stay = addGuestStay({.room = 2, .realIn = at(1, 14)}, guest);
            OtherDesk chargeDesk(settings(), [&](Database& desk) { return c.save(desk, stay, guest); });
            db().timeStatements([&](const QString& sql, qint64) {
                if (sql.contains(QStringLiteral("SET activate_delete = 1"), Qt::CaseInsensitive))
                    chargeDesk.runNow();
            });
            const auto refused = DeleteStay(db(), stay, false);
            db().timeStatements({});
            EXPECT_TRUE(chargeDesk.started());
            EXPECT_FALSE(refused.has_value());
            EXPECT_EQ(chargeDesk.outcome(), kChanged);
            EXPECT_TRUE(deleted(stay));
            EXPECT_EQ(count(c.table, onStay, {stay}), 0);
            EXPECT_EQ(audit(), QStringList());
        }
        {
            SCOPED_TRACE("charge left on a deleted stay");
            qint64 guest = 0;
            const qint64 stay = addGuestStay({.room = 1, .realIn = at(1, 14)}, guest);
            ASSERT_EQ(c.save(db(), stay, guest), QString());
            const qint64 id = db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE reservation_ID = ?")
                                              .arg(QString::fromLatin1(c.key), table),
                                          {stay})
                                  .toLongLong();
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE "
                                     "reservation_ID = ?"),
                      {stay});
            // Money is judged by what the stay's receipts and payments net to.
            const QString fault =
                table == QStringLiteral("receipt_payment")
                    ? QStringLiteral("deleted stay %1: its live receipts and payments stand at 300.00")
                          .arg(stay)
                    : QStringLiteral("%1 %2: live on deleted stay %3")
                          .arg(QString::fromLatin1(c.word))
                          .arg(id)
                          .arg(stay);
            EXPECT_TRUE(audit().contains(fault)) << audit().join(u'\n').toStdString();
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 0 WHERE "
                                     "reservation_ID = ?"),
                      {stay});
        }
    }
}

FO_DB_TEST_SUITE(StaleWritesTest);

} // namespace
