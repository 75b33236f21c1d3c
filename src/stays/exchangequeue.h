#pragma once

#include <QString>

class Database;

// The command that switches a room's extension: "F3*1", the extension's numeric value, then "1" for a
// room with a guest in it or "0" for an empty one.
QString ExtensionCommandText(const QString& extension, bool occupied);

// Queues the command for the room of the saved stay in commandfile, inside the caller's saving
// transaction (so a rolled-back save leaves no command). The state is the room's at this moment,
// the caller's unsaved rows included. An occupied room without a usable extension, a stay without a
// room and a room that is not on file queue nothing.
void QueueExtensionCommands(Database& db, qint64 stayId);
