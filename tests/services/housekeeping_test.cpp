/*
 * Covers housekeeping from the store up to its windows: scheduling jobs per room and day, finding
 * duplicate lines, entering jobs in bulk, maintaining and picking job codes, and displaying the
 * jobs in a grid. The store tests call schedule() directly and compare the job table as short
 * strings; the window tests press buttons and look at the messages, the grid and the same table.
 * Job codes created in SetUp are the common ground, and their keys are kept because the expected
 * strings contain them. Tests that depend on today's date freeze the clock before they open a
 * window.
 */
#include "servicesfixture.h"

#include "codes/codemasterwindow.h"
#include "codes/codesearchdialog.h"
#include "common/clock.h"
#include "services/housekeepingcodes.h"
#include "services/housekeepingentrywindow.h"
#include "services/housekeepingstore.h"
#include "services/roomdisplaywindow.h"
#include "services/serviceswidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

// The days used around it stay within March, so the day number that schedule() prints identifies
// the date.
const QDate kMarch10(2025, 3, 10);

QTime at(int h, int m, int s = 0)
{
    return QTime(h, m, s);
}

class HousekeepingTest : public ServicesTest
{
protected:
    // Every scheduled job as "room day code hh:mm", by key.
    QStringList schedule()
    {
        QStringList jobs;
        // Reading by key shows the order in which the keys were given out, which is what the first
        // test is about.
        for (const Row& row : db().select(QStringLiteral("SELECT * FROM housekeep_jobs_defined ORDER BY "
                                                         "housekeep_job_allot_id")))
            jobs << QStringLiteral("%1 %2 %3 %4")
                        .arg(row.integer(QStringLiteral("room_number_ID")))
                        .arg(row.date(QStringLiteral("date_of_job")).day())
                        .arg(row.integer(QStringLiteral("HouseKeepingJob_code_id")))
                        .arg(row.time(QStringLiteral("time_of_job")).toString(QStringLiteral("HH:mm")));
        return jobs;
    }

    // Builds a new store for each call, so whatever one call leaves for the next has to be in the
    // database.
    HousekeepingStore store() { return HousekeepingStore(db()); }

    // Labels follow the ids as in SetUp: id 3 becomes "103". The database is not asked, so a
    // deleted room can still be passed to the store.
    std::vector<RoomChoice> rooms(std::initializer_list<qint64> ids)
    {
        std::vector<RoomChoice> chosen;
        for (qint64 id : ids)
            chosen.push_back({id, QString::number(100 + id)});
        return chosen;
    }

    void SetUp() override
    {
        ServicesTest::SetUp();
        // Without a working base setup there is no database to fill, and returning from the base
        // SetUp does not stop this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoom(1, QStringLiteral("101"));
        addRoom(2, QStringLiteral("102"));
        addRoom(3, QStringLiteral("103"));
        // The keys are kept as returned, so the expected strings need not assume their values.
        m_mop = addJobCode(QStringLiteral("MOP"), QStringLiteral("Mopping"));
        m_bed = addJobCode(QStringLiteral("BED"), QStringLiteral("Bed sheets"));
    }

    qint64 m_mop = 0;
    qint64 m_bed = 0;
};

} // namespace

TEST_P(HousekeepingTest, ScheduleKeysRiseRoomByRoomThenDayThenLine)
{
    // The lower-case "mop" must still find the code MOP. Of the four lines two are usable, which
    // makes 2 rooms x 2 days x 2 lines = 8 jobs.
    const std::vector<JobLine> lines{{QStringLiteral("mop"), {}, at(10, 0)},
                                     {QStringLiteral("BED"), {}, at(9, 15)},
                                     {QStringLiteral("BED"), {}, at(11, 0), true}, // removed
                                     {QStringLiteral("GONE"), {}, at(12, 0)}};     // no such code
    // The result is a message for the user when something stops the save. It is empty here, so a
    // line with an unknown code is passed over without a word.
    EXPECT_FALSE(store().schedule(rooms({1, 2}), kMarch10, kMarch10.addDays(1), lines, false));
    const QString m = QString::number(m_mop);
    const QString b = QString::number(m_bed);
    EXPECT_EQ(schedule(), (QStringList{"1 10 " + m + " 10:00", "1 10 " + b + " 09:15", "1 11 " + m + " 10:00",
                                       "1 11 " + b + " 09:15", "2 10 " + m + " 10:00", "2 10 " + b + " 09:15",
                                       "2 11 " + m + " 10:00", "2 11 " + b + " 09:15"}));
    // Saving again without the tick schedules everything twice, under further keys.
    store().schedule(rooms({1}), kMarch10, kMarch10, lines, false);
    // 8 jobs from before plus 1 room x 1 day x 2 lines.
    EXPECT_EQ(schedule().size(), 10);
    // Ten rows with 10 as the highest key: the second save goes on at 9.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT MAX(housekeep_job_allot_id) FROM housekeep_jobs_defined")).toInt(),
        10);
}

