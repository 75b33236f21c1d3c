/*
 * Runs the queries behind the outlet, item, department, raw material and waste screens and turns
 * their rows into list choices, picker rows or small optional results. It keeps no state: the
 * caller passes the Database in and each call reads the tables afresh. Reads of many rows give an
 * empty container when nothing matches, while reads of one record give nullopt, so a caller can
 * tell a missing record from one with a blank name. The ORDER BY clauses end in the table's key,
 * which keeps rows with equal codes or times in a fixed order.
 */
#include "outletstore.h"

#include "common/likepattern.h"
#include "common/money.h"
#include "common/values.h"

namespace {

const QString kChannels = QStringLiteral("SELECT Channelid, ChannelName FROM ChannelMaster");
// The leading space is needed because this is appended straight to other SQL. Two outlets with the
// same ChannelCode are listed by Channelid.
const QString kByCode = QStringLiteral(" ORDER BY ChannelCode, Channelid");

// Reads its columns by name, so sql must select both Channelid and ChannelName, as queries built
// on kChannels do. channelCodeChoices selects a different column and therefore has its own loop.
std::vector<ListChoice> choices(Database& db, const QString& sql, const SqlParams& params)
{
    std::vector<ListChoice> result;
    for (const Row& row : db.select(sql, params))
        result.push_back(
            {QVariant(row.integer(QStringLiteral("Channelid"))), row.text(QStringLiteral("ChannelName"))});
    return result;
}

} // namespace

std::vector<ListChoice> OutletStore::channelChoices(Database& db, int kotMis)
{
    return choices(db, kChannels + QStringLiteral(" WHERE KotMis = ?") + kByCode, {kotMis});
}

std::vector<ListChoice> OutletStore::allChannelChoices(Database& db)
{
    return choices(db, kChannels + kByCode, {});
}

std::vector<ListChoice> OutletStore::channelCodeChoices(Database& db)
{
    std::vector<ListChoice> result;
    for (const Row& row :
         db.select(QStringLiteral("SELECT Channelid, ChannelCode FROM ChannelMaster") + kByCode))
        result.push_back(
            {QVariant(row.integer(QStringLiteral("Channelid"))), row.text(QStringLiteral("ChannelCode"))});
    return result;
}

std::vector<ListChoice> OutletStore::channelNamesByKey(Database& db)
{
    return choices(db, kChannels + QStringLiteral(" ORDER BY Channelid"), {});
}

// The keys are outletid values from outletmaster, not Channelid values from ChannelMaster, so
// these choices cannot stand in for those of the functions above.
std::vector<ListChoice> OutletStore::outletMasterNames(Database& db)
{
    std::vector<ListChoice> result;
    for (const Row& row :
         db.select(QStringLiteral("SELECT outletid, outletname FROM outletmaster ORDER BY outletid")))
        result.push_back(
            {QVariant(row.integer(QStringLiteral("outletid"))), row.text(QStringLiteral("outletname"))});
    return result;
}

// The pair holds the name first and the code second, the reverse of rawMaterialById. Both have the
// same type, so a swapped use would still compile.
std::optional<std::pair<QString, QString>> OutletStore::channelNameAndCode(Database& db, qint64 channelId)
{
    const auto row =
        db.first(QStringLiteral("SELECT ChannelName, ChannelCode FROM ChannelMaster WHERE Channelid = ?"),
                 {channelId});
    if (!row)
        return std::nullopt;
    return std::pair{row->text(QStringLiteral("ChannelName")), row->text(QStringLiteral("ChannelCode"))};
}

