#pragma once

#include "common/database.h"
#include "common/field.h"

#include <optional>

struct RecordForm;
class TableDef;

// One stored record as a form holds it.
struct StoredRecord
{
    qint64 key = 0;
    FieldValues values;
};

// The SQL of one master table, driven by its description. Names come from the description
// (catalogue names); every value is bound.
class RecordStore
{
public:
    RecordStore(const RecordForm& form, Database& db) : m_form(form), m_db(db) {}

    // The table as the schema catalogue declares it: key, fields, audit columns, the code unique.
    static TableDef tableOf(const RecordForm& form);

    // Another row holds this code (letter case ignored); the row with exceptKey is left out.
    bool codeTaken(const QString& code, qint64 exceptKey = 0);
    std::optional<StoredRecord> byKey(qint64 key);
    std::optional<StoredRecord> byCode(const QString& code);
    // Every record of the code, by key: what removeByCode removes.
    std::vector<StoredRecord> allByCode(const QString& code);

    // Writes the fields (Key fields excepted) with the audit columns where the table has them.
    // Insert returns the new key; update returns false when the row is gone.
    qint64 insert(const FieldValues& values);
    bool update(qint64 key, const FieldValues& values);
    int removeByCode(const QString& code);
    int removeByKey(qint64 key);

    // The choices of a code list: key and text, in text order (or as the source reads them).
    static std::vector<ListChoice> choices(Database& db, const CodeListSource& source);

private:
    QString columnList() const;
    std::optional<StoredRecord> one(const QString& whereColumn, const SqlValue& value);

    const RecordForm& m_form;
    Database& m_db;
};
