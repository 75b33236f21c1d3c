#pragma once

#include "common/database.h"
#include "common/field.h"
#include "common/pickdialog.h"
#include "common/recordform.h"

#include <optional>
#include <vector>

class TableDef;

// The rate master: numbered rates, each for a rate plan and a rate type, a weekday and a range.
const RecordForm& rateMasterForm();
TableDef rateMasterTable();
TableDef ratePlanTable();

namespace RateStore {

// The rate number a typed text stands for (its leading number).
double rateNumber(const QString& typed);

std::optional<Row> byId(Database& db, qint64 rateId);
// The first rate of the number, by id.
std::optional<Row> firstOfNumber(Database& db, double number);
bool numberTaken(Database& db, double number);
// Removes every rate of the number.
int removeNumber(Database& db, double number);
// Inserts when rateId <= 0; false when the row to update is gone.
bool write(Database& db, qint64 rateId, const FieldValues& values);

// The plan's (rate_plan) or type's (rate_type) description; empty when there is none.
QString planDescription(Database& db, qint64 planId);
QString typeDescription(Database& db, qint64 typeId);

// The search: every rate by number; with a number, those of that number; with a room rate, those
// whose room rate's shortest text begins with it (by room rate); with both, those equal to both.
// Cells: id, number, description.
std::vector<PickRow> search(Database& db, const QString& number, const QString& roomRate);

} // namespace RateStore
