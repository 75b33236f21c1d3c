#include "batch/ledgeraudit.h"
#include "common/clock.h"
#include "common/keptstatements.h"
#include "common/session.h"
#include "deskworkfixture.h"
#include "support/dbtest.h"

#include <exception>

namespace {

// Random desk work from fixed seeds, with the ledger audit after every step: any disagreement names
// the seed and every step so far, to be replayed with `deskwork_bench --seed N --steps N --audit-every 1`.
class DeskWorkAuditTest : public DeskWorkFixture
{
protected:
    // The audit after every auditEvery-th step, and after the last.
    void runSeed(quint32 seed, int steps, int auditEvery = 1)
    {
        DeskWork work(db(), seed);
        work.prepare();
        for (int i = 0; i < steps; ++i) {
            QStringList lines;
            try {
                work.step();
                if ((i + 1) % auditEvery == 0 || i + 1 == steps)
                    lines = AuditLedger(db());
            } catch (const std::exception& error) {
                lines << QStringLiteral("error: ") + QString::fromUtf8(error.what());
            }
            if (!lines.isEmpty()) {
                ADD_FAILURE() << "seed " << seed << ", after step " << i + 1 << ":\n"
                              << lines.join(QChar('\n')).toStdString() << "\nsteps:\n"
                              << work.steps().join(QChar('\n')).toStdString();
                return;
            }
        }
        // The run did save documents.
        EXPECT_GT(work.steps().filter(QStringLiteral("saved")).size(), steps / 3)
            << work.steps().join(QChar('\n')).toStdString();
    }
};

TEST_P(DeskWorkAuditTest, Seed1)
{
    runSeed(1, 160);
}

TEST_P(DeskWorkAuditTest, Seed2)
{
    runSeed(2, 160);
}

TEST_P(DeskWorkAuditTest, Seed3)
{
    runSeed(3, 160);
}

// A long day's work in one process, on a connection that keeps far fewer statements than it runs: every
// read returns all its rows, whichever kept statement a new one pushes out meanwhile.
TEST_P(DeskWorkAuditTest, LongRunSeed161803)
{
    keepAtMost(db(), 40);
    runSeed(161803, 1500, 100);
}

TEST_P(DeskWorkAuditTest, LongRunSeed173205)
{
    keepAtMost(db(), 40);
    runSeed(173205, 1500, 100);
}

FO_DB_TEST_SUITE(DeskWorkAuditTest);

} // namespace
