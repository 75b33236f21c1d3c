// The first start of this version over a large older database: a database of the current schema filled
// with receipts, their log copies and their ledger vouchers, set back to version 43 as that version left
// it, then brought up to date. Prints the time to the end of the upgrade, the rows each step wrote and
// the progress the start was shown.
//
// FO_UPGRADE_RECEIPTS sets the number of receipts (default 1,000,000).

#include "benchdatabase.h"

#include "batch/batchschema.h"
#include "common/clock.h"
#include "shell/commandhandover.h"

#include <QElapsedTimer>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

qint64 count(Database& db, const char* table)
{
    return db.scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toLongLong();
}

// Receipts and payments, advance and final, each series numbered from 1 as the desks number them; a log
// copy of each, one in a hundred bearing the number it had before a move to the other series; a ledger
// voucher of each.
void fill(Database& db, qint64 receipts)
{
    Transaction tx(db);
    const QString numbers = s("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    const QString received(VoucherKind::Received);
    const QString paid(VoucherKind::PaidOut);
    // Four series in turn (receipts and payments, each advance and final); the number is the place in its
    // series.
    db.exec(numbers + s("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, ADVFinal, "
                        "Rdate, total_amt, Activate_delete) SELECT i, (i - 1) / 4 + 1, CASE WHEN i % 4 >= 2 "
                        "THEN ? ELSE ? END, i % 2, ?, 100, 0 FROM n"),
            {receipts, paid, received, QDateTime(QDate(2022, 1, 1), QTime(9, 0))});
    db.exec(numbers +
                s("INSERT INTO receipt_payment_log (recpt_pay_id_log, recpt_pay_id, receipt_No, "
                  "recpt_pay_char, Rdate, total_amt) SELECT i, i, CASE WHEN i % 100 = 7 THEN (i - 1) / "
                  "4 + 2 ELSE (i - 1) / 4 + 1 END, CASE WHEN i % 4 >= 2 THEN ? ELSE ? END, ?, 100 FROM n"),
            {receipts, paid, received, QDateTime(QDate(2022, 1, 1), QTime(9, 0))});
    db.exec(numbers + s("INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, "
                        "VoucherNo_num, VoucherNo_moves, voucher, book, billdet1, billdet2, pdate) SELECT i, "
                        "CAST(i AS TEXT), i, CAST(i AS TEXT), i, 1, 1, 1, 'R', CAST(i AS TEXT), "
                        "? FROM n"),
            {receipts, QDate(2022, 1, 1)});
    // As version 43 left it: its own step done, nothing of the later ones.
    db.exec(s("DELETE FROM receipt_numbers_left"));
    db.exec(s("DELETE FROM older_duplicate_numbers"));
    db.exec(s("DELETE FROM schema_version WHERE version > 43"));
    tx.commit();
    db.renewStatistics();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    registerBatchSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& db = bench.db();
    const qint64 receipts = qEnvironmentVariableIsSet("FO_UPGRADE_RECEIPTS")
                                ? qEnvironmentVariable("FO_UPGRADE_RECEIPTS").toLongLong()
                                : 1'000'000;
    QElapsedTimer filling;
    filling.start();
    fill(db, receipts);
    out << "filled " << receipts << " receipts, " << count(db, "receipt_payment_log") << " log copies, "
        << count(db, "gledger_details") << " ledger vouchers in " << filling.elapsed() / 1000.0 << " s\n";
    out.flush();

    // What the start shows: each step's counts as they come, a line every tenth of its work.
    UpgradeWatch watch;
    watch.upgrading = [&](int from, int to) { out << "upgrading from " << from << " to " << to << "\n"; };
    QElapsedTimer upgrade;
    QString lastWhat;
    qint64 lastShown = -1;
    qint64 shown = 0;
    watch.working = [&](const QString& what, qint64 done, qint64 total) {
        ++shown;
        const qint64 tenth = total > 0 ? done * 10 / total : 0;
        if (what != lastWhat || tenth != lastShown || done == total) {
            out << "  " << upgrade.elapsed() / 1000.0 << " s: " << what << ": " << done << " of " << total
                << "\n";
            out.flush();
        }
        lastWhat = what;
        lastShown = tenth;
    };
    Clock::freeze(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    upgrade.start();
    const qint64 statementsBefore = db.statementCount();
    const SchemaUpgrade done = SchemaInstaller::install(db, SchemaCatalogue::global(), watch);
    const double seconds = upgrade.elapsed() / 1000.0;
    out << "upgraded from " << done.from << " to " << done.to << " in " << seconds << " s, "
        << db.statementCount() - statementsBefore << " statements, " << shown << " progress reports\n";
    out << "rows written: receipt_numbers_left " << count(db, "receipt_numbers_left")
        << ", older_duplicate_numbers " << count(db, "older_duplicate_numbers") << "\n";
    return 0;
}
