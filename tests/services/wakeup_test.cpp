#include "servicesfixture.h"

#include "common/clock.h"
#include "common/schema.h"
#include "services/alarmwindow.h"
#include "services/mediafile.h"
#include "services/wakeupalarm.h"
#include "services/wakeupwindow.h"
#include "stays/roomshift.h"
#include "support/clerk.h"

#include <QApplication>

#include <QTableWidget>
#include <QTimeEdit>
#include <algorithm>
#include <functional>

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

    // The room change's save, at a desk's connection, of the walk-in to the room at the present minute,
    // "Reserve From" today.
    static RoomShiftResult moveGuest(Database& desk, qint64 stay, qint64 room)
    {
        const auto segment = RoomShiftStore::segment(desk, stay);
        EXPECT_TRUE(segment.has_value());
        const RoomShiftResult r = SaveRoomShift(desk, {.stayId = stay,
                                                       .kind = StayKind::WalkIn,
                                                       .from = kNow.date(),
                                                       .to = segment ? segment->plannedCheckOut : QDate(),
                                                       .moment = Clock::now(),
                                                       .roomId = room,
                                                       .roomShown = QString::number(100 + room),
                                                       .rate = QStringLiteral("2000"),
                                                       .extraBedRate = QStringLiteral("0"),
                                                       .extraBeds = QStringLiteral("0"),
                                                       .loadedVersion = segment ? segment->version : -1});
        EXPECT_FALSE(r.refusal) << r.refusal->text.toStdString();
        return r;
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

// The alarm's texts at each moment, on the clock frozen there.
QStringList ringsAt(WakeUpAlarm& alarm, Database& db, const QDateTime& moment)
{
    Clock::freeze(moment);
    QStringList texts;
    for (const WakeUpCall& call : alarm.check(db, Clock::now()))
        texts << alarmText(call);
    return texts;
}

// A 06:30 call rang; at 06:31 the clerk sets 06:33 at the wake-up window: it rings at 06:33, once, and
// at 06:33 the next day, not at 06:30.
TEST_P(WakeUpTest, ACallChangedAfterItRangRingsAtItsNewMinute)
{
    WakeUpAlarm alarm;
    Clock::freeze(kNow);
    {
        WakeUpWindow w;
        setTime(w, 1, QTime(6, 30));
        click(w, "cmdSave");
    }
    const QString ann = QStringLiteral("Wake up call: Room No. 102, Ann Lee at %1");
    EXPECT_TRUE(ringsAt(alarm, db(), kNow).isEmpty());
    EXPECT_EQ(ringsAt(alarm, db(), kNow.addSecs(120)), QStringList{ann.arg("06:30 AM")});

    Clock::freeze(kNow.addSecs(180));
    {
        WakeUpWindow w;
        setTime(w, 1, QTime(6, 33));
        click(w, "cmdSave");
    }
    const QDateTime at0633 = kNow.addSecs(300);
    for (const QDateTime& quiet : {kNow.addSecs(180), kNow.addSecs(240)})
        EXPECT_TRUE(ringsAt(alarm, db(), quiet).isEmpty()) << quiet.toString().toStdString();
    EXPECT_EQ(ringsAt(alarm, db(), at0633), QStringList{ann.arg("06:33 AM")});
    EXPECT_TRUE(ringsAt(alarm, db(), at0633.addSecs(30)).isEmpty());
    EXPECT_TRUE(ringsAt(alarm, db(), at0633.addSecs(60)).isEmpty());

    EXPECT_TRUE(ringsAt(alarm, db(), kNow.addDays(1).addSecs(120)).isEmpty());
    EXPECT_EQ(ringsAt(alarm, db(), at0633.addDays(1)), QStringList{ann.arg("06:33 AM")});
}

// Moved at 06:20 ahead of their 06:30 calls, a guest whose stay splits (a night slept in 101) and one
// moved in place on the arrival's own day are each woken once, in the new room; the new segment's
// line keeps the call as it stood.
TEST_P(WakeUpTest, AGuestMovedBeforeTheCallsMinuteIsWokenOnceInTheNewRoom)
{
    for (qint64 room : {4, 5, 6})
        addRoom(room, QString::number(100 + room));
    const qint64 dee =
        addStay(4, QStringLiteral("Dee"), QStringLiteral("Kay"), QDateTime(kNow.date(), QTime(6, 5)));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET tag_reserv_chkin_walkin = ?, "
                             "reservation_CHECKIN = ?, reservation_CHKOUT = ?, reservation_rateROOM = 2000"),
              {QString(QChar(161)), QDateTime(kNow.date().addDays(-2), QTime()),
               QDateTime(kNow.date().addDays(2), QTime())});
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHECKIN = ? WHERE "
                             "reservation_ID = ?"),
              {QDateTime(kNow.date(), QTime()), dee});
    const QDateTime wakeAt(QDate(1900, 1, 1), QTime(6, 30));
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupdate, wakeupact) "
                             "VALUES (?, ?, ?, 0)"),
              {m_bob, wakeAt, QDateTime(kNow.date(), QTime())});
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {dee, wakeAt});

    WakeUpAlarm alarm;
    const QDateTime moved = kNow.addSecs(-8 * 60);
    EXPECT_TRUE(ringsAt(alarm, db(), moved).isEmpty());
    const auto move = [&](qint64 stay, qint64 room) { return moveGuest(db(), stay, room); };
    const RoomShiftResult split = move(m_bob, 5);
    ASSERT_TRUE(split.split);
    const RoomShiftResult inPlace = move(dee, 6);
    ASSERT_FALSE(inPlace.split);

    EXPECT_TRUE(ringsAt(alarm, db(), moved.addSecs(60)).isEmpty());
    EXPECT_EQ(ringsAt(alarm, db(), kNow.addSecs(120)),
              (QStringList{"Wake up call: Room No. 105, Bob Roy at 06:30 AM",
                           "Wake up call: Room No. 106, Dee Kay at 06:30 AM"}));
    EXPECT_TRUE(ringsAt(alarm, db(), kNow.addSecs(150)).isEmpty());
    EXPECT_TRUE(ringsAt(alarm, db(), kNow.addSecs(180)).isEmpty());

    // The left segment keeps its row; the new one's line shows the call and its date.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM wakeup WHERE reservation_ID = ?"), {m_bob}).toInt(),
        1);
    WakeUpWindow w;
    int line = -1;
    for (int r = 0; r < w.grid()->rowCount(); ++r)
        if (w.grid()->item(r, 0)->text() == u"105")
            line = r;
    ASSERT_GE(line, 0);
    EXPECT_EQ(w.grid()->item(line, 1)->text(), QStringLiteral("Bob Roy"));
    EXPECT_EQ(w.grid()->item(line, 2)->text(), QStringLiteral("10/Mar/2025"));
    EXPECT_EQ(w.grid()->item(line, 3)->text(), QStringLiteral("06:30 AM"));
    EXPECT_EQ(w.grid()->item(line, 6)->text(), QString::number(split.segmentId));
}

