#pragma once

#include "common/database.h"
#include "common/field.h"
#include "common/pickdialog.h"

#include <QString>

#include <optional>
#include <vector>

// The reads of the outlet and item masters and their pickers beyond what their forms describe.
// Every value is bound.
namespace OutletStore {

// The outlets of one kind (KotMis 1 kitchen, 0 misc) as list choices, in code order.
std::vector<ListChoice> channelChoices(Database& db, int kotMis);
// Every outlet as list choices, in code order.
std::vector<ListChoice> allChannelChoices(Database& db);
// The outlet's name and code; nullopt when there is no such outlet.
std::optional<std::pair<QString, QString>> channelNameAndCode(Database& db, qint64 channelId);

// The misc items of an outlet (all with no outlet) in code order: code, name, price, tax.
std::vector<PickRow> miscItemRows(Database& db, const PickQuery& query);

} // namespace OutletStore
