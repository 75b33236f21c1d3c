/*
 * Drives the stay window and the check and delete functions beneath it against a test database,
 * and compares the stored rows, the messages shown and the text left in the window. Two tests call
 * CheckStayEntry directly with hand-made entries, and one of them also calls DeleteStay; the
 * others open a window, fill or load it and save. Input reaches a window partly through its
 * widgets and partly through session globals such as gChartStayId and gPickedStayId, which must be
 * set before the window is opened or LoadStay is called. Stays are compared as "number code",
 * where the code is the character code of the kind's tag.
 */
#include "staysavefixture.h"

#include "shell/daywindowright.h"
#include "stays/staydelete.h"
#include "support/todaysclerk.h"

// The checks in their order over one confirmed entry: the first that fails wins.
TEST_P(StaySaveTests, ChecksStopAtTheFirstFailingStep)
{
    // Room 102 is taken from the 13th to the 15th, so the base entry's 12th to 14th overlaps it
    // once a case moves the entry there. The same stay holds GR number 77 for the duplicate case.
    const qint64 busy = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    addStay(stayTag(StayKind::Reservation), 1, busy, at(13), at(15), QStringLiteral("77"));
    // A deleted stay keeps its GR number 88 in the table; a later case takes 88 again and must
    // pass.
    addStay(stayTag(StayKind::Reservation), 2, busy, at(1), at(2), QStringLiteral("88"), true);
    // User 8 has a permission row whose day right is NULL, which has to count as no right in the
    // clerk case below.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, AllowRESERVmod_day) VALUES (8, NULL)"));

    StayEntry base;
    base.window = QStringLiteral("frm_vuk_reserv");
    // These values pass the whole chain, so a refusal in the table below comes from what its case
    // changes. The GR number has a leading zero for the last checks of this test.
    base.values = {{QStringLiteral("reservation_CHECKIN"), QDate(2025, 3, 12)},
                   {QStringLiteral("reservation_CHKOUT"), QDate(2025, 3, 14)},
                   {QStringLiteral("GUEST_NUM"), double(m_guest)},
                   {QStringLiteral("room_number_ID"), m_room},
                   {QStringLiteral("reservation_ADULTS"), 1.0},
                   {QStringLiteral("reservation_nationality"), QStringLiteral("Indian")},
                   {QStringLiteral("reservation_age"), QStringLiteral("30")},
                   {QStringLiteral("grno"), QStringLiteral("012")}};
    // A real check-in turns the entry into an arrived stay. The cases for persons, nationality,
    // age and GR number add it because those refusals are expected of arrived guests.
    const auto arrived = set("reservation_realCHECKIN", at(12, 14));
    // Where a case breaks two rules, the expected text shows which check comes first: without
    // guest and room it is "Select Guest". Planned dates may fall on one day, the 12th to the
    // 12th, but a real check-in and check-out at the same minute are refused.
    const CheckCase cases[] = {
        {"plain entry", [](StayEntry&) {}, "", ""},
        {"billed", [](StayEntry& e) { e.billed = true; }, "Cannot modify Entry, Bill Created", ""},
        {"no guest before no room", both(set("GUEST_NUM", 0.0), set("room_number_ID", QVariant())),
         "Select Guest", "cmd_select_guest"},
        {"day window of a clerk without the right",
         [](StayEntry&) {
             // The login is switched inside the change because checkCase sets the administrator
             // just before it runs the change; set any earlier, it would be overwritten.
             gLoginId = 8;
             gUserLevel = QStringLiteral("clerk");
         },
         "Cannot create/modify Entry", ""},
        {"the same user as ADMIN",
         [](StayEntry&) {
             // The same user 8 with the same NULL right now passes, so the level decides. It is
             // written in capitals here and in small letters in checkCase, and both must count as
             // administrator.
             gLoginId = 8;
             gUserLevel = QStringLiteral("ADMIN");
         },
         "", ""},
        {"arrived without persons", both(arrived, set("reservation_ADULTS", 0.0)),
         "No of Persons should not be blank", "txtAdults"},
        {"arrived without nationality", both(arrived, set("reservation_nationality", QStringLiteral(" "))),
         "Nationality should not be blanked", "txt_national"},
        {"arrived without age", both(arrived, set("reservation_age", QStringLiteral("x"))),
         "Age should not be blanked", "txt_age"},
        {"planned same day", set("reservation_CHKOUT", QDate(2025, 3, 12)), "", ""},
        {"planned back to front", set("reservation_CHKOUT", QDate(2025, 3, 11)),
         "Period is not proper, select proper period", "DTPCheckOut"},
        {"out without in", set("reservation_realCHECKOUT", at(13, 10)), "Cant check out without check in",
         "DTP_R_chk_OUT"},
        {"in and out at the same minute", both(arrived, set("reservation_realCHECKOUT", at(12, 14))),
         "Period is not proper, select proper period", "DTP_R_chk_OUT"},
        {"no room", set("room_number_ID", QVariant()), "Select Room", "cmbRoomType"},
        {"arrived without a GR number", both(arrived, set("grno", QStringLiteral("0"))),
         "Gr No should not be blank/Non-Numeric", "txtGrNo"},
        {"GR number of another live stay", both(arrived, set("grno", QStringLiteral("0077"))),
         "GR Number No already Exist", "txtGrNo"},
        {"GR number of a deleted stay", both(arrived, set("grno", QStringLiteral("88"))), "", ""},
        {"room booked for the days", set("room_number_ID", busy),
         "This Room is already booked in this period/Date.", "cmbRoomType"},
        {"moved on and departure changed",
         both(arrived,
              [](StayEntry& e) {
                  // The refusal needs the guard switched on, a following segment and a departure
                  // that differs from the loaded one, here 11:00 against 10:00 on the 13th.
                  // checkCase sets the guard back to 0 for the next case.
                  gShiftRoomVerify = 1;
                  e.nextSegment = 40;
                  e.loadedRealCheckOut = at(13, 10);
                  e.values[QStringLiteral("reservation_realCHECKOUT")] = at(13, 11);
              }),
         "This Room is shifted, Changing of data may effect the billing process.", "DTP_R_chk_OUT"},
        {"waiting entry without guest or room",
         both(set("GUEST_NUM", 0.0),
              both(set("room_number_ID", QVariant()), [](StayEntry& e) { e.waiting = true; })),
         "", ""},
        {"waiting entry back to front",
         both(set("reservation_CHKOUT", QDate(2025, 3, 11)), [](StayEntry& e) { e.waiting = true; }),
         "Period is not proper, select proper period", "DTPCheckOut"},
    };
    expectCheckCases(db(), base, cases);

    // The GR number is checked and kept without its leading zeros.
    StayEntry e = base;
    // This call bypasses checkCase and so runs under the session the last table case left: user 7
    // as administrator with the shift guard off.
    arrived(e);
    // CheckStayEntry writes to the entry it is given, so the test passes a named copy and reads
    // the GR number back from it: "012" becomes "12".
    EXPECT_FALSE(CheckStayEntry(db(), e));
    EXPECT_EQ(e.values.value(QStringLiteral("grno")).toString(), QStringLiteral("12"));
}