namespace {

// The clerk picks the room's line, steps the picker's hour, minute and half of the day to the time
// with the arrows (Tab to the next one) and adds it to the list.
void clerkSets(Clerk& clerk, const QString& room, const QTime& time)
{
    auto& grid = clerk.get<QTableWidget>("MSFlexGrid1");
    const int line = Clerk::rowOf(grid, room);
    ASSERT_GE(line, 0) << room.toStdString();
    clerk.clickCell(grid, line);
    auto& picker = clerk.get<QTimeEdit>("DTPicker1");
    clerk.click(picker).key(Qt::Key_Home);
    const std::function<int(const QTime&)> parts[] = {[](const QTime& t) { return t.hour() % 12; },
                                                      [](const QTime& t) { return t.minute(); },
                                                      [](const QTime& t) { return t.hour() / 12; }};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            clerk.tab();
        for (int guard = 0; guard < 60 && parts[i](picker.time()) != parts[i](time); ++guard)
            clerk.key(parts[i](picker.time()) < parts[i](time) ? Qt::Key_Up : Qt::Key_Down);
    }
    ASSERT_EQ(picker.time(), time) << picker.text().toStdString();
    clerk.click("cmdAdd");
}

void clerkRemoves(Clerk& clerk, const QString& room)
{
    auto& grid = clerk.get<QTableWidget>("MSFlexGrid1");
    const int line = Clerk::rowOf(grid, room);
    ASSERT_GE(line, 0) << room.toStdString();
    clerk.clickCell(grid, line);
    clerk.click("cmdRemove");
}

