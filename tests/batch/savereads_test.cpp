#include "benchbills.h"

#include "batch/utilitystore.h"
#include "billing/billprint.h"
#include "billing/billwindowkind.h"
#include "billing/roombillstore.h"
#include "common/clock.h"
#include "common/money.h"
#include "common/session.h"
#include "deskworkfixture.h"
#include "registers/registerstore.h"
#include "support/dbtest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <set>
#include <tuple>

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

// A list of keys a statement reads by: "alias.column IN (?, ...)" bound with whole numbers.
struct KeyList
{
    QString table;
    QString alias; // as the plan names the table: its alias, else its name
    QString column;
};

bool isKeyword(const QString& word)
{
    static const QStringList keywords{s("WHERE"), s("INNER"), s("LEFT"),  s("JOIN"),  s("ON"),    s("SET"),
                                      s("ORDER"), s("GROUP"), s("UNION"), s("LIMIT"), s("CROSS"), s("AS")};
    return keywords.contains(word, Qt::CaseInsensitive);
}

// The table that the list's column is of: the one its qualifier names, else the nearest one read before it.
std::optional<KeyList> keyListAt(const QString& sql, qsizetype at, const QString& qualifier,
                                 const QString& column)
{
    static const QRegularExpression named(s("\\b(?:FROM|JOIN|UPDATE)\\s+(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::optional<KeyList> nearest;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1);
        const QString alias = m.captured(2).isEmpty() || isKeyword(m.captured(2)) ? table : m.captured(2);
        if (!qualifier.isEmpty()) {
            if (alias.compare(qualifier, Qt::CaseInsensitive) == 0 ||
                table.compare(qualifier, Qt::CaseInsensitive) == 0)
                return KeyList{table, alias, column};
        } else if (m.capturedStart() < at) {
            nearest = KeyList{table, alias, column};
        }
    }
    return nearest;
}

// The columns that name a document or a stay: its own key, or the stay, bill or voucher it belongs to.
const QRegularExpression
    kDocumentKeys(s("^(reservation_ID|change_room_reser_id(_PAR)?|hotelBill_ID|hotelbillno|"
                    "Hotelbilldet_id|recpt_pay_id|recpt_pay_id_log|KOT_id|Misc_exp_ID|vcsno|"
                    "ADV_id|billdet2)$"),
                  QRegularExpression::CaseInsensitiveOption);

// The lists of keys of a statement as it was sent.
std::vector<KeyList> keyLists(const Sent& sent)
{
    static const QRegularExpression list(s("(?:\\b(\\w+)\\.)?\\b(\\w+)\\s+IN\\s*\\(\\s*\\?"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::vector<KeyList> out;
    for (auto it = list.globalMatch(sent.sql); it.hasNext();) {
        const auto m = it.next();
        if (!kDocumentKeys.match(m.captured(2)).hasMatch())
            continue;
        // The list's first value: the placeholders before its own.
        const qsizetype mark = sent.sql.indexOf(QChar('?'), m.capturedStart(2));
        const auto value = std::size_t(sent.sql.left(mark).count(QChar('?')));
        if (value >= sent.params.size())
            continue;
        if (auto key = keyListAt(sent.sql, m.capturedStart(), m.captured(1), m.captured(2)))
            out.push_back(*key);
    }
    return out;
}

// Reads of a document's or a stay's rows by a list of keys go through the index of those keys: over a file
// of many vouchers, with no statistics gathered and then with them, the plan of each statement of the desk
// work that names a list of keys seeks the keyed table by the list's column. A read that takes another
// condition's index instead (every live voucher) reads more with every voucher the hotel takes.
class KeyedReadsTest : public SaveReadsTest
{
protected:
    // What the plan finds wrong with the statement's lists of keys; empty when nothing.
    // Without statistics SQLite plans by the indexes alone, whatever the rows on file: every table is judged.
    QStringList keyFaults(const Sent& sent, bool planByIndexesAlone)
    {
        QStringList found;
        for (const KeyList& key : keyLists(sent)) {
            // A table of a few pages is read whole, rightly, by a planner that knows its size.
            if (!planByIndexesAlone && rowsOf(key.table) < kManyRows)
                continue;
            const QString fault = isPostgres() ? serverFault(sent, key) : liteFault(sent, key);
            if (!fault.isEmpty())
                found << s("%1.%2: %3").arg(key.alias, key.column, fault);
        }
        return found;
    }

    // Every statement seen that reads by a list of two keys or more, with its first values of such a list.
    std::map<QString, Sent> keyedReads;

    void watchKeyedReads()
    {
        db().watchStatements([this](const QString& sql, const SqlParams& params) {
            const Sent sent{sql, params};
            if (!keyLists(sent).empty() && sql.contains(s("?, ?")))
                keyedReads.try_emplace(sql, sent);
        });
    }

private:
    static constexpr qint64 kManyRows = 5000;
    std::map<QString, qint64> m_rows;

    qint64 rowsOf(const QString& table)
    {
        const auto [at, fresh] = m_rows.try_emplace(table.toLower(), 0);
        if (fresh)
            at->second = db().scalar(s("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
        return at->second;
    }

    QString liteFault(const Sent& sent, const KeyList& key)
    {
        const bool rowid =
            db().scalar(s("SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk = 1 AND name = ? AND type = "
                          "'INTEGER' AND (SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk > 0) = 1"),
                        {key.table, key.column, key.table})
                .toInt() == 1;
        const QRegularExpression line(s("^(SEARCH|SCAN) (%1|%2)( AS %1)?( |$)").arg(key.alias, key.table),
                                      QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression seek(
            rowid ? s("USING INTEGER PRIMARY KEY \\(rowid[=><]")
                  : s("USING (COVERING )?INDEX \\w+ \\((\\w+=\\? AND )*%1[=><]").arg(key.column),
            QRegularExpression::CaseInsensitiveOption);
        // A join reads its tables in the order of the steps beside one another: one read before the keyed
        // table, by other conditions, goes through rows of its own that the keys never narrowed.
        static const QRegularExpression anyTable(s("^(SEARCH|SCAN) (?!CONSTANT )"));
        std::map<qint64, QStringList> before; // by the step the steps hang from
        QStringList steps;
        for (const Row& r : db().select(s("EXPLAIN QUERY PLAN ") + sent.sql, sent.params)) {
            const QString detail = r.text(s("detail"));
            const qint64 parent = r.integer(s("parent"));
            if (!line.match(detail).hasMatch()) {
                if (anyTable.match(detail).hasMatch())
                    before[parent] << detail;
                continue;
            }
            if (seek.match(detail).hasMatch())
                return before[parent].isEmpty() ? QString() : s("read after ") + before[parent].join(s("; "));
            steps << detail;
        }
        return steps.isEmpty() ? s("no step reads the table") : steps.join(s("; "));
    }

    // Whether a scan node's index condition seeks the column by the values bound.
    static bool seeks(const QJsonObject& node, const QString& column)
    {
        const QRegularExpression cond(s("\\b%1 = (ANY \\(|'|\\$\\d)").arg(column.toLower()));
        return cond.match(node.value(s("Index Cond")).toString()).hasMatch();
    }

    // Every index a bitmap heap scan reads seeks the column: a bitmap of another index beside it reads
    // that index's rows all the same.
    static bool bitmapSeeks(const QJsonObject& node, const QString& column)
    {
        const QString type = node.value(s("Node Type")).toString();
        if (type == u"Bitmap Index Scan")
            return seeks(node, column);
        const QJsonArray plans = node.value(s("Plans")).toArray();
        return !plans.isEmpty() && std::all_of(plans.begin(), plans.end(), [&](const QJsonValue& child) {
            return bitmapSeeks(child.toObject(), column);
        });
    }

    // The keyed table's scans in the plan tree: a fault for each that does not seek by the column.
    static void serverScans(const QJsonObject& node, const KeyList& key, QStringList& scans, bool& seen)
    {
        if (node.value(s("Node Type")).toString().contains(s("Scan")) &&
            node.value(s("Relation Name")).toString() == key.table.toLower() &&
            node.value(s("Alias")).toString() == key.alias.toLower()) {
            seen = true;
            const QString type = node.value(s("Node Type")).toString();
            const bool good = (type == u"Index Scan" || type == u"Index Only Scan") ? seeks(node, key.column)
                              : type == u"Bitmap Heap Scan" ? bitmapSeeks(node, key.column)
                                                            : false;
            if (!good)
                scans << type + s(" ") + node.value(s("Index Name")).toString() + s(" ") +
                             node.value(s("Index Cond")).toString() + node.value(s("Filter")).toString();
        }
        for (const QJsonValue& child : node.value(s("Plans")).toArray())
            serverScans(child.toObject(), key, scans, seen);
    }

    // The plan the server makes for the values sent, and the one it makes for any values (which a statement
    // run often is given).
    QString serverFault(const Sent& sent, const KeyList& key)
    {
        QStringList values;
        for (const SqlValue& v : sent.params) {
            const QVariant bound = db().dialect().toBindValue(v.variant());
            values << (bound.isNull()
                           ? s("NULL")
                           : QChar('\'') + bound.toString().replace(QChar('\''), s("''")) + QChar('\''));
        }
        QStringList faults;
        for (const char* mode : {"force_custom_plan", "force_generic_plan"}) {
            db().exec(s("SET plan_cache_mode = %1").arg(QString::fromLatin1(mode)));
            db().exec(s("PREPARE fo_probe AS ") + numbered(sent.sql));
            const auto plan =
                db().first(s("EXPLAIN (FORMAT JSON) EXECUTE fo_probe (%1)").arg(values.join(s(", "))));
            db().exec(s("DEALLOCATE fo_probe"));
            const QJsonArray top = QJsonDocument::fromJson(plan->value(0).toString().toUtf8()).array();
            QStringList scans;
            bool seen = false;
            serverScans(top.at(0).toObject().value(s("Plan")).toObject(), key, scans, seen);
            if (!seen)
                scans << s("no step reads the table");
            if (!scans.isEmpty())
                faults << QString::fromLatin1(mode) + s(": ") + scans.join(s("; "));
        }
        db().exec(s("RESET plan_cache_mode"));
        return faults.join(s(" / "));
    }
};

// The tables the file of years gone by fills, which no statistics may reach before the test gathers them.
const QStringList kFile{s("receipt_payment"),
                        s("receipt_payment_details"),
                        s("receipt_payment_log"),
                        s("receipt_payment_details_log"),
                        s("KOT"),
                        s("Misc_exp")};

// Tickets and misc bills of stays long gone, half of them deleted, beside the desks' own.
void fillCharges(Database& db, qint64 each, const QDate& day)
{
    for (const auto& [table, key, outlet] :
         {std::tuple{"KOT", "KOT_id", "ChannelID"}, std::tuple{"Misc_exp", "Misc_exp_ID", "ChannelId"}}) {
        std::vector<SqlParams> rows;
        for (qint64 i = 1; i <= each; ++i)
            rows.push_back({900000000 + i, 800000000 + i / 3, 5, i % 2, day, QTime(12, 0),
                            QDateTime(day, QTime(12, 0)), Money::fromUnits(1000000),
                            Money::fromUnits(1000000)});
        Transaction tx(db);
        db.insertRows(s("INSERT INTO %1 (%2, reservation_ID, %3, activate_delete, Kdate, Ktime, Kdatetime, "
                        "Amount, NetTotal)")
                          .arg(s(table), s(key), s(outlet)),
                      rows);
        tx.commit();
    }
}

TEST_P(KeyedReadsTest, EveryReadByAListOfKeysSeeksThatListsIndexWithAndWithoutStatistics)
{
    DeskWork work(db(), 11, {.rooms = 12, .guests = 8, .wipeOneIn = 0, .batches = false});
    work.prepare();
    if (isPostgres())
        for (const QString& table : kFile)
            db().exec(s("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(table));
    const QDate today = Clock::now().date();
    DeskWork::fillReceipts(db(), 20000, today);
    fillCharges(db(), 20000, today.addYears(-2));
    watchKeyedReads();
    for (int i = 0; i < 300; ++i)
        work.step();
    // A bill's print and the stay register read by the same lists.
    for (const Row& bill : db().select(s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0"))) {
        const auto loaded =
            RoomBillStore(db(), roomBillWindowKind().store).load(bill.integer(s("hotelBill_ID")));
        if (const auto* doc = std::get_if<RoomBillDocument>(&loaded)) {
            BillPrint::advancesText(db(), doc->chainIds);
            BillPrint::receiptLines(db(), *doc, BillSide::Main);
        }
    }
    StayRegister::read(db(), {.days = std::pair{today, Clock::now().date()}});
    db().watchStatements({});

    // The bills' reads of a moved guest's receipts, advances and charges are among them.
    std::map<QString, int> read; // by table
    for (const auto& [sql, sent] : keyedReads)
        for (const KeyList& key : keyLists(sent))
            ++read[key.table.toLower()];
    EXPECT_GE(read[s("receipt_payment")], 4);
    EXPECT_GE(read[s("kot")], 1);
    EXPECT_GE(read[s("misc_exp")], 1);
    EXPECT_GE(read[s("hotelbilldetail")], 1);

    const auto check = [&](const char* when, bool planByIndexesAlone) {
        for (const auto& [sql, sent] : keyedReads)
            for (const QString& fault : keyFaults(sent, planByIndexesAlone))
                ADD_FAILURE() << when << ": " << fault.toStdString() << "\n    in: " << sql.toStdString();
    };
    check("no statistics", !isPostgres());
    db().keepStatistics();
    if (isPostgres())
        for (const QString& table : kFile)
            db().exec(s("ANALYZE %1").arg(table));
    check("statistics gathered", false);
}

FO_DB_TEST_SUITE(KeyedReadsTest);

} // namespace