// A new entry takes the next number of the window's kind, also when it goes to the waiting list.
TEST_P(StaySaveTests, NewEntriesAreNumberedByTheWindowsKind)
{
    auto w = openWindow();
    fill(*w);
    ASSERT_TRUE(w->save());
    // A successful save empties the window for the next entry, which is why the guest label is
    // blank and fill has to run again before the third save.
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));
    EXPECT_EQ(textOf(*w, "lbl_guest_code"), QString());

    // A waiting entry needs neither guest nor room.
    find<QCheckBox>(*w, "ChkWaiting")->setChecked(true);
    ASSERT_TRUE(w->save());
    // Other days are needed because room 101 is already reserved from the 12th to the 14th. The
    // waiting box is not unticked here, yet the entry is stored as a reservation, so the save
    // before must have reset it.
    fill(*w, 20, 21);
    ASSERT_TRUE(w->save());
    // 160 is the reservation tag's code and 185 the waiting tag's. The waiting entry draws 2 from
    // the reservation numbers, following 1, but is not counted among them, so the next reservation
    // draws 2 as well.
    EXPECT_EQ(stays(),
              (QStringList{QStringLiteral("1 160"), QStringLiteral("2 185"), QStringLiteral("2 160")}));
    EXPECT_EQ(count("Reserv_change_log"), 3);
    EXPECT_TRUE(m_ui.messages().empty());
}

