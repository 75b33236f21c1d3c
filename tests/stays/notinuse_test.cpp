/*
 * Tests the window that takes a room out of use for a period, from opening and loading to saving
 * and deleting a block. Blocks live in the same table as reservations and walk-ins and differ by
 * their tag, so the tests mix the kinds to show where they affect each other and where they do
 * not. Most tests fill or load a window, call save or deleteStay, and then compare the messages
 * gathered in m_ui with the stored row. The order of checks is tested without a window, by passing
 * entries to CheckStayEntry. Ids reach the window through globals that are set just before the
 * call that reads them.
 */
#include "staysavefixture.h"

#include "common/markedlinegrid.h"
#include "stays/availability.h"

#include <QLabel>
#include <QTabWidget>

class NotInUseTests : public StaySaveTests
{
protected:
    void SetUp() override
    {
        StaySaveTests::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(QStringLiteral(
            "INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (1, 'DLX', 'Deluxe')"));
        // A block can be saved only on a room that has a type, so the fixture's room 101 gets one.
        // Rooms added later have none until giveType is called or the insert names a type.
        giveType(m_room);
    }

    void giveType(qint64 room)
    {
        db().exec(QStringLiteral("UPDATE room_number SET RM_TYPE_ID = 1 WHERE room_number_ID = ?"), {room});
    }

    std::unique_ptr<StayWindow> openBlock()
    {
        return std::make_unique<StayWindow>(notInUseWindowDescriptor());
    }

    // Room and days of a block, with its first cause.
    void fillBlock(StayWindow& w, const QString& room, int from = 12, int to = 14)
    {
        find<ChooseOnlyList>(w, "cmbRoomType")->setText(room);
        // The room's text alone is not enough: this call looks the room up and fills
        // lblRoomTypeId, and while that label is empty the save is refused with "Select Room".
        w.ShowRoomTypeCaption();
        find<QDateEdit>(w, "DTPCheckIn")->setDate(QDate(2025, 3, from));
        find<QDateEdit>(w, "DTPCheckOut")->setDate(QDate(2025, 3, to));
        find<QLineEdit>(w, "txtFirstName")->setText(QStringLiteral("Painting"));
    }

    // Hands the id over in gPickedStayId, the global LoadStay reads, and empties it afterwards so
    // that no later load picks it up again.
    void load(StayWindow& w, qint64 id)
    {
        gPickedStayId = QString::number(id);
        w.LoadStay();
        gPickedStayId.clear();
    }

    // The row must exist, because the result is dereferenced unchecked. Deleted rows are found
    // too, as the query does not look at activate_delete.
    Row stored(qint64 id)
    {
        return *db().first(
            QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    }

    // Gives the row inserted last, as ids grow. Call it straight after a save that adds a block,
    // before anything else adds a stay.
    qint64 lastId()
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
            .toLongLong();
    }

    MarkedLineGrid* toDo(StayWindow& w) { return find<MarkedLineGrid>(w, "MSflx_toDOevents"); }

    const QString kFree = QStringLiteral("This Room is availaible in this period/Date.");
};

