#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/consolidatedbill.h"
#include "billing/inhousebill.h"
#include "venues/venuebillkind.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// What a bill's save and delete cost, and what the save stored.
struct Counted
{
    qint64 saved = 0;   // statements of the save
    qint64 removed = 0; // of the delete
    qint64 billId = 0;
    qint64 stayId = 0;  // the stay billed
    qint64 finalId = 0; // the final receipt's voucher
    QList<qint64> advances;
    int tickets = 0;
    int segments = 0;
};

// A guest's stay of so many nights with a ticket a night up to so many, an advance and a final receipt
// for what is left, billed by a member of the bill family and deleted again: the save and the delete
// send as many statements as for one night without a ticket (the day lines, their log copies, the links,
// marks and releases go as sets), and store what the bill showed, line for line.
class BillSaveStatementsTest : public RepostTest
{
protected:
    static constexpr int kLongest = 365; // nights
    struct Case
    {
        int nights = 1;
        int tickets = 0;
        int segments = 1; // a guest moved twice: three
        qint64 group = 0; // the stays' group, billed as New Group Billing hands its rooms
    };

    // The stay's segments in rooms of their own, cut evenly; the last left in house for the in-house
    // bill, which checks it out. Its guest, tickets and advance as the desk saves them.
    Counted save(const BillWindowKind& kind, const Case& c)
    {
        const QDateTime in = at(1, 14);
        const QDateTime out = at(1 + c.nights, 10);
        const bool inHouse = kind.checksOut;
        qint64 guest = 0;
        QList<qint64> segments;
        for (int i = 0; i < c.segments; ++i) {
            const qint64 room = ++m_room;
            db().exec(s("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
                      {room, QString::number(100 + room)});
            const QDateTime from = i == 0 ? in : at(1 + i * c.nights / c.segments, 12);
            const QDateTime to = i + 1 == c.segments ? out : at(1 + (i + 1) * c.nights / c.segments, 12);
            const StaySpec spec{.room = room,
                                .realIn = from,
                                .realOut = i + 1 == c.segments && inHouse ? QDateTime() : to,
                                .rate = 1500};
            if (i == 0) {
                segments << addGuestStay(spec, guest);
                continue;
            }
            segments << addStay(spec);
            db().exec(s("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ? WHERE reservation_ID = ?"),
                      {guest, segments.last()});
            chain(segments[segments.size() - 2], segments.last());
        }
        if (c.group > 0) {
            for (qint64 stay : segments) {
                db().exec(
                    s("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = ? WHERE reservation_ID = ?"),
                    {c.group, stay});
                // A guest room, which the in-house room list offers.
                db().exec(
                    s("UPDATE room_number SET room_number_ConferenceRoom = 0 WHERE room_number_ID IN "
                      "(SELECT room_number_ID FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?)"),
                    {stay});
            }
            const std::vector<InHouseRoomEntry> listed = InHouseRoomList(db(), {c.group});
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                    [&](const InHouseRoomEntry& e) { return e.stayId == segments.last(); }));
        }
        // Each night's ticket on the segment that held the guest that evening.
        for (int night = 0; night < c.tickets; ++night) {
            const qsizetype holder =
                std::min<qsizetype>(c.segments - 1, qsizetype(night) * c.segments / c.nights);
            KotTicket t =
                ticketOf(KotMode::RoomService, 100 + night, segments[holder], guest, kRoomServiceOutlet);
            t.date = at(1 + night, 20).date();
            t.time = QTime(20, 0);
            const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, t.date});
            EXPECT_TRUE(r.saved()) << r.text.toStdString();
        }
        EXPECT_TRUE(SaveVoucher(db(), guestReceipt(march(1), 500, guest, segments.first()), m_setup, march(1))
                        .saved());

        // Every bill made out on one day after the longest stay, so that no voucher is dated back.
        Clock::freeze(at(kLongest + 5, 12));
        const std::optional<QDateTime> picker = inHouse ? std::optional(out) : std::nullopt;
        const StayBillOpening opening = OpenStayBill(db(), segments.last(), Clock::now(), {},
                                                     {.days = kind.days, .checkOutPicker = picker});
        if (!opening.build || !std::holds_alternative<BuiltBill>(*opening.build)) {
            ADD_FAILURE() << "no bill for " << c.nights << " nights";
            return {};
        }
        RoomBillDocument d;
        d.billDate = Clock::now();
        TakeBuiltBill(d, std::get<BuiltBill>(*opening.build));
        d.builtStays = opening.stays;
        if (picker)
            d.checkOut = picker;
        d.guestNo = guest;
        for (const AdvanceLine& line : opening.advances.lines)
            d.advanceIds << line.voucherId;
        d.advance = opening.advances.net;
        recompute(d);
        d.mainReceipt = pending(QChar(161), d.net.netPayable.toDouble());
        d.mainReceipt.date = Clock::now().date();
        EXPECT_EQ(d.lines.size(), kind.days == BillDays::Calendar ? c.nights + 1 : c.nights);

        Counted n{.stayId = segments.last(),
                  .advances = d.advanceIds,
                  .tickets = c.tickets,
                  .segments = c.segments};
        const qint64 before = db().statementCount();
        const BillSaveResult r = RoomBillStore(db(), kind.store).save(d, {m_setup, Clock::now().date()});
        n.saved = db().statementCount() - before;
        if (const auto* refusal = std::get_if<BillStoreRefusal>(&r)) {
            ADD_FAILURE() << "refused: " << refusal->notice.text.toStdString();
            return n;
        }
        n.billId = std::get<SavedBill>(r).billId;
        n.finalId = db().scalar(s("SELECT recpt_pay_id FROM receipt_payment WHERE hotelBill_ID = ? AND "
                                  "ADVFinal = 1"),
                                {n.billId})
                        .toLongLong();
        EXPECT_GT(n.finalId, 0);
        checkStored(d, n);
        return n;
    }

    // The lines, their log copies, the links and the marks, as the bill showed them.
    void checkStored(const RoomBillDocument& d, const Counted& n)
    {
        QList<BillDayLine> shown;
        for (BillDayLine line : d.lines) {
            if (!line.counted())
                continue;
            line.stayId = 0; // not stored
            for (ChargeSet* set : {&line.complimentary, &line.separate})
                set->serviceCharge = set->luxuryTax = set->salesTax = Money();
            shown << line;
        }
        const QList<BillDayLine> stored = SavedBillLines(db(), {n.billId});
        EXPECT_EQ(stored.size(), shown.size());
        for (qsizetype i = 0; i < std::min(stored.size(), shown.size()); ++i)
            EXPECT_TRUE(stored[i] == shown[i]) << "line " << i << " of " << shown.size();

        // The log generation holds the same lines, every column, in the same order under keys of its own
        // counted up from its first.
        const qint64 logId =
            db().scalar(s("SELECT hotelBill_ID_log FROM HotelBILL_log WHERE hotelBill_ID = ?"), {n.billId})
                .toLongLong();
        QStringList shared = db().columnNames(s("hotelbilldetail"));
        for (const char* key : {"Hotelbilldet_id", "hotelBill_ID"})
            shared.removeIf([key](const QString& c) { return c.compare(s(key), Qt::CaseInsensitive) == 0; });
        const QString columns = shared.join(s(", "));
        const auto rows = [&](const char* table, const char* owner, const char* key, qint64 id) {
            QStringList out;
            for (const Row& row : db().select(
                     s("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4").arg(columns, s(table), s(owner), s(key)),
                     {id})) {
                QStringList values;
                for (int i = 0; i < row.count(); ++i)
                    values << row.value(i).toString();
                out << values.join(QChar('|'));
            }
            return out;
        };
        const QStringList lines = rows("hotelbilldetail", "hotelBill_ID", "Hotelbilldet_id", n.billId);
        EXPECT_EQ(lines.size(), shown.size());
        EXPECT_EQ(rows("hotelbilldetail_log", "hotelBill_ID_log", "Hotelbilldet_id_log", logId), lines);
        const Row logKeys =
            *db().first(s("SELECT MIN(Hotelbilldet_id_log) AS low, MAX(Hotelbilldet_id_log) AS "
                          "high, COUNT(*) AS n FROM hotelbilldetail_log WHERE hotelBill_ID_log = ?"),
                        {logId});
        EXPECT_EQ(logKeys.integer(s("high")) - logKeys.integer(s("low")) + 1, logKeys.integer(s("n")));

        const auto links = [&](const char* table, const char* owner, qint64 id) {
            QList<qint64> out;
            for (const Row& row :
                 db().select(s("SELECT recpt_pay_id FROM %1 WHERE %2 = ? ORDER BY recpt_pay_id")
                                 .arg(s(table), s(owner)),
                             {id}))
                out << row.integer(s("recpt_pay_id"));
            return out;
        };
        QList<qint64> linked = n.advances;
        linked << n.finalId;
        std::sort(linked.begin(), linked.end());
        EXPECT_EQ(links("hotelBillrecpt", "hotelBill_ID", n.billId), linked);
        EXPECT_EQ(links("hotelBillrecpt_log", "hotelBill_ID_log", logId), linked);

        EXPECT_EQ(count("KOT", s("hotelbillno = ?"), {n.billId}), n.tickets);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", s("hotelbillno = ?"), {n.billId}), n.segments);
        // The bill's voucher credits the rent the lines charge.
        const auto sum = [&](const QString& sql, const SqlParams& params) {
            return db().first(sql, params)->money(s("v"));
        };
        EXPECT_EQ(
            sum(s("SELECT SUM(l.credit) AS v FROM GLEDGER l INNER JOIN STDSETTINGFORLEDGER k ON k.ordno = "
                  "l.ordno WHERE k.typeofentry = ? AND l.billdet1 = ? AND l.billdet2 = ?"),
                {s("RMRNTHOTEL"), s("HOTEL BILL"), QString::number(n.billId)}),
            sum(s("SELECT SUM(roomrent_amt) AS v FROM hotelbilldetail WHERE hotelBill_ID = ?"), {n.billId}));
    }

    void remove(const BillWindowKind& kind, Counted& n)
    {
        const qint64 before = db().statementCount();
        EXPECT_FALSE(RoomBillStore(db(), kind.store).remove(n.billId));
        n.removed = db().statementCount() - before;
        EXPECT_EQ(count("HotelBILL", s("hotelBill_ID = ? AND activate_delete = 1"), {n.billId}), 1);
        for (const char* table : {"KOT", "Misc_exp", "receipt_payment", "RESERVATION_CHECKIN_WALKIN"})
            EXPECT_EQ(count(table, s("hotelbillno = ?"), {n.billId}), 0) << table;
        EXPECT_EQ(count("receipt_payment", s("recpt_pay_id = ? AND activate_delete = 1"), {n.finalId}), 1);
        EXPECT_EQ(count("gledger_details", s("billdet2 = ? AND billdet1 IN (?, ?)"),
                        {QString::number(n.billId), s("HOTEL BILL"), s("HOTEL BILL SUPP")}),
                  0);
    }

    // The group's bills shown as one read in as many statements as one of them, and charge the rent
    // the bills stored.
    void consolidate(const std::vector<Counted>& counted)
    {
        QList<qint64> stays;
        for (const Counted& n : counted)
            stays << n.stayId;
        qint64 before = db().statementCount();
        const ConsolidatedBill one = LoadConsolidatedBill(db(), {stays.first()});
        const qint64 oneRead = db().statementCount() - before;
        before = db().statementCount();
        const ConsolidatedBill all = LoadConsolidatedBill(db(), stays);
        const qint64 allRead = db().statementCount() - before;
        EXPECT_TRUE(one.loaded());
        EXPECT_LE(allRead * 5, oneRead * 6) << allRead << " statements against " << oneRead;
        Money rent;
        for (const BillDayLine& line : all.doc.lines)
            rent += line.charged.rent;
        EXPECT_EQ(rent,
                  db().first(s("SELECT SUM(roomrent_amt) AS v FROM hotelbilldetail WHERE hotelBill_ID IN "
                               "(SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0)"))
                      ->money(s("v")));
    }

    // Every case of the member, each against the bill of one night without a ticket; the ledger audit
    // after the saves and after the deletes. A group's bills are also shown as one.
    void saveAndDeleteEvery(const BillWindowKind& kind, bool movedGuest, qint64 group = 0)
    {
        std::vector<Case> cases;
        for (int nights : {1, 5, 30, 120})
            for (int tickets : {0, std::min(nights, 20)})
                cases.push_back({nights, tickets, 1, group});
        // A year's stay with a ticket every night: its lines and marks go in statements of a few sizes.
        for (int tickets : {0, kLongest})
            cases.push_back({kLongest, tickets, 1, group});
        if (movedGuest)
            cases.push_back({30, 20, 3, group});
        std::vector<Counted> counted;
        for (const Case& c : cases)
            counted.push_back(save(kind, c));
        EXPECT_EQ(AuditLedger(db()), QStringList());
        if (group > 0)
            consolidate(counted);
        for (Counted& n : counted)
            remove(kind, n);
        EXPECT_EQ(AuditLedger(db()), QStringList());

        const Counted& one = counted.front();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(
                QStringLiteral("%1 nights, %2 tickets, %3 segment(s): save %4, delete %5 statements; "
                               "one night %6 and %7")
                    .arg(c.nights)
                    .arg(c.tickets)
                    .arg(c.segments)
                    .arg(counted[i].saved)
                    .arg(counted[i].removed)
                    .arg(one.saved)
                    .arg(one.removed)
                    .toStdString());
            EXPECT_LE(counted[i].saved * 5, one.saved * 6);
            EXPECT_LE(counted[i].removed * 5, one.removed * 6);
        }
    }

    qint64 m_room = 10;
};

TEST_P(BillSaveStatementsTest, RoomBill)
{
    saveAndDeleteEvery(roomBillWindowKind(), true);
}

TEST_P(BillSaveStatementsTest, InHouseBillWithItsCheckOut)
{
    saveAndDeleteEvery(inHouseBillWindowKind(), true);
}

// New Group Billing hands the group's rooms to the in-house bill; Consolidated Group Billing shows their
// bills as one and writes nothing.
TEST_P(BillSaveStatementsTest, GroupBillsAndTheirConsolidatedBill)
{
    db().exec(
        s("INSERT INTO group_code (group_code_id, group_code, group_code_desc) VALUES (1, 'G1', 'Tour')"));
    saveAndDeleteEvery(inHouseBillWindowKind(), true, 1);
}

TEST_P(BillSaveStatementsTest, VenueBill)
{
    saveAndDeleteEvery(venueBillWindowKind(*venueConfigOfKind(VenueKind::Banquet)), false);
}

FO_DB_TEST_SUITE(BillSaveStatementsTest);

} // namespace
