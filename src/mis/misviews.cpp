/*
 * Builds the column formats and text rows of five daily views: check-out bills, collection,
 * check-ins, receipts and occupancy. build() passes the picked day to the builder of the chosen
 * view; only occupancy also uses the time. Check-ins and occupancy share stayView() and differ in
 * their SQL condition and filter, while collection gathers its documents through
 * documentsByOutlet(). Cells and columns are joined by position alone, so a change to a column
 * list in format() needs the same change in the builder of that view.
 */
#include "misviews.h"

#include "billing/billcolumns.h"
#include "billing/billsource.h"
#include "charts/chargedocumenttables.h"
#include "charts/occupancysnapshot.h"

#include "stays/staykind.h"

#include "common/database.h"
#include "common/schema.h"
#include "common/values.h"

#include <QHash>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The dated documents hold the day alone: the day's bounds, bound, take all of it.
SqlParams dayBounds(const QDate& day)
{
    return {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))};
}

QString dayText(const Row& row, const char* column)
{
    // A missing or invalid date gives an empty cell; timeText() and stampText() do the same.
    const QDateTime t = row.dateTime(s(column));
    return t.isValid() ? displayDate(t.date()) : QString();
}

QString timeText(const Row& row, const char* column)
{
    const QDateTime t = row.dateTime(s(column));
    return t.isValid() ? formatC(t, s("hh:mm:ss")) : QString();
}

QString stampText(const Row& row, const char* column)
{
    const QDateTime t = row.dateTime(s(column));
    return t.isValid() ? displayStamp(t) : QString();
}

QString amount(const Row& row, const char* column)
{
    return row.money(s(column)).toString00();
}

QString joined(const Row& row, std::initializer_list<const char*> columns)
{
    // An empty column still adds its separator, so a blank second address line leaves two spaces
    // between the first and the third.
    QStringList parts;
    for (const char* column : columns)
        parts << row.text(s(column));
    return parts.join(QLatin1Char(' '));
}

// Keeps a null column apart from a stored false, a difference that collectionColour() depends on.
std::optional<bool> optionalFlag(const Row& row, const char* column)
{
    return row.isNull(s(column)) ? std::nullopt : std::optional<bool>(row.flag(s(column)));
}

using DocumentTable = ChargeDocumentTable;
const DocumentTable& kTickets = kTicketTable;
const DocumentTable& kMiscBills = kMiscBillTable;

// The day's live documents of one table at these outlets, grouped by outlet in number order.
QHash<qint64, std::vector<Row>> documentsByOutlet(Database& db, const DocumentTable& t, const QDate& day,
                                                  const QList<qint64>& outlets)
{
    // SQL does not accept an empty IN list, and without outlets there is nothing to find.
    if (outlets.isEmpty())
        return {};
    // The waiter is read where the ticket tables keep one.
    const QString waiter =
        SchemaCatalogue::global().hasColumn(s(t.table), s("Waiter")) ? s("d.Waiter") : s("NULL");
    // Parameters are bound by position: the two day bounds come first, and inList() then appends
    // the outlets, in the order of the question marks. Table and column names cannot be bound, so
    // they are put into the text from the DocumentTable constants.
    SqlParams params = dayBounds(day);
    const QString sql =
        QStringLiteral("SELECT d.%1 AS doc_id, d.%2 AS doc_no, d.%3 AS book_no, d.%4 AS outlet, d.Kdate, "
                       "d.Ktime, d.Amount, d.Disc_amt, d.NetTotal, %5 AS waiter, l.name AS posted_by, "
                       "d.mod_of_bill_desc, r.room_number_number, d.%6 AS comp, d.seperate_bill FROM %7 d "
                       "LEFT JOIN RESERVATION_CHECKIN_WALKIN st ON st.reservation_ID = d.reservation_ID "
                       "LEFT JOIN room_number r ON r.room_number_ID = st.room_number_ID "
                       "LEFT JOIN login l ON l.log_id = d.id "
                       "WHERE d.activate_delete = 0 AND d.Kdate >= ? AND d.Kdate < ? AND d.%4")
            .arg(s(t.key), s(t.number), s(t.book), s(t.outlet), waiter, s(t.complimentary), s(t.table)) +
        inList(outlets, params) + s(" ORDER BY d.%1, d.%2, d.%3").arg(s(t.outlet), s(t.number), s(t.key));
    // The query is already sorted, so each outlet's list stays in order of document number, then
    // key.
    QHash<qint64, std::vector<Row>> byOutlet;
    for (const Row& row : db.select(sql, params))
        byOutlet[row.integer(s("outlet"))].push_back(row);
    return byOutlet;
}

