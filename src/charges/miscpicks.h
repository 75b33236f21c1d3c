#pragma once

#include "common/pickdialog.h"

#include <QDate>
#include <QDateTime>

#include <vector>

class Database;

// The rows of the misc bill picker: book number, room, guest, check-in, check-out, date, time,
// amount; the bill's id as key.
namespace MiscPicks {

// The outlet's live bills dated within the range, ordered by the book number read as a number.
std::vector<PickRow> billsByDate(Database& db, qint64 outletId, const QDate& from, const QDate& to);
// Bills of any outlet, deleted ones too, by their running number; only those charged to a stay.
std::vector<PickRow> billsByNumber(Database& db, const QString& number);

} // namespace MiscPicks
