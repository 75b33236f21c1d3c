#pragma once

#include "stays/staysave.h"
#include "stays/staystore.h"
#include "stays/staywindowdescriptor.h"

#include <gtest/gtest.h>

// The stay as a desk's window of the member loads it and hands it to its save, read on that desk's
// connection: its values, side lists, version and image.
inline StayEntry LoadedStayEntry(Database& desk, qint64 stay, const StayWindowDescriptor& member)
{
    const std::optional<StayRecord> record = StayStore::load(desk, stay);
    EXPECT_TRUE(record.has_value());
    StayEntry e = memberEntry(member);
    if (!record)
        return e;
    e.stayId = stay;
    e.typedNumber = QString::number(record->number);
    e.loadedVersion = record->version;
    e.loaded = record->image;
    e.values = record->values;
    e.loadedRealCheckIn = record->values.value(QStringLiteral("reservation_realCHECKIN")).toDateTime();
    e.loadedRealCheckOut = record->values.value(QStringLiteral("reservation_realCHECKOUT")).toDateTime();
    SetStayTerms(e, StayStore::terms(desk, stay));
    return e;
}
