#pragma once

#include "reporttable.h"

#include "common/database.h"

#include <memory>

// The workstation's private scratch database of one report: an in-memory SQLite database on a
// connection of its own (never the program's), with the tables temp (tid, d1) and
// temp1 (t1id, tid, f1-f5, d1-d5). Nothing is written to disk; the data goes with the store.
class ScratchStore
{
public:
    ScratchStore();
    ~ScratchStore();

    // Empties both tables; a print calls it first.
    void clear();
    // Largest key plus one; 1 when the table is empty.
    qint64 NextTempId();
    qint64 NextTemp1Id();

    // The scratch connection, for the report's own rows.
    Database& database() { return *m_db; }

    // A scratch table ("temp" or "temp1", letter case ignored) in key order, as a report reads it.
    ReportTable table(const QString& name);

private:
    std::unique_ptr<Database> m_db;
};
