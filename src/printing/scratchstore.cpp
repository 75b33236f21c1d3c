/*
 * Gives a report a throw-away SQLite database with two fixed tables and reads them back as report
 * tables. One catalogue describes both tables; the constructor installs them from it, and reading
 * takes its column names, types and key from it, so the two cannot drift apart. The usual run is
 * to clear, draw a key, insert rows through the connection, then read the table.
 */
#include "scratchstore.h"

#include "common/schema.h"

#include <stdexcept>

namespace {

const SchemaCatalogue& scratchCatalogue()
{
    // Built once and shared by all stores, since it only describes the tables; the rows belong to
    // each store's own database.
    static const SchemaCatalogue catalogue = [] {
        SchemaCatalogue c;
        c.add(TableDef(QStringLiteral("temp"))
                  .integer(QStringLiteral("tid"))
                  .dateTime(QStringLiteral("d1"))
                  .primaryKey({QStringLiteral("tid")}));
        TableDef temp1(QStringLiteral("temp1"));
        temp1.integer(QStringLiteral("t1id")).integer(QStringLiteral("tid"));
        for (int i = 1; i <= 5; ++i)
            temp1.text(QStringLiteral("f%1").arg(i));
        for (int i = 1; i <= 5; ++i)
            temp1.dateTime(QStringLiteral("d%1").arg(i));
        temp1.primaryKey({QStringLiteral("t1id")});
        c.add(temp1);
        return c;
    }();
    return catalogue;
}

} // namespace

ScratchStore::ScratchStore()
{
    ConnectionSettings settings;
    settings.driver = ConnectionSettings::Driver::Sqlite;
    // SQLite creates a new empty database for this name and drops it when the connection closes,
    // so the tables must be installed for each store.
    settings.file = QStringLiteral(":memory:");
    m_db = std::make_unique<Database>(settings);
    QString error;
    if (!m_db->open(&error))
        throw DbError(QStringLiteral("scratch database cannot be opened"), QString(), error);
    SchemaInstaller::install(*m_db, scratchCatalogue());
}

ScratchStore::~ScratchStore() = default;

void ScratchStore::clear()
{
    m_db->exec(QStringLiteral("DELETE FROM temp1"));
    m_db->exec(QStringLiteral("DELETE FROM temp"));
}

qint64 ScratchStore::NextTempId()
{
    const QVariant max = m_db->scalar(QStringLiteral("SELECT MAX(tid) FROM temp"));
    // MAX over no rows gives Null, hence the 1. Keys 1, 2 and 5 give 6. Nothing is reserved:
    // asking twice without an insert between gives the same key.
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

qint64 ScratchStore::NextTemp1Id()
{
    const QVariant max = m_db->scalar(QStringLiteral("SELECT MAX(t1id) FROM temp1"));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

ReportTable ScratchStore::table(const QString& name)
{
    // The SQL below is built from the catalogue's own table name, not the caller's text; an
    // unknown name throws before any query.
    const TableDef* def = scratchCatalogue().find(name.toLower());
    if (!def)
        throw std::invalid_argument(("no scratch table " + name).toStdString());
    QStringList columns;
    for (const ColumnDef& column : def->columns())
        columns << column.name;
    ReportTable table(def->name(), columns);
    const QString key = def->primaryKeyColumns().front();
    for (const Row& row :
         m_db->select(QStringLiteral("SELECT * FROM ") + def->name() + QStringLiteral(" ORDER BY ") + key)) {
        const int at = table.addRow();
        for (const ColumnDef& column : def->columns()) {
            // Stays an invalid variant for a database Null, so that an empty date or text is not
            // mistaken for a value.
            QVariant value;
            if (!row.isNull(column.name)) {
                if (column.type == ColumnType::Integer)
                    value = row.integer(column.name);
                else if (column.type == ColumnType::DateTime)
                    value = row.dateTime(column.name);
                else
                    value = row.text(column.name);
            }
            table.set(at, column.name, value);
        }
    }
    return table;
}
