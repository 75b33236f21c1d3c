/*
 * Reads the bookings that have neither a real arrival nor a real departure and turns each into
 * sixteen strings, then reshapes such lines for the print. The cell positions are the contract
 * between the parts: the print table picks cells by index, and so does any grid showing the lines.
 * Query and caption read the same filter, and both treat two boxes alike as everything.
 */
#include "notcheckedin.h"

#include "staychain.h"
#include "staykind.h"

#include "common/database.h"
#include "common/money.h"
#include "common/values.h"

namespace {

const QString kListDay = QStringLiteral("dd-MMM-yyyy");

// A null count gives an empty text instead of a zero, so a figure nobody entered stays blank in
// the list.
QString count(const Row& row, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return row.isNull(c) ? QString() : numberText(row.real(c));
}

// The planned arrival of the chain's first live segment; invalid when it has none.
QDate chainArrival(Database& db, qint64 stayId)
{
    const qint64 first = ChainOfStay(db, stayId).first;
    const auto row =
        db.first(QStringLiteral("SELECT reservation_CHECKIN FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                "reservation_ID = ? AND activate_delete = 0"),
                 {first});
    // A deleted first segment yields no row here, and the caller then keeps the arrival of the
    // segment itself.
    return row ? row->date(QStringLiteral("reservation_CHECKIN")) : QDate();
}

} // namespace

std::vector<QStringList> StaysNotCheckedIn(Database& db, const NotCheckedInFilter& filter)
{
    // The left joins keep a booking that has no matching room or plan. The IN list has eight
    // places: bindCountedKinds fills the first seven and the waiting tag the last, so a change in
    // the counted kinds must change the number of marks too.
    QString sql = QStringLiteral(
        "SELECT s.reservation_ID, r.room_number_number, s.grno, s.reservation_PI_frstname, "
        "s.reservation_PI_lastname, s.reservation_PI_street, s.reservation_PI_city, s.reservation_rateROOM, "
        "s.reservation_CHECKIN, s.reservation_CHKOUT, s.reservation_ADULTS, s.reservation_NIGHTS, "
        "s.reservation_CHILDS, s.reservation_nationality, s.change_room_reser_id_PAR, p.PlanCode "
        "FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN room_number r ON s.room_number_ID = r.room_number_ID "
        "LEFT JOIN PlanMaster p ON s.planid = p.Planid WHERE s.reservation_realCHECKIN IS NULL AND "
        "s.reservation_realCHECKOUT IS NULL AND s.activate_delete = 0 AND s.tag_reserv_chkin_walkin IN "
        "(?, ?, ?, ?, ?, ?, ?, ?)");
    SqlParams params;
    bindCountedKinds(params);
    params.push_back(stayTag(StayKind::Waiting));
    // Only boxes that differ narrow the list; both ticked and both cleared give the same rows. The
    // waiting tag is then bound a second time, for the mark added here.
    if (filter.reservations != filter.waiting) {
        sql += filter.waiting ? QStringLiteral(" AND s.tag_reserv_chkin_walkin = ?")
                              : QStringLiteral(" AND s.tag_reserv_chkin_walkin <> ?");
        params.push_back(stayTag(StayKind::Waiting));
    }
    sql += QStringLiteral(" ORDER BY s.reservation_CHECKIN, s.room_number_ID, s.reservation_ID");

    std::vector<QStringList> lines;
    for (const Row& row : db.select(sql, params)) {
        const qint64 id = row.integer(QStringLiteral("reservation_ID"));
        QDate from = row.date(QStringLiteral("reservation_CHECKIN"));
        // A parent id above 0 marks a segment that continues another, so the extra queries of
        // chainArrival run for those rows alone.
        if (row.integer(QStringLiteral("change_room_reser_id_PAR")) > 0)
            if (const QDate first = chainArrival(db, id); first.isValid())
                from = first;
        const QString males = count(row, "reservation_ADULTS");
        // The female count is stored in reservation_NIGHTS, whatever that column's name suggests.
        const QString females = count(row, "reservation_NIGHTS");
        const QString children = count(row, "reservation_CHILDS");
        const auto text = [&](const char* column) { return row.text(QString::fromLatin1(column)); };
        // The two empty cells hold places 5 and 6, so that the dates stay at 7 and 8. Inserting or
        // removing a cell shifts the indexes used by the print table.
        lines.push_back({text("room_number_number"), text("grno"),
                         text("reservation_PI_frstname") + QLatin1Char(' ') + text("reservation_PI_lastname"),
                         text("reservation_PI_street") + QLatin1Char(' ') + text("reservation_PI_city"),
                         row.money(QStringLiteral("reservation_rateROOM")).toString00(), QString(), QString(),
                         formatC(from, kListDay),
                         formatC(row.date(QStringLiteral("reservation_CHKOUT")), kListDay),
                         QStringLiteral("M %1 : F %2 : C %3").arg(males, females, children),
                         text("reservation_nationality"), males, females, children, text("PlanCode"),
                         QString::number(id)});
    }
    return lines;
}

ReportTable notCheckedInPrintTable(const std::vector<QStringList>& lines)
{
    ReportTable table(QStringLiteral("tempc"), {QStringLiteral("sno"), QStringLiteral("tempI_1"),
                                                QStringLiteral("tempC_1"), QStringLiteral("tempC_2")});
    // tempC_4 .. tempC_11 from these columns of the list.
    const int fromColumn[] = {2, 10, 7, 8, 11, 12, 13, 14};
    // The eight columns added here pair with the eight entries of fromColumn: tempC_4 takes cell 2
    // (guest), tempC_5 cell 10 (nationality) and tempC_11 cell 14 (plan code).
    for (int c = 4; c <= 11; ++c)
        table.addColumn(QStringLiteral("tempC_%1").arg(c));
    int sno = 0;
    for (const QStringList& cells : lines) {
        ++sno;
        // These four values follow the constructor's columns, so the running number fills both sno
        // and tempI_1.
        QVariantList values{sno, sno, QStringLiteral("Occupied rooms"), cells.value(0)};
        for (int from : fromColumn)
            values << asciiTrim(cells.value(from));
        table.addRow(values);
    }
    return table;
}

QString notCheckedInPrintCaption(const NotCheckedInFilter& filter)
{
    if (filter.reservations && !filter.waiting)
        return QStringLiteral("Reservation Chart for All Reservations");
    if (filter.waiting && !filter.reservations)
        return QStringLiteral("Waiting List for All Waiting");
    return QStringLiteral("Reservation and Waiting Chart");
}
