#include "batch/batchschema.h"
#include "batch/ledgeraudit.h"
#include "batch/repostbatch.h"
#include "batch/repostpasses.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/databasestart.h"
#include "common/schema.h"
#include "common/session.h"
#include "deskwork.h"
#include "olderdatabase.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace {

// A database of the version before the complimentary and charge adjustment keys, as that version's
// desk work left it, its ledger audit clean: every table with its columns then and its rows, made by
//     deskwork_bench --seed 14 --steps 800 --audit-every 800  (FO_BENCH_FILE keeping the file)
// built at commit 872ab03, then each table's rows dumped by olderdatabase_dump.py.
const QString kFixture = QStringLiteral("olderdatabase.json");

const QString kVersions = QStringLiteral("schema_version");

// A database made by the older version, filled by its desk work, upgraded by this one: the test's own
// database, emptied of the newer catalogue and loaded with the older one's tables and rows.
class OlderDatabaseTest : public DbTest
{
protected:
    void registerTables() override
    {
        DeskWork::registerTables();
        registerBatchSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_fixture = ReadOlderDatabase(kFixture, SchemaCatalogue::global());
        LoadOlderDatabase(db(), m_fixture);
        // The older version's ledger audit ran as its desk: so does this one's.
        gLoginId = 1;
        Clock::freeze(QDateTime(QDate(2025, 3, 23), QTime(12, 0))); // its last desk work was that night
    }

    void TearDown() override
    {
        setUpgradeRepostLimit(m_limit);
        gLoginId = 0;
        DbTest::TearDown();
    }

    // Every table's rows as they stand, on the columns the older version had.
    std::map<QString, QStringList> olderRows()
    {
        std::map<QString, QStringList> tables;
        for (const OlderTable& t : m_fixture.tables) {
            QStringList columns;
            for (const ColumnDef& c : t.table.columns())
                columns << Dialect::identifier(c.name);
            QStringList rows;
            for (const Row& row :
                 db().select(QStringLiteral("SELECT %1 FROM %2")
                                 .arg(columns.join(u','), Dialect::identifier(t.table.name()))))
                rows << rowText(row, t.table);
            rows.sort();
            tables[t.table.name()] = rows;
        }
        return tables;
    }

    // The voucher headers by serial, number and document.
    QStringList vouchers()
    {
        QStringList headers;
        for (const Row& row :
             db().select(QStringLiteral("SELECT VCSNO, VoucherNo, billdet1, billdet2 FROM gledger_details")))
            headers << QStringList{row.text(QStringLiteral("VCSNO")), row.text(QStringLiteral("VoucherNo")),
                                   row.text(QStringLiteral("billdet1")), row.text(QStringLiteral("billdet2"))}
                           .join(u'|');
        headers.sort();
        return headers;
    }

    QStringList audit() { return AuditLedger(db()); }

    // The voucher headers that meet the condition.
    qint64 count(const QString& where, const SqlParams& params = {})
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE ") + where, params)
            .toLongLong();
    }

    qint64 liveTicketsAndBills()
    {
        return qint64(RepostPasses::live(db(), RepostKind::Tickets).size() +
                      RepostPasses::live(db(), RepostKind::Bills).size());
    }

    OlderDatabase m_fixture;
    int m_limit = upgradeRepostLimit();
    ScriptedUi m_ui;
};

} // namespace

// Upgraded by this version, the older database keeps every row of every table on the columns it had,
// every voucher under its serial and number, and its ledger agrees with its documents by the new rules
// at once: the upgrade posted its tickets and bills again.
TEST_P(OlderDatabaseTest, AnUpgradeKeepsEveryRowAndLeavesTheLedgerUnderTheNewRules)
{
    ASSERT_EQ(SchemaInstaller::storedVersion(db()), m_fixture.version);
    const std::map<QString, QStringList> before = olderRows();
    const QStringList headers = vouchers();
    ASSERT_GT(headers.size(), 20);

    const SchemaUpgrade upgrade = SchemaInstaller::install(db());
    EXPECT_EQ(upgrade.from, m_fixture.version);
    EXPECT_EQ(upgrade.to, SchemaCatalogue::global().version());
    EXPECT_TRUE(upgrade.changed);
    EXPECT_FALSE(upgrade.created);

    const QStringList lines = audit();
    EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
    EXPECT_EQ(vouchers(), headers);
    const std::map<QString, QStringList> after = olderRows();
    for (const auto& [table, rows] : before) {
        // The re-posting writes the lines of the vouchers it replaces anew, and the headers' stamps.
        if (table == QStringLiteral("GLEDGER") || table == QStringLiteral("gledger_details"))
            continue;
        // The steps' own rows: the seeded keys and accounts are added, the versions recorded.
        QStringList kept = after.at(table);
        if (table == kVersions || table == QStringLiteral("STDSETTINGFORLEDGER") ||
            table == QStringLiteral("order") || table == QStringLiteral("ACGROUP")) {
            for (const QString& row : rows)
                EXPECT_TRUE(kept.contains(row)) << table.toStdString() << ": " << row.toStdString();
            continue;
        }
        EXPECT_EQ(kept, rows) << table.toStdString();
    }
}