// A loaded waiting entry becomes a reservation with its number; its side rows are written anew and
// the change log takes the window's values.
TEST_P(StaySaveTests, UpdateRetagsRewritesSideRowsAndLogs)
{
    const qint64 id = addStay(stayTag(StayKind::Waiting), 4, m_room, at(12), at(14));
    // Serial 3 is deliberately not the line's position. After the save it must read 1, which shows
    // the row was written again and not left alone.
    db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_TYPE, "
                             "RESERVATION_TODOEVNTS_SERIAL_RECORDS, reservation_ID) VALUES ('Call', 3, ?)"),
              {id});
    db().exec(QStringLiteral(
                  "INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, ChannelId, "
                  "FreeAmt) VALUES (9, ?, 5, 250)"),
              {id});
    // The window picks this id up while it opens, so it must be set before openWindow.
    gChartStayId = id;
    auto w = openWindow();
    // Of the number typed here just the last four digits, 1234, may reach the database; the stay
    // row and the change log are both checked for that.
    find<QLineEdit>(*w, "txtNumber")->setText(QStringLiteral("4111 1111 1111 1234"));
    find<QLineEdit>(*w, "txtAdults")->setText(QStringLiteral("2"));
    ASSERT_TRUE(w->save());

    const auto row =
        db().first(QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    // The kind changes from waiting to reservation while number 4 stays, so the update does not
    // draw a new number.
    EXPECT_EQ(row->text(QStringLiteral("tag_reserv_chkin_walkin")), stayTag(StayKind::Reservation));
    EXPECT_EQ(row->integer(QStringLiteral("reservation_NUMBER")), 4);
    // The stay row records the user in id1 and the log row in id3; both must hold user 7. The
    // expected change time of 15:45 on the 10th relies on the test's clock standing still.
    EXPECT_EQ(row->integer(QStringLiteral("id1")), 7);
    EXPECT_EQ(row->dateTime(QStringLiteral("date_of_mod")), at(10, 15, 45));
    EXPECT_EQ(row->real(QStringLiteral("reservation_ADULTS")), 2);
    EXPECT_EQ(row->text(QStringLiteral("reservation_OI_number")), QStringLiteral("1234"));
    // The to-do line takes its line number as serial; the free limit a new key.
    EXPECT_EQ(db().scalar(QStringLiteral(
                              "SELECT RESERVATION_TODOEVNTS_SERIAL_RECORDS FROM RESERVATION_TODO_EVENTS"))
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT FreeAmt FROM ReservationFreeLimit")).toDouble(), 250);

    const auto log = db().first(QStringLiteral("SELECT * FROM Reserv_change_log"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->integer(QStringLiteral("reservation_ID")), id);
    EXPECT_EQ(log->integer(QStringLiteral("reservation_NUMBER")), 4);
    EXPECT_EQ(log->text(QStringLiteral("tag_reserv_chkin_walkin")), stayTag(StayKind::Reservation));
    EXPECT_EQ(log->text(QStringLiteral("reservation_OI_number")), QStringLiteral("1234"));
    // Fields left blank in the window are logged as NULL, not as an empty text or a zero.
    EXPECT_TRUE(log->isNull(QStringLiteral("reservation_remark")));
    EXPECT_TRUE(log->isNull(QStringLiteral("Discount_code_id")));
    EXPECT_EQ(log->integer(QStringLiteral("room_number_ID")), m_room);
    EXPECT_EQ(log->integer(QStringLiteral("id3")), 7);
}

// Changed or billed at another desk after loading: refused, nothing written, the entries kept.
TEST_P(StaySaveTests, AStayChangedOrBilledElsewhereIsRefused)
{
    // One statement run behind the window's back between loading and saving, with its bound values
    // and the first message the save must then show.
    struct Case
    {
        const char* change;
        SqlParams params;
        const char* message;
    };
    // The first change touches the modification time and the row version; the second sets a bill
    // number and leaves both as they were, so it has to be caught by looking at the bill itself.
    const Case cases[] = {
        {"UPDATE RESERVATION_CHECKIN_WALKIN SET date_of_mod = ?, row_version = row_version + 1",
         {at(5, 8)},
         "Cant Modify Record, Someone has changes record\nRoom 101: the stay was saved again at another "
         "desk."},
        {"UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 3", {}, "Cannot modify Entry, Bill Created"},
    };
    for (const auto& [change, params, message] : cases) {
        SCOPED_TRACE(message);
        // The counts below run over whole tables, so the stay of the previous round must go first.
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 id = addStay(stayTag(StayKind::Reservation), 1, m_room, at(12), at(14));
        gChartStayId = id;
        auto w = openWindow();
        find<QLineEdit>(*w, "txtAdults")->setText(QStringLiteral("3"));
        // The window has already loaded the stay and holds a typed change, so this plays the part
        // of a second desk saving in between.
        db().exec(QString::fromLatin1(change), params);
        // Messages from opening the window are dropped, so that entry 0 below is the first one the
        // save shows.
        m_ui.clear();
        EXPECT_FALSE(w->save());
        // The offer of the stay as it now stands is declined by default.
        EXPECT_EQ(m_ui.texts().value(0), QString::fromLatin1(message));
        EXPECT_EQ(count("Reserv_change_log"), 0);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("reservation_ADULTS = 3")), 0);
        // The typed 3 stays in the window although the save was refused, so the user's input is
        // not lost.
        EXPECT_EQ(textOf(*w, "txtAdults"), QStringLiteral("3"));
    }
}

