#include "schema.h"

#include "apptitle.h"
#include "clock.h"
#include "database.h"
#include "rowversion.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

// ---- TableDef ----

TableDef& TableDef::add(const QString& column, ColumnType type, int length)
{
    const QString folded = column.toCaseFolded();
    if (m_columnAt.contains(folded))
        throw std::logic_error(("column declared twice: " + m_name + "." + column).toStdString());
    m_columnAt.insert(folded, m_columns.size());
    m_columns.push_back(ColumnDef{column, type, QVariant(), length});
    return *this;
}

TableDef& TableDef::identity(const QString& column)
{
    return add(column, ColumnType::Identity);
}
TableDef& TableDef::text(const QString& column, int length)
{
    return add(column, ColumnType::Text, length);
}
TableDef& TableDef::integer(const QString& column)
{
    return add(column, ColumnType::Integer);
}
TableDef& TableDef::real(const QString& column)
{
    return add(column, ColumnType::Real);
}
TableDef& TableDef::money(const QString& column)
{
    return add(column, ColumnType::Money);
}
TableDef& TableDef::dateTime(const QString& column)
{
    return add(column, ColumnType::DateTime);
}
TableDef& TableDef::flag(const QString& column)
{
    return add(column, ColumnType::Flag);
}

TableDef& TableDef::versioned()
{
    return integer(QStringLiteral("row_version")).defaultsTo(0);
}

TableDef& TableDef::defaultsTo(const QVariant& value)
{
    m_columns.back().defaultValue = value;
    return *this;
}

TableDef& TableDef::primaryKey(const QStringList& columns)
{
    m_primaryKey = columns;
    return *this;
}

TableDef& TableDef::unique(const QStringList& columns)
{
    m_indexes.push_back(IndexDef{columns, true, {}, {}, 0});
    return *this;
}

TableDef& TableDef::index(const QStringList& columns)
{
    m_indexes.push_back(IndexDef{columns, false, {}, {}, 0});
    return *this;
}

TableDef& TableDef::index(const QString& name, const QStringList& keys, const QString& where)
{
    m_indexes.push_back(IndexDef{keys, false, name, where, 0});
    return *this;
}

TableDef& TableDef::builtInStep(int step)
{
    if (m_indexes.empty())
        throw std::logic_error(("no index to build in a step on " + m_name).toStdString());
    m_indexes.back().step = step;
    return *this;
}

TableDef& TableDef::seed(std::function<void(Database&)> fn)
{
    m_seed = std::move(fn);
    return *this;
}

const ColumnDef* TableDef::column(const QString& name) const
{
    const auto found = m_columnAt.constFind(name.toCaseFolded());
    return found == m_columnAt.constEnd() ? nullptr : &m_columns[*found];
}

// ---- SchemaCatalogue ----

SchemaCatalogue& SchemaCatalogue::global()
{
    static SchemaCatalogue catalogue;
    return catalogue;
}

void SchemaCatalogue::add(TableDef table)
{
    if (find(table.name()))
        return;
    // A versioned table needs the floor of its new records' versions.
    const bool versioned = table.column(RowVersion::column()) != nullptr;
    m_tableAt.insert(table.name().toCaseFolded(), m_tables.size());
    m_tables.push_back(std::move(table));
    if (versioned && !find(RowVersion::floorTable().name())) {
        m_tableAt.insert(RowVersion::floorTable().name().toCaseFolded(), m_tables.size());
        m_tables.push_back(RowVersion::floorTable());
    }
}

const TableDef* SchemaCatalogue::find(const QString& table) const
{
    const auto found = m_tableAt.constFind(table.toCaseFolded());
    return found == m_tableAt.constEnd() ? nullptr : &m_tables[*found];
}

void SchemaCatalogue::step(int version, const QString& what, std::function<void(Database&)> apply)
{
    if (version <= 0)
        throw std::logic_error(("schema step numbers start at 1: " + what).toStdString());
    for (const SchemaStep& s : m_steps) {
        if (s.version != version)
            continue;
        if (s.what == what)
            return;
        throw std::logic_error(QStringLiteral("schema step %1 taken twice: %2 / %3")
                                   .arg(version)
                                   .arg(s.what, what)
                                   .toStdString());
    }
    auto at = std::find_if(m_steps.begin(), m_steps.end(),
                           [&](const SchemaStep& s) { return s.version > version; });
    m_steps.insert(at, SchemaStep{version, what, std::move(apply)});
}

int SchemaCatalogue::version() const
{
    return m_steps.empty() ? 0 : m_steps.back().version;
}

