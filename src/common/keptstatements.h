#pragma once

class Database;

// A connection keeps its statements with values prepared by text for its life (the few hundred used
// last): a statement run again is bound again instead of parsed anew, and on a server neither
// prepared nor released again. A schema change through the connection drops what it kept, as does
// closing it. Off drops what was kept and keeps nothing more; on again starts afresh.
void keepPrepared(Database& db, bool on);
bool keepsPrepared(const Database& db);
// The most statements the connection keeps (a few hundred unless set; tests set a few).
void keepAtMost(Database& db, int statements);

// Keeps the connection's statements prepared for the guard's lifetime, then leaves the connection
// as it found it.
class KeepPrepared
{
public:
    explicit KeepPrepared(Database& db) : m_db(db), m_was(keepsPrepared(db)) { keepPrepared(m_db, true); }
    ~KeepPrepared()
    {
        if (!m_was)
            keepPrepared(m_db, false);
    }
    KeepPrepared(const KeepPrepared&) = delete;
    KeepPrepared& operator=(const KeepPrepared&) = delete;

private:
    Database& m_db;
    bool m_was = false;
};
