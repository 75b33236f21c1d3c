#include "repostbatch.h"

#include "batchschema.h"
#include "cashier/receiptposting.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/keptstatements.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/ledgerposter.h"
#include "ledger/voucherkeys.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Settings every document of a kind needs, noted once before the first document.
QStringList missingSettings(Database& db)
{
    QStringList missing;
    const auto types = LoadReceiptPaymentTypes(db);
    if (!types || !types->receipt || !types->payment)
        missing << QStringLiteral("receipt and payment voucher types (sett_voucher)");
    for (const char* key : {"KOT", "Advance"})
        if (!PostingKeyAccount(db, QString::fromLatin1(key)))
            missing << QStringLiteral("posting key '%1'").arg(QString::fromLatin1(key));
    return missing;
}

// The chunk transaction: opened before a document, committed after enough documents or time, with
// what the run held of it.
class Chunk
{
public:
    Chunk(Database& db, const RepostOptions& options, VoucherKeyRun& keys)
        : m_db(db), m_options(options), m_keys(keys)
    {
    }

    // True when a new chunk began.
    bool open()
    {
        if (m_tx)
            return false;
        m_tx = std::make_unique<Transaction>(m_db);
        m_count = 0;
        m_timer.start();
        return true;
    }

    void documentDone()
    {
        ++m_count;
        // Back-dated numbers wait for the commit to move, each once for the chunk's documents. Where the
        // last chunk's moves took longer than a chunk, this one goes on as long as they took (within
        // kHeldStretch times its documents): the moves then cost each document little, and the locks
        // are held about twice as long as the moves themselves take.
        const bool stretched = m_keys.holdsPlaces() && m_movesMs >= m_options.chunkMilliseconds;
        const int documents = m_options.chunkDocuments * (stretched ? kHeldStretch : 1);
        const qint64 ms = stretched ? m_movesMs : m_options.chunkMilliseconds;
        if (m_count >= documents || m_timer.elapsed() >= ms)
            commit();
    }

    void commit()
    {
        if (!m_tx)
            return;
        // Inside a caller's transaction the chunk is a savepoint, whose end sends nothing by itself.
        const bool moves = m_keys.holdsPlaces();
        QElapsedTimer sending;
        sending.start();
        m_keys.sendHeld();
        if (moves)
            m_movesMs = sending.elapsed();
        m_tx->commit();
        m_tx.reset();
    }

    void rollback() { m_tx.reset(); }

    bool isOpen() const { return m_tx != nullptr; }

private:
    Database& m_db;
    const RepostOptions& m_options;
    VoucherKeyRun& m_keys;
    std::unique_ptr<Transaction> m_tx;
    int m_count = 0;
    QElapsedTimer m_timer;
    qint64 m_movesMs = 0; // what the last chunk's held moves took to send

    static constexpr int kHeldStretch = 8;
};

// A run over a ledger that started nearly empty: statistics taken of the small tables plan its reads
// as whole-table scans (the server settles the run's kept statements on such plans), and the server's
// own analysis skips the tables the run keeps locked. So the run renews their statistics itself,
// between chunks, each time the ledger has doubled since they were last taken.
class LedgerStatistics
{
public:
    LedgerStatistics(Database& db, qint64 smallLedger) : m_db(db)
    {
        const std::optional<Row> count =
            m_db.first(QStringLiteral("SELECT COUNT(*) AS n FROM gledger_details"));
        m_start = count ? count->integer(QStringLiteral("n")) : 0;
        m_taken = std::max<qint64>({m_start, smallLedger, 1});
    }

    void renewIfGrown(qint64 posted)
    {
        if (m_start + posted < 2 * m_taken)
            return;
        for (const QString& table : {QStringLiteral("gledger_details"), QStringLiteral("GLEDGER")})
            m_db.exec(m_db.dialect().renewStatisticsStatement(table));
        m_taken = m_start + posted;
    }

private:
    Database& m_db;
    qint64 m_start = 0;
    qint64 m_taken = 0; // the vouchers when statistics were last taken
};

QString failureText(const std::exception& error)
{
    return QStringLiteral("Error: ") + QString::fromUtf8(error.what());
}

// The run posts as its runner where one is named: the poster stamps the session's user as a voucher's
// maker, and an upgrade runs before anyone has logged in.
class ActingUser
{
public:
    explicit ActingUser(const std::optional<RepostOptions::Runner>& runner)
        : m_id(gLoginId), m_name(gLoginName), m_acting(runner.has_value())
    {
        if (!m_acting)
            return;
        gLoginId = runner->id;
        gLoginName = runner->name;
    }
    ~ActingUser()
    {
        if (!m_acting)
            return;
        gLoginId = m_id;
        gLoginName = m_name;
    }
    ActingUser(const ActingUser&) = delete;
    ActingUser& operator=(const ActingUser&) = delete;

private:
    qint64 m_id;
    QString m_name;
    bool m_acting;
};

} // namespace

