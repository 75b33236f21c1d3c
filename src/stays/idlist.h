#pragma once

#include "common/database.h"

#include <QList>
#include <QString>

#include <functional>

// "1, 2, 3": the form in which stay and charge ids are shown and handed between windows.
QString joinIds(const QList<qint64>& ids);

// Ids without repeats, in first-seen order.
QList<qint64> DistinctIds(const QList<qint64>& ids);

// The ids of a stored list ("12, 14, 12"): each item's leading number, those above 0.
QList<qint64> ParseIdList(const QString& text);

// Runs sql once per chunk of the ids, with "%1" in it replaced by that chunk's bound placeholders
// ("?, ?, ?") and the chunk's ids bound after the leading values; a chunk is filled up to one of a few
// lengths with its last id (see keyMarks). Nothing runs for no ids.
void ForIdChunks(const QList<qint64>& ids,
                 const std::function<void(const QString& placeholders, const SqlParams& idValues)>& run);
