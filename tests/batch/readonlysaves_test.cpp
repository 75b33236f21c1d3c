#include "deskworkfixture.h"

#include "common/connection.h"
#include "support/readerdesk.h"

namespace {

// The desk work's documents on a database the program's user may only read.
class ReadOnlySavesTest : public DeskWorkFixture
{
protected:
    void TearDown() override
    {
        m_reader.dropRole();
        DeskWorkFixture::TearDown();
    }

    // The rows of every table the saves below write.
    QString counts()
    {
        QStringList out;
        for (const char* table :
             {"RESERVATION_CHECKIN_WALKIN", "RESERVATION_TODO_EVENTS", "commandfile", "KOT", "KOT_details",
              "KOTConsumption_detail", "Misc_exp", "Misc_exp_details", "receipt_payment",
              "receipt_payment_details", "gledger_details", "GLEDGER"})
            out << QStringLiteral("%1 %2").arg(
                QString::fromLatin1(table),
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
                    .toString());
        return out.join(QStringLiteral(", "));
    }

    ReaderDesk m_reader;
};

} // namespace

// A new stay, ticket, misc bill and receipt saved at a desk whose database user may only read (on the
// server a role that may only select, whose first statement of each of these saves keeps a master row;
// on SQLite a file the user may only read) are each refused naming the user and the right, whichever
// statement met the refusal, and nothing is written.
TEST_P(ReadOnlySavesTest, EveryKindOfSaveIsRefusedNamingTheUserAndTheRight)
{
    DeskWork owner(db(), 1);
    owner.prepare();
    owner.chargedWalkIn();
    const QString before = counts();

    const auto desk = m_reader.open(settings(), {.deskWork = true});
    ASSERT_EQ(desk->ask(QStringLiteral("start")), QStringLiteral("started"));
    for (const char* kind : {"stay", "ticket", "misc bill", "receipt"}) {
        SCOPED_TRACE(kind);
        // A step the desk's own checks refuse before it writes (a room taken, say) is drawn again.
        QString answer;
        for (int seed = 1; seed <= 8 && !answer.startsWith(QStringLiteral("refused ")); ++seed)
            answer = desk->ask(QStringLiteral("work %1 %2").arg(seed).arg(QString::fromLatin1(kind)));
        EXPECT_TRUE(answer.startsWith(m_reader.refusal(settings()))) << answer.toStdString();
    }
    EXPECT_EQ(desk->ask(QStringLiteral("close")), QStringLiteral("closed"));

    if (!connectionIfOpen())
        setConnection(openSecondConnection());
    EXPECT_EQ(counts(), before);
}

FO_DB_TEST_SUITE(ReadOnlySavesTest);
