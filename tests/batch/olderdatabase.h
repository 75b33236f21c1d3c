#pragma once

#include "common/database.h"
#include "common/schema.h"

#include <QString>

#include <vector>

// A database made by an older version, as its tables and rows were dumped by olderdatabase_dump.py: each
// table as the catalogue declares its columns then.
struct OlderTable
{
    TableDef table;
    std::vector<SqlParams> rows;
};

struct OlderDatabase
{
    int version = 0;
    std::vector<OlderTable> tables;
};

// The fixture of that name beside this file; throws where the catalogue lost a table or column of it.
OlderDatabase ReadOlderDatabase(const QString& name, const SchemaCatalogue& catalogue);

// The database emptied of the newer catalogue and loaded with the older one's tables and rows, as its
// installer left them, in one transaction.
void LoadOlderDatabase(Database& db, const OlderDatabase& older);
