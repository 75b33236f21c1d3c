#include "servicesfixture.h"

#include "common/clock.h"
#include "services/alarmwindow.h"
#include "services/mediafile.h"
#include "services/wakeupalarm.h"
#include "services/wakeupwindow.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

const QDateTime kNow(QDate(2025, 3, 10), QTime(6, 28, 0));

class WakeUpTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoom(1, QStringLiteral("101"));
        addRoom(2, QStringLiteral("102"));
        addRoom(3, QStringLiteral("103"));
        m_ann = addStay(2, QStringLiteral("Ann"), QStringLiteral("Lee"), kNow.addDays(-1));
        m_bob = addStay(1, QStringLiteral("Bob"), QStringLiteral("Roy"), kNow.addDays(-2));
        m_gone =
            addStay(3, QStringLiteral("Cy"), QStringLiteral("Fox"), kNow.addDays(-3), kNow.addSecs(-3600));
    }

    // Every wake-up row as "stay hh:mm active".
    QStringList rows()
    {
        QStringList all;
        for (const Row& row : db().select(QStringLiteral("SELECT * FROM wakeup ORDER BY wakeupid")))
            all << QStringLiteral("%1 %2 %3")
                       .arg(row.integer(QStringLiteral("reservation_ID")))
                       .arg(row.dateTime(QStringLiteral("wakeuptime"))
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                       .arg(row.integer(QStringLiteral("wakeupact")));
        return all;
    }

    void setTime(WakeUpWindow& w, int line, const QTime& time)
    {
        w.select(line);
        find<QTimeEdit>(w, "DTPicker1")->setTime(time);
        click(w, "cmdAdd");
    }

    qint64 m_ann = 0;
    qint64 m_bob = 0;
    qint64 m_gone = 0;
};

} // namespace

TEST_P(WakeUpTest, ListsGuestsInHouseAndSavesInsertsUpdatesAndRemovals)
{
    WakeUpWindow w;
    QTableWidget* grid = w.grid();
    ASSERT_EQ(grid->rowCount(), 2); // the departed guest is not listed
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("101"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Bob Roy"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Ann Lee"));

    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Record To Modify"));

    // A time on one line; the other has none and is left alone.
    setTime(w, 0, QTime(6, 30, 40));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("06:30 AM"));
    click(w, "cmdSave");
    const QString bob = QString::number(m_bob);
    EXPECT_EQ(rows(), QStringList{bob + " 1900-01-01 06:30 0"});
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("06:30 AM"));
    EXPECT_FALSE(grid->item(0, 4)->text().isEmpty());

    // Update under the same row; removing a line without a row writes nothing.
    setTime(w, 0, QTime(7, 15));
    w.select(1);
    click(w, "cmdRemove");
    EXPECT_EQ(grid->item(1, 5)->text(), QString(QChar(161)));
    click(w, "cmdSave");
    EXPECT_EQ(rows(), QStringList{bob + " 1900-01-01 07:15 0"});

    // Removed then given a time again: kept. Removed and saved: gone.
    w.select(0);
    click(w, "cmdRemove");
    setTime(w, 0, QTime(8, 0));
    click(w, "cmdSave");
    EXPECT_EQ(rows(), QStringList{bob + " 1900-01-01 08:00 0"});
    w.select(0);
    click(w, "cmdRemove");
    click(w, "cmdSave");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(grid->item(0, 3)->text().isEmpty());
}

TEST_P(WakeUpTest, RefreshDropsEditsAndEachButtonAsksItsRight)
{
    WakeUpWindow w;
    setTime(w, 1, QTime(5, 0));
    click(w, "cmdRefresh");
    EXPECT_TRUE(w.grid()->item(1, 3)->text().isEmpty());

    limitTo(QStringLiteral("frm_wakeUp"), false, false, true, false);
    WakeUpWindow viewer;
    EXPECT_FALSE(find<QPushButton>(viewer, "cmdSave")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(viewer, "cmdRefresh")->isEnabled());
    setTime(viewer, 1, QTime(5, 0));
    viewer.save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of adding new records"));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(WakeUpTest, AlarmRingsOnceForADueCallOfAGuestInHouse)
{
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {m_ann, QDateTime(QDate(1900, 1, 1), QTime(6, 30))});
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {m_gone, QDateTime(QDate(1900, 1, 1), QTime(6, 30))});
    WakeUpAlarm alarm;
    EXPECT_TRUE(alarm.check(db(), kNow).empty());
    // Three minutes later: the 06:30 call fell in the span, the departed guest's does not ring.
    const auto calls = alarm.check(db(), kNow.addSecs(180));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].stayId, m_ann);
    EXPECT_EQ(alarmText(calls[0]), QStringLiteral("Wake up call: Room No. 102, Ann Lee at 06:30 AM"));
    // Once a day: a later check of the same minute and the next minutes stay quiet.
    EXPECT_TRUE(alarm.check(db(), kNow.addSecs(200)).empty());
    EXPECT_TRUE(alarm.check(db(), kNow.addSecs(300)).empty());
    // The next day it rings again; a long pause looks back ten minutes only.
    EXPECT_EQ(alarm.check(db(), kNow.addDays(1).addSecs(120)).size(), 1u);
    EXPECT_TRUE(alarm.check(db(), kNow.addDays(2).addSecs(3600)).empty());
}

