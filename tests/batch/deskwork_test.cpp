#include "batch/ledgeraudit.h"
#include "common/clock.h"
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
    void runSeed(quint32 seed, int steps)
    {
        DeskWork work(db(), seed);
        work.prepare();
        for (int i = 0; i < steps; ++i) {
            QStringList lines;
            try {
                work.step();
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

FO_DB_TEST_SUITE(DeskWorkAuditTest);

} // namespace