// The opening from the menu: the calendars, the trimmed layout and the group list without a blank.
TEST_P(NotInUseTests, OpensTrimmedWithTheWorkstationsFromDate)
{
    // Ten minutes before midnight on the 9th, while the tests otherwise work on the 10th. A window
    // that took its dates from the other clock would show the 10th as its first day and the 11th
    // as its last.
    Clock::freezeWorkstation(QDateTime(QDate(2025, 3, 9), QTime(23, 50)));
    addCode("group_code", "group_code_id", "group_code", "group_code_desc", QStringLiteral("TOUR"),
            QStringLiteral("Tour"), 3);
    // Given a value so that both mistakes would show: reading it would move the check-out to the
    // 20th, and emptying it would fail the comparison below.
    gChartCheckOutDate = QStringLiteral("20/Mar/2025");
    auto w = openBlock();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Not In Use Entry Form"));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckIn")->date(), QDate(2025, 3, 9));
    EXPECT_EQ(find<QDateEdit>(*w, "DTP_dt_of_res")->date(), QDate(2025, 3, 9));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckOut")->date(), QDate(2025, 3, 10));
    EXPECT_FALSE(static_cast<OptionalDateBox*>(find(*w, "DTP_R_chk_in"))->dateTime().isValid());
    EXPECT_EQ(gChartCheckOutDate, QStringLiteral("20/Mar/2025")); // neither read nor emptied
    // A global, so it is cleared here lest a window opened by a later test find it.
    gChartCheckOutDate.clear();

    auto* groups = find<QComboBox>(*w, "cmbGroupCode");
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->itemText(0), QStringLiteral("TOUR"));
    // These boxes are not built at all, so looking one up gives null. Those in the next loop exist
    // and are just hidden.
    for (const char* absent : {"txtGrNo", "lstPlan", "chkCompany", "txt_national", "txt_xtra_bed", "optPer"})
        EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;
    for (const char* hidden : {"Cmd_shift_room", "Command1", "Cmd_prt", "lblstatus", "ChkWaiting"})
        EXPECT_TRUE(find(*w, hidden)->isHidden()) << hidden;
    // The foreign-guest and free-limit tabs are left with nothing.
    auto* tabs = find<QTabWidget>(*w, "SSTab1");
    EXPECT_EQ(QList<bool>({tabs->isTabVisible(0), tabs->isTabVisible(1), tabs->isTabVisible(2),
                           tabs->isTabVisible(3), tabs->isTabVisible(4)}),
              QList<bool>({true, true, true, false, false}));
    // The caption stays when a cause is typed.
    find<QLineEdit>(*w, "txtFirstName")->setText(QStringLiteral("Leak"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Not In Use Entry Form"));
}

// A block is numbered within its own kind, deleted blocks counted; its empty real times, guest and
// to-do lines are stored as such, with no change log or exchange command; the window is new again.
TEST_P(NotInUseTests, SaveNumbersWithinTheKindAndWritesNoLog)
{
    // The next number must be 4: one past the deleted block's 3, and not 9, which would follow
    // from counting the reservation numbered 8.
    addStay(stayTag(StayKind::Reservation), 8, m_room, at(1), at(2));
    addStay(stayTag(StayKind::NotInUse), 3, m_room, at(3), at(4), QString(), true);
    auto w = openBlock();
    fillBlock(*w, QStringLiteral("101"));
    MarkedLineGrid* lines = toDo(*w);
    for (const char* type : {"Paint", "Wiring"}) {
        const int line = lines->appendLine();
        lines->setCell(line, 1, QString::fromLatin1(type));
    }
    // Lines count from 1, so this removes "Paint". "Wiring" keeps its serial 2 when stored and
    // does not move up to 1.
    lines->markRemoved(1);

    ASSERT_TRUE(w->save());
    EXPECT_EQ(m_ui.texts(), QStringList{kFree});
    const Row block = stored(lastId());
    EXPECT_EQ(block.integer(QStringLiteral("reservation_NUMBER")), 4);
    EXPECT_EQ(block.text(QStringLiteral("tag_reserv_chkin_walkin")), stayTag(StayKind::NotInUse));
    // These columns must be NULL, not an empty text or a zero.
    for (const char* empty : {"reservation_realCHECKIN", "reservation_realCHECKOUT", "GUEST_NUM", "grno"})
        EXPECT_TRUE(block.isNull(QString::fromLatin1(empty))) << empty;
    EXPECT_EQ(block.date(QStringLiteral("reservation_DATEofRESERV")), QDate(2025, 3, 10));
    EXPECT_EQ(block.text(QStringLiteral("reservation_PI_frstname")), QStringLiteral("Painting"));
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS",
                    QStringLiteral("RESERVATION_TODOEVNTS_SERIAL_RECORDS = 2 AND RESERVATION_TODOEVNTS_TYPE "
                                   "= 'Wiring'")),
              1);
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), 1);
    EXPECT_EQ(count("Reserv_change_log"), 0);
    EXPECT_EQ(count("commandfile"), 0);

    // After a save the window holds no record id, so saving again would not change the block just
    // written.
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString());
    EXPECT_EQ(textOf(*w, "txtFirstName"), QString());
    EXPECT_EQ(lines->lineCount(), 0);
}

