#include "common/database.h"
#include "common/schema.h"
#include "programareas.h"
#include "support/dbtest.h"

namespace {

class AmountColumnsTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }

    // The words the database layer refused the statement with; empty when it ran (or failed otherwise).
    QString refusal(const QString& sql, const SqlParams& params)
    {
        try {
            Transaction tx(db());
            db().exec(sql, params);
        } catch (const DbError& e) {
            if (e.cause() == DbError::Cause::Refused)
                return e.userText();
        }
        return QString();
    }
};

} // namespace

// Every money and real column of the catalogue, written by an insert and by an update, refuses a
// value past 99,999,999,999.99 however the store binds it, and a value that is no number (which SQLite
// would keep as text); a value within the range is written.
TEST_P(AmountColumnsTest, EveryAmountColumnOfTheCatalogueRefusesAValuePastTheRangeWhateverItsType)
{
    const QVariant pastValues[] = {QVariant(1e15), QVariant(qint64(-200000000000)),
                                   QVariant(QStringLiteral("100000000000")),
                                   QVariant::fromValue(Money::fromUnits(Money::MaxEntryUnits + 100))};
    const QVariant noNumbers[] = {QVariant(QStringLiteral("")), QVariant(QStringLiteral("12,50")),
                                  QVariant(QStringLiteral("\uff11\uff10\uff10")),
                                  QVariant(QStringLiteral("\u22121e14")), QVariant(QDate(2026, 1, 5))};
    int columns = 0;
    QStringList escaped;
    for (const TableDef& table : SchemaCatalogue::global().tables()) {
        const QString name = Dialect::identifier(table.name());
        for (const ColumnDef& column : table.columns()) {
            if (column.type != ColumnType::Money && column.type != ColumnType::Real)
                continue;
            const QVariant& past = pastValues[columns++ % std::size(pastValues)];
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(name, column.name);
            const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE 1 = 0").arg(name, column.name);
            const QVariant& noNumber = noNumbers[columns % std::size(noNumbers)];
            for (const QString& sql : {insert, update}) {
                if (!refusal(sql, {SqlValue(past)}).startsWith(QStringLiteral("An amount is out of range (")))
                    escaped << sql + QStringLiteral(" with ") + past.toString();
                if (refusal(sql, {SqlValue(noNumber)}) !=
                    QStringLiteral("An amount is not a number; nothing was saved."))
                    escaped << sql + QStringLiteral(" with ") + noNumber.toString();
            }
            if (!refusal(update, {SqlValue(99999999999.99)}).isEmpty())
                escaped << update + QStringLiteral(" with the largest amount");
        }
    }
    EXPECT_GT(columns, 100);
    EXPECT_TRUE(escaped.isEmpty()) << escaped.join(u'\n').toStdString();
}

FO_DB_TEST_SUITE(AmountColumnsTest);
