#include "batchschema.h"

#include "ledgeraudit.h"
#include "repostbatch.h"
#include "repostpasses.h"

#include "billing/billing.h"
#include "cashier/cashier.h"
#include "cashier/receiptnumbers.h"
#include "charges/charges.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/schema.h"
#include "kitchen/kitchen.h"
#include "ledger/ledgerschema.h"
#include "ledger/postingsetup.h"
#include "shell/shellschema.h"
#include "venues/venues.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace {

// What a start posts in some eight seconds on the slower database: the re-posting benchmark's upgrading
// start posts about 1,000 tickets and bills a second on PostgreSQL (20,000 in 20.5 s), five times
// fewer than on SQLite. A database with more leaves them all to the batch at once.
int gRepostLimit = 8000;

// The re-posting a start does at most: the documents it has not posted by then are left to the batch,
// so that the wait before the login window stays under fifteen seconds on any database and
// workstation, whatever it posts a second.
constexpr int kRepostSeconds = 10;

// The step whose keys changed how tickets and bills post (a ticket's complimentary share to its own
// key, the rest of a bill's head to the charge adjustment key) came without posting them again; this
// one does, for every database upgraded across it, as the hotel would otherwise have to.
constexpr int kRepostTicketsAndBills = 42;
// Earlier versions named a final receipt no bill posts by its number as if it were a bill's, and left
// a renumbered bill's finals of earlier days under the number it bore then.
constexpr int kRepostFinals = 55;
// The vouchers of a booking's later changes named a receipt number as a bill's: posted again, they name
// their booking.
constexpr int kRepostBookingChanges = 58;
constexpr std::array kRepostSteps{kRepostTicketsAndBills, kRepostFinals, kRepostBookingChanges};

// Who posts at the upgrade, with that login's point-of-sale set-up, and is named the maker of the
// vouchers it posts: the first administrator with one, else the first user with one.
std::optional<RepostOptions::Runner> upgradeRunner(Database& db)
{
    const auto row = db.first(
        QStringLiteral("SELECT log_id, loginID FROM login WHERE POSSunddet_id IS NOT NULL ORDER BY CASE WHEN "
                       "level = ? THEN 0 ELSE 1 END, log_id LIMIT 1"),
        {QStringLiteral("admin")});
    if (!row)
        return std::nullopt;
    return RepostOptions::Runner{row->integer(QStringLiteral("log_id")),
                                 row->text(QStringLiteral("loginID"))};
}

const QString kRunTheBatch = QStringLiteral(
    "Run Utilities > \"Create Auto Voucher\" once to post them by the present rules; until then the ledger "
    "audit reports them.");

// What the upgrade leaves as an earlier version posted it, said to an administrator.
void leaveToTheBatch(Database& db, int step, qint64 documents, const QString& what)
{
    SchemaInstaller::recordWorkLeft(
        db, step,
        QStringLiteral(
            "The upgrade to version %1 left the vouchers of %2 %3 as an earlier version posted them. ")
                .arg(step)
                .arg(QString::number(documents), what) +
            kRunTheBatch);
}

// Posts the kinds again inside the upgrade, or leaves them to an administrator where there are too many
// or the run cannot post them all. The run says how far it is as it goes, and stops once it has taken
// the time a start may take: what it did not post by then is left as well.
void repostAtUpgrade(Database& db, int step, std::initializer_list<RepostKind> kinds, const QString& what)
{
    const QDateTime began = Clock::workstation();
    RepostOptions options;
    options.kinds.fill(false);
    qint64 documents = 0;
    for (RepostKind kind : kinds) {
        options.kinds[std::size_t(kind)] = true;
        documents += qint64(RepostPasses::live(db, kind).size());
    }
    if (documents == 0)
        return;
    if (documents > gRepostLimit) {
        leaveToTheBatch(db, step, documents, what);
        return;
    }
    options.runner = upgradeRunner(db);
    RepostReport report;
    const QString doing = QStringLiteral("Posting the %1 again").arg(what);
    const auto feed = [&](const RepostProgress& p) {
        SchemaInstaller::stepProgress(doing, p.done, p.total);
        return began.secsTo(Clock::workstation()) < kRepostSeconds;
    };
    if (options.runner) {
        SchemaInstaller::stepProgress(doing, 0, documents);
        report = RepostBatch(db, options).run(feed);
    } else {
        report.refused = true;
    }
    const qint64 posted = report.sum(&RepostTally::posted);
    if (report.cancelled && posted < documents) {
        leaveToTheBatch(db, step, documents - posted, what);
        return;
    }
    int left = 0;
    for (const RepostTally& tally : report.tallies)
        left += tally.skipped + tally.failed;
    if (report.refused)
        SchemaInstaller::recordWorkLeft(
            db, step,
            QStringLiteral(
                "The upgrade to version %1 could not post the %2 again: no user has a point-of-sale "
                "setting with a voucher type. ")
                    .arg(step)
                    .arg(what) +
                kRunTheBatch);
    else if (left > 0)
        SchemaInstaller::recordWorkLeft(
            db, step,
            QStringLiteral("The upgrade to version %1 could not post %2 of the %3 again. ")
                    .arg(step)
                    .arg(QString::number(left), what) +
                QStringLiteral("Run Utilities > \"Create Auto Voucher\": its report names them and why."));
}