// The checks in their order; the moment tests run to the real end when one is set.
TEST_P(NotInUseTests, ChecksRunInTheBlocksOrder)
{
    // Room 102 holds a walk-in with a real check-in and no check-out, which is what makes it
    // occupied. A plain booking would not do.
    const qint64 occupied = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKIN = ? WHERE "
                             "reservation_ID = ?"),
              {at(11, 9), addStay(stayTag(StayKind::WalkIn), 1, occupied, at(11), at(15))});
    // Booked for the 13th only: clear of a block of the 12th, until its real end runs past it.
    addStay(stayTag(StayKind::Reservation), 1, m_room, at(13), at(13));
    const qint64 own = addStay(stayTag(StayKind::NotInUse), 1, m_room, at(20), at(21));

    // A block of the 12th alone that passes all checks. Each case changes a copy of it, so a
    // refusal comes from the values that case sets.
    StayEntry base;
    base.window = QStringLiteral("frm_vuk_notINuse");
    base.tag = StayKind::NotInUse;
    base.checks = notInUseChecks();
    base.values = {{QStringLiteral("reservation_CHECKIN"), QDate(2025, 3, 12)},
                   {QStringLiteral("reservation_CHKOUT"), QDate(2025, 3, 12)},
                   {QStringLiteral("room_number_ID"), m_room}};
    const CheckCase cases[] = {
        {"one day", [](StayEntry&) {}, "", ""},
        {"period before room", both(set("reservation_CHKOUT", QDate(2025, 3, 11)), set("room_number_ID", 0)),
         "Period is not proper, select proper period", "DTPCheckOut"},
        {"no room", set("room_number_ID", QVariant()), "Select Room", "cmbRoomType"},
        {"in house in an occupied room",
         both(set("room_number_ID", occupied), set("reservation_realCHECKIN", at(12, 10))),
         "Room is already Occupied/not Billed, cant Checkin new Guest", "DTP_R_chk_in"},
        {"real start, planned end", set("reservation_realCHECKIN", at(12, 10)), "", ""},
        {"real start, real end past the booking",
         both(set("reservation_realCHECKIN", at(12, 10)), set("reservation_realCHECKOUT", at(14, 10))),
         "This Room is already booked in this period/Date.", "cmbRoomType"},
        // Out on the day the booking comes is a change-over; a night of its own is not.
        {"planned to leave on the booking's day", set("reservation_CHKOUT", QDate(2025, 3, 13)), "", ""},
        {"planned nights on the booking", set("reservation_CHKOUT", QDate(2025, 3, 14)),
         "This Room is already booked in this period/Date.", "cmbRoomType"},
    };
    expectCheckCases(db(), base, cases);
    // The block itself is left out of its own tests.
    StayEntry e = base;
    // Same room and days as the stored block. Without its own id in the entry the block would
    // collide with itself.
    e.stayId = own;
    e.values[QStringLiteral("reservation_CHECKIN")] = QDate(2025, 3, 20);
    e.values[QStringLiteral("reservation_CHKOUT")] = QDate(2025, 3, 21);
    EXPECT_FALSE(CheckStayEntry(db(), e));
}

