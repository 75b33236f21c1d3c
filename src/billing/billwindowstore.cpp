/*
 * Reads what the bill window needs from the database beside the bill itself: default rates, tax
 * inputs for a line entered by hand, a voucher's kind and the rows of the bill picker. Nothing
 * here writes. Both picker queries share one column list and one row builder, so a search by date
 * and a search by number give rows of the same shape.
 */
#include "billwindowstore.h"

#include "billsource.h"

#include "common/database.h"
#include "common/values.h"

#include <QLocale>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

namespace BillWindowStore {

// Gives the rates of the period covering the day, or nothing if no period does. The start is
// compared with the day's last second, so a period starting at 14:00 that day still counts. Where
// periods overlap, the one that started earliest wins, then the lowest id.
std::optional<DefaultRates> defaultRates(Database& db, const QDate& day)
{
    const auto row = db.first(s("SELECT salestax, Luxurytax, S_charges, Discount FROM std_sett_fr_HB WHERE "
                                "period_from <= ? AND period_to >= ? ORDER BY period_from, std_set_hb_id"),
                              {QDateTime(day, QTime(23, 59, 59)), day});
    if (!row)
        return std::nullopt;
    return DefaultRates{row->real(s("salestax")), row->real(s("Luxurytax")), row->real(s("S_charges")),
                        row->real(s("Discount"))};
}

// The two lookups are independent: a day without a rate period can still get the room's tariff
// taxes, and the reverse. Whatever isn't found keeps the default of LineTaxInputs.
LineTaxInputs handLineTaxInputs(Database& db, qint64 roomId, const QDate& day)
{
    LineTaxInputs in;
    const std::vector<RatePeriod> periods = BillSource::periods(db, day, day);
    if (const RatePeriod* p = PeriodOfDay(periods, day)) {
        in.luxuryRate = p->luxuryRate;
        in.luxuryLimit = p->luxuryLimit;
    }
    const std::vector<RoomTariff> tariffs = BillSource::tariffs(db, {roomId}, day, day);
    if (const RoomTariff* t = TariffOfDay(tariffs, roomId, day)) {
        in.taxSingle = t->taxSingle;
        in.taxTwin = t->taxTwin;
    }
    return in;
}

// Keeps two cases apart: no value means there is no such voucher, while a null QChar means the
// voucher exists with an empty kind.
std::optional<QChar> voucherKind(Database& db, qint64 voucherId)
{
    const auto row =
        db.first(s("SELECT recpt_pay_char FROM receipt_payment WHERE recpt_pay_id = ?"), {voucherId});
    if (!row)
        return std::nullopt;
    const QString kind = row->text(s("recpt_pay_char"));
    return kind.isEmpty() ? QChar() : kind.at(0);
}

} // namespace BillWindowStore

namespace {

// Ends inside the WHERE clause with a trailing blank, so callers append "AND ..." directly. The
// bill kind must be the first parameter. Bills marked deleted are left out here for every search.
const char* const kBillPickColumns =
    "SELECT hotelBill_ID, Bill_No, Bdate, Btime, Name_guest, addr1_guest, addr2_guest, addr3_guest, "
    "Name_billto, addr1_billto, addr2_billto, addr3_billto, roomNo, checkintime_date, checkouttime_date, "
    "grandtotalamt FROM HotelBILL WHERE billroomtype = ? AND activate_delete = 0 ";

// Empty parts keep their place: "A", "" and "B" give "A  B" with two blanks.
QString joinedBlank(const Row& row, std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* column : columns)
        parts << row.text(s(column));
    return parts.join(QLatin1Char(' '));
}

QString stampText(const Row& row, const char* column)
{
    const QDateTime at = row.dateTime(s(column));
    return at.isValid() ? displayStamp(at) : QString();
}

// Each row carries the bill's id apart from its ten display texts, whose order is the picker's
// column order.
std::vector<PickRow> pickRows(Database& db, const QString& sql, const SqlParams& params)
{
    std::vector<PickRow> out;
    for (const Row& row : db.select(sql, params)) {
        const QDate date = row.date(s("Bdate"));
        // A missing time becomes an invalid QTime and shows as nothing, whereas a stored midnight
        // shows as 00:00:00.
        const QTime time = row.isNull(s("Btime")) ? QTime() : row.time(s("Btime"));
        out.push_back(
            {row.integer(s("hotelBill_ID")),
             {row.text(s("Bill_No")),
              (date.isValid() ? displayDate(date) : QString()) + QLatin1Char(' ') +
                  (time.isValid() ? QLocale::c().toString(time, s("hh:mm:ss")) : QString()),
              row.text(s("Name_guest")), joinedBlank(row, {"addr1_guest", "addr2_guest", "addr3_guest"}),
              row.text(s("Name_billto")), joinedBlank(row, {"addr1_billto", "addr2_billto", "addr3_billto"}),
              row.text(s("roomNo")), stampText(row, "checkintime_date"), stampText(row, "checkouttime_date"),
              row.money(s("grandtotalamt")).toString00()}});
    }
    return out;
}

} // namespace

namespace BillWindowStore {

// Both days are included: the upper bound is the last second of the final day, so a bill stamped
// 18:30 then is still found.
std::vector<PickRow> billRows(Database& db, int roomType, const QDate& from, const QDate& to)
{
    return pickRows(
        db, s(kBillPickColumns) + s("AND Bdate >= ? AND Bdate <= ? ORDER BY Bdate, Bill_No, hotelBill_ID"),
        {roomType, from, QDateTime(to, QTime(23, 59, 59))});
}

// Bill numbers aren't assumed unique within a kind, so all matches are returned, earliest date
// first.
std::vector<PickRow> billRowsByNumber(Database& db, int roomType, qint64 billNo)
{
    return pickRows(db, s(kBillPickColumns) + s("AND Bill_No = ? ORDER BY Bdate, hotelBill_ID"),
                    {roomType, billNo});
}

} // namespace BillWindowStore