TEST_P(WakeUpTest, AlarmStaysQuietForAUserWhoMayNotOpenTheWakeUpWindow)
{
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {m_ann, QDateTime(QDate(1900, 1, 1), QTime(6, 30))});
    gUserLevel = QStringLiteral("user"); // no rights rows at all
    WakeUpAlarm alarm;
    alarm.check(db(), kNow);
    EXPECT_TRUE(alarm.check(db(), kNow.addSecs(180)).empty());
}

TEST_P(WakeUpTest, TheWorkstationAlarmShowsItsWindow)
{
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {m_bob, QDateTime(QDate(1900, 1, 1), QTime(6, 28))});
    Clock::freeze(kNow);
    WakeUpAlarm::ringDueCalls();
    AlarmWindow* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* alarm = qobject_cast<AlarmWindow*>(w); alarm && alarm->isVisible())
            shown = alarm;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("Wake up call: Room No. 101, Bob Roy at 06:28 AM"));
    click(*shown, "cmdClose");
    EXPECT_FALSE(shown->isVisible());
}

FO_DB_TEST_SUITE(WakeUpTest);

namespace {

// Records what the module asks of the player.
class FakePlayer : public MediaPlayer
{
public:
    explicit FakePlayer(QStringList* log) : m_log(log) {}
    int open(const QString& path, const QString& alias, const QString& deviceType) override
    {
        *m_log << QStringLiteral("open|%1|%2|%3").arg(path, alias, deviceType);
        return 0;
    }
    int play(const QString& alias) override
    {
        *m_log << QStringLiteral("play|") + alias;
        return 5;
    }
    int close(const QString& alias) override
    {
        *m_log << QStringLiteral("close|") + alias;
        return 7;
    }

private:
    QStringList* m_log;
};

class MediaFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MediaPlayer::install(std::make_unique<FakePlayer>(&m_log));
        gSoundAlias.clear();
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(10, 7)));
    }
    void TearDown() override
    {
        gSoundAlias.clear();
        MediaPlayer::install(nullptr);
        Clock::unfreeze();
    }

    QStringList m_log;
};

} // namespace

TEST_F(MediaFileTest, OpensByEndingAndHandsThePathOverAsData)
{
    EXPECT_EQ(PlayMediaFile(), 0);
    EXPECT_EQ(CloseMediaFile(), 0);
    EXPECT_TRUE(m_log.isEmpty());

    OpenMediaFile(QStringLiteral("/sounds/wake up\"; rm -rf x.wav"));
    EXPECT_EQ(gSoundAlias, QStringLiteral("wav7"));
    EXPECT_EQ(PlayMediaFile(), 5);
    OpenMediaFile(QStringLiteral("/films/intro.AVI"));
    OpenMediaFile(QStringLiteral("/tunes/song.mid"));
    // Another ending opens nothing, but the open file is closed all the same.
    OpenMediaFile(QStringLiteral("/tunes/song.mp3"));
    EXPECT_TRUE(gSoundAlias.isEmpty());
    EXPECT_EQ(PlayMediaFile(), 0);
    EXPECT_EQ(m_log, (QStringList{"open|/sounds/wake up\"; rm -rf x.wav|wav7|Waveaudio", "play|wav7",
                                  "close|wav7", "open|/films/intro.AVI|AVI7|AviVideo", "close|AVI7",
                                  "open|/tunes/song.mid|mid7|Sequencer", "close|mid7"}));
}