TEST_P(HousekeepingTest, ReplacingTouchesOnlyTheSelectedRoomsDaysOfThePeriod)
{
    const std::vector<JobLine> old{{QStringLiteral("MOP"), {}, at(8, 0)}};
    // 2 rooms x 3 days x 1 line = 6 jobs, on the 9th, 10th and 11th.
    store().schedule(rooms({1, 2}), kMarch10.addDays(-1), kMarch10.addDays(1), old, false);
    const std::vector<JobLine> fresh{{QStringLiteral("BED"), {}, at(14, 0)}};
    // Room 1 on the 10th is the only place where the selection meets the old jobs, so one MOP
    // gives way to one BED and the total stays 6.
    store().schedule(rooms({1}), kMarch10, kMarch10, fresh, true);
    const QString m = QString::number(m_mop);
    QStringList jobs = schedule();
    // The replacement gets a later key than the jobs left standing, so the list is sorted to
    // compare content alone. Sorted as text, "1 9" comes after "1 11".
    jobs.sort();
    EXPECT_EQ(jobs, (QStringList{"1 10 " + QString::number(m_bed) + " 14:00", "1 11 " + m + " 08:00",
                                 "1 9 " + m + " 08:00", "2 10 " + m + " 08:00", "2 11 " + m + " 08:00",
                                 "2 9 " + m + " 08:00"}));
    // The tick without lines clears the rooms' period; a reversed period touches nothing.
    store().schedule(rooms({2}), kMarch10, kMarch10.addDays(1), {}, true);
    // Room 2 loses the 10th and the 11th: 6 - 2 = 4.
    EXPECT_EQ(schedule().size(), 4);
    // From the 11th back to the 9th there is no day to go through, so even the replace tick
    // deletes nothing.
    store().schedule(rooms({1, 2}), kMarch10.addDays(1), kMarch10.addDays(-1), fresh, true);
    EXPECT_EQ(schedule().size(), 4);
}

