#pragma once

class Database;

// While on, the connection's statements with values keep their prepared form by text and are bound
// again on the next run: a long run of the same few statements skips the parse (and on a server the
// prepare round trips). Off again, or the connection closed, drops what was kept. Never leave it on
// across schema changes.
void keepPrepared(Database& db, bool on);

// Keeps the connection's statements prepared for the guard's lifetime.
class KeepPrepared
{
public:
    explicit KeepPrepared(Database& db) : m_db(db) { keepPrepared(m_db, true); }
    ~KeepPrepared() { keepPrepared(m_db, false); }
    KeepPrepared(const KeepPrepared&) = delete;
    KeepPrepared& operator=(const KeepPrepared&) = delete;

private:
    Database& m_db;
};
