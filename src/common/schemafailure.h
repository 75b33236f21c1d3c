#pragma once

#include <QString>

class DbError;
struct ConnectionSettings;

// What the administrator reads when the database could not be prepared at start-up: what failed,
// the right the program's user (of the settings) lacks where one is missing, and what can be done.
QString schemaFailureMessage(const DbError& error, const ConnectionSettings& settings);

// What a workstation shows while another one brings the database up to date.
inline const QString kUpgradeWaitNotice =
    QStringLiteral("Another workstation is bringing the database up to date. This workstation waits until it "
                   "is done and then starts.");