// The vouchers a step listed, posted again by the upgrade's runner a few at a time, each a savepoint of
// its chunk's transaction, the count shown as it goes; what it cannot post, or has not posted once a start
// has taken its time, is left to the batch and said.
void repostListed(Database& db, int step, const std::vector<RepostItem>& items, const QString& what)
{
    if (items.empty())
        return;
    const QDateTime began = Clock::workstation();
    const auto runner = upgradeRunner(db);
    if (!runner) {
        leaveToTheBatch(db, step, qint64(items.size()), what);
        return;
    }
    constexpr std::size_t kChunk = 200;
    const RepostContext context{LoadPostingSetupForUser(db, runner->id), Clock::workstation().date()};
    const QString doing = QStringLiteral("Posting the %1 again").arg(what);
    const qint64 total = qint64(items.size());
    SchemaInstaller::stepProgress(doing, 0, total);
    qint64 left = 0;
    std::size_t at = 0;
    bool inTime = true;
    while (at < items.size() && inTime) {
        Transaction chunk(db);
        for (const std::size_t end = std::min(items.size(), at + kChunk); at < end && inTime; ++at) {
            Transaction one(db);
            const RepostOutcome outcome = RepostPasses::repost(db, RepostKind::Vouchers, items[at], context);
            if (outcome.result == RepostOutcome::Result::Reposted ||
                outcome.result == RepostOutcome::Result::Removed)
                one.commit();
            else
                ++left;
            SchemaInstaller::stepProgress(doing, qint64(at) + 1, total);
            inTime = began.secsTo(Clock::workstation()) < kRepostSeconds;
        }
        chunk.commit();
    }
    left += total - qint64(at);
    if (left > 0)
        leaveToTheBatch(db, step, left, what);
}

// Only the vouchers of bookings' changes post otherwise: they alone are posted again.
void repostBookingChanges(Database& db)
{
    std::vector<RepostItem> items;
    for (const Row& r :
         db.select(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete "
                                  "= ? AND booking_change = ? ORDER BY recpt_pay_id"),
                   {false, true}))
        items.push_back({r.integer(QStringLiteral("recpt_pay_id")), 0});
    repostListed(db, kRepostBookingChanges, items, QStringLiteral("changes to bookings' advances"));
}

// The numbers an older version used twice, each with a document that uses it, as the upgrade found
// them: the audit leaves them out while no other document joins them.
TableDef olderDuplicatesTable()
{
    TableDef t(QStringLiteral("older_duplicate_numbers"));
    t.text(QStringLiteral("series"), 100)
        .text(QStringLiteral("given_no"), 50)
        .text(QStringLiteral("document"), 50);
    return t;
}

// Versions before this one kept a receipt's number through a move to the other series and gave a
// deleted bill's number again: every number they gave is kept, and what they gave twice recorded.
void keepOlderNumbers(Database& db)
{
    KeepReceiptNumbersInBothSeries(db);
    RecordOlderDuplicateNumbers(db);
}

} // namespace

int upgradeRepostLimit()
{
    return gRepostLimit;
}

void setUpgradeRepostLimit(int documents)
{
    gRepostLimit = documents;
}

void UpgradeRepostDone(Database& db)
{
    Transaction tx(db);
    for (int step : kRepostSteps)
        SchemaInstaller::clearWorkLeft(db, step);
    tx.commit();
}

void registerBatchSchema()
{
    registerShellSchema();
    registerLedgerSchema();
    registerCashierSchema();
    registerKitchenSchema();
    registerChargesSchema();
    registerBillingSchema();
    registerVenuesSchema();
    SchemaCatalogue::global().add(olderDuplicatesTable());
    SchemaCatalogue::global().step(
        kRepostTicketsAndBills,
        QStringLiteral("post the tickets and bills again by the complimentary and charge adjustment keys"),
        [](Database& db) {
            repostAtUpgrade(db, kRepostTicketsAndBills, {RepostKind::Tickets, RepostKind::Bills},
                            QStringLiteral("tickets and bills"));
        });
    SchemaCatalogue::global().step(
        kRepostBookingChanges, QStringLiteral("post a booking's change vouchers again, naming their booking"),
        repostBookingChanges);
    SchemaCatalogue::global().step(
        44,
        QStringLiteral("keep every number older versions gave a receipt in both series of its kind, and "
                       "record the numbers they gave twice"),
        keepOlderNumbers);
    SchemaCatalogue::global().step(
        kRepostFinals,
        QStringLiteral("post the receipts and payments again: a final no bill posts named by its own number, "
                       "a bill's finals by the number the bill bears"),
        [](Database& db) {
            repostListed(db, kRepostFinals, RepostPasses::namedOtherwise(db),
                         QStringLiteral("receipts and payments"));
        });
}
