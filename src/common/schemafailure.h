#pragma once

#include <QString>

class DbError;

// What the administrator reads when the database could not be prepared at start-up: what failed
// and what can be done about it.
QString schemaFailureMessage(const DbError& error);

// What a workstation shows while another one brings the database up to date.
inline const QString kUpgradeWaitNotice =
    QStringLiteral("Another workstation is bringing the database up to date. This workstation waits until it "
                   "is done and then starts.");