std::vector<IdAndName> roomList(Database& db)
{
    std::vector<IdAndName> rooms;
    for (const Row& row : db.select(s("SELECT room_number_ID, room_number_number FROM room_number ORDER BY "
                                      "room_number_number, room_number_ID")))
        rooms.emplace_back(row.integer(s("room_number_ID")), row.text(s("room_number_number")));
    return rooms;
}

MisLine stayLine(const OccupiedStay& stay)
{
    // The stay grid keeps males and females hidden, then the stay; not the children.
    QStringList cells = stay.dailyCells();
    // Takes the children out and moves the stay up to position 13, the last of the three columns
    // without width in the stay format.
    cells.removeAt(13);
    return {cells};
}

// Collects the stays that segmentsPlacedOn() puts on the day. A segment needs a listed room, a tag
// with a known kind, a kind that is counted, and the caller's consent. keep is tested last, so a
// filter never sees an unknown tag.
template <typename Keep>
MisResult stayView(Database& db, const QDate& day, const QString& condition, const SqlParams& params,
                   Keep keep, const QDateTime& moment = {})
{
    MisResult result;
    // The room list serves twice: it goes out with the result, and it gives the placement its
    // numbers by room id.
    result.rooms = roomList(db);
    QHash<qint64, QString> numbers;
    for (const auto& [id, number] : result.rooms)
        numbers.insert(id, number);
    for (const PlacedSegment& p : segmentsPlacedOn(db, day, condition, params, numbers, moment)) {
        const std::optional<StayKind> kind = stayKindOfTag(asciiTrim(p.tag));
        if (p.roomListed && kind && isCountedKind(*kind) && keep(p))
            result.lines.push_back(stayLine(p.stay));
    }
    return result;
}

} // namespace