// The upgrade runs before anyone logs in: every voucher it posts names as its maker the administrator
// whose point-of-sale setting it posts with, under the login ID the registers show for that user. A
// ticket whose voucher is gone is posted anew, a bill voucher an earlier upgrade left without a maker
// takes one, and the vouchers posted again name it as their last maker; the ledger is clean after.
TEST_P(OlderDatabaseTest, AnUpgradesVouchersNameTheirMaker)
{
    const auto first = [&](const char* kind) {
        return db()
            .first(QStringLiteral("SELECT VCSNO, billdet2 FROM gledger_details WHERE billdet1 = ? ORDER BY "
                                  "Gledg_det_id"),
                   {QString::fromLatin1(kind)})
            .value();
    };
    const Row ticket = first("KOT");
    const Row bill = first("HOTEL BILL");
    db().exec(QStringLiteral("DELETE FROM GLEDGER WHERE vcsno = ?"), {ticket.text(QStringLiteral("VCSNO"))});
    db().exec(QStringLiteral("DELETE FROM gledger_details WHERE VCSNO = ?"),
              {ticket.text(QStringLiteral("VCSNO"))});
    db().exec(QStringLiteral("UPDATE gledger_details SET UID_ADD = NULL, UNM_ADD = NULL WHERE VCSNO = ?"),
              {bill.text(QStringLiteral("VCSNO"))});
    const qint64 administrator = 1;
    const QString shown =
        db().scalar(QStringLiteral("SELECT loginID FROM login WHERE log_id = ?"), {administrator}).toString();
    ASSERT_FALSE(shown.isEmpty());
    gLoginId = 0; // a start, before the login window
    gLoginName.clear();

    SchemaInstaller::install(db());
    EXPECT_EQ(gLoginId, 0);
    EXPECT_TRUE(gLoginName.isEmpty());
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
    EXPECT_EQ(count(QStringLiteral("UID_ADD IS NULL OR UNM_ADD IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("billdet1 = 'KOT' AND billdet2 = ? AND UID_ADD = ? AND UNM_ADD = ?"),
                    {ticket.text(QStringLiteral("billdet2")), administrator, shown}),
              1);
    EXPECT_EQ(count(QStringLiteral("VCSNO = ? AND UID_ADD = ? AND UNM_ADD = ?"),
                    {bill.text(QStringLiteral("VCSNO")), administrator, shown}),
              1);
    // Posted again at the upgrade: every other voucher of a ticket or bill, each keeping its first maker.
    const QString ticketsAndBills = QStringLiteral("(billdet1 = 'KOT' OR billdet1 = 'HOTEL BILL')");
    EXPECT_EQ(count(ticketsAndBills + QStringLiteral(" AND time_mod = ? AND UID_MOD = ? AND UNM_MOD = ?"),
                    {Clock::now(), administrator, shown}),
              count(ticketsAndBills) - 2);
    gLoginId = 1;
    const QStringList lines = audit();
    EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
}

// Where there are more documents than an upgrade posts at start, it leaves them to the re-posting batch
// and says so; a whole run of the batch then leaves the ledger clean and nothing left to say.
TEST_P(OlderDatabaseTest, TooManyDocumentsForTheStartAreLeftToTheBatchAndSaid)
{
    setUpgradeRepostLimit(10);
    SchemaInstaller::install(db());
    // Left as the older version posted them: a ticket's complimentary share and a bill's charges on the
    // outlet's debtor.
    const QStringList before = audit();
    const auto names = [&](const char* start, const char* words) {
        return std::any_of(before.begin(), before.end(), [&](const QString& line) {
            return line.startsWith(QLatin1StringView(start)) && line.contains(QLatin1StringView(words));
        });
    };
    EXPECT_TRUE(names("ticket ", "KOT voucher") && names("bill ", "HOTEL BILL voucher") &&
                names("bill ", "keeps"))
        << before.join(u'\n').toStdString();

    const std::vector<SchemaWorkLeft> left = SchemaInstaller::workLeft(db());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].what.startsWith(QStringLiteral("The upgrade to version 42 left the vouchers of ")))
        << left[0].what.toStdString();
    EXPECT_TRUE(left[0].what.contains(QStringLiteral("Run Utilities > \"Create Auto Voucher\" once")))
        << left[0].what.toStdString();

    const RepostReport report = RepostBatch(db()).run();
    EXPECT_TRUE(report.issues.empty()) << report.lines().join(u'\n').toStdString();
    const QStringList lines = audit();
    EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
}

