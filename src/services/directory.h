#pragma once

#include "common/database.h"
#include "common/recordform.h"
#include "common/recordstore.h"

#include <optional>
#include <vector>

// The telephone directory's entries: the hotel's own address book.
const RecordForm& directoryForm();

class DirectoryStore
{
public:
    explicit DirectoryStore(Database& db) : m_db(db) {}

    // Every entry, or those whose name is exactly `name` (letter case aside), by name then key.
    std::vector<StoredRecord> entries(const std::optional<QString>& name = std::nullopt);
    RecordStore records() { return RecordStore(directoryForm(), m_db); }

private:
    Database& m_db;
};