namespace MisViews {

QStringList names()
{
    return {s("Check-Out Bills"), s("Collection"), s("Check Ins"), s("Receipt Entries"),
            s("Occupancy Chart")};
}

GridFormat format(View view)
{
    // Each width belongs to the header at the same position. Zero hides a column that still holds
    // data, such as the hotelBill_ID that ends the check-out rows or the document's id and kind
    // that end the collection rows.
    switch (view) {
    case View::CheckOutBills:
        return GridFormat(
            s("^S. No.|Bill NO|bill date/time|guest name|guest address|Bill to|billed address|Room "
              "No(s)|Check-in|Check-OUT|Net Amount|^KOT Id"),
            {8, 8, 12, 20, 20, 20, 20, 10, 15, 15, 15, 0}, 166);
    case View::Collection:
        return GridFormat(s("<Bill No|<KOT No|<Bill Type|<Bill Date|") +
                              s("<Bill Time|>Cash Bills|>Room Services|>G/L Account|>Credit "
                                "Card|>Complementary|>Amount|>Discount|>Net Total") +
                              s("|<Waiter|<Posted By|<Mode of Payment|<Room No||"),
                          {10, 15, 15, 18, 12, 15, 15, 15, 15, 15, 0, 0, 0, 15, 15, 0, 15, 0, 0}, 150);
    case View::CheckIns:
    case View::Occupancy:
        return GridFormat(
            s("<R.No|>GR.No|<Guest Name|<City/Company|>Rent|>Discount|>Ser.Charges|^CI Date|^CI "
              "Time|<Occupants|^Nationality|||"),
            {7, 15, 30, 30, 15, 15, 15, 20, 15, 20, 20, 0, 0, 0}, 187);
    case View::Receipts:
        return GridFormat(s("<Recpt Date|<Recpt No|<Room No|<Guest Name|") +
                              s(">Amount|<Mode Of Payment|<GR No.||"),
                          {10, 15, 15, 25, 15, 20, 12, 0, 0}, 120);
    }
    return {};
}

bool allLeft(View view)
{
    return view == View::CheckOutBills;
}

MisResult build(Database& db, View view, const QDateTime& picker)
{
    switch (view) {
    case View::CheckOutBills:
        return checkOutBills(db, picker.date());
    case View::Collection:
        return collection(db, picker.date());
    case View::CheckIns:
        return checkIns(db, picker.date());
    case View::Receipts:
        return receipts(db, picker.date());
    case View::Occupancy:
        return occupancy(db, picker);
    }
    return {};
}

MisResult checkOutBills(Database& db, const QDate& day)
{
    MisResult result;
    const std::vector<Row> bills = db.select(
        s("SELECT hotelBill_ID, Bill_No, Bdate, Btime, Name_guest, addr1_guest, addr2_guest, addr3_guest, "
          "Name_billto, addr1_billto, addr2_billto, addr3_billto, roomNo, checkintime_date, "
          "checkouttime_date, "
          "grandtotalamt FROM HotelBILL WHERE activate_delete = 0 AND Bdate >= ? AND Bdate < ? ORDER BY "
          "hotelBill_ID"),
        dayBounds(day));
    // No bill window writes the header's roomNo: a bill's rooms are those of its day lines, in order.
    QHash<qint64, QStringList> rooms;
    // Uses the same day and live-bill condition as the statement above, so it covers the same
    // bills with one query instead of one per bill.
    for (const Row& line : db.select(
             s("SELECT d.hotelBill_ID, d.roomno FROM hotelbilldetail d INNER JOIN HotelBILL b ON "
               "b.hotelBill_ID = d.hotelBill_ID WHERE b.activate_delete = 0 AND b.Bdate >= ? AND b.Bdate < ? "
               "ORDER BY d.hotelBill_ID, d.Hotelbilldet_id"),
             dayBounds(day))) {
        QStringList& numbers = rooms[line.integer(s("hotelBill_ID"))];
        const QString room = asciiTrim(line.text(s("roomno")));
        // A room is listed once, where it first appears: day lines for 101, 101 and 102 give "101,
        // 102".
        if (!room.isEmpty() && !numbers.contains(room))
            numbers << room;
    }
    const auto roomsOf = [&](const Row& row) {
        // A room text stored in the header wins; the list from the day lines is used only if that
        // text is blank.
        const QString stored = asciiTrim(row.text(s("roomNo")));
        return stored.isEmpty() ? rooms.value(row.integer(s("hotelBill_ID"))).join(s(", ")) : stored;
    };
    // The serial number is taken from the list's size before the row is added, so it starts at 1.
    for (const Row& row : bills)
        result.lines.push_back(
            {{QString::number(result.lines.size() + 1), row.text(s("Bill_No")),
              dayText(row, "Bdate") + s(" ") + timeText(row, "Btime"), row.text(s("Name_guest")),
              joined(row, {"addr1_guest", "addr2_guest", "addr3_guest"}), row.text(s("Name_billto")),
              joined(row, {"addr1_billto", "addr2_billto", "addr3_billto"}), roomsOf(row),
              stampText(row, "checkintime_date"), stampText(row, "checkouttime_date"),
              amount(row, "grandtotalamt"), row.text(s("hotelBill_ID"))}});
    return result;
}

int collectionColumn(const QString& modeOfBill, bool complimentary)
{
    // The result is a grid column from 5 to 9, and collection() subtracts 5 from it to index its
    // totals. The complimentary flag matters for room service only, which moves from 6 to 9; a
    // complimentary credit card bill stays in 8.
    const QString mode = asciiTrim(modeOfBill).toLower();
    if (mode == u"room service")
        return complimentary ? 9 : 6;
    if (mode == u"g/l accounts")
        return 7;
    if (mode == u"other complimentry")
        return 9;
    if (mode == u"credit card")
        return 8;
    return 5; // cash bills, and any mode it does not know
}

QColor collectionColour(std::optional<bool> complimentary, std::optional<bool> separate)
{
    // Red is complimentary only, green separate only, and purple both. Yellow is left for neither,
    // and for documents where one of the flags is null.
    if (complimentary && separate) {
        if (*complimentary && !*separate)
            return QColor(255, 0, 0);
        if (!*complimentary && *separate)
            return QColor(0, 255, 0);
        if (*complimentary && *separate)
            return QColor(231, 65, 231);
    }
    return QColor(255, 255, 0);
}

MisResult collection(Database& db, const QDate& day)
{
    MisResult result;
    // Each outlet's documents are read where the room bill reads them.
    QList<qint64> ticketOutlets;
    QList<qint64> miscOutlets;
    // Each outlet goes to exactly one of the two lists, so its documents come from one table only.
    // The order by Channelid is also the order of the rows in the grid.
    for (const Row& row :
         db.select(s("SELECT Channelid, ChannelName, KotMis FROM ChannelMaster ORDER BY Channelid"))) {
        const qint64 outlet = row.integer(s("Channelid"));
        result.outlets.emplace_back(outlet, row.text(s("ChannelName")));
        (OutletKeepsTickets(outlet, row.flag(s("KotMis"))) ? ticketOutlets : miscOutlets) << outlet;
    }
    // One query per document table, whatever the number of outlets; the loop below only looks up
    // the results.
    const QHash<qint64, std::vector<Row>> tickets = documentsByOutlet(db, kTickets, day, ticketOutlets);
    const QHash<qint64, std::vector<Row>> miscBills = documentsByOutlet(db, kMiscBills, day, miscOutlets);

    // One sum for each of the columns 5 to 9.
    Money totals[5];
    for (const auto& [outlet, name] : result.outlets) {
        const bool ticketOutlet = ticketOutlets.contains(outlet);
        const QHash<qint64, std::vector<Row>>& source = ticketOutlet ? tickets : miscBills;
        for (const Row& row : source.value(outlet)) {
            // Rounded before it is shown and added, so the totals agree with the cells above them.
            const Money net = row.money(s("NetTotal")).roundedTo2();
            const std::optional<bool> comp = optionalFlag(row, "comp");
            // An unset flag counts as not complimentary when the column is chosen, but the colour
            // below still receives it as unset.
            const int column = collectionColumn(row.text(s("mod_of_bill_desc")), comp.value_or(false));
            QStringList cells = {row.text(s("doc_no")),
                                 row.text(s("book_no")),
                                 name,
                                 dayText(row, "Kdate"),
                                 timeText(row, "Ktime"),
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 amount(row, "Amount"),
                                 amount(row, "Disc_amt"),
                                 amount(row, "NetTotal"),
                                 row.text(s("waiter")),
                                 row.text(s("posted_by")),
                                 row.text(s("mod_of_bill_desc")),
                                 row.text(s("room_number_number")),
                                 row.text(s("doc_id")),
                                 s(ticketOutlet ? kTickets.kind : kMiscBills.kind)};
            // Fills one of the five cells left empty above; the other four stay blank.
            cells[column] = net.toString00();
            totals[column - 5] += net;
            result.lines.push_back({cells, true, collectionColour(comp, optionalFlag(row, "seperate_bill"))});
        }
    }
    // 19 is the number of columns in the collection format. The empty row and the total row must
    // be as wide as the document rows.
    result.lines.push_back({QStringList(19, QString())});
    QStringList totalCells(19, QString());
    for (int c = 0; c < 5; ++c)
        totalCells[5 + c] = totals[c].toString00();
    result.lines.push_back({totalCells});
    return result;
}

MisResult checkIns(Database& db, const QDate& day)
{
    // The condition already limits the stays to those that really checked in on the day, so the
    // filter accepts every segment.
    return stayView(db, day, s("s.reservation_realCHECKIN >= ? AND s.reservation_realCHECKIN < ?"),
                    dayBounds(day), [](const PlacedSegment&) { return true; });
}

MisResult occupancy(Database& db, const QDateTime& moment)
{
    // Seconds are cut off, so 14:35:48 becomes 14:35:00. The placement and the filter receive the
    // same minute and cannot disagree about a stay that changes within it.
    const QDateTime minute(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    // The condition only asks for a real check-in, on whatever date. Which stays belong to the
    // moment is decided by the placement and by the state test in the filter.
    return stayView(
        db, minute.date(), s("s.reservation_realCHECKIN IS NOT NULL"), {},
        [&](const PlacedSegment& p) {
            const std::optional<OccupancyState> state = stayStateAt(p.tag, p.realIn, p.realOut, minute);
            return state == OccupancyState::CheckIn || state == OccupancyState::CheckOut;
        },
        minute);
}

MisResult receipts(Database& db, const QDate& day)
{
    MisResult result;
    // This character picks the kind of voucher to list. It must come first, because its question
    // mark stands before those of the day bounds.
    SqlParams params{QString(QChar(161))};
    const SqlParams bounds = dayBounds(day);
    params.insert(params.end(), bounds.begin(), bounds.end());
    // Grouping gives one row per voucher: details of 300 and 200 appear as a single 500. The inner
    // join leaves out vouchers without details, while the left join keeps one whose stay is not
    // found, with its name empty.
    const std::vector<Row> vouchers = db.select(
        s("SELECT v.recpt_pay_id, v.receipt_No, v.Rdate, v.reservation_ID, st.reservation_PI_frstname, "
          "st.reservation_PI_lastname, st.grno, SUM(d.amount_p) AS paid FROM receipt_payment v JOIN "
          "receipt_payment_details d ON d.recpt_pay_id = v.recpt_pay_id LEFT JOIN RESERVATION_CHECKIN_WALKIN "
          "st ON st.reservation_ID = v.reservation_ID WHERE v.Activate_delete = 0 AND v.recpt_pay_char = ? "
          "AND v.reservation_ID IS NOT NULL AND v.Rdate >= ? AND v.Rdate < ? GROUP BY v.recpt_pay_id, "
          "v.receipt_No, v.Rdate, v.reservation_ID, st.reservation_PI_frstname, st.reservation_PI_lastname, "
          "st.grno ORDER BY v.Rdate, v.recpt_pay_id"),
        params);
    // The empty strings hold the places of the room and mode of payment columns. Without them the
    // later cells would slide under the wrong headers. The stay's and the voucher's ids go into
    // the two hidden columns at the end.
    for (const Row& row : vouchers)
        result.lines.push_back(
            {{dayText(row, "Rdate"), row.text(s("receipt_No")), QString(),
              joined(row, {"reservation_PI_frstname", "reservation_PI_lastname"}), amount(row, "paid"),
              QString(), row.text(s("grno")), row.text(s("reservation_ID")), row.text(s("recpt_pay_id"))}});
    return result;
}

} // namespace MisViews