// An advance in cash and cheque: receipt, balanced voucher, log and command; a second save keeps the
// numbers with the new lines. A refused posting leaves nothing of the save.
TEST_P(StaySaveTests, BookingAdvancePostsWithTheSaveOrNothingIsSaved)
{
    // Mode 0 is cash and mode 1 cheque, as the ledger narrations in the next test show.
    receiptDialogHandsBack({line(1, "1000", 0), line(2, "500", 1)});
    auto w = openWindow();
    fill(*w);
    // Taking the receipt only keeps its two lines pending in the window; nothing is posted until
    // save runs.
    w->receipts();
    EXPECT_EQ(w->pendingReceipt().lineCount, 2);
    // Without the ledger settings the posting cannot succeed. They are removed after the receipt
    // was taken, so the failure falls within the save itself.
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER"));
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Sorry, Can't save Record"));
    // The stay, its receipt, the log, the command and the ledger must be written together. One
    // leftover row would mean that part was committed before the posting failed.
    for (const char* table : {"RESERVATION_CHECKIN_WALKIN", "receipt_payment", "receipt_payment_details",
                              "Reserv_change_log", "commandfile", "GLEDGER"})
        EXPECT_EQ(count(table), 0) << table;
    // After a failed save the guest is still in the window, whereas a successful one blanks this
    // label.
    EXPECT_EQ(textOf(*w, "lbl_guest_code"), QString::number(m_guest));
}

