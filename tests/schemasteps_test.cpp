#include "common/database.h"
#include "common/schema.h"
#include "programareas.h"
#include "support/dbtest.h"

#include <QCryptographicHash>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The program's catalogue as its newest step left it. A change to a table, a column, an index or a
// seeded row needs a step of its own, which brings the databases of earlier versions to it; recording
// the new step here says that it does.
constexpr int kRecordedStep = 58;
constexpr const char* kRecordedCatalogue = "5cb74bb24c569ec194bd";

// Everything a database of the catalogue holds when it is new: the tables as declared, the steps, and
// every row the installer seeds, read back the same way on both dialects.
QString catalogueText(const SchemaCatalogue& catalogue, Database& made)
{
    std::vector<const TableDef*> tables;
    for (const TableDef& table : catalogue.tables())
        tables.push_back(&table);
    std::sort(tables.begin(), tables.end(),
              [](const TableDef* a, const TableDef* b) { return a->name().toLower() < b->name().toLower(); });
    QStringList text;
    for (const TableDef* table : tables) {
        text << QStringLiteral("table ") + table->name();
        QStringList columns;
        for (const ColumnDef& c : table->columns()) {
            text << QStringLiteral("  %1 %2 %3 %4")
                        .arg(c.name)
                        .arg(int(c.type))
                        .arg(c.length)
                        .arg(c.defaultValue.isValid() ? c.defaultValue.toString() : QStringLiteral("-"));
            columns << Dialect::identifier(c.name);
        }
        text << QStringLiteral("  key ") + table->primaryKeyColumns().join(u',');
        for (const IndexDef& index : table->indexes())
            text << QStringLiteral("  index %1 %2 %3 %4 %5")
                        .arg(SchemaInstaller::indexName(*table, index), index.columns.join(u','))
                        .arg(index.unique)
                        .arg(index.where)
                        .arg(index.step);
        QStringList rows;
        for (const Row& row :
             made.select(QStringLiteral("SELECT %1 FROM %2")
                             .arg(columns.join(QStringLiteral(", ")), Dialect::identifier(table->name()))))
            rows << QStringLiteral("  row ") + rowText(row, *table);
        rows.sort();
        text << rows;
    }
    for (const SchemaStep& step : catalogue.steps())
        text << QStringLiteral("step %1 %2").arg(step.version).arg(step.what);
    return text.join(u'\n');
}

QString digest(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(20));
}

// What to do where the catalogue is not the one recorded for its newest step; none where it is.
std::optional<QString> unrecordedChange(int step, const QString& catalogue)
{
    if (step == kRecordedStep && catalogue == QLatin1StringView(kRecordedCatalogue))
        return std::nullopt;
    if (step == kRecordedStep)
        return QStringLiteral(
                   "The schema catalogue changed without a new upgrade step, so a database of the previous "
                   "version would read as up to date. Register step %1 with SchemaCatalogue::step in the "
                   "register function of the area that owns the changed table (an empty function where the "
                   "installer adds what is missing, else the work that brings older databases to the "
                   "change), "
                   "then run this test again: it gives the catalogue to record.")
            .arg(kRecordedStep + 1);
    return QStringLiteral(
               "The newest upgrade step is now %1; record its catalogue in tests/schemasteps_test.cpp: "
               "kRecordedStep = %1, kRecordedCatalogue = \"%2\".")
        .arg(step)
        .arg(catalogue);
}

class SchemaStepsTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }
};

} // namespace

// The program's catalogue is the one recorded for its newest step.
TEST_P(SchemaStepsTest, EveryChangeToTheCatalogueIsANumberedStep)
{
    const SchemaCatalogue& catalogue = SchemaCatalogue::global();
    const std::optional<QString> change =
        unrecordedChange(catalogue.version(), digest(catalogueText(catalogue, db())));
    EXPECT_FALSE(change) << change->toStdString();
}

// A table, a column or an index more, or a seeded row less, without a step: the check fails and says
// what to do; with the step it asks for the new catalogue to be recorded.
TEST_P(SchemaStepsTest, ACatalogueChangedWithoutAStepFailsTheCheck)
{
    const SchemaCatalogue& program = SchemaCatalogue::global();
    // The program's catalogue with one of its tables changed.
    const auto changed = [&](const std::function<void(TableDef&)>& change) {
        SchemaCatalogue c;
        for (TableDef table : program.tables()) {
            if (table.name() == QStringLiteral("RoomCategory"))
                change(table);
            c.add(table);
        }
        for (const SchemaStep& step : program.steps())
            c.step(step.version, step.what, step.apply);
        return c;
    };
    const auto checked = [this](const SchemaCatalogue& catalogue) {
        SchemaInstaller::install(db(), catalogue);
        return unrecordedChange(catalogue.version(), digest(catalogueText(catalogue, db())));
    };
    SchemaCatalogue table = program;
    table.add(TableDef(QStringLiteral("sample_new")).integer(QStringLiteral("id")));
    const struct
    {
        const char* change;
        SchemaCatalogue catalogue;
        const char* written; // on the database as an older start left it
    } cases[] = {
        {"a table", table, nullptr},
        {"a column", changed([](TableDef& t) { t.text(QStringLiteral("sample_note")); }), nullptr},
        {"an index", changed([](TableDef& t) { t.index({QStringLiteral("roomcattype")}); }), nullptr},
        {"a seeded row", program, "DELETE FROM RoomCategory WHERE roomcatid = 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        if (c.written)
            db().exec(QString::fromLatin1(c.written));
        const std::optional<QString> change = checked(c.catalogue);
        ASSERT_TRUE(change);
        EXPECT_TRUE(
            change->startsWith(QStringLiteral("The schema catalogue changed without a new upgrade step")))
            << change->toStdString();
        EXPECT_TRUE(change->contains(QStringLiteral("Register step %1 with").arg(kRecordedStep + 1)))
            << change->toStdString();
    }
    table.step(kRecordedStep + 1, QStringLiteral("add the sample table"), {});
    const std::optional<QString> asked = checked(table);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(
        asked->contains(QStringLiteral("kRecordedStep = %1, kRecordedCatalogue = \"").arg(kRecordedStep + 1)))
        << asked->toStdString();
}

FO_DB_TEST_SUITE(SchemaStepsTest);