TEST_P(HousekeepingTest, ASaveThatFailsHalfWayOrMeetsADeletedRoomWritesNothing)
{
    const std::vector<JobLine> lines{{QStringLiteral("MOP"), {}, at(8, 0)}};
    store().schedule(rooms({1}), kMarch10, kMarch10, lines, false);
    const QStringList before = schedule();

    // The room deleted on another workstation is named; nothing is replaced or written.
    db().exec(QStringLiteral("DELETE FROM room_number WHERE room_number_ID = 3"));
    // Room 103 is still in the selection as a label although its row is gone. Room 1 comes first
    // and exists, yet the whole save is refused.
    EXPECT_EQ(store().schedule(rooms({1, 3}), kMarch10, kMarch10, lines, true),
              QStringLiteral("Room No. 103 no longer exists; nothing was saved."));
    EXPECT_EQ(schedule(), before);

    // An insert refused by the server for the second room rolls back the first room's rows.
    if (isPostgres()) {
        // The trigger makes the server itself refuse a row in the middle of the save. PostgreSQL
        // needs a separate function for this and folds unquoted names to lower case, hence
        // room_number_id.
        db().exec(QStringLiteral("CREATE FUNCTION refuse_room_two() RETURNS trigger AS $body$ BEGIN "
                                 "IF NEW.room_number_id = 2 THEN RAISE EXCEPTION 'refused'; END IF; "
                                 "RETURN NEW; END $body$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse_room_two BEFORE INSERT ON housekeep_jobs_defined "
                                 "FOR EACH ROW EXECUTE FUNCTION refuse_room_two()"));
    } else {
        // SQLite's RAISE(ABORT) undoes just the failing statement and keeps the open transaction,
        // so the rows already inserted for room 1 disappear only if the store rolls back.
        db().exec(QStringLiteral("CREATE TRIGGER refuse_room_two BEFORE INSERT ON housekeep_jobs_defined "
                                 "WHEN NEW.room_number_ID = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // Room 1 would get three jobs before room 2 is refused. The rollback must take these away and
    // also bring back the job that the replace tick removed.
    EXPECT_THROW(store().schedule(rooms({1, 2}), kMarch10, kMarch10.addDays(2), lines, true), DbError);
    EXPECT_EQ(schedule(), before);
}

// A plain TEST: duplicateLines works on the vector it is given and needs no database.
TEST(HousekeepingLines, DuplicatesAreTheSameCodeInTheSameMinute)
{
    const std::vector<JobLine> lines{{QStringLiteral("MOP"), {}, at(10, 30, 0)},
                                     {QStringLiteral("MOP"), {}, at(10, 31, 0)},
                                     {QStringLiteral("BED"), {}, at(10, 30, 0), true}};
    struct Case
    {
        QString code;
        QTime time;
        int except;
        std::vector<int> expected;
    } cases[] = {
        {QStringLiteral("MOP"), at(10, 30, 45), -1, {0}}, // seconds do not count
        {QStringLiteral("MOP"), at(10, 32, 0), -1, {}},   // the next minute is another job
        {QStringLiteral("MOP"), at(10, 31, 0), 1, {}},    // the line being edited is left out
        {QStringLiteral("BED"), at(10, 30, 10), -1, {2}}, // a removed line counts
        {QStringLiteral("mop"), at(10, 30, 0), -1, {}},   // the grid compares exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(duplicateLines(lines, c.code, c.time, c.except), c.expected)
            << c.code.toStdString() << ' ' << c.time.toString().toStdString();
}

TEST_P(HousekeepingTest, MassEntryBuildsLinesAndSchedulesTheSelectedRooms)
{
    // Must come before the window is built, because the date boxes take their starting value from
    // the clock.
    Clock::freeze(QDateTime(kMarch10, at(9, 0)));
    HousekeepingEntryWindow w;
    auto* job = find<QComboBox>(w, "cmbJob");
    auto* time = find<QTimeEdit>(w, "DTPTime");
    auto* grid = find<QTableWidget>(w, "MSFlexGrid1");
    EXPECT_EQ(find<QDateEdit>(w, "DTPFrom")->date(), kMarch10);
    EXPECT_EQ(job->count(), 2);

    click(w, "cmdSave");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral(" Select the jobcode "));
    job->setEditText(QStringLiteral("MOP"));
    time->setTime(at(10, 30));
    // "cmdSave" only puts the line into the grid; the database is written by "cmdSaveData" further
    // down.
    click(w, "cmdSave");
    ASSERT_EQ(grid->rowCount(), 1);
    // Only the code was typed; the description is looked up from it.
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Mopping"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("10:30:00 AM"));

    // The same job in the same minute asks; No adds nothing.
    job->setEditText(QStringLiteral("MOP"));
    // 45 seconds later but still within 10:30, so it counts as the same job time.
    time->setTime(at(10, 30, 45));
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdSave");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Duplicate Item Code, do you want to enter."));
    EXPECT_EQ(grid->rowCount(), 1);
    job->setEditText(QStringLiteral("BED"));
    time->setTime(at(15, 0));
    click(w, "cmdSave");

    // Removed: red and marked, then restored by saving it again.
    w.fillform(0);
    // Removing marks the line and leaves it in its row, so grid rows and lines() keep the same
    // indexes.
    click(w, "cmdRemove");
    EXPECT_EQ(grid->item(0, 4)->text(), QString(QChar(161)));
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(255, 0, 0));
    EXPECT_TRUE(w.lines()[0].removed);
    // BED stays removed from here on, so the final save has to leave it out.
    w.fillform(1);
    click(w, "cmdRemove");
    w.fillform(0);
    click(w, "cmdSave");
    EXPECT_FALSE(w.lines()[0].removed);

    // A reversed period: the message, nothing written, the lines kept.
    auto* rooms = find<QListWidget>(w, "lstRoom");
    // Rows 0 and 2 are rooms 101 and 103. Room 102 stays unselected and must not get a job.
    rooms->item(0)->setSelected(true);
    rooms->item(2)->setSelected(true);
    find<QDateEdit>(w, "DTPTo")->setDate(kMarch10.addDays(-1));
    click(w, "cmdSaveData");
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral("selected period is not proper!  from date must greater than to date"));
    // Both rows are still there, the removed one included, so the user can correct the dates
    // without typing the lines again.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(schedule().isEmpty());

    find<QDateEdit>(w, "DTPTo")->setDate(kMarch10);
    click(w, "cmdSaveData");
    const QString m = QString::number(m_mop);
    // One line left x 2 rooms x 1 day = 2 jobs.
    EXPECT_EQ(schedule(), (QStringList{"1 10 " + m + " 10:30", "3 10 " + m + " 10:30"}));
    // A successful save empties the lines but keeps the rooms selected for the next batch.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(rooms->item(2)->isSelected());
}

