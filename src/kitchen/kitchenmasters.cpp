/*
 * Looks up raw materials and vendors for the recipe and store windows, turning database rows into
 * plain structs or nullopt. Look-ups by code first trim the text and answer nullopt for a blank
 * one without asking the database.
 */
#include "kitchenmasters.h"

#include "common/database.h"
#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Shared by both vendor look-ups. It reads columns by name, so each query passed through it must
// select V_Id, V_code and V_Name.
std::optional<VendorDetails> vendorOf(const std::optional<Row>& row)
{
    if (!row)
        return std::nullopt;
    return VendorDetails{row->integer(s("V_Id")), row->text(s("V_code")), row->text(s("V_Name"))};
}

} // namespace

namespace KitchenMasters {

std::optional<RawMaterialDetails> rawMaterial(Database& db, const QString& code)
{
    const QString trimmed = asciiTrim(code);
    if (trimmed.isEmpty())
        return std::nullopt;
    // The order settles duplicate codes: if materials 4 and 9 share one, 4 is taken.
    const auto row = db.first(s("SELECT Raw_material_ID, I_Name, Quantity, Reorder_Level, Unit, Price "
                                "FROM Raw_Material_kitchen WHERE I_Code = ? ORDER BY Raw_material_ID"),
                              {trimmed});
    if (!row)
        return std::nullopt;
    return RawMaterialDetails{
        row->integer(s("Raw_material_ID")), row->text(s("I_Name")), row->text(s("Quantity")),
        row->text(s("Reorder_Level")),      row->text(s("Unit")),   row->money(s("Price"))};
}

// Keeps the same trimming and order as rawMaterial, so that for a shared code both settle on the
// same material.
std::optional<qint64> rawMaterialId(Database& db, const QString& code)
{
    const QString trimmed = asciiTrim(code);
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto row = db.first(
        s("SELECT Raw_material_ID FROM Raw_Material_kitchen WHERE I_Code = ? ORDER BY Raw_material_ID"),
        {trimmed});
    if (!row)
        return std::nullopt;
    return row->integer(s("Raw_material_ID"));
}

QStringList vendorCodes(Database& db)
{
    QStringList codes;
    // The list is not made distinct: a code held by two vendors appears twice, while vendorByCode
    // finds only the one with the lower V_Id.
    for (const Row& row : db.select(s("SELECT V_code FROM Vendor ORDER BY V_code, V_Id")))
        codes << row.text(s("V_code"));
    return codes;
}

std::optional<VendorDetails> vendorByCode(Database& db, const QString& code)
{
    const QString trimmed = asciiTrim(code);
    if (trimmed.isEmpty())
        return std::nullopt;
    return vendorOf(
        db.first(s("SELECT V_Id, V_code, V_Name FROM Vendor WHERE V_code = ? ORDER BY V_Id"), {trimmed}));
}

std::optional<VendorDetails> vendorById(Database& db, qint64 id)
{
    return vendorOf(db.first(s("SELECT V_Id, V_code, V_Name FROM Vendor WHERE V_Id = ?"), {id}));
}

} // namespace KitchenMasters