// Saves a booking with an advance, loads it again and saves it with another advance. The second
// receipt must replace the first under the same voucher number, not add to it.
TEST_P(StaySaveTests, BookingAdvanceSavedTwiceKeepsItsNumbers)
{
    receiptDialogHandsBack({line(1, "1000", 0), line(2, "500", 1)});
    auto w = openWindow();
    fill(*w);
    w->receipts();
    ASSERT_TRUE(w->save());
    // The count falls from 2 to -1 once the receipt is stored, so the lines are no longer pending
    // for a later save.
    EXPECT_EQ(w->pendingReceipt().lineCount, -1);
    const qint64 id =
        db().scalar(QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN")).toLongLong();
    EXPECT_EQ(count("receipt_payment_details"), 2);
    EXPECT_EQ(count("commandfile"), 1);
    // The credit of 1500 to the guest equals the debits of 1000 cash and 500 cheque, so the
    // voucher balances.
    EXPECT_EQ(ledger(), (QStringList{QStringLiteral("1/1 0.00 1500.00 By Guest, Reservation Entry no:1"),
                                     QStringLiteral("1/1 1000.00 0.00 Through Cash"),
                                     QStringLiteral("1/1 500.00 0.00 Through Cheque")}));

    receiptDialogHandsBack({line(1, "700", 0)});
    gPickedStayId = QString::number(id);
    w->LoadStay();
    w->receipts();
    ASSERT_TRUE(w->save());
    // There is still one receipt but two log rows, one for each save. The ledger holds just the
    // 700 on both sides under voucher 1/1; the rows adding up to 1500 are gone.
    EXPECT_EQ(count("receipt_payment"), 1);
    EXPECT_EQ(count("receipt_payment_log"), 2);
    EXPECT_EQ(ledger(), (QStringList{QStringLiteral("1/1 0.00 700.00 By Guest, Reservation Entry no:1"),
                                     QStringLiteral("1/1 700.00 0.00 Through Cash")}));
}

// Covers saving as new with a used, an unused and a non-numeric number, and saving a loaded stay
// followed by opening its bill.
TEST_P(StaySaveTests, SaveAsNewAndSaveAndCreateBill)
{
    const qint64 id = addStay(stayTag(StayKind::Reservation), 5, m_room, at(12), at(14));
    qint64 billStay = 0;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_mobelz_bill"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new QDialog; }});
    // The stay id is read while the bill window is open, because the hand-over global is back at 0
    // when saveAndCreateBill returns.
    m_ui.onModal(QStringLiteral("frm_mobelz_bill"), [&](QDialog&) {
        billStay = gBillStayId;
        return int(QDialog::Accepted);
    });

    auto w = openWindow();
    gPickedStayId = QString::number(id);
    w->LoadStay();
    // The loaded stay still shows its own number 5, which is in use, so saving it as new is
    // refused before anything is logged.
    w->saveAsNew();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));
    EXPECT_EQ(count("Reserv_change_log"), 0);

    // Saved, then its bill through the registry; the hand-over is emptied afterwards.
    w->LoadStay();
    w->saveAndCreateBill();
    EXPECT_EQ(billStay, id);
    EXPECT_EQ(gBillStayId, 0);
    EXPECT_EQ(count("Reserv_change_log"), 1);

    // A new entry with an unused number is a plain save.
    fill(*w, 20, 21);
    // The typed 9 is free and so lets the save through, but it is not the number stored: the entry
    // gets 6, the next after 5.
    find<QLineEdit>(*w, "txtReservationNumber")->setText(QStringLiteral("9"));
    w->saveAsNew();
    EXPECT_EQ(stays(), (QStringList{QStringLiteral("5 160"), QStringLiteral("6 160")}));

    // Text that is not a whole number is refused, not saved under a drawn number.
    fill(*w, 22, 23);
    // The quotes would change a statement if the text were pasted into it. The input must be
    // refused as not numeric, and the list of stays must remain as it was.
    find<QLineEdit>(*w, "txtReservationNumber")->setText(QStringLiteral("1' OR '1'='1"));
    w->saveAsNew();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Reservation No IS NOT NUMERIC"));
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Error"));
    EXPECT_EQ(stays(), (QStringList{QStringLiteral("5 160"), QStringLiteral("6 160")}));
}

// "Save and C&reate Bill" on a new entry: a refused save keeps what was typed and opens no bill; a
// save stores the entry, clears the window and opens the new stay's bill.
TEST_P(StaySaveTests, SaveAndCreateBillStoresANewEntryAndOpensItsBill)
{
    CataloguedWindow bill;
    bill.name = QStringLiteral("frm_mobelz_bill");
    bill.create = [](const WindowArgs&) { return new QDialog; };
    WindowCatalogue::instance().add(bill);
    // Each opening of the bill window adds an entry, so the test can tell no opening from one and
    // one from two.
    std::vector<qint64> billed;
    m_ui.onModal(QStringLiteral("frm_mobelz_bill"), [&](QDialog&) {
        billed.push_back(gBillStayId);
        return int(QDialog::Accepted);
    });
    auto w = openWindow();
    // Check-in on the 21st and check-out on the 20th make the period run backwards, so the save
    // inside saveAndCreateBill fails.
    fill(*w, 21, 20);
    w->saveAndCreateBill();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Period is not proper, select proper period"));
    EXPECT_TRUE(billed.empty());
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 0);
    EXPECT_EQ(textOf(*w, "txtFirstName"), QStringLiteral("Asha"));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckIn")->date(), QDate(2025, 3, 21));

    // Just the departure is corrected. The second attempt can succeed only if the guest, room and
    // arrival survived the refusal.
    find<QDateEdit>(*w, "DTPCheckOut")->setDate(QDate(2025, 3, 22));
    m_ui.clear();
    w->saveAndCreateBill();
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    const qint64 id =
        db().scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
            .toLongLong();
    EXPECT_EQ(stays(), QStringList{QStringLiteral("1 160")});
    // The bill opens once and for the id the save has just created. The window itself is empty by
    // the end, so the bill gets its stay from gBillStayId.
    EXPECT_EQ(billed, std::vector<qint64>{id});
    EXPECT_EQ(gBillStayId, 0);
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString());
    EXPECT_EQ(textOf(*w, "txtFirstName"), QString());
}