TEST_P(HousekeepingTest, MassEntrySavesByTheAddRightAndReplacesByTheDeleteRight)
{
    limitTo(QStringLiteral("frm_sumel_Housekeeping"), true, false, false, false);
    HousekeepingEntryWindow w;
    EXPECT_TRUE(find<QPushButton>(w, "cmdSaveData")->isEnabled());
    // The tick turns the save into a replacement, which deletes jobs. The button is enabled by the
    // add right alone, so the delete right is asked when the save runs.
    find<QCheckBox>(w, "chkUpdate")->setChecked(true);
    click(w, "cmdSaveData");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of deleting records"));

    gLoginId = 8; // may only view
    limitTo(QStringLiteral("frm_sumel_Housekeeping"), false, false, true, false);
    // Opens a second window, because the check is on how the button starts out for this user.
    HousekeepingEntryWindow refused;
    EXPECT_FALSE(find<QPushButton>(refused, "cmdSaveData")->isEnabled());
}

TEST_P(HousekeepingTest, JobCodeMasterKeepsItsCodeAndRefusesToDeleteAScheduledOne)
{
    const CodeTableDescriptor& d = houseKeepingJobCodes();
    CodeMasterWindow w(d);
    // Does what the picker does: the key goes as text into the global gPickedJobCodeId, and the
    // window then loads the record from there.
    auto load = [&](qint64 key) {
        gPickedJobCodeId = QString::number(key);
        w.LoadPickedRecord();
    };

    // The loaded row's own code passes; another row's code is refused.
    load(m_mop);
    type(w, "txtDescription", QStringLiteral("Wet mopping"));
    click(w, "cmdAdd");
    // The question gets no prepared answer and the update goes through, as the next check shows.
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record already exist, Would you like to update the record"));
    EXPECT_EQ(store().descriptionOf(QStringLiteral("MOP")), QStringLiteral("Wet mopping"));
    load(m_mop);
    // Typed in lower case while the stored code is BED, so the check for duplicates must ignore
    // letter case.
    type(w, "txtCode", QStringLiteral("bed"));
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));

    // Save as New: refused for the loaded row's own code, a copy under a new one.
    load(m_mop);
    // Drops the earlier messages, so comparing the full list shows that this click gave the
    // refusal and asked nothing else.
    m_ui.clear();
    click(w, "cmdSaveAs");
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Code already exist.")});
    type(w, "txtCode", QStringLiteral("MOP2"));
    click(w, "cmdSaveAs");
    EXPECT_EQ(store().descriptionOf(QStringLiteral("MOP2")), QStringLiteral("Wet mopping"));
    EXPECT_EQ(store().descriptionOf(QStringLiteral("MOP")), QStringLiteral("Wet mopping"));
    // MOP, BED and the copy MOP2; the refused attempts added nothing.
    EXPECT_EQ(store().jobCodes().size(), 3);

    // Scheduled: kept. Unscheduled: deleted; then gone on another workstation.
    store().schedule(rooms({1}), kMarch10, kMarch10, {{QStringLiteral("MOP"), {}, at(8, 0)}}, false);
    load(m_mop);
    click(w, "cmdDelete");
    // The refusal names a job that uses the code, with its date and room, so the user knows where
    // to look.
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral("Cannot delete records, entry exist\nIn use by: Housekeeping job of "
                             "10/Mar/2025, room 101"));
    // descriptionOf returns an empty result for a code that does not exist, so this checks that
    // the row is still there.
    EXPECT_TRUE(store().descriptionOf(QStringLiteral("MOP")));
    load(m_bed);
    click(w, "cmdDelete");
    EXPECT_FALSE(store().descriptionOf(QStringLiteral("BED")));
    // The window assigned this key itself in "Save as New", so it has to be read from the table.
    const qint64 copy =
        db().scalar(QStringLiteral("SELECT HouseKeepingJob_code_id FROM HouseKeepingJob WHERE "
                                   "HouseKeepingJob_code = 'MOP2'"))
            .toLongLong();
    load(copy);
    // The window now holds the key of a row that is gone, as when another workstation deletes it
    // after loading.
    db().exec(QStringLiteral("DELETE FROM HouseKeepingJob WHERE HouseKeepingJob_code_id = ?"), {copy});
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record is not existing"));
}

