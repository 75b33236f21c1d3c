#pragma once

#include "common/database.h"
#include "common/field.h"
#include "common/pickdialog.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The reads of the outlet and item masters and their pickers beyond what their forms describe.
// Every value is bound.
namespace OutletStore {

// The outlets of one kind (KotMis 1 kitchen, 0 misc) as list choices, in code order.
std::vector<ListChoice> channelChoices(Database& db, int kotMis);
// Every outlet as list choices, in code order.
std::vector<ListChoice> allChannelChoices(Database& db);
// Every outlet's code, in code order.
std::vector<ListChoice> channelCodeChoices(Database& db);
// Every outlet's name, in key order.
std::vector<ListChoice> channelNamesByKey(Database& db);
// The outlet master's outlets by key: id and name.
std::vector<ListChoice> outletMasterNames(Database& db);
// The outlet's name and code; nullopt when there is no such outlet.
std::optional<std::pair<QString, QString>> channelNameAndCode(Database& db, qint64 channelId);

// The misc items of an outlet (all with no outlet) in code order: code, name, price, tax.
std::vector<PickRow> miscItemRows(Database& db, const PickQuery& query);

// The department's name; nullopt when there is no such department.
std::optional<QString> departmentName(Database& db, qint64 departmentId);

// Raw material codes in code order, and a material by its code (trimmed; letter case ignored) or
// by its key: key and name, or code and name.
QStringList rawMaterialCodes(Database& db);
std::optional<std::pair<qint64, QString>> rawMaterialByCode(Database& db, const QString& code);
std::optional<std::pair<QString, QString>> rawMaterialById(Database& db, qint64 id);

// The waste entries with their material, by time: code, name, time, quantity, material key.
std::vector<PickRow> wasteRows(Database& db);

} // namespace OutletStore