bool SchemaCatalogue::hasColumn(const QString& table, const QString& column) const
{
    const TableDef* t = find(table);
    return t && t->column(column);
}

int SchemaCatalogue::textLength(const QString& table, const QString& column) const
{
    const TableDef* t = find(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return c && c->type == ColumnType::Text ? c->length : 0;
}

// ---- SchemaInstaller ----

namespace {

QString literal(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    }
    }
}

QString columnSql(const Dialect& dialect, const ColumnDef& column)
{
    QString sql = Dialect::identifier(column.name) + u' ' + dialect.columnType(column.type);
    if (column.defaultValue.isValid())
        sql += QStringLiteral(" DEFAULT ") + literal(column.defaultValue);
    return sql;
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << (c.startsWith(u'(') ? c : Dialect::identifier(c));
    return quoted.join(QStringLiteral(", "));
}

QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

// The versions the database was brought up to: a row for each step run, with its moment, and what
// the step left to an administrator (empty once done). A database of an earlier program keeps its
// one row of the version it had then.
const TableDef& versionTable()
{
    static const TableDef table = TableDef(QStringLiteral("schema_version"))
                                      .integer(QStringLiteral("version"))
                                      .text(QStringLiteral("what"))
                                      .dateTime(QStringLiteral("upgraded_at"))
                                      .text(QStringLiteral("work_left"));
    return table;
}

void addMissingColumns(Database& db, const TableDef& table)
{
    const QSet<QString> columns = lowerSet(db.columnNames(table.name()));
    for (const ColumnDef& c : table.columns())
        if (!columns.contains(c.name.toLower()) && c.type != ColumnType::Identity)
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(Dialect::identifier(table.name()), columnSql(db.dialect(), c)));
}

void refuseNewer(int stored, const SchemaCatalogue& catalogue)
{
    if (stored > catalogue.version())
        throw NewerDatabaseError(stored, catalogue.version());
}

// Takes the upgrade lock, shared or alone, saying once that this workstation waits where another
// holds it.
void takeUpgradeLock(Database& db, const QString& lock, const QString& tryLock,
                     const std::function<void()>& wait)
{
    if (lock.isEmpty())
        return;
    if (!wait || !db.scalar(tryLock).toBool()) {
        if (wait)
            wait();
        db.scalar(lock);
    }
}

std::optional<Row> textTypeHome(Database& db)
{
    const QString query = db.dialect().textTypeHomeQuery();
    if (query.isEmpty())
        return std::nullopt;
    return db.first(query, {versionTable().name()});
}

// Makes the type of text columns, or moves it out of a hotel's schema, where every hotel finds it.
void placeTextType(Database& db)
{
    if (db.dialect().textTypeHomeQuery().isEmpty())
        return;
    // Under the upgrade lock, which every hotel of the database takes: two first starts never make
    // the extension at once. Without the right to make or move it the upgrade fails and says so.
    const std::optional<Row> home = textTypeHome(db);
    if (!home)
        db.exec(db.dialect().textTypeInstallStatement());
    else if (home->value(QStringLiteral("hotel")).toBool())
        db.exec(db.dialect().textTypeMoveStatement());
    SchemaInstaller::reachTextType(db);
    // Where the program's user may not use the extension's schema, the server says so here, before
    // the first table is made without the type.
    if (const std::optional<Row> placed = textTypeHome(db))
        db.scalar(db.dialect().textTypeUseQuery(placed->text(QStringLiteral("nspname"))));
}

void createIndex(Database& db, const TableDef& table, const IndexDef& index)
{
    db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                     SchemaInstaller::indexName(table, index), Dialect::identifier(table.name()),
                     columnList(index.columns),
                     index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where));
}

} // namespace

void SchemaInstaller::reachTextType(Database& db)
{
    const std::optional<Row> home = textTypeHome(db);
    // Never another hotel's schema: its tables would stand in for any this one lacks.
    if (home && !home->value(QStringLiteral("on_path")).toBool() &&
        !home->value(QStringLiteral("hotel")).toBool())
        db.scalar(db.dialect().searchPathAppendQuery(), {home->text(QStringLiteral("nspname"))});
}