// The wake-up time a line of the clerk's list shows; "none" for no line.
QString shownAt(Clerk& clerk, const QString& room)
{
    auto& grid = clerk.get<QTableWidget>("MSFlexGrid1");
    const int line = Clerk::rowOf(grid, room);
    return line < 0 ? QStringLiteral("none") : grid.item(line, 3)->text();
}

} // namespace

// Moves at another desk while the lists of two desks are open: the clerk's call is set, changed or
// cancelled for the guest's present segment and the save says so; the segment left keeps its row,
// which no longer rings; the second desk's change of the same call is refused, naming the first's.
TEST_P(WakeUpTest, ALineWhoseGuestMovedAtAnotherDeskIsSavedWhereTheGuestIs)
{
    for (qint64 room : {5, 6, 7})
        addRoom(room, QString::number(100 + room));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET tag_reserv_chkin_walkin = ?, "
                             "reservation_CHECKIN = ?, reservation_CHKOUT = ?, reservation_rateROOM = 2000"),
              {QString(QChar(161)), QDateTime(kNow.date().addDays(-3), QTime()),
               QDateTime(kNow.date().addDays(2), QTime())});
    db().exec(QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
              {m_bob, QDateTime(QDate(1900, 1, 1), QTime(6, 30))});
    Clock::freeze(QDateTime(kNow.date(), QTime(6, 0)));
    const std::unique_ptr<Database> other = openSecondConnection();
    const auto moveAtOtherDesk = [&](qint64 stay, qint64 room) {
        Clock::freeze(Clock::now().addSecs(120));
        return moveGuest(*other, stay, room);
    };
    const auto callsOf = [&](qint64 stay) {
        QStringList calls;
        for (const Row& row : db().select(
                 QStringLiteral("SELECT wakeuptime FROM wakeup WHERE reservation_ID = ? ORDER BY wakeupid"),
                 {stay}))
            calls << row.dateTime(QStringLiteral("wakeuptime")).toString(QStringLiteral("HH:mm"));
        return calls;
    };

    qint64 bobIn105 = 0;
    qint64 annIn106 = 0;
    {
        WakeUpWindow w;
        WakeUpWindow deskB; // a second desk's list, read before the move as well
        Clerk clerk(w);
        const RoomShiftResult bob = moveAtOtherDesk(m_bob, 5);
        const RoomShiftResult ann = moveAtOtherDesk(m_ann, 6);
        ASSERT_TRUE(bob.split && ann.split);
        bobIn105 = bob.segmentId;
        annIn106 = ann.segmentId;
        clerkSets(clerk, QStringLiteral("101"), QTime(6, 45)); // changed
        clerkSets(clerk, QStringLiteral("102"), QTime(7, 0));  // set
        clerk.click("cmdSave");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Bob Roy has moved to room 105: the call is set there.\n"
                                                  "Ann Lee has moved to room 106: the call is set there."));
        EXPECT_EQ(shownAt(clerk, QStringLiteral("105")), QStringLiteral("06:45 AM"));
        EXPECT_EQ(shownAt(clerk, QStringLiteral("106")), QStringLiteral("07:00 AM"));
        EXPECT_EQ(shownAt(clerk, QStringLiteral("101")), QStringLiteral("none"));

        // The second desk changes the call it read in 101: the call where the guest is now is not
        // the one it read.
        Clerk b(deskB);
        clerkSets(b, QStringLiteral("101"), QTime(7, 15));
        b.click("cmdSave");
        EXPECT_EQ(m_ui.lastText(),
                  QStringLiteral("Bob Roy's call was changed to 06:45 AM at another desk since "
                                 "the list was read: nothing was saved."));
        EXPECT_EQ(shownAt(b, QStringLiteral("105")), QStringLiteral("06:45 AM"));
    }
    EXPECT_EQ(callsOf(m_bob), QStringList{"06:30"});
    EXPECT_EQ(callsOf(bobIn105), QStringList{"06:45"});
    EXPECT_EQ(callsOf(m_ann), QStringList{});
    EXPECT_EQ(callsOf(annIn106), QStringList{"07:00"});
    WakeUpAlarm alarm;
    EXPECT_TRUE(ringsAt(alarm, db(), QDateTime(kNow.date(), QTime(6, 29))).isEmpty());
    EXPECT_TRUE(ringsAt(alarm, db(), QDateTime(kNow.date(), QTime(6, 31))).isEmpty()); // the 06:30 is gone
    EXPECT_EQ(ringsAt(alarm, db(), QDateTime(kNow.date(), QTime(6, 46))),
              QStringList{"Wake up call: Room No. 105, Bob Roy at 06:45 AM"});

    // Cancelled in a room the guest has left since (moved in place, on the segment's first day):
    // cancelled where the guest is.
    Clock::freeze(QDateTime(kNow.date(), QTime(7, 0)));
    WakeUpWindow w;
    Clerk clerk(w);
    const RoomShiftResult inPlace = moveAtOtherDesk(bobIn105, 7);
    ASSERT_FALSE(inPlace.split);
    clerkRemoves(clerk, QStringLiteral("105"));
    clerk.click("cmdSave");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Bob Roy has moved to room 107: the call is cancelled there."));
    EXPECT_EQ(callsOf(bobIn105), QStringList{});
    EXPECT_EQ(callsOf(annIn106), QStringList{"07:00"}); // not touched by the clerk
    EXPECT_TRUE(ringsAt(alarm, db(), QDateTime(kNow.date().addDays(1), QTime(6, 46))).isEmpty());
}