// The start that upgrades says so at once and shows its posting of the tickets and bills as it goes,
// each document counted, before it says what it did; the ledger is then clean.
TEST_P(OlderDatabaseTest, AnUpgradingStartShowsItsPostingAsItGoes)
{
    const qint64 documents = liveTicketsAndBills();
    ASSERT_GT(documents, 3);
    ASSERT_TRUE(prepareDatabaseAtStart(db()));
    // Of the upgrade: the start may also have waited for another test's upgrade on the same server.
    const std::vector<UiService::Progress> all = m_ui.progressShown(kUpgradeNoticeTitle);
    ASSERT_FALSE(all.empty());
    const QString upgrading = upgradingNotice(m_fixture.version, SchemaCatalogue::global().version());
    EXPECT_EQ(all.front().text, upgrading);
    // Every step that walks documents counts them as it goes, up to all of them.
    std::vector<UiService::Progress> shown{all.front()};
    std::map<QString, std::pair<qint64, qint64>> steps; // what, the last count and of how many
    for (std::size_t i = 1; i < all.size(); ++i) {
        const QString what = all[i].text.mid(upgrading.size() + 2).section(u':', 0, 0);
        EXPECT_GE(all[i].done, steps[what].first) << what.toStdString();
        steps[what] = {all[i].done, all[i].total};
        if (what == QStringLiteral("Posting the tickets and bills again"))
            shown.push_back(all[i]);
    }
    for (const auto& [what, last] : steps)
        EXPECT_EQ(last.first, last.second) << what.toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("Keeping the receipts' numbers in both series")));
    EXPECT_TRUE(steps.contains(QStringLiteral("Recording the numbers given twice")));
    ASSERT_EQ(qint64(shown.size()), documents + 2);
    for (qint64 done = 0; done <= documents; ++done) {
        const UiService::Progress& p = shown[std::size_t(done) + 1];
        EXPECT_EQ(p.title, QStringLiteral("Database Upgrade"));
        EXPECT_EQ(p.text,
                  upgrading + QStringLiteral("\n\nPosting the tickets and bills again: %1 of %2")
                                  .arg(QLocale::c().toString(done), QLocale::c().toString(documents)));
        EXPECT_EQ(p.done, done);
        EXPECT_EQ(p.total, documents);
    }
    EXPECT_EQ(m_ui.progressEnded(), 1);
    EXPECT_EQ(m_ui.texts(),
              QStringList{upgradeNotice(SchemaUpgrade{
                  .from = m_fixture.version, .to = SchemaCatalogue::global().version(), .changed = true})});
    EXPECT_EQ(audit(), QStringList());
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
}

// A start posts the tickets and bills again for as long as a start may take, on the workstation's
// clock: what it has not posted by then keeps its voucher as the older version posted it and is left to
// the re-posting batch, said as at too many documents. Posted or left, every voucher keeps its serial
// and number; a run of the batch then leaves the ledger clean and nothing to say.
TEST_P(OlderDatabaseTest, AStartOutOfTimeLeavesTheRestToTheBatchAndSaysSo)
{
    const qint64 documents = liveTicketsAndBills();
    const QStringList headers = vouchers();
    // Each document posted takes the frozen clock on by four seconds: the third is the last that starts
    // within the ten seconds a start may post.
    const auto posting = [](const UiService::Progress& p) {
        return p.text.contains(QStringLiteral("Posting the tickets and bills again"));
    };
    m_ui.onProgress([&](const UiService::Progress& p) {
        if (p.done > 0 && posting(p))
            Clock::wait(4);
        return true;
    });
    ASSERT_TRUE(prepareDatabaseAtStart(db()));
    std::vector<UiService::Progress> shown = m_ui.progressShown();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [&](const auto& p) { return !posting(p); }),
                shown.end());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().done, 3);
    const std::vector<SchemaWorkLeft> left = SchemaInstaller::workLeft(db());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].what,
              QStringLiteral("The upgrade to version 42 left the vouchers of %1 tickets and bills "
                             "as an earlier version posted them. Run Utilities > \"Create Auto "
                             "Voucher\" once to post them by the present rules; until then the "
                             "ledger audit reports them.")
                  .arg(documents - 3));
    // The first three tickets posted at the start, each a voucher renewed under its serial and number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE time_mod >= ?"),
                          {QDateTime(QDate(2025, 3, 23), QTime(12, 0))})
                  .toInt(),
              3);
    EXPECT_EQ(vouchers(), headers);

    const RepostReport report = RepostBatch(db()).run();
    EXPECT_TRUE(report.issues.empty()) << report.lines().join(u'\n').toStdString();
    const QStringList lines = audit();
    EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
    EXPECT_EQ(vouchers(), headers);
}