std::vector<PickRow> OutletStore::miscItemRows(Database& db, const PickQuery& query)
{
    // A search by the hidden boxes is not limited to the outlet.
    const QString code = asciiTrim(query.search.value(0));
    const QString name = asciiTrim(query.search.value(1));
    QString sql = QStringLiteral("SELECT Misc_items_ID, Misc_items_Code, Misc_items_Name, price, tax FROM "
                                 "Misc_items");
    SqlParams params;
    QString order = QStringLiteral("Misc_items_Code");
    // Without a search, a filter of 5 lists outlet 5 only, while no filter or 0 lists every item.
    // A search for code "T1" alone matches that exact code in any outlet; a search for name "Tea"
    // alone matches by prefix and sorts by name instead of code.
    if (query.search.isEmpty()) {
        if (query.filter && *query.filter > 0) {
            sql += QStringLiteral(" WHERE channelid = ?");
            params.push_back(*query.filter);
        }
    } else if (!code.isEmpty() && name.isEmpty()) {
        sql += QStringLiteral(" WHERE Misc_items_Code = ?");
        params.push_back(code);
    } else if (code.isEmpty() && !name.isEmpty()) {
        sql += QStringLiteral(" WHERE Misc_items_Name LIKE ?") + kLikeEscape;
        params.push_back(likePrefixPattern(name));
        order = QStringLiteral("Misc_items_Name");
    }
    // The order is one of two fixed column names and never typed text, so it may be formatted into
    // the SQL; typed values go through params.
    sql += QStringLiteral(" ORDER BY %1, Misc_items_ID").arg(order);
    std::vector<PickRow> rows;
    // The item's id is the row's key and not one of its cells. The cells keep the order code,
    // name, price, tax, which code reading them by position depends on.
    for (const Row& row : db.select(sql, params))
        rows.push_back(
            {row.integer(QStringLiteral("Misc_items_ID")),
             {row.text(QStringLiteral("Misc_items_Code")), row.text(QStringLiteral("Misc_items_Name")),
              row.money(QStringLiteral("price")).toString00(), numberText(row.real(QStringLiteral("tax")))}});
    return rows;
}

std::optional<QString> OutletStore::departmentName(Database& db, qint64 departmentId)
{
    const auto row =
        db.first(QStringLiteral("SELECT depttname FROM department WHERE deptt_ID = ?"), {departmentId});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("depttname"));
}

QStringList OutletStore::rawMaterialCodes(Database& db)
{
    QStringList codes;
    for (const Row& row : db.select(
             QStringLiteral("SELECT I_Code FROM Raw_Material_kitchen ORDER BY I_Code, Raw_material_ID")))
        codes << row.text(QStringLiteral("I_Code"));
    return codes;
}

std::optional<std::pair<qint64, QString>> OutletStore::rawMaterialByCode(Database& db, const QString& code)
{
    const QString trimmed = asciiTrim(code);
    // A blank code is answered without a query, so an emptied box cannot match a material stored
    // with a blank code.
    if (trimmed.isEmpty())
        return std::nullopt;
    // Where several materials share a code, the ordering puts the one with the lowest key first.
    const auto row =
        db.first(QStringLiteral("SELECT Raw_material_ID, I_Name FROM Raw_Material_kitchen WHERE I_Code = ? "
                                "ORDER BY Raw_material_ID"),
                 {trimmed});
    if (!row)
        return std::nullopt;
    return std::pair{row->integer(QStringLiteral("Raw_material_ID")), row->text(QStringLiteral("I_Name"))};
}

std::optional<std::pair<QString, QString>> OutletStore::rawMaterialById(Database& db, qint64 id)
{
    const auto row = db.first(
        QStringLiteral("SELECT I_Code, I_Name FROM Raw_Material_kitchen WHERE Raw_material_ID = ?"), {id});
    if (!row)
        return std::nullopt;
    return std::pair{row->text(QStringLiteral("I_Code")), row->text(QStringLiteral("I_Name"))};
}

// The inner join leaves out entries whose material is no longer on file. The waste entry's own id
// is the row's key, and the material's id comes last as the fifth cell.
std::vector<PickRow> OutletStore::wasteRows(Database& db)
{
    std::vector<PickRow> rows;
    for (const Row& row : db.select(QStringLiteral(
             "SELECT r.I_Code, r.I_Name, w.Raw_material_ID, w.Wdate, w.Waisted_Quantity, w.waste_id "
             "FROM Raw_Material_kitchen r INNER JOIN Waste w ON r.Raw_material_ID = w.Raw_material_ID "
             "ORDER BY w.Wdate, w.waste_id")))
        rows.push_back({row.integer(QStringLiteral("waste_id")),
                        {row.text(QStringLiteral("I_Code")), row.text(QStringLiteral("I_Name")),
                         displayStamp(row.dateTime(QStringLiteral("Wdate"))),
                         numberText(row.real(QStringLiteral("Waisted_Quantity"))),
                         QString::number(row.integer(QStringLiteral("Raw_material_ID")))}});
    return rows;
}
