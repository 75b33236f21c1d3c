#pragma once

#include "codetabledescriptor.h"

#include "common/database.h"
#include "common/pickdialog.h"
#include "common/recordstore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One stored code row as the master's boxes show it: the key and one text per field.
struct CodeRecord
{
    qint64 key = 0;
    QStringList values;
};

// One line of a search grid.
struct CodeListRow
{
    qint64 key = 0;
    QString code;
    QString description;
};

// One code table as its boxes' texts: the member's record store, and the search dialog's lists.
// Names come from the descriptor (catalogue names); every value is bound.
class CodeTableStore
{
public:
    CodeTableStore(const CodeTableDescriptor& descriptor, Database& db);

    // Another row holds this code (letter case ignored); the row with exceptKey is left out.
    bool codeTaken(const QString& code, qint64 exceptKey = 0);
    std::optional<CodeRecord> byKey(qint64 key);
    std::optional<CodeRecord> byCode(const QString& code);

    // Writes the boxes' texts (trimmed, numbers read from their texts) with the audit columns
    // where the table has them. Insert returns the new key; update returns false when the row is gone.
    qint64 insert(const QStringList& values);
    bool update(qint64 key, const QStringList& values);
    int removeByCode(const QString& code);
    int removeByKey(qint64 key);

    // The whole table in code order.
    std::vector<CodeListRow> list();
    // The whole table in key order.
    std::vector<CodeListRow> listByKey();
    // Rows whose code equals the code (when given) and whose description begins with the text
    // (description alone; its %, _ and apostrophes match only themselves) or equals it (both given).
    std::vector<CodeListRow> search(const QString& code, const QString& description);

private:
    std::vector<CodeListRow> rows(const PickQuery& query);
    FieldValues valuesOf(const QStringList& texts) const;
    std::optional<CodeRecord> textsOf(const std::optional<StoredRecord>& record) const;

    const CodeTableDescriptor& m_d;
    Database& m_db;
    RecordStore m_store;
};