TEST_P(HousekeepingTest, JobCodePickerTakesApostrophesAndPercentAsTyped)
{
    const qint64 half = addJobCode(QStringLiteral("O'NEIL"), QStringLiteral("50% linen"));
    // The counter-example: if "%" worked as a wildcard, "50%" would match "500 linen" too and the
    // search would give two rows.
    addJobCode(QStringLiteral("FIVE"), QStringLiteral("500 linen"));
    CodeSearchDialog picker(houseKeepingJobCodes());
    PickGrid* grid = picker.grid();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("BED")); // by code
    EXPECT_TRUE(grid->isColumnHidden(3));

    type(picker, "txtDescription", QStringLiteral("50%"));
    picker.search();
    ASSERT_EQ(grid->rowCount(), 1);
    // Emptied so that the code alone has to find the row.
    type(picker, "txtDescription", QString());
    type(picker, "txtCode", QStringLiteral("o'neil"));
    picker.search();
    ASSERT_EQ(grid->rowCount(), 1);
    grid->setCurrentCell(0, 1);
    // Cleared so that a key left in the global by an earlier pick cannot satisfy the check.
    gPickedJobCodeId.clear();
    EXPECT_TRUE(picker.selectRow());
    EXPECT_EQ(gPickedJobCodeId, QString::number(half));
}

TEST_P(HousekeepingTest, RoomDisplayShowsEachRoomsJobsPerDayByTime)
{
    // With today fixed at the 10th the window opens on yesterday to tomorrow, 9 to 11 March.
    Clock::freeze(QDateTime(kMarch10, at(9, 0)));
    // The later job is stored first, so the cell has to sort by time and not by key to show 08:05
    // before 14:00.
    store().schedule(rooms({2}), kMarch10, kMarch10,
                     {{QStringLiteral("BED"), {}, at(14, 0)}, {QStringLiteral("MOP"), {}, at(8, 5)}}, false);
    // Jobs on the 11th, 12th and 13th, of which only the 11th lies within the period shown on
    // opening.
    store().schedule(rooms({1}), kMarch10.addDays(1), kMarch10.addDays(3),
                     {{QStringLiteral("MOP"), {}, at(8, 0)}}, false);
    RoomDisplayWindow w;
    QTableWidget* grid = w.grid();
    ASSERT_EQ(grid->columnCount(), 5); // room, three days, the hidden room id
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("09/Mar/2025"));
    EXPECT_TRUE(grid->isColumnHidden(4));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("102"));
    // Row 1 is room 102 and column 2 is the 10th. Each job ends with "\r\n", the last one too.
    EXPECT_EQ(grid->item(1, 2)->text(),
              QStringLiteral("Mopping(%1) : 08:05:00 AM\r\nBed sheets(%2) : 02:00:00 PM\r\n")
                  .arg(m_mop)
                  .arg(m_bed));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Mopping(%1) : 08:00:00 AM\r\n").arg(m_mop));

    // Backwards: the days run from "From date" down, and no job is read.
    find<QDateEdit>(w, "DTPFrom")->setDate(kMarch10.addDays(1));
    find<QDateEdit>(w, "DTPTo")->setDate(kMarch10);
    click(w, "cmdRefresh");
    // Room, two days and the hidden id: 1 + 2 + 1 = 4 columns.
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("11/Mar/2025"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("10/Mar/2025"));
    // The cell of room 102 on the 10th, which held two jobs before the refresh.
    EXPECT_EQ(cellText(grid, 1, 2), QString());
}

TEST_P(HousekeepingTest, RoomDisplayFillsOnOpeningButRefreshesOnlyByTheViewRight)
{
    limitTo(QStringLiteral("frm_mobla_room_display"), true, false, false, false);
    RoomDisplayWindow w;
    // The grid lists the three rooms although this user has no view right.
    EXPECT_EQ(w.grid()->rowCount(), 3);
    EXPECT_FALSE(find<QPushButton>(w, "cmdRefresh")->isEnabled());
    // Called directly because the button is disabled; the method asks for the right itself.
    w.refresh();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("You are not Authorised to view this link"));
}

FO_DB_TEST_SUITE(HousekeepingTest);
