// The first start of this version over a large older database: a database of the current schema filled
// with receipts, their log copies and their ledger vouchers, set back to version 43 as that version left
// it, then started as the program starts. Prints the time to the end of the upgrade and to the login,
// the rows the steps wrote and the progress the start was shown.
//
// FO_UPGRADE_RECEIPTS sets the number of receipts (default 1,000,000); FO_UPGRADE_RUNS starts that many
// times over the one fill, set back each time (default 1).

#include "benchdatabase.h"

#include "common/clock.h"
#include "common/databasestart.h"
#include "common/programapplication.h"
#include "common/uiservice.h"
#include "programareas.h"
#include "shell/aboutwindow.h"
#include "shell/commandhandover.h"
#include "shell/loginwindow.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

qint64 count(Database& db, const char* table)
{
    return db.scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toLongLong();
}

// As version 43 left it: its own step done, nothing of the later ones.
void setBack(Database& db)
{
    db.exec(s("DELETE FROM receipt_numbers_left"));
    db.exec(s("DELETE FROM older_duplicate_numbers"));
    db.exec(s("DELETE FROM schema_version WHERE version > 43"));
}

// Receipts and payments, advance and final, each series numbered from 1 as the desks number them; a log
// copy of each, one in a hundred bearing the number it had before a move to the other series; a ledger
// voucher of each, one in a thousand bearing the number of the one before it.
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
                        "CAST(i AS TEXT), i, CAST(i - x AS TEXT), i - x, 1, 1, 1, 'R', CAST(i AS TEXT), "
                        "? FROM (SELECT i, CASE WHEN i % 1000 = 0 THEN 1 ELSE 0 END AS x FROM n) t"),
            {receipts, QDate(2022, 1, 1)});
    setBack(db);
    tx.commit();
    db.renewStatistics();
}

// What the start shows, as a line every tenth of each step's work, and when it ends.
class StartUi : public UiService
{
public:
    StartUi(QTextStream& out, const QElapsedTimer& clock) : m_out(out), m_clock(clock) {}

    Answer ask(const Message& message) override
    {
        m_noticeAt = m_clock.elapsed();
        m_out << "  " << m_noticeAt / 1000.0 << " s: notice: " << message.text << "\n";
        m_out.flush();
        return message.defaultAnswer;
    }
    bool progress(const Progress& progress) override
    {
        ++m_reports;
        const qint64 tenth = progress.total > 0 ? progress.done * 10 / progress.total : 0;
        const QString what = progress.text.section(u'\n', -1);
        if (what.section(u':', 0, 0) != m_lastWhat || tenth != m_lastTenth ||
            progress.done == progress.total) {
            m_out << "  " << m_clock.elapsed() / 1000.0 << " s: " << what << "\n";
            m_out.flush();
        }
        m_lastWhat = what.section(u':', 0, 0);
        m_lastTenth = tenth;
        // The program's own dialog is drawn as it would be.
        return m_real.progress(progress);
    }
    void progressDone() override { m_real.progressDone(); }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return {}; }

    qint64 reports() const { return m_reports; }
    qint64 noticeAt() const { return m_noticeAt; }

protected:
    int runModal(QDialog& dialog) override { return dialog.exec(); }

private:
    QTextStream& m_out;
    const QElapsedTimer& m_clock;
    QtUiService m_real;
    QString m_lastWhat;
    qint64 m_lastTenth = -1;
    qint64 m_reports = 0;
    qint64 m_noticeAt = -1;
};

// The program's start over the filled database, as main() runs it: its own connection, the upgrade
// with its progress and notice, the About box and the login. Returns the milliseconds to the login.
qint64 startProgram(QTextStream& out, const QString& where, bool sqlite)
{
    qputenv(sqlite ? "FO_DB_FILE" : "FO_DB_SCHEMA", where.toUtf8());
    QElapsedTimer clock;
    clock.start();
    StartUi shown(out, clock);
    UiService::install(&shown);
    Database* db = OpenDatabaseConnection(ConnectionSourceName());
    const qint64 statementsBefore = db->statementCount();
    if (!prepareDatabaseAtStart(*db)) {
        out << "the start refused the database\n";
        UiService::install(nullptr);
        return -1;
    }
    const qint64 upgraded = clock.elapsed();
    const qint64 statements = db->statementCount() - statementsBefore;
    qint64 login = -1;
    LoginWindow* window = nullptr;
    QEventLoop loop;
    auto* about = new AboutWindow(AboutWindow::Kind::StartUp, [&] {
        window = LoginWindow::showAtStartUp();
        login = clock.elapsed();
        loop.quit();
    });
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    loop.exec();
    // Gone before what its showing set off runs, without the rejection that would end the program.
    window->disconnect();
    delete window;
    out << "start: upgraded in " << upgraded / 1000.0 << " s (" << statements << " statements, "
        << shown.reports() << " progress reports), login shown at " << login / 1000.0 << " s, of which "
        << AboutWindow::kTicks * AboutWindow::kTickMs / 1000.0 << " s the About box's own\n";
    out.flush();
    setConnection(nullptr);
    UiService::install(nullptr);
    return login;
}

} // namespace

int main(int argc, char** argv)
{
    ProgramApplication app(argc, argv);
    QTextStream out(stdout);
    registerProgramAreas();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& db = bench.db();
    const qint64 receipts = qEnvironmentVariableIsSet("FO_UPGRADE_RECEIPTS")
                                ? qEnvironmentVariable("FO_UPGRADE_RECEIPTS").toLongLong()
                                : 1'000'000;
    const int runs =
        qEnvironmentVariableIsSet("FO_UPGRADE_RUNS") ? qEnvironmentVariableIntValue("FO_UPGRADE_RUNS") : 1;
    QElapsedTimer filling;
    filling.start();
    fill(db, receipts);
    out << "filled " << receipts << " receipts, " << count(db, "receipt_payment_log") << " log copies, "
        << count(db, "gledger_details") << " ledger vouchers in " << filling.elapsed() / 1000.0 << " s\n";
    out.flush();
    Clock::freeze(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    const bool sqlite = db.dialect().kind() == Dialect::Kind::Sqlite;
    for (int run = 1; run <= runs; ++run) {
        if (run > 1) {
            Transaction tx(db);
            setBack(db);
            tx.commit();
        }
        out << "run " << run << ":\n";
        startProgram(out, bench.where(), sqlite);
        out << "rows written: receipt_numbers_left " << count(db, "receipt_numbers_left")
            << ", older_duplicate_numbers " << count(db, "older_duplicate_numbers") << "\n";
        out.flush();
    }
    return 0;
}