// The free notice comes before the write, also when the right to modify then refuses; the entries
// stay. A stamp moved by another desk refuses the save too.
TEST_P(NotInUseTests, MayAddButNotModify)
{
    // Takes away the right to modify but not the right to add, so the first save goes through and
    // the second, on the loaded block, does not.
    denyRight("frm_vuk_notINuse", "per_mod");
    auto w = openBlock();
    fillBlock(*w, QStringLiteral("101"));
    ASSERT_TRUE(w->save());
    const qint64 id = lastId();
    load(*w, id);
    EXPECT_EQ(textOf(*w, "txtFirstName"), QStringLiteral("Painting"));
    find<QLineEdit>(*w, "txtStreet")->setText(QStringLiteral("Plaster"));
    // Drops the notice of the first save, so the texts compared below belong to the second alone.
    m_ui.clear();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.texts(),
              (QStringList{kFree, QStringLiteral("User don't have permission of modifying records")}));
    // Still NULL, so the refused save wrote no modification stamp to the row, while the window
    // keeps the text the user typed.
    EXPECT_TRUE(stored(id).isNull(QStringLiteral("date_of_mod")));
    EXPECT_EQ(textOf(*w, "txtStreet"), QStringLiteral("Plaster"));

    // An admin is not held back by the missing right, so the save gets as far as the comparison of
    // versions.
    gUserLevel = QStringLiteral("admin");
    // Plays the other desk: the row's version moves on while the window still holds the one it
    // loaded.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET date_of_mod = ?, row_version = row_version + 1 "
                       "WHERE reservation_ID = ?"),
        {at(10, 16), id});
    m_ui.clear();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(
        m_ui.texts().mid(0, 2),
        (QStringList{kFree, StayMessages::Changed +
                                QStringLiteral("\nRoom 101: the stay was saved again at another desk.")}));
}

// Every room and venue is listed; a room counts only with its room type, and the caption proposes
// no rate. A blocked venue is then booked for the other windows.
TEST_P(NotInUseTests, BlocksRoomsAndVenuesWithTheirType)
{
    // A venue is a row of room_number with the conference flag set. It is given type 1, without
    // which it could not be blocked, and the apostrophe in its name tests the lookup by text.
    const qint64 hall =
        insert(QStringLiteral("INSERT INTO room_number (room_number_number, room_number_desc, "
                              "room_number_ConferenceRoom, RM_TYPE_ID) VALUES (?, ?, 1, 1)"),
               {QStringLiteral("O'Hall"), QStringLiteral("Conference")}, "room_number_ID");
    addRoom(QStringLiteral("102"), QStringLiteral("Untyped"));
    // The tariff covers the whole of March for room 101, so an empty rate box further down means
    // that none was proposed, not that none was found.
    addTariff(m_room, QDate(2025, 3, 1), QDate(2025, 3, 31), 900, 1200, 300);
    auto w = openBlock();
    auto* rooms = find<QComboBox>(*w, "cmbRoomType");
    QStringList listed;
    for (int i = 0; i < rooms->count(); ++i)
        listed << rooms->itemText(i);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("O'Hall")}));

    fillBlock(*w, QStringLiteral("101"));
    EXPECT_EQ(textOf(*w, "lblRoomTypeCaption"), QStringLiteral("Deluxe"));
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QString());

    // This room has no type. The lookup leaves the id label empty, also clearing the id of room
    // 101 chosen before, so the save cannot fall back on the earlier room.
    fillBlock(*w, QStringLiteral("102"));
    EXPECT_EQ(textOf(*w, "lblRoomTypeId"), QString());
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Select Room")});

    fillBlock(*w, QStringLiteral("O'Hall"));
    // Despite its name the label holds the id of the room, not of its type.
    EXPECT_EQ(textOf(*w, "lblRoomTypeId"), QString::number(hall));
    ASSERT_TRUE(w->save());
    // The 13th lies inside the block's 12th to 14th. The check is the general one for free rooms,
    // so a block stands in its way just as a booking does.
    EXPECT_FALSE(IsRoomFreeForDates(db(), QDate(2025, 3, 13), QDate(2025, 3, 13), hall, 0));
}