// A guest checked out at another desk while the list is open: the save is refused, says so, writes
// nothing and lists the guests in house now.
TEST_P(WakeUpTest, ALineWhoseGuestLeftAtAnotherDeskIsRefusedAndTheListReadAgain)
{
    WakeUpWindow w;
    Clerk clerk(w);
    clerkSets(clerk, QStringLiteral("102"), QTime(6, 15));
    clerkSets(clerk, QStringLiteral("101"), QTime(6, 45));
    openSecondConnection()->exec(
        QStringLiteral(
            "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE reservation_ID = ?"),
        {kNow.addSecs(-60), m_bob});
    clerk.click("cmdSave");
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral("Bob Roy has left room 101 since the list was read: nothing was saved."));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w.grid()->rowCount(), 1);
    EXPECT_EQ(shownAt(clerk, QStringLiteral("101")), QStringLiteral("none"));
    EXPECT_EQ(shownAt(clerk, QStringLiteral("102")), QString());
}

// Two desks, each list read before the other's save: only the lines a clerk changed are written, a
// line both changed is refused at the later save, naming the other desk's call, and a guest is
// given one call however many desks set a first one.
TEST_P(WakeUpTest, TwoDesksWriteOnlyTheirOwnChangesAndNeverTwoCallsForAGuest)
{
    const QString ann = QString::number(m_ann);
    const QString bob = QString::number(m_bob);
    {
        WakeUpWindow deskA;
        WakeUpWindow deskB;
        Clerk a(deskA);
        clerkSets(a, QStringLiteral("101"), QTime(7, 0));
        a.click("cmdSave");
        Clerk b(deskB);
        clerkSets(b, QStringLiteral("102"), QTime(6, 15));
        b.click("cmdSave");
        EXPECT_EQ(StatusHint::lastSaved(), QStringLiteral("Wake-up calls saved"));
        EXPECT_EQ(rows(), (QStringList{bob + " 1900-01-01 07:00 0", ann + " 1900-01-01 06:15 0"}));
        EXPECT_EQ(shownAt(b, QStringLiteral("101")), QStringLiteral("07:00 AM")); // read again
    }
    {
        WakeUpWindow deskA;
        WakeUpWindow deskB;
        Clerk a(deskA);
        clerkSets(a, QStringLiteral("101"), QTime(7, 10));
        a.click("cmdSave");
        Clerk b(deskB);
        clerkSets(b, QStringLiteral("101"), QTime(7, 20));
        clerkSets(b, QStringLiteral("102"), QTime(6, 20));
        b.click("cmdSave");
        EXPECT_EQ(m_ui.lastText(),
                  QStringLiteral("Bob Roy's call was changed to 07:10 AM at another desk since "
                                 "the list was read: nothing was saved."));
        EXPECT_EQ(rows().size(), 2);
        EXPECT_TRUE(rows().contains(bob + " 1900-01-01 07:10 0"));
        EXPECT_TRUE(rows().contains(ann + " 1900-01-01 06:15 0"));
        EXPECT_EQ(shownAt(b, QStringLiteral("101")), QStringLiteral("07:10 AM"));

        // Cancelled at one desk, changed at the other.
        WakeUpWindow deskC;
        Clerk c(deskC);
        clerkRemoves(a, QStringLiteral("101")); // desk A's list was read again after its save
        a.click("cmdSave");
        clerkSets(c, QStringLiteral("101"), QTime(7, 30));
        c.click("cmdSave");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Bob Roy's call at 07:10 AM was cancelled at another desk "
                                                  "since the list was read: nothing was saved."));
        EXPECT_EQ(rows(), QStringList{ann + " 1900-01-01 06:15 0"});
    }
    // Both desks give Bob a first call: the later is refused.
    WakeUpWindow deskA;
    WakeUpWindow deskB;
    Clerk a(deskA);
    clerkSets(a, QStringLiteral("101"), QTime(6, 0));
    a.click("cmdSave");
    Clerk b(deskB);
    clerkSets(b, QStringLiteral("101"), QTime(6, 5));
    b.click("cmdSave");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Bob Roy's call was set to 06:00 AM at another desk since the "
                                              "list was read: nothing was saved."));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM wakeup WHERE reservation_ID = ?"), {m_bob}).toInt(),
        1);
}

// Calls two desks gave one guest before a save checked for them: the upgrade keeps the one the list
// showed, so the guest is woken once, at the time the clerk saw.
TEST_P(WakeUpTest, TheUpgradeKeepsOneCallPerStay)
{
    const auto add = [&](qint64 stay, const QTime& time) {
        db().exec(
            QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) VALUES (?, ?, 0)"),
            {stay, QDateTime(QDate(1900, 1, 1), time)});
    };
    add(m_bob, QTime(6, 30));
    add(m_ann, QTime(6, 15));
    add(m_bob, QTime(6, 45));
    add(m_bob, QTime(7, 0));
    const auto& steps = SchemaCatalogue::global().steps();
    const auto step =
        std::find_if(steps.begin(), steps.end(), [](const SchemaStep& s) { return s.version == 57; });
    ASSERT_NE(step, steps.end());
    step->apply(db());
    EXPECT_EQ(rows(), (QStringList{QString::number(m_bob) + " 1900-01-01 06:30 0",
                                   QString::number(m_ann) + " 1900-01-01 06:15 0"}));
    step->apply(db()); // again on a sound table: nothing changes
    EXPECT_EQ(rows().size(), 2);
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
