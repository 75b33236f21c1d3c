#pragma once

#include "common/database.h"
#include "common/field.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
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

class InUseLinks;

// How a referring table names one of its rows to the clerk, as the row's window shows it ("Menu Master:
// TEA (Tea)", "Walk In No. 12, room 101"). It gets the row read whole, and the links to name a
// document a line belongs to.
using InUseName = std::function<QString(Database& db, const Row& row, const InUseLinks& links)>;

// Every link of the system. Areas add theirs when they register their tables, with the names of the
// referring tables' rows.
class InUseLinks
{
public:
    static InUseLinks& global();

    // Adding the same link twice keeps one.
    void add(InUseLink link);
    std::vector<InUseLink> of(const QString& masterTable) const;
    const std::vector<InUseLink>& all() const { return m_links; }
    void clear()
    {
        m_links.clear();
        m_names.clear();
    }

    // The name of the table's rows; naming a table again replaces its name.
    void name(const QString& table, InUseName name);
    bool names(const QString& table) const;
    // The row of the table as the clerk knows it; a table without a name gives its table and key.
    QString nameOf(Database& db, const QString& table, const Row& row) const;
    // The row of the table whose column holds the value, named; none when no row does.
    std::optional<QString> nameOf(Database& db, const QString& table, const QString& column,
                                  const SqlValue& value) const;

private:
    std::vector<InUseLink> m_links;
    std::map<QString, InUseName> m_names; // by table, lower case
};

// The names most tables give their rows.
namespace InUseNames {
// What the row is, then its first column and, in brackets, the others that hold text: "Menu Master:
// TEA (Tea)".
InUseName columns(const QString& what, const QStringList& columns);
// A document by its number and day: "KOT No. 12 of 05/Mar/2025".
InUseName numbered(const QString& what, const QString& numberColumn, const QString& dayColumn);
// A line named by its document: the row of documentTable whose documentKey equals the line's column.
InUseName document(const QString& column, const QString& documentTable, const QString& documentKey);
// A column's text as a name shows it, trimmed; a column of moments as its day ("05/Mar/2025"), empty
// when it holds none.
QString shown(const Row& row, const QString& column);
QString day(const Row& row, const QString& column);
// The text of the column of the row of table whose keyColumn holds the value; empty when no row does.
QString lookup(Database& db, const QString& table, const QString& keyColumn, const QVariant& value,
               const QString& column);
} // namespace InUseNames

struct RecordForm;

// The uses of one master's records: a record is its key and its values as the form holds them.
class InUse
{
public:
    InUse(Database& db, const RecordForm& form, const InUseLinks& links = InUseLinks::global())
        : m_db(db), m_form(form), m_links(links)
    {
    }

    // The first record (by its key) that keeps the record from being deleted, named as its window
    // shows it; none when nothing does.
    std::optional<QString> deleteHolder(qint64 key, const FieldValues& values);
    // The master's columns locked while the record is referred to.
    QStringList lockedColumns(qint64 key, const FieldValues& values);

    // Is the value referred to through the link?
    bool refers(const InUseLink& link, const SqlValue& value);
    // The first record that refers to the value through the link, named; none when none does.
    std::optional<QString> holder(const InUseLink& link, const SqlValue& value);

private:
    std::optional<Row> firstHolder(const InUseLink& link, const SqlValue& value, bool whole);
    SqlValue valueOf(const InUseLink& link, qint64 key, const FieldValues& values) const;

    Database& m_db;
    const RecordForm& m_form;
    const InUseLinks& m_links;
};

// The notice a blocked delete shows, and the same naming the record that holds the row.
inline const QString kEntryExistNotice = QStringLiteral("Cannot delete records, entry exist");
QString EntryExistNotice(const QString& holder);