// Of the receipts and payments, the upgrade posts again only those whose ledger party line reads as an
// older version wrote it and reads otherwise now: a bill's final naming the number the bill bore before
// it was renumbered. It says how far it has come with those alone; every other voucher's header and
// lines stay as they were, and the ledger is clean after.
TEST_P(OlderDatabaseTest, OnlyTheVouchersNamedTheOlderWayArePostedAgain)
{
    const QString kind = QStringLiteral("PAYREC");
    const auto ledgerOf = [&] {
        std::map<QString, QStringList> rows;
        for (const Row& r : db().select(
                 QStringLiteral("SELECT h.billdet2, h.VCSNO, h.VoucherNo, h.time_mod, l.GLID, l.cd, l.debit, "
                                "l.credit, l.narration FROM gledger_details h JOIN GLEDGER l ON l.vcsno = "
                                "h.VCSNO WHERE h.billdet1 = ? ORDER BY l.GLID"),
                 {kind})) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values << r.value(i).toString();
            rows[r.text(QStringLiteral("billdet2"))] << values.join(u'|');
        }
        return rows;
    };
    const auto finalRow = db().first(
        QStringLiteral("SELECT r.recpt_pay_id, b.Bill_No FROM receipt_payment r JOIN HotelBILL b ON "
                       "b.hotelBill_ID = r.hotelBill_ID WHERE r.ADVFinal = ? AND b.activate_delete = ? ORDER "
                       "BY r.recpt_pay_id"),
        {true, false});
    ASSERT_TRUE(finalRow);
    const QString final = finalRow->text(QStringLiteral("recpt_pay_id"));
    const qint64 billNo = finalRow->integer(QStringLiteral("Bill_No"));
    // Written before the bill was renumbered to the number it bears.
    const QString older = QStringLiteral("By Guest, Hotel entry No:%1").arg(billNo + 40);
    ASSERT_EQ(
        db().exec(QStringLiteral("UPDATE GLEDGER SET narration = ? WHERE GLID = (SELECT MIN(l.GLID) FROM "
                                 "GLEDGER l JOIN gledger_details h ON h.VCSNO = l.vcsno WHERE "
                                 "h.billdet1 = ? AND h.billdet2 = ?)"),
                  {older, kind, final}),
        1);
    const std::map<QString, QStringList> before = ledgerOf();
    ASSERT_GT(before.size(), 4u);
    const QStringList headers = vouchers();

    ASSERT_TRUE(prepareDatabaseAtStart(db()));
    const QString upgrading = upgradingNotice(m_fixture.version, SchemaCatalogue::global().version());
    QStringList receipts;
    for (const UiService::Progress& p : m_ui.progressShown(kUpgradeNoticeTitle))
        if (p.text.contains(QStringLiteral("receipts and payments")))
            receipts << p.text;
    EXPECT_EQ(
        receipts,
        QStringList({upgrading + QStringLiteral("\n\nPosting the receipts and payments again: 0 of 1"),
                     upgrading + QStringLiteral("\n\nPosting the receipts and payments again: 1 of 1")}));
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
    EXPECT_EQ(vouchers(), headers);
    const std::map<QString, QStringList> after = ledgerOf();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [document, rows] : before)
        if (document != final)
            EXPECT_EQ(after.at(document), rows) << document.toStdString();
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT l.narration FROM GLEDGER l JOIN gledger_details h ON h.VCSNO = "
                                   "l.vcsno WHERE h.billdet1 = ? AND h.billdet2 = ? ORDER BY l.GLID"),
                    {kind, final})
            .toString(),
        QStringLiteral("By Guest, Hotel entry No:%1").arg(billNo));
    EXPECT_EQ(
        count(QStringLiteral("billdet1 = ? AND billdet2 = ? AND time_mod = ?"), {kind, final, Clock::now()}),
        1);
    const QStringList lines = audit();
    EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
}

FO_DB_TEST_SUITE(OlderDatabaseTest);
