#include "benchbills.h"

#include "batch/utilitystore.h"
#include "common/clock.h"
#include "common/money.h"
#include "common/session.h"
#include "deskworkfixture.h"
#include "support/dbtest.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

struct Sent
{
    QString sql;
    SqlParams params;
};

// The ledger's lines and its voucher headers.
const QStringList kLedger{s("GLEDGER"), s("gledger_details")};
// The stays, the bills and their day lines.
const QStringList kBills{s("RESERVATION_CHECKIN_WALKIN"), s("HotelBILL"), s("hotelbilldetail")};

// A statement that names one of the tables.
bool names(const QString& sql, const QStringList& tables)
{
    const QRegularExpression named(s("\\b(%1)\\b").arg(tables.join(QChar('|'))),
                                   QRegularExpression::CaseInsensitiveOption);
    return named.match(sql).hasMatch();
}

// The values written out as the server takes them in an EXECUTE: each quoted, typed by its place.
QString literal(const SqlValue& value)
{
    const QVariant& v = value.variant();
    if (v.isNull())
        return s("NULL");
    QString text;
    if (v.userType() == qMetaTypeId<Money>())
        text = v.value<Money>().toDecimalString();
    else if (v.typeId() == QMetaType::QDateTime)
        text = v.toDateTime().toString(Qt::ISODate);
    else if (v.typeId() == QMetaType::QDate)
        text = v.toDate().toString(Qt::ISODate);
    else
        text = v.toString();
    return QChar('\'') + text.replace(QChar('\''), s("''")) + QChar('\'');
}

// The placeholders numbered as the server names them ($1, $2, ...), quoted text left alone.
QString numbered(const QString& sql)
{
    QString out;
    bool quoted = false;
    int n = 0;
    for (const QChar c : sql) {
        if (c == QChar('\''))
            quoted = !quoted;
        if (c == QChar('?') && !quoted)
            out += QChar('$') + QString::number(++n);
        else
            out += c;
    }
    return out;
}

// A read under a save's locks goes through an index: the plan of each statement it sent that names
// the tables watched, with the values it sent, over tables of many rows, scans none of them whole. A
// read that does reads more with every other document saved, however fast it is over small tables.
class SaveReadsTest : public DeskWorkFixture
{
protected:
    // What the plan of one statement finds wrong, empty when nothing: a scan of one of the tables.
    QStringList faults(const Sent& sent, const QStringList& tables)
    {
        QStringList found;
        if (!isPostgres()) {
            const QRegularExpression scan(s("^SCAN (%1)\\b").arg(tables.join(QChar('|'))),
                                          QRegularExpression::CaseInsensitiveOption);
            for (const Row& r : db().select(s("EXPLAIN QUERY PLAN ") + sent.sql, sent.params))
                if (scan.match(r.text(s("detail"))).hasMatch())
                    found << r.text(s("detail"));
            return found;
        }
        QStringList values;
        for (const SqlValue& v : sent.params)
            values << literal(v);
        db().exec(s("PREPARE fo_probe AS ") + numbered(sent.sql));
        const QString execute =
            values.isEmpty() ? s("EXECUTE fo_probe") : s("EXECUTE fo_probe (%1)").arg(values.join(s(", ")));
        for (const Row& r : db().select(s("EXPLAIN ") + execute)) {
            const QString line = r.value(0).toString();
            for (const QString& table : tables)
                if (line.contains(s("Seq Scan on %1 ").arg(table.toLower())))
                    found << line.trimmed();
        }
        db().exec(s("DEALLOCATE fo_probe"));
        return found;
    }
};

TEST_P(SaveReadsTest, NoSaveReadsTheWholeLedger)
{
    DeskWork work(db(), 5, {.rooms = 12, .guests = 8, .wipeOneIn = 0, .batches = false});
    work.prepare();
    DeskWork::fillHistory(db(), 50000, Clock::now().date());
    if (isPostgres())
        db().exec(s("SET plan_cache_mode = force_custom_plan"));

    const std::set<QString> watched{
        s("bill"),      s("bill re-save"),      s("bill delete"), s("ticket"),         s("ticket re-save"),
        s("misc bill"), s("misc bill re-save"), s("receipt"),     s("receipt re-save")};
    std::vector<Sent> sent;
    db().watchStatements([&](const QString& sql, const SqlParams& params) {
        if (names(sql, kLedger))
            sent.push_back({sql, params});
    });
    std::map<QString, int> posted; // steps of each kind that wrote ledger lines
    std::map<QString, QStringList> found;
    for (int i = 0; i < 240; ++i) {
        sent.clear();
        work.step();
        const std::vector<Sent> step = std::move(sent);
        sent.clear();
        const QString kind = s(work.lastKind());
        if (!watched.count(kind))
            continue;
        bool wrote = false;
        for (const Sent& one : step) {
            wrote = wrote || one.sql.startsWith(s("INSERT INTO GLEDGER "));
            for (const QString& fault : faults(one, kLedger))
                found[kind] << fault + s("\n    in: ") + one.sql;
        }
        posted[kind] += wrote ? 1 : 0;
        sent.clear(); // the plans' own statements
    }
    db().watchStatements({});

    for (const char* kind : {"bill", "ticket", "misc bill", "receipt"})
        EXPECT_GT(posted[s(kind)], 0) << kind << " never posted:\n"
                                      << work.steps().join(QChar('\n')).toStdString();
    for (const auto& [kind, lines] : found) {
        QStringList once = lines;
        once.removeDuplicates();
        ADD_FAILURE() << kind.toStdString() << " reads the whole ledger:\n"
                      << once.join(QChar('\n')).toStdString();
    }
}

// Under a bill's lock the rate update reads that bill's rows only, each through an index, however many
// bills the hotel has saved.
TEST_P(SaveReadsTest, TheRateUpdateReadsOnlyItsBillsRowsUnderItsLock)
{
    DeskWork work(db(), 5, {.rooms = 12, .guests = 8, .wipeOneIn = 0, .batches = false});
    work.prepare();
    addBilledStays(db(), 5000, 2, 12, Clock::now().date());
    for (const QString& table : kBills)
        db().exec(s("ANALYZE ") + table);
    if (isPostgres())
        db().exec(s("SET plan_cache_mode = force_custom_plan"));

    std::map<QString, Sent> sent; // each statement once, with the values it was first sent with
    db().watchStatements([&](const QString& sql, const SqlParams& params) {
        if (db().inTransaction() && names(sql, kBills))
            sent.try_emplace(sql, Sent{sql, params});
    });
    EXPECT_GT(UtilityStore::updateStayRates(db()), 0);
    db().watchStatements({});

    EXPECT_GE(sent.size(), 4u); // the lines, the stays, a stay's write and the bill's
    QStringList found;
    for (const auto& [sql, one] : sent)
        for (const QString& fault : faults(one, kBills))
            found << fault + s("\n    in: ") + sql;
    EXPECT_EQ(found, QStringList());
}

FO_DB_TEST_SUITE(SaveReadsTest);

} // namespace
