#pragma once

#include "common/money.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// A raw material as the recipe and store windows show it.
struct RawMaterialDetails
{
    qint64 id = 0;
    QString name;
    QString quantity;
    QString reorderLevel;
    QString unit;
    Money price;
};

struct VendorDetails
{
    qint64 id = 0;
    QString code;
    QString name;
};

// The masters the recipe and store windows choose from. Codes are matched trimmed, letter case as
// the database compares; every value is bound.
namespace KitchenMasters {

std::optional<RawMaterialDetails> rawMaterial(Database& db, const QString& code);
// The key of the material that holds the code now; nullopt for none.
std::optional<qint64> rawMaterialId(Database& db, const QString& code);
// Every vendor's code, in code order.
QStringList vendorCodes(Database& db);
std::optional<VendorDetails> vendorByCode(Database& db, const QString& code);
std::optional<VendorDetails> vendorById(Database& db, qint64 id);

} // namespace KitchenMasters
