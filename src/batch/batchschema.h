#pragma once

class Database;

// The upgrade steps that post documents again when a change of the program posts them otherwise:
// registered with the tables they read, so the program's catalogue runs them in their turn.
void registerBatchSchema();

// The documents an upgrade posts again at start; where there are more, it leaves them to an
// administrator (told at each login) to run the re-posting batch.
int upgradeRepostLimit();
void setUpgradeRepostLimit(int documents);

// A whole re-posting run has posted every document again: nothing an upgrade left to it remains.
void UpgradeRepostDone(Database& db);