// The waiting list: its own numbers, only the period checked, no exchange command; a stay of another
// kind loaded there keeps its kind, and a billed one its lock.
TEST_P(StaySaveTests, WaitingWindowKeepsItsOwnList)
{
    // This reservation holds room 101 from the 12th to the 14th, so the waiting entry for the 13th
    // below overlaps it on purpose.
    addStay(stayTag(StayKind::Reservation), 5, m_room, at(12), at(14));
    gChartRoomNumber = QStringLiteral("101");
    gChartDate = QStringLiteral("20/Mar/2025");
    // The chart date and check-out date differ so that the test can see which one fills the
    // departure: it shows the 20th, not the 25th.
    gChartCheckOutDate = QStringLiteral("25/Mar/2025");
    auto w = std::make_unique<StayWindow>(waitingWindowDescriptor());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Waiting Entry Form"));
    // Asked relative to the window, because the window itself is not shown and a plain isVisible
    // would be false for a box that is not hidden too.
    EXPECT_FALSE(find<QCheckBox>(*w, "ChkWaiting")->isVisibleTo(w.get()));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckOut")->date(), QDate(2025, 3, 20));
    EXPECT_EQ(gChartCheckOutDate, QStringLiteral("25/Mar/2025")); // neither read nor emptied
    EXPECT_TRUE(gChartDate.isEmpty());

    // No guest, a room booked by the reservation: only the period counts.
    find<ChooseOnlyList>(*w, "cmbRoomType")->setText(QStringLiteral("101"));
    w->ShowRoomTypeCaption();
    find<QDateEdit>(*w, "DTPCheckIn")->setDate(QDate(2025, 3, 13));
    find<QDateEdit>(*w, "DTPCheckOut")->setDate(QDate(2025, 3, 12));
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Period is not proper, select proper period"));
    // Arrival and departure on the 13th form a valid period, so the same day passes where the 12th
    // was refused.
    find<QDateEdit>(*w, "DTPCheckOut")->setDate(QDate(2025, 3, 13));
    ASSERT_TRUE(w->save());
    // The new entry gets number 1 although a reservation 5 exists: this window counts waiting
    // entries separately, unlike the waiting box of the reservation window.
    EXPECT_EQ(stays(), (QStringList{QStringLiteral("5 160"), QStringLiteral("1 185")}));
    EXPECT_EQ(count("commandfile"), 0);

    // A reservation loaded here stays a reservation; billed, it is locked.
    const qint64 reservation =
        db().scalar(QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                   "reservation_NUMBER = 5"))
            .toLongLong();
    gPickedStayId = QString::number(reservation);
    w->LoadStay();
    ASSERT_TRUE(w->save());
    EXPECT_EQ(stays(), (QStringList{QStringLiteral("5 160"), QStringLiteral("1 185")}));
    // The bill is set before the stay is loaded, so this covers the lock of a stay that is already
    // billed when it comes into the window.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 2"));
    gPickedStayId = QString::number(reservation);
    w->LoadStay();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Cannot modify Entry, Bill Created"));
}

