#pragma once

#include "common/database.h"
#include "common/field.h"

#include <QString>
#include <QStringList>

#include <vector>

// "Column C of table T refers to master M's column K": registered by the area that owns T, so a
// master never needs to know the areas above it that use its rows.
struct InUseLink
{
    enum class Effect
    {
        BlocksDelete, // the master's row cannot be deleted while referred to
        LocksField,   // a field of the master cannot be changed while referred to
    };

    QString table;        // the referring table
    QString column;       // its column holding the master's value
    QString masterTable;  // the master's table
    QString masterColumn; // the master's column the value comes from (its key, or its code)
    Effect effect = Effect::BlocksDelete;
    QString lockedColumn{}; // LocksField: the master's column locked
    // A referring row whose deletedColumn holds deletedValue does not count; empty: every row counts.
    QString deletedColumn{};
    QVariant deletedValue{};
};

// Every link of the system. Areas add theirs when they register their tables.
class InUseLinks
{
public:
    static InUseLinks& global();

    // Adding the same link twice keeps one.
    void add(InUseLink link);
    std::vector<InUseLink> of(const QString& masterTable) const;
    void clear() { m_links.clear(); }

private:
    std::vector<InUseLink> m_links;
};

struct RecordForm;

// The uses of one master's records: a record is its key and its values as the form holds them.
class InUse
{
public:
    InUse(Database& db, const RecordForm& form, const InUseLinks& links = InUseLinks::global())
        : m_db(db), m_form(form), m_links(links)
    {
    }

    // Does any delete-blocking link refer to the record?
    bool blocksDelete(qint64 key, const FieldValues& values);
    // The master's columns locked while the record is referred to.
    QStringList lockedColumns(qint64 key, const FieldValues& values);

    // Is the value referred to through the link?
    bool refers(const InUseLink& link, const SqlValue& value);

private:
    SqlValue valueOf(const InUseLink& link, qint64 key, const FieldValues& values) const;

    Database& m_db;
    const RecordForm& m_form;
    const InUseLinks& m_links;
};

// The notice a blocked delete shows.
inline const QString kEntryExistNotice = QStringLiteral("Cannot delete records, entry exist");
