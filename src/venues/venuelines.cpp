/*
 * Stores and loads a booking's service and equipment lines, and reads menu items and prices for
 * the food picker. Both kinds of line share one writer and one reader, steered by a small table
 * description that gives the table, the column prefix and whether a food id exists. Saving
 * replaces all of a booking's rows, so what is passed in is the complete new state.
 */
#include "venuelines.h"

#include "common/database.h"

namespace {

// The prefix is kept apart from the table name because the two can differ, as the letter case does
// for services.
struct LineTable
{
    const char* table;
    const char* prefix;
    bool withFood;
};

constexpr LineTable kEquipment{"RESERVATION_EQUIPMENT", "RESERVATION_EQUIPMENT", false};
constexpr LineTable kServices{"RESERVATION_SERVICES", "RESERVATION_Services", true};

// For services, "_SNO" gives RESERVATION_Services_SNO.
QString column(const LineTable& t, const char* suffix)
{
    return QString::fromLatin1(t.prefix) + QString::fromLatin1(suffix);
}

void writeLines(Database& db, const LineTable& t, qint64 stayId, const std::vector<VenueLine>& lines)
{
    const QString table = QString::fromLatin1(t.table);
    // Runs even when there are no new lines, which is how removed lines disappear. If a later
    // insert fails, only the caller's transaction can bring the old rows back.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE reservation_ID = ?").arg(table), {stayId});
    QStringList columns{QStringLiteral("reservation_ID"), column(t, "_SNO"), column(t, "_DATE")};
    if (t.withFood)
        columns << QStringLiteral("FOOD_ID");
    columns << column(t, "_DESC") << column(t, "_QTY") << column(t, "_RATE") << column(t, "_AMT")
            << column(t, "_DETAILS") << column(t, "_PAX");
    QStringList marks;
    // One mark per column: nine for equipment, ten for services with the food id.
    marks.fill(QStringLiteral("?"), columns.size());
    Statement insert(db,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const VenueLine& line : lines) {
        // The values are bound by position, so they must follow the order of the column list
        // above, with the food id fourth.
        SqlParams params{stayId, line.serial, line.at};
        if (t.withFood)
            params.push_back(line.foodId);
        params.push_back(line.description);
        params.push_back(line.quantity);
        params.push_back(line.rate);
        params.push_back(line.amount);
        params.push_back(line.details);
        params.push_back(line.pax);
        insert.run(params);
    }
}

std::vector<VenueLine> readLines(Database& db, const LineTable& t, qint64 stayId)
{
    std::vector<VenueLine> lines;
    // Sorting by the saved grid line restores the order the user saw, gaps included. Equipment
    // lines keep food id 0.
    for (const Row& row : db.select(QStringLiteral("SELECT * FROM %1 WHERE reservation_ID = ? ORDER BY %2")
                                        .arg(QString::fromLatin1(t.table), column(t, "_SNO")),
                                    {stayId})) {
        VenueLine line;
        line.serial = int(row.integer(column(t, "_SNO")));
        line.at = row.dateTime(column(t, "_DATE"));
        if (t.withFood)
            line.foodId = row.integer(QStringLiteral("FOOD_ID"));
        line.description = row.text(column(t, "_DESC"));
        line.quantity = row.real(column(t, "_QTY"));
        line.rate = row.money(column(t, "_RATE"));
        line.amount = row.money(column(t, "_AMT"));
        line.details = row.text(column(t, "_DETAILS"));
        line.pax = row.integer(column(t, "_PAX"));
        lines.push_back(line);
    }
    return lines;
}

} // namespace

void VenueLineStore::write(Database& db, qint64 stayId, const VenueLines& lines)
{
    writeLines(db, kEquipment, stayId, lines.equipment);
    writeLines(db, kServices, stayId, lines.services);
}

VenueLines VenueLineStore::read(Database& db, qint64 stayId)
{
    return {.services = readLines(db, kServices, stayId), .equipment = readLines(db, kEquipment, stayId)};
}

// The id breaks ties, so items sharing a code are listed in the same order each time.
std::vector<VenueLineStore::FoodItem> VenueLineStore::foodList(Database& db)
{
    std::vector<FoodItem> items;
    for (const Row& row : db.select(QStringLiteral("SELECT food_ID, food_code, price FROM menu ORDER BY "
                                                   "food_code, food_ID")))
        items.push_back({row.integer(QStringLiteral("food_ID")), row.text(QStringLiteral("food_code")),
                         row.money(QStringLiteral("price"))});
    return items;
}

// No value means there is no such item, which differs from an item priced at zero: the picker
// leaves the rate alone for the first and sets it for the second.
std::optional<Money> VenueLineStore::foodPrice(Database& db, qint64 foodId)
{
    const auto row = db.first(QStringLiteral("SELECT price FROM menu WHERE food_ID = ?"), {foodId});
    if (!row)
        return std::nullopt;
    return row->money(QStringLiteral("price"));
}
