#pragma once

#include <QString>

#include <optional>

// A "Room IP" box's text as stored: each of the four groups read by its leading number and written
// with three digits ("10.0.1.7" gives "010.000.001.007", an untouched box "000.000.000.000");
// nothing when a group is above 255.
std::optional<QString> storedRoomIp(const QString& masked);