// A chart's block opens shown, its stored rate standing; a search that picks nothing and a load of
// a missing row leave the window as it was.
TEST_P(NotInUseTests, LoadsAChartsBlockAndKeepsItWhenNothingIsFound)
{
    // The tariff offers other amounts than the 250 stored below, so a load that refilled the rate
    // would be noticed.
    addTariff(m_room, QDate(2025, 3, 1), QDate(2025, 3, 31), 900, 1200, 300);
    const qint64 id = addStay(stayTag(StayKind::NotInUse), 6, m_room, at(12), at(14));
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 250, "
                       "reservation_PI_city = 'Damp', reservation_realCHECKIN = ? WHERE reservation_ID = ?"),
        {at(12, 9), id});
    // Must be set before the window is built: opening it loads this stay and puts the global back
    // to -1, so the next window does not load it again.
    gChartStayId = id;
    auto w = openBlock();
    EXPECT_EQ(gChartStayId, -1);
    EXPECT_EQ(textOf(*w, "txtReservationNumber"), QStringLiteral("6"));
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("250.00"));
    EXPECT_EQ(textOf(*w, "txtCity"), QStringLiteral("Damp"));
    EXPECT_EQ(static_cast<OptionalDateBox*>(find(*w, "DTP_R_chk_in"))->dateTime(), at(12, 9));

    // Stands in for the search window and cancels it. The tag is checked inside because it has to
    // be set by the time the search opens.
    m_ui.onModal(QStringLiteral("frm_teno_ReservationSearch"), [](QDialog&) {
        EXPECT_EQ(gStaySearchTag, stayTag(StayKind::NotInUse));
        return int(QDialog::Rejected);
    });
    w->search();
    // No stay has this id, so the load finds nothing and must not clear what is shown.
    load(*w, id + 100);
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(id));
    EXPECT_EQ(textOf(*w, "txtCity"), QStringLiteral("Damp"));
}

// The delete needs only the row: a block with a ticket goes, its chain is linked past it, and its
// emptied to-do lines never reach the next block saved.
TEST_P(NotInUseTests, DeleteRelinksWithoutChargeGuards)
{
    auto w = openBlock();
    m_ui.clear();
    // A typed number does not load a block, and with no block loaded there is nothing to delete.
    find<QLineEdit>(*w, "txtReservationNumber")->setText(QStringLiteral("7"));
    w->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Record is not existing")});

    std::array<qint64, 3> ids{};
    for (int i = 0; i < 3; ++i)
        ids[i] = addStay(stayTag(StayKind::NotInUse), i + 1, m_room, at(1 + i), at(1 + i));
    auto setLink = [&](const char* column, qint64 value, qint64 id) {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET %1 = ? WHERE reservation_ID = ?")
                      .arg(QString::fromLatin1(column)),
                  {value, id});
    };
    // Links the blocks in both directions: change_room_reser_id points to the next one and
    // change_room_reser_id_PAR to the one before, giving 0, 1, 2. Deleting the middle block must
    // mend both columns, so that 0 points to 2 and 2 points back to 0.
    setLink("change_room_reser_id", ids[1], ids[0]);
    setLink("change_room_reser_id_PAR", ids[0], ids[1]);
    setLink("change_room_reser_id", ids[2], ids[1]);
    setLink("change_room_reser_id_PAR", ids[1], ids[2]);
    // An active ticket on the middle block, which must not hold up the delete.
    db().exec(QStringLiteral("INSERT INTO KOT (KOT_id, reservation_ID, activate_delete) VALUES (1, ?, 0)"),
              {ids[1]});
    db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_TYPE, "
                             "RESERVATION_TODOEVNTS_SERIAL_RECORDS, reservation_ID) VALUES ('Call', 1, ?)"),
              {ids[1]});
    load(*w, ids[1]);
    ASSERT_EQ(toDo(*w)->lineCount(), 1);
    m_ui.clear();
    w->deleteStay();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Would you like to delete this record")});
    EXPECT_EQ(stored(ids[0]).integer(QStringLiteral("change_room_reser_id")), ids[2]);
    EXPECT_EQ(stored(ids[2]).integer(QStringLiteral("change_room_reser_id_PAR")), ids[0]);
    // The row is marked and stays in the table, which is why it can still be read here.
    EXPECT_EQ(stored(ids[1]).integer(QStringLiteral("activate_delete")), 1);
    EXPECT_EQ(toDo(*w)->lineCount(), 0);

    fillBlock(*w, QStringLiteral("101"), 20, 21);
    ASSERT_TRUE(w->save());
    // Counts the lines of the new block alone. The "Call" line loaded with the deleted block must
    // not be saved again under the new id.
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS", QStringLiteral("reservation_ID = %1").arg(lastId())), 0);
}

FO_DB_TEST_SUITE(NotInUseTests);