RepostReport RepostBatch::run(const RepostFeed& feed)
{
    RepostReport report;
    const ActingUser acting(m_options.runner);
    RepostContext context{LoadPostingSetupForUser(m_db, gLoginId), Clock::workstation().date()};
    if (leadingNumber(context.setup.value(QStringLiteral("v_id"))) <= 0) {
        const PostingNotice notice = missingVoucherTypeNotice();
        report.setupNotes << notice.text + QStringLiteral(" (") + notice.title + QStringLiteral(")");
        report.refused = true;
        return report;
    }
    report.setupNotes << missingSettings(m_db);

    // The whole run's documents, for its progress: every kind listed now; a later pass lists its kind
    // again as it begins, and the run's size follows.
    std::array<int, kRepostKindCount> listed{};
    std::optional<std::vector<RepostItem>> firstListing;
    int total = 0;
    for (int k = 0; k < kRepostKindCount; ++k) {
        if (!m_options.kinds[std::size_t(k)])
            continue;
        std::vector<RepostItem> items = RepostPasses::live(m_db, RepostKind(k));
        listed[std::size_t(k)] = int(items.size());
        total += int(items.size());
        if (!firstListing)
            firstListing = std::move(items);
    }

    // Every document runs the same few statements: prepare each once for the run.
    const KeepPrepared kept(m_db);
    // A chunk holds the ledger's locks to its commit: its vouchers count their keys on, and go to the
    // ledger together (with the moves of back-dated numbers) unless a statement reads it before.
    VoucherKeyRun keys(m_db, VoucherWrites::Held);
    Chunk chunk(m_db, m_options, keys);
    LedgerStatistics statistics(m_db, m_options.smallLedger);
    bool stopped = false;
    for (int k = 0; k < kRepostKindCount && !stopped; ++k) {
        if (!m_options.kinds[std::size_t(k)])
            continue;
        const RepostKind kind = RepostKind(k);
        // A kind's documents write their own table before the ledger: a chunk never holds the
        // ledger while it goes on to another kind's table, which would break the lock order.
        chunk.commit();
        std::vector<RepostItem> items;
        if (firstListing) {
            items = std::move(*firstListing);
            firstListing.reset();
        } else {
            items = RepostPasses::live(m_db, kind);
        }
        total += int(items.size()) - listed[std::size_t(k)];
        listed[std::size_t(k)] = int(items.size());
        context.duplicated = RepostPasses::duplicated(m_db);
        RepostTally& tally = report.tally(kind);
        // A chunk runs its documents without a savepoint each; when one fails or is skipped, the chunk
        // is undone and run again with one per document, so that only that document's writes go.
        struct ChunkStart
        {
            std::size_t item = 0;
            RepostTally tally;
            std::size_t issues = 0;
            std::size_t duplicates = 0;
        } start;
        bool savepoints = false;
        std::size_t fed = 0;   // the progress already heard of the documents before this one
        std::size_t ahead = 0; // the first document whose voucher is not yet among those to read ahead
        for (std::size_t i = 0; i < items.size(); ++i) {
            const RepostItem& item = items[i];
            if (!chunk.isOpen()) {
                qint64 posted = 0;
                for (const RepostTally& t : report.tallies)
                    posted += t.reposted;
                statistics.renewIfGrown(posted);
            }
            if (chunk.open()) {
                start = {i, tally, report.issues.size(), report.duplicates.size()};
                savepoints = false;
                ahead = i;
            }
            // A chunk's documents have their vouchers read together, a chunk's length at a time.
            if (i >= ahead) {
                QStringList ids;
                for (std::size_t j = i; j < std::min(items.size(), i + std::size_t(m_options.chunkDocuments));
                     ++j)
                    ids << QString::number(items[j].id);
                keys.documentsAhead(ids);
                ahead = i + std::size_t(m_options.chunkDocuments);
            }
            RepostOutcome outcome;
            using Result = RepostOutcome::Result;
            if (!savepoints) {
                bool posted = false;
                try {
                    outcome = RepostPasses::repost(m_db, kind, item, context);
                    posted = outcome.result == Result::Reposted || outcome.result == Result::Removed;
                    if (posted && afterDocument)
                        afterDocument(kind, item.id);
                } catch (const std::exception&) {
                    posted = false;
                }
                if (!posted) {
                    chunk.rollback();
                    chunk.open();
                    tally = start.tally;
                    report.issues.resize(start.issues);
                    report.duplicates.resize(start.duplicates);
                    savepoints = true;
                    i = start.item - 1; // the loop steps on to the chunk's first document
                    ahead = start.item;
                    continue;
                }
            } else {
                try {
                    Transaction document(m_db);
                    outcome = RepostPasses::repost(m_db, kind, item, context);
                    if (outcome.result == Result::Reposted || outcome.result == Result::Removed) {
                        if (afterDocument)
                            afterDocument(kind, item.id);
                        document.commit();
                    }
                } catch (const std::exception& error) {
                    // A refused statement or an amount out of range: this document's savepoint is gone.
                    outcome.result = Result::Failed;
                    outcome.reason = failureText(error);
                    outcome.otherSerials.clear();
                }
            }
            switch (outcome.result) {
            case RepostOutcome::Result::Reposted:
                ++tally.reposted;
                break;
            case RepostOutcome::Result::Removed:
                ++tally.removed;
                break;
            case RepostOutcome::Result::Skipped:
            case RepostOutcome::Result::Failed: {
                const bool failed = outcome.result == RepostOutcome::Result::Failed;
                ++(failed ? tally.failed : tally.skipped);
                report.issues.push_back(
                    {kind, item.id, outcome.number, outcome.date, outcome.reason, failed});
                break;
            }
            }
            if (!outcome.otherSerials.isEmpty())
                report.duplicates.push_back({kind, item.id, outcome.otherSerials});
            chunk.documentDone();
            if (i < fed)
                continue; // heard of before the chunk was run again
            fed = i + 1;
            if (feed && !feed({kind, item.id, int(report.sum(&RepostTally::done)), total, report})) {
                stopped = true;
                report.left[std::size_t(k)] = int(items.size()) - tally.done();
                for (int later = k + 1; later < kRepostKindCount; ++later)
                    report.left[std::size_t(later)] = listed[std::size_t(later)];
                // Stopped on its last document, the run left nothing: it is complete.
                report.cancelled = report.leftCount() > 0;
                break;
            }
        }
    }
    chunk.commit();
    if (!report.cancelled && std::all_of(m_options.kinds.begin(), m_options.kinds.end(), std::identity()))
        UpgradeRepostDone(m_db);
    return report;
}
