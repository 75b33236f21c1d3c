#pragma once

#include "schema.h"

#include <QString>

class Database;

// The start's preparation of the program's database: brings it up to the catalogue, saying so while it
// waits for another workstation that upgrades, or at once and with the progress of the upgrade's work
// where this one upgrades; then tells the clerk what was upgraded, or why the program ends. False when
// the program must end; nothing else of the database has been read then.
bool prepareDatabaseAtStart(Database& db, const SchemaCatalogue& catalogue = SchemaCatalogue::global());

// What the workstation that upgraded says; empty where it did not (an up-to-date or a new database).
QString upgradeNotice(const SchemaUpgrade& upgrade);
// What the workstation that upgrades says at once, while it works.
QString upgradingNotice(int from, int to);
inline const QString kUpgradeNoticeTitle = QStringLiteral("Database Upgrade");
