#include "servicesfixture.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/schema.h"
#include "services/alarmwindow.h"
#include "services/wakeupalarm.h"
#include "services/wakeupwindow.h"
#include "support/loggedmessages.h"
#include "support/privateserver.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimeEdit>

#include <optional>

namespace {

const QString kUnreachable = QStringLiteral("The database server cannot be reached; nothing was saved.");
const QDate kToday(2025, 3, 10);

// A workstation on a server of the test's own, which the test stops and starts under it; what the
// program logs meanwhile is kept.
class OutageTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        if (!isPostgres() || IsSkipped() || HasFatalFailure())
            return;
        m_server = std::make_unique<PrivateServer>();
        ASSERT_TRUE(m_server->make()) << m_server->error().toStdString();
        auto workstation = std::make_unique<Database>(m_server->settings());
        QString error;
        ASSERT_TRUE(workstation->open(&error)) << error.toStdString();
        setConnection(std::move(workstation));
        SchemaInstaller::install(gConnection());
        m_log.emplace();
    }

    void TearDown() override
    {
        if (m_server) {
            m_log.reset();
            // The shared server's schema is dropped through the program's connection.
            auto shared = std::make_unique<Database>(settings());
            shared->open();
            setConnection(std::move(shared));
            m_server.reset();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AlarmWindow*>(w))
                w->close();
        ServicesTest::TearDown();
    }

    static void ringAt(const QTime& time)
    {
        Clock::freeze(QDateTime(kToday, time));
        WakeUpAlarm::ringDueCalls();
    }

    static QStringList alarmsShown()
    {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* alarm = qobject_cast<AlarmWindow*>(w); alarm && alarm->isVisible())
                texts << alarm->text();
        return texts;
    }

    std::unique_ptr<PrivateServer> m_server;
    std::optional<LoggedMessages> m_log;
};

} // namespace

TEST_P(OutageTest, AStoppedServerIsOneMessageForTheClerksSaveAndNoneForTheMinuteChecks)
{
    if (!isPostgres())
        return; // a file has no server to stop
    // A clerk, whose rights each check reads: a statement kept prepared is the first sent after a restart.
    limitTo(QStringLiteral("frm_wakeUp"), true, true, true, false);
    addRoom(1, QStringLiteral("101"));
    const qint64 bob =
        addStay(1, QStringLiteral("Bob"), QStringLiteral("Roy"), QDateTime(kToday.addDays(-1), QTime(12, 0)));
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {bob, QDateTime(QDate(1900, 1, 1), QTime(6, 30))});
    ringAt(QTime(6, 28)); // nothing due yet; the workstation's statements are kept prepared
    WakeUpWindow w;
    ASSERT_EQ(w.grid()->rowCount(), 1);

    ASSERT_TRUE(m_server->stop()) << m_server->error().toStdString();
    // An idle workstation: each minute's check finds the server away, logs it and says nothing.
    ringAt(QTime(6, 29));
    ringAt(QTime(6, 30));
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(LoggedMessages::text().contains(QStringLiteral("ringDueCalls")));
    // A busy one: the clerk's save says it once, in one sentence, and the window keeps the entry.
    w.select(0);
    w.findChild<QTimeEdit*>(QStringLiteral("DTPicker1"))->setTime(QTime(7, 15));
    click(w, "cmdAdd");
    click(w, "cmdSave");
    ringAt(QTime(6, 31));
    EXPECT_EQ(m_ui.texts(), QStringList{kUnreachable});
    EXPECT_EQ(w.grid()->item(0, 3)->text(), QStringLiteral("07:15 AM"));
    EXPECT_TRUE(alarmsShown().isEmpty());

    ASSERT_TRUE(m_server->start()) << m_server->error().toStdString();
    // The first check after rings the call that fell due while the server was away; the save goes through.
    ringAt(QTime(6, 32));
    EXPECT_EQ(alarmsShown(), QStringList{QStringLiteral("Wake up call: Room No. 101, Bob Roy at 06:30 AM")});
    click(w, "cmdSave");
    EXPECT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT wakeuptime FROM wakeup")).toDateTime().time(), QTime(7, 15));
    // Stopped and started between two checks: the next check and read run on a new connection unseen.
    ASSERT_TRUE(m_server->stop()) << m_server->error().toStdString();
    ASSERT_TRUE(m_server->start()) << m_server->error().toStdString();
    ringAt(QTime(6, 33));
    click(w, "cmdRefresh");
    EXPECT_EQ(w.grid()->item(0, 3)->text(), QStringLiteral("07:15 AM"));
    EXPECT_EQ(m_ui.messages().size(), 1u);
    // The statements kept for a lost connection were let go without a word to either connection.
    EXPECT_FALSE(LoggedMessages::text().contains(QStringLiteral("Unable to free statement")));
    EXPECT_FALSE(m_server->log().contains(QStringLiteral("ERROR:"))) << m_server->log().toStdString();
}

FO_DB_TEST_SUITE(OutageTest);