// A clerk whose day windows admit today only (the 10th), whatever the window checked before: a booking
// planned for the 5th is refused when moved to today (by the venue rule for a venue booking) and when
// deleted, one of today is refused a move to the 5th and is deleted; a check-in of the 5th moved to today
// is refused too.
TEST_P(StaySaveTests, TheDayWindowsJudgeTheStoredDaysAndTheNewAtSaveAndAtDelete)
{
    const QString reservation = stayTag(StayKind::Reservation);
    const qint64 older = addStay(reservation, 1, m_room, at(5), at(7));
    const qint64 todays = addStay(reservation, 2, m_room, at(10), at(12));
    // The checked-in stay gets room 102 because its days, the 5th to the 12th, overlap both
    // bookings on room 101.
    const qint64 arrived =
        addStay(reservation, 3, addRoom(QStringLiteral("102"), QStringLiteral("Suite")), at(5), at(12));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKIN = ? WHERE "
                             "reservation_ID = ?"),
              {at(5, 14), arrived});
    // The tests that follow call CheckStayEntry directly. Going through checkCase would make the
    // session an administrator again and undo this.
    BecomeTodaysClerk(db(), 8, {QStringLiteral("frm_vuk_reserv"), QStringLiteral("frm_vuk_chkin")},
                      {QStringLiteral("RESERV"), QStringLiteral("CHKIN"), QStringLiteral("CHKOUT"),
                       QStringLiteral("CONFERENV")});
    // Builds an entry for a stored stay with new planned days. Guest, room and person count are
    // filled in so that the earlier checks do not refuse it first.
    const auto entry = [&](qint64 stay, int from, int to) {
        StayEntry e;
        e.window = QStringLiteral("frm_vuk_reserv");
        e.stayId = stay;
        e.values = {{QStringLiteral("reservation_CHECKIN"), QDate(2025, 3, from)},
                    {QStringLiteral("reservation_CHKOUT"), QDate(2025, 3, to)},
                    {QStringLiteral("GUEST_NUM"), double(m_guest)},
                    {QStringLiteral("room_number_ID"), m_room},
                    {QStringLiteral("reservation_ADULTS"), 1.0}};
        return e;
    };
    // Takes the entry by value because CheckStayEntry may change it. The result is "text|title",
    // or an empty string when the entry passes.
    const auto refusal = [&](StayEntry e) {
        const auto refused = CheckStayEntry(db(), e);
        return refused ? refused->text + u'|' + refused->title : QString();
    };
    const QString dayWindow = kDayWindowRefusal + u'|' + kDayWindowRefusalTitle;
    // The new day, the 10th, is allowed, so this refusal can only come from the stored 5th.
    EXPECT_EQ(refusal(entry(older, 10, 12)), dayWindow);
    EXPECT_EQ(refusal(entry(todays, 5, 7)), dayWindow) << "moved out of it";
    // Stored and new arrival are both on the 10th, so the entry passes even though its departure
    // on the 13th lies outside today.
    EXPECT_EQ(refusal(entry(todays, 10, 13)), QString());
    StayEntry checkIn = entry(arrived, 5, 12);
    checkIn.window = QStringLiteral("frm_vuk_chkin");
    checkIn.checks = checkInChecks();
    // The real check-in moves from the 5th to the 10th. The new day is allowed, so the stored
    // arrival must be what refuses it.
    checkIn.values[QStringLiteral("reservation_realCHECKIN")] = at(10, 9);
    EXPECT_EQ(refusal(checkIn), dayWindow);
    StayEntry venue = entry(older, 10, 12);
    venue.checks = venueChecks();
    venue.venueChecks = true;
    venue.venueDayWindowPrefix = QStringLiteral("CONFERENV");
    EXPECT_EQ(refusal(venue), dayWindow) << "a venue booking, by the venue rule";

    const StayDayWindows judged{DayArea::Reservation, QString()};
    const auto deleted = DeleteStay(db(), older, false, {}, judged);
    // The refusal is dereferenced on the next line, so the test has to stop here if there is none.
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->text, kDayWindowRefusal);
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("activate_delete = 0")), 3);
    // An empty result means the stay was deleted: the count of live stays drops from 3 to 2.
    EXPECT_FALSE(DeleteStay(db(), todays, false, {}, judged));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("activate_delete = 0")), 2);
}

FO_DB_TEST_SUITE(StaySaveTests);