QString SchemaInstaller::indexName(const TableDef& table, const IndexDef& index)
{
    if (!index.name.isEmpty())
        return index.name.toLower();
    QString name = (index.unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + table.name();
    for (const QString& c : index.columns)
        name += u'_' + c;
    name = name.toLower();
    // The server cuts names at 63 characters, and a cut name would never be found again: a long
    // name keeps its start and ends with a digest of the whole.
    constexpr int kLongestName = 63;
    if (name.size() > kLongestName) {
        const QByteArray digest =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(10);
        name = name.left(kLongestName - 11) + u'_' + QString::fromLatin1(digest);
    }
    return name;
}

QString SchemaInstaller::createTableSql(const Dialect& dialect, const TableDef& table)
{
    QStringList parts;
    for (const ColumnDef& c : table.columns())
        parts << columnSql(dialect, c);
    if (!table.primaryKeyColumns().isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(columnList(table.primaryKeyColumns()));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(Dialect::identifier(table.name()), parts.join(QStringLiteral(", ")));
}

int SchemaInstaller::storedVersion(Database& db)
{
    if (!lowerSet(db.tableNames()).contains(versionTable().name()))
        return 0;
    return int(db.scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toLongLong());
}

bool SchemaInstaller::isCurrent(Database& db, const SchemaCatalogue& catalogue)
{
    const QSet<QString> tables = lowerSet(db.tableNames());
    if (!tables.contains(versionTable().name()) || storedVersion(db) < catalogue.version())
        return false;
    QSet<QString> columns;
    for (const Row& row : db.select(db.dialect().allColumnsQuery()))
        columns.insert(row.text(QStringLiteral("table_name")).toLower() + u'.' +
                       row.text(QStringLiteral("column_name")).toLower());
    QSet<QString> indexes;
    for (const Row& row : db.select(db.dialect().indexListQuery()))
        indexes.insert(row.value(0).toString().toLower());
    const auto holds = [&](const TableDef& table) {
        const QString name = db.dialect().storedTableName(table.name()).toLower();
        if (!tables.contains(name))
            return false;
        for (const ColumnDef& c : table.columns())
            if (c.type != ColumnType::Identity && !columns.contains(name + u'.' + c.name.toLower()))
                return false;
        for (const IndexDef& index : table.indexes())
            if (!indexes.contains(indexName(table, index)))
                return false;
        return true;
    };
    return holds(versionTable()) && std::all_of(catalogue.tables().begin(), catalogue.tables().end(), holds);
}

namespace {

// The watch of the upgrade running on this thread, for its steps' progress.
thread_local const UpgradeWatch* tWatch = nullptr;

} // namespace

SchemaUpgrade SchemaInstaller::install(Database& db, const SchemaCatalogue& catalogue,
                                       const std::function<void()>& waiting)
{
    return install(db, catalogue, UpgradeWatch{.waiting = waiting});
}

void SchemaInstaller::stepProgress(const QString& what, qint64 done, qint64 total)
{
    if (tWatch && tWatch->working)
        tWatch->working(what, done, total);
}

SchemaUpgrade SchemaInstaller::install(Database& db, const SchemaCatalogue& catalogue,
                                       const UpgradeWatch& watch)
{
    const std::function<void()>& waiting = watch.waiting;
    for (const TableDef& table : catalogue.tables())
        for (const IndexDef& index : table.indexes())
            if (index.step > 0 && std::none_of(catalogue.steps().begin(), catalogue.steps().end(),
                                               [&](const SchemaStep& s) { return s.version == index.step; }))
                throw std::logic_error(QStringLiteral("index %1 waits for step %2, which is not registered")
                                           .arg(indexName(table, index))
                                           .arg(index.step)
                                           .toStdString());
    bool told = false;
    const std::function<void()> wait = !waiting ? std::function<void()>() : [&] {
        if (!std::exchange(told, true))
            waiting();
    };
    const Dialect& dialect = db.dialect();

    // The version first, under the upgrade lock shared with other starts: a workstation that upgrades
    // is waited for, so this one never takes a database as current a moment before a newer program
    // changes it. Nothing is read or written before a newer database is refused.
    {
        std::optional<Transaction> read;
        if (!dialect.schemaSharedLockStatement().isEmpty()) {
            read.emplace(db);
            takeUpgradeLock(db, dialect.schemaSharedLockStatement(), dialect.schemaTrySharedLockStatement(),
                            wait);
        }
        const int stored = storedVersion(db);
        refuseNewer(stored, catalogue);
        const bool current = isCurrent(db, catalogue);
        if (read)
            read->commit();
        if (current)
            return {stored, stored, false, false};
    }

    // One workstation at a time upgrades, under a lock of its own, so its writes keep no lock order.
    struct OrderChecked
    {
        Database& db;
        ~OrderChecked() { db.checkLockOrder(true); }
    } restore{db};
    db.checkLockOrder(false);

    // One workstation at a time upgrades; the others say so and wait for it.
    std::optional<Transaction> tx;
    for (int attempt = 1; !tx; ++attempt) {
        try {
            tx.emplace(db);
        } catch (const DbError& e) {
            if (!wait || attempt >= kUpgradeWaits || !dialect.isLockWait(e.driverText()))
                throw;
            wait();
        }
    }
    takeUpgradeLock(db, dialect.schemaLockStatement(), dialect.schemaTryLockStatement(), wait);
    // Read again under the lock: another workstation may have upgraded while this one waited.
    const int from = storedVersion(db);
    refuseNewer(from, catalogue);
    if (isCurrent(db, catalogue)) {
        tx->commit();
        return {from, from, false, false};
    }
    if (const QString quiet = dialect.quietNoticesStatement(); !quiet.isEmpty())
        db.exec(quiet);
    placeTextType(db);
    const QSet<QString> existing = lowerSet(db.tableNames());
    // A new database is made without a word.
    if (watch.upgrading &&
        std::any_of(catalogue.tables().begin(), catalogue.tables().end(),
                    [&](const TableDef& t) { return existing.contains(t.name().toLower()); }))
        watch.upgrading(from, catalogue.version());
    struct Watched
    {
        const UpgradeWatch* outer;
        ~Watched() { tWatch = outer; }
    } watched{std::exchange(tWatch, &watch)};
    if (!existing.contains(versionTable().name()))
        db.exec(createTableSql(dialect, versionTable()));
    else
        addMissingColumns(db, versionTable());
    bool created = true;
    for (const TableDef& table : catalogue.tables()) {
        if (!existing.contains(table.name().toLower())) {
            db.exec(createTableSql(dialect, table));
            if (table.seedFunction())
                table.seedFunction()(db);
        } else {
            created = false;
            addMissingColumns(db, table);
        }
        // An index that a later step builds waits for it on a table that was already there.
        const bool made = !existing.contains(table.name().toLower());
        for (const IndexDef& index : table.indexes())
            if (made || index.step <= from)
                createIndex(db, table, index);
    }
    const QDateTime moment = Clock::now();
    const QString record =
        QStringLiteral("INSERT INTO schema_version (version, what, upgraded_at) VALUES (?, ?, ?)");
    bool stepped = false;
    for (const SchemaStep& step : catalogue.steps()) {
        if (step.version <= from)
            continue;
        for (const TableDef& table : catalogue.tables())
            for (const IndexDef& index : table.indexes())
                if (index.step == step.version && existing.contains(table.name().toLower()))
                    createIndex(db, table, index);
        // Recorded first, so that the step may note on its row what it leaves undone.
        db.exec(record, {step.version, step.what, moment});
        stepped = true;
        if (step.apply)
            step.apply(db);
    }
    if (!stepped && !db.first(QStringLiteral("SELECT version FROM schema_version")))
        db.exec(record, {catalogue.version(), SqlNull, moment});
    tx->commit();
    // What the steps wrote is planned for from statistics of its own; a new database has nothing to count.
    if (!created || from > 0)
        db.renewStatistics();
    return {from, catalogue.version(), created && from == 0, true};
}

void SchemaInstaller::recordWorkLeft(Database& db, int version, const QString& what)
{
    db.exec(QStringLiteral("UPDATE schema_version SET work_left = ? WHERE version = ?"), {what, version});
}

std::vector<SchemaWorkLeft> SchemaInstaller::workLeft(Database& db)
{
    std::vector<SchemaWorkLeft> left;
    for (const Row& row : db.select(QStringLiteral("SELECT version, work_left FROM schema_version WHERE "
                                                   "work_left IS NOT NULL ORDER BY version")))
        left.push_back({int(row.integer(QStringLiteral("version"))), row.text(QStringLiteral("work_left"))});
    return left;
}

void SchemaInstaller::clearWorkLeft(Database& db, int version)
{
    db.exec(
        QStringLiteral("UPDATE schema_version SET work_left = NULL WHERE version = ? AND work_left IS NOT "
                       "NULL"),
        {version});
}

NewerDatabaseError::NewerDatabaseError(int stored, int known)
    : DbError(QStringLiteral("newer database"), QString(),
              QStringLiteral("This database was upgraded by a newer version of %1 (version %2); this program "
                             "knows version %3. Start the newer version.")
                  .arg(programTitle())
                  .arg(stored)
                  .arg(known),
              Cause::Refused)
{
}
