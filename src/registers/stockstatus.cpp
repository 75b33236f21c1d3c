/*
 * Works out the stock of raw materials day by day and turns it into two linked print tables.
 * StockStatus reads the sum of all movements before the period and the movements per day within
 * it, then carries a running figure through the days. Its result goes to both stockMaterialTable
 * and stockDayTable, which number the materials by position, so the two must be given the same
 * vector for their numbers to agree.
 */
#include "stockstatus.h"

#include "shell/commandhandover.h"

#include "common/database.h"
#include "common/money.h"
#include "common/values.h"

#include <map>
#include <utility>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Receipts add, returns take away; entries of any other kind count for nothing.
const QString kSigned = s("CASE WHEN r.char_iss_rec = ? THEN d.quantity WHEN r.char_iss_rec = ? "
                          "THEN -d.quantity ELSE 0 END");
// Ends without a WHERE, whereas kConsumption already has one. Conditions are therefore added with
// WHERE here and with AND there.
const QString kStoreLines = s(" FROM Store_recpt_detail d INNER JOIN Store_Receipt r "
                              "ON r.Receipt_Voucher_iD = d.Receipt_Voucher_iD");
const QString kConsumption = s(" FROM KOTConsumption_detail c INNER JOIN KOT k ON k.KOT_ID = c.KOT_ID "
                               "WHERE k.activate_delete = 0");

QString kindText(QChar kind)
{
    return QString(kind);
}

// Takes the figure back out of the formatted text, so the table holds the amount as format00
// writes it.
double cents(double value)
{
    return leadingNumber(format00(value));
}

} // namespace

std::vector<MaterialStock> StockStatus(Database& db, const std::vector<StockMaterial>& materials,
                                       const QDate& from, const QDate& to)
{
    std::vector<MaterialStock> out;
    if (to < from)
        return out;
    const QString receipt = kindText(StoreEntryKind::Purchase);
    const QString ret = kindText(StoreEntryKind::Return);
    const QDateTime start(from, QTime(0, 0));
    // The end is exclusive: for 1 to 3 March it is 4 March 00:00, which takes in entries made at
    // any time on the 3rd.
    const QDateTime end(to.addDays(1), QTime(0, 0));

    // The values are bound in the order of the question marks: the two kinds in kSigned, then the
    // start date once for each half. UNION ALL is needed because a plain UNION would merge equal
    // rows and lose quantities.
    std::map<qint64, double> opening;
    for (const Row& r : db.select(s("SELECT m, SUM(q) AS q FROM (SELECT d.Raw_material_ID AS m, ") + kSigned +
                                      s(" AS q") + kStoreLines +
                                      s(" WHERE r.Pdate < ? UNION ALL "
                                        "SELECT c.Raw_material_ID AS m, "
                                        "-c.totalCONSQuantity AS q") +
                                      kConsumption + s(" AND k.Kdate < ?) t GROUP BY m"),
                                  {receipt, ret, start, start}))
        opening[r.integer(s("m"))] = r.real(s("q"));

    // The statement groups by the stored Pdate, which may carry a time. Groups of 4 and 6 from one
    // day then arrive as two rows, and += joins them to 10 under the date.
    std::map<std::pair<qint64, QDate>, double> received;
    for (const Row& r : db.select(
             s("SELECT d.Raw_material_ID AS m, r.Pdate AS day, SUM(") + kSigned + s(") AS q") + kStoreLines +
                 s(" WHERE r.Pdate >= ? AND r.Pdate < ? GROUP BY d.Raw_material_ID, r.Pdate"),
             {receipt, ret, start, end}))
        received[{r.integer(s("m")), r.date(s("day"))}] += r.real(s("q"));

    std::map<std::pair<qint64, QDate>, double> consumed;
    for (const Row& r : db.select(
             s("SELECT c.Raw_material_ID AS m, k.Kdate AS day, SUM(c.totalCONSQuantity) AS q") +
                 kConsumption + s(" AND k.Kdate >= ? AND k.Kdate < ? GROUP BY c.Raw_material_ID, k.Kdate"),
             {start, end}))
        consumed[{r.integer(s("m")), r.date(s("day"))}] += r.real(s("q"));

    // A material or day without movement has no row in the maps and counts as 0.
    const auto at = [](const auto& map, const auto& key) {
        const auto it = map.find(key);
        return it == map.end() ? 0.0 : it->second;
    };
    for (const StockMaterial& m : materials) {
        MaterialStock stock{m, {}};
        double running = at(opening, m.id);
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            // Closing is not known yet and is set below. An opening of 5 with 10 received and 4
            // consumed closes at 11, which is the opening of the next day.
            StockDay d{day, running, at(received, std::pair{m.id, day}), at(consumed, std::pair{m.id, day})};
            running += d.received - d.consumed;
            d.closing = running;
            stock.days.push_back(d);
        }
        out.push_back(std::move(stock));
    }
    return out;
}

std::vector<StockMaterial> stockMaterials(Database& db)
{
    std::vector<StockMaterial> all;
    for (const Row& r : db.select(
             s("SELECT Raw_material_ID, I_Code FROM Raw_Material_kitchen ORDER BY I_Code, Raw_material_ID")))
        all.push_back({r.integer(s("Raw_material_ID")), r.text(s("I_Code"))});
    return all;
}

ReportTable stockMaterialTable(const std::vector<MaterialStock>& stock)
{
    ReportTable table(s("tempc"), {s("sno"), s("tempc_1"), s("tempf_1")});
    for (const MaterialStock& m : stock)
        table.addRow({qint64(table.rowCount() + 1), m.material.code, m.material.id});
    return table;
}

// The day number sno1 starts again at 1 for each material. Opening goes out unrounded and the
// other three pass through cents, so a printed closing can differ in the last decimals from the
// opening beneath it.
ReportTable stockDayTable(const std::vector<MaterialStock>& stock)
{
    ReportTable table(s("tempc1"), {s("sno1"), s("sno"), s("tempC_1"), s("tempD_1"), s("tempf_1"),
                                    s("tempf_2"), s("tempf_3"), s("tempf_4")});
    qint64 material = 0;
    for (const MaterialStock& m : stock) {
        ++material;
        qint64 day = 0;
        for (const StockDay& d : m.days)
            table.addRow({++day, material, m.material.code, displayDate(d.day), d.opening, cents(d.received),
                          cents(d.consumed), cents(d.closing)});
    }
    return table;
}
