/*
 * Drives the stay entry window against a test database and checks what its boxes, grids and
 * values() show afterwards. A window case puts rows in through the fixture's builders, may leave
 * the chart's choice in global hand-over variables, builds the window with openWindow() and reads
 * widgets back by object name. Those globals must be set first, because opening the window uses
 * them up. Rate proposals and the search store are also called directly, so their rules are
 * checked apart from the form. Expected dates and times rest on the fixture's frozen clock, 10
 * March 2025 at 15:45.
 */
#include "staywindowfixture.h"

#include "common/markedlinegrid.h"
#include "common/optionaldatebox.h"
#include "common/schema.h"
#include "masters/guesthandoffs.h"
#include "stays/rateproposal.h"
#include "stays/stayfields.h"
#include "stays/staykind.h"
#include "stays/staysearchdialog.h"
#include "stays/staysearchstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Adds the stay builder to the shared fixture. The TEST_P cases and the suite macro at the end all
// go by this class name, so a rename has to reach every one of them.
class StayWindowTests : public StayWindowTest
{
protected:
    // Inserts one stay and returns its key. The planned check-out is two days after check-in, so
    // the default stay runs from 12 to 14 March. The real check-in is filled only when realOut is
    // valid; otherwise it goes in as Null. No last name or room is set, which later expectations
    // rely on.
    qint64 addStay(const QString& first, const QString& tag = stayTag(StayKind::Reservation),
                   qint64 number = 1, bool deleted = false, const QDateTime& checkIn = at(12),
                   const QDateTime& realOut = {})
    {
        const qint64 id =
            insert(QStringLiteral(
                       "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
                       "reservation_PI_frstname, reservation_CHECKIN, reservation_CHKOUT, "
                       "reservation_realCHECKIN, reservation_realCHECKOUT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {tag, number, first, checkIn, checkIn.addDays(2),
                    realOut.isValid() ? SqlValue(at(12, 12)) : SqlNull, realOut},
                   "reservation_ID");
        // Deleting a stay only sets a flag and the row stays in the table, so the window's chain
        // labels and the searches have to leave such rows out themselves.
        if (deleted)
            db().exec(
                QStringLiteral(
                    "UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
                {id});
        return id;
    }
};

// A stored stay reaches the form and comes back out as the save would write it.
TEST_P(StayWindowTests, LoadedStayRoundTripsThroughTheForm)
{
    // The room's key also goes into the stay as RM_TYPE_ID, so the type caption "Deluxe" comes
    // from the room's own description.
    const qint64 room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
    // For two adults this tariff would propose 1500 for the room and 300 for the extra bed. The
    // stay stores 850 and 120 instead, so the texts checked below show which figures won.
    addTariff(room, QDate(2025, 3, 1), QDate(2025, 3, 31), 1000, 1500, 300);
    const qint64 discount =
        addCode("Discount_code", "Discount_code_id", "discount_code", "Discount_code_desc",
                QStringLiteral("D'10"), QStringLiteral("Ten off"), 4);
    const qint64 goneAirport = addCode("airport_code", "airport_id", "airport_code", "airport_desc",
                                       QStringLiteral("BOM"), QStringLiteral("Mumbai"), 9);
    // The code row goes away after its key was taken, so the stay inserted next carries an airport
    // id that no row answers to.
    db().exec(QStringLiteral("DELETE FROM airport_code WHERE airport_id = ?"), {goneAirport});
    // Several odd values feed a check below: the spaces around G1 must be trimmed on the way out,
    // the Null remark must come out Null, and the columns not named here show how the form fills
    // in for missing values.
    const qint64 id = insert(
        QStringLiteral(
            "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
            "reservation_CHECKIN, reservation_CHKOUT, room_number_ID, RM_TYPE_ID, Discount_code_id, "
            "airport_id, reservation_rateROOM, reservation_xtrabed_amt, reservation_ADULTS, "
            "reservation_NIGHTS, charge_frm_day_reserv, reservation_PI_frstname, "
            "reservation_OI_number, grno, reservation_remark, date_of_add, date_of_mod) "
            "VALUES (?, 7, ?, ?, ?, ?, ?, ?, 850, 120, 2, 1, 1, 'Asha', '4321', ' G1 ', NULL, ?, NULL)"),
        {stayTag(StayKind::Reservation), at(12), at(14), room, room, discount, goneAirport, at(1, 9, 30)},
        "reservation_ID");
    db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_TYPE, "
                             "RESERVATION_TODOEVNTS_SERIAL_RECORDS, reservation_ID) VALUES ('Call', 3, ?)"),
              {id});
    db().exec(QStringLiteral(
                  "INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, ChannelId, "
                  "FreeAmt) VALUES (1, ?, 5, 250.5)"),
              {id});
    db().exec(QStringLiteral("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) "
                             "VALUES (1, ?, 2)"),
              {id});

    // The chart hands a stay over through this global. Opening the window loads that stay and puts
    // -1 back, so the next window does not open it again.
    gChartStayId = id;
    auto w = openWindow();
    EXPECT_EQ(gChartStayId, -1);
    EXPECT_TRUE(gPickedStayId.isEmpty());
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("Existing Entry"));
    EXPECT_FALSE(find<QCheckBox>(*w, "ChkWaiting")->isEnabled());
    EXPECT_EQ(w->loadedVersion(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reservation Entry : Asha"));

    const FieldValues v = w->values();
    EXPECT_EQ(v.value(QStringLiteral("room_number_ID")).toLongLong(), room);
    EXPECT_EQ(v.value(QStringLiteral("RM_TYPE_ID")).toLongLong(), room);
    EXPECT_EQ(v.value(QStringLiteral("Discount_code_id")).toLongLong(), discount);
    EXPECT_EQ(textOf(*w, "lblDiscountCodeCaption"), QStringLiteral("Ten off"));
    // A code whose row is gone: empty list, caption and id.
    EXPECT_TRUE(v.value(QStringLiteral("airport_id")).isNull());
    EXPECT_EQ(textOf(*w, "cmbAirportPickup"), QString());
    // The stored rate stands over the tariff's proposal.
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("850.00"));
    EXPECT_EQ(textOf(*w, "txt_xtra_bed"), QStringLiteral("120.00"));
    EXPECT_EQ(textOf(*w, "lblRoomTypeCaption"), QStringLiteral("Deluxe"));
    // Null tax flag ticks the box; a Null discount kind chooses "Amount"; the charge flag shows as stored.
    EXPECT_TRUE(v.value(QStringLiteral("LTXtraIncl")).toBool());
    EXPECT_EQ(v.value(QStringLiteral("discountperamt")).toLongLong(), 1);
    EXPECT_TRUE(v.value(QStringLiteral("charge_frm_day_reserv")).toBool());
    EXPECT_TRUE(v.value(QStringLiteral("planid")).isNull());
    // The form shows only the last four digits behind a mask, and the masked text is what values()
    // is read from; stored() below must bring it back to the bare 4321.
    EXPECT_EQ(textOf(*w, "txtNumber"), QStringLiteral("XXXX-XXXX-XXXX-4321"));
    // Passes the form's value through the field's own stored() rule, which gives what a save would
    // write. Looking at v alone would miss the trimming and the cut to the last four card digits.
    auto stored = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return stayField(name)->stored(v.value(name)).variant();
    };
    EXPECT_EQ(stored("reservation_OI_number").toString(), QStringLiteral("4321"));
    EXPECT_EQ(stored("grno").toString(), QStringLiteral("G1"));
    EXPECT_TRUE(stored("reservation_remark").isNull());
    EXPECT_EQ(v.value(QStringLiteral("reservation_ADULTS")).toDouble(), 2);

    auto* toDo = find<MarkedLineGrid>(*w, "MSflx_toDOevents");
    ASSERT_EQ(toDo->lineCount(), 1);
    EXPECT_EQ(toDo->cell(1, 1), QStringLiteral("Call"));
    EXPECT_EQ(toDo->cell(1, 12), QStringLiteral("3"));
    // The row holds only ChannelId 5 and 250.5. The grid shows the outlet's name RS in column 1,
    // the amount with two decimals in column 2 and keeps the id in column 3.
    auto* limits = find<MarkedLineGrid>(*w, "MSflx_Outlet");
    ASSERT_EQ(limits->lineCount(), 1);
    EXPECT_EQ(limits->cell(1, 1), QStringLiteral("RS"));
    EXPECT_EQ(limits->cell(1, 2), QStringLiteral("250.50"));
    EXPECT_EQ(limits->cell(1, 3), QStringLiteral("5"));
    auto* separate = find<QListWidget>(*w, "cmb_for");
    // The fixed outlets by id: extra bed (1), laundry (2), ...
    EXPECT_EQ(separate->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(separate->item(1)->checkState(), Qt::Checked);
}

// The advance is receipts less payments; the chain labels name live neighbours only.
TEST_P(StayWindowTests, AdvanceAndChainLabels)
{
    // Three segments of one chain: middle points back to first and on to last. As last is flagged
    // deleted, only the backward link has a live stay to name.
    const qint64 first = addStay(QStringLiteral("A"));
    const qint64 middle = addStay(QStringLiteral("A"), stayTag(StayKind::Reservation), 2);
    const qint64 last = addStay(QStringLiteral("A"), stayTag(StayKind::Reservation), 3, true);
    const qint64 room = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    // The label for the earlier segment shows that segment's room, so first needs one. The middle
    // stay, which the window opens, has no room of its own.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET room_number_ID = ? WHERE reservation_ID = ?"),
        {room, first});
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ?, "
                             "change_room_reser_id = ? WHERE reservation_ID = ?"),
              {first, last, middle});
    // Each row is key, kind, ADVFinal and amount. Kind 161 adds and 160 subtracts, while a row
    // with ADVFinal 1 is left out: 1000 - 300 = 700, and the 50 does not count.
    const std::tuple<int, QString, int, double> receipts[] = {
        {1, QString(QChar(161)), 0, 1000}, {2, QString(QChar(160)), 0, 300}, {3, QString(QChar(161)), 1, 50}};
    for (const auto& [key, kind, final, amount] : receipts) {
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, ADVFinal, reservation_ID) "
                      "VALUES (?, ?, ?, ?)"),
                  {key, kind, final, middle});
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p) VALUES (?, 1, ?)"),
                  {key, amount});
    }
    gChartStayId = middle;
    auto w = openWindow();
    EXPECT_EQ(textOf(*w, "LblCurRecpt"), QStringLiteral("Adv Recpt. : 700.00"));
    EXPECT_EQ(textOf(*w, "lbl_old_shift_status"), QStringLiteral("Shifted From Room number : 102"));
    EXPECT_EQ(w->previousSegment(), first);
    EXPECT_EQ(textOf(*w, "lbl_shift_status"), QString());
    EXPECT_EQ(w->nextSegment(), -1);
}

// A choice made on the chart arrives as three texts: a room number and two dates written like
// 15/Mar/2025. With no stay handed over, the window turns them into a new entry.
TEST_P(StayWindowTests, OpeningAppliesTheChartRoomAndDatesThenEmptiesThem)
{
    const qint64 room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
    addTariff(room, QDate(2025, 3, 1), QDate(2025, 3, 31), 1000, 1500, 300);
    gChartRoomNumber = QStringLiteral("101");
    gChartDate = QStringLiteral("15/Mar/2025");
    gChartCheckOutDate = QStringLiteral("18/Mar/2025");
    auto w = openWindow();
    const FieldValues v = w->values();
    EXPECT_EQ(v.value(QStringLiteral("reservation_CHECKIN")).toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(v.value(QStringLiteral("reservation_CHKOUT")).toDate(), QDate(2025, 3, 18));
    EXPECT_EQ(v.value(QStringLiteral("room_number_ID")).toLongLong(), room);
    // This is the tariff's single rate. A guest count of 0 proposes the same figure as 1, so the
    // twin rate of 1500 would appear only for two guests.
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("1000.00"));
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));
    // All three must be empty once the window is open, or the next window would start from this
    // old choice.
    EXPECT_TRUE(gChartRoomNumber.isEmpty() && gChartDate.isEmpty() && gChartCheckOutDate.isEmpty());
    // The real pickers start empty.
    EXPECT_FALSE(v.value(QStringLiteral("reservation_realCHECKIN")).toDateTime().isValid());
}

// Both a stay and a room are handed over. The stay has no room, so a blank room type shows that
// 101 was not applied to it; the room number is still emptied although it went unused.
TEST_P(StayWindowTests, ChartStayWinsOverTheChartRoom)
{
    addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
    const qint64 id = addStay(QStringLiteral("Ravi"));
    gChartStayId = id;
    gChartRoomNumber = QStringLiteral("101");
    auto w = openWindow();
    EXPECT_EQ(w->stayId(), QString::number(id));
    EXPECT_EQ(textOf(*w, "cmbRoomType"), QString());
    EXPECT_TRUE(gChartRoomNumber.isEmpty());
}

// Calls proposeRates() with no window or database. In the results an absent value means the box is
// left as it is, while an empty string means the box is to be blanked; the two must not be mixed
// up.
TEST(RateProposal, ByGuestsTariffAndStoredRate)
{
    TariffRates tariff;
    tariff.single = 1000;
    tariff.twin = 1500;
    tariff.taxSingle = 300;
    // One row of the table. The last two members have defaults, so a row that uses the reservation
    // rule and an untouched proposal can stop after extra.
    struct Case
    {
        std::optional<TariffRates> tariff;
        bool loaded;
        double rate;
        double guests;
        std::optional<QString> room;
        std::optional<QString> extra;
        RateRule rule = RateRule::Reservation;
        bool roomRateProposed = true; // the box holds the proposal's own figure, or nothing
    };
    // The rate alone does not decide the outcome. With no tariff, 900 is blanked because it counts
    // as an earlier proposal, but 3800 with roomRateProposed false is kept. Two guests take 1500,
    // and SingleOnly leaves the extra-bed box alone even with a tariff at hand.
    const Case cases[] = {
        {tariff, false, 0, 1, QStringLiteral("1000.00"), QStringLiteral("300.00")},
        {tariff, false, 0, 2, QStringLiteral("1500.00"), QStringLiteral("300.00")},
        {tariff, false, 0, 0, QStringLiteral("1000.00"), QStringLiteral("300.00")},
        {std::nullopt, false, 900, 1, QString(), QString()},
        {tariff, true, 850, 2, std::nullopt, std::nullopt}, // a stored rate is kept
        {std::nullopt, true, 850, 1, std::nullopt, std::nullopt},
        // A rate the clerk typed stays under every rule; the extra-bed box is still proposed.
        {tariff, false, 3800, 1, std::nullopt, QStringLiteral("300.00"), RateRule::Reservation, false},
        {tariff, false, 3800, 2, std::nullopt, QStringLiteral("300.00"), RateRule::ByPersons, false},
        {tariff, false, 3800, 1, std::nullopt, std::nullopt, RateRule::SingleOnly, false},
        {std::nullopt, false, 3800, 1, std::nullopt, QString(), RateRule::Reservation, false},
        // A stored stay without a rate takes the proposal, as an empty box does.
        {tariff, true, 0, 1, QStringLiteral("1000.00"), QStringLiteral("300.00"), RateRule::Reservation,
         false},
        {tariff, false, 0, 0, QStringLiteral("1000.00"), std::nullopt, RateRule::SingleOnly},
    };
    for (const Case& c : cases) {
        // The fifth argument is simply the opposite of loaded, so these rows do not try the two
        // independently of each other.
        const RateProposal p =
            proposeRates({c.tariff, c.loaded, c.rate, c.guests, !c.loaded, c.rule, c.roomRateProposed});
        // All rows fail from the same source line, so the rate, guest count and rule are added to
        // the message to tell which row it was.
        EXPECT_EQ(p.roomRate, c.room) << c.rate << " " << c.guests << " " << int(c.rule);
        EXPECT_EQ(p.extraBedRate, c.extra) << c.rate << " " << c.guests << " " << int(c.rule);
    }
}

// The prompt's title depends on how many guests match: one, several or none. Each part leaves the
// window in the state the next part starts from, so their order matters.
TEST_P(StayWindowTests, GuestLookUpAsksByTheNumberOfMatches)
{
    const qint64 only = addGuest(QStringLiteral("O'Neil"), QStringLiteral("Ray"));
    addGuest(QStringLiteral("Sam"), QStringLiteral("One"));
    addGuest(QStringLiteral("Sara"), QStringLiteral("Two"));
    auto w = openWindow();

    // The answer is queued before the look-up, because the prompt comes up inside the call.
    // Answering No here still links the one guest found and fills in the block, city included.
    m_ui.answerNext(UiService::Answer::No);
    // The lower-case text has to find O'Neil, so case is ignored, and the apostrophe must reach
    // the database as part of the name.
    w->FindGuestByName(QStringLiteral("o'n"), QStringLiteral("G_FNAME"));
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Record exist"));
    EXPECT_EQ(textOf(*w, "lbl_guest_code"), QString::number(only));
    EXPECT_EQ(textOf(*w, "txtFirstName"), QStringLiteral("O'Neil"));
    EXPECT_EQ(textOf(*w, "txtCity"), QStringLiteral("Pune"));

    // A linked guest is not looked up again; emptying the name on a new entry clears the block.
    m_ui.clear();
    // Two guests match "Sa", so the lack of a prompt comes from the existing link and not from an
    // empty result.
    w->FindGuestByName(QStringLiteral("Sa"), QStringLiteral("G_FNAME"));
    EXPECT_TRUE(m_ui.messages().empty());
    // Clearing the name drops the link to the guest. Without this step the next look-up would be
    // passed over like the one before.
    find<QLineEdit>(*w, "txtFirstName")->clear();
    EXPECT_EQ(textOf(*w, "lbl_guest_code"), QString());
    EXPECT_EQ(textOf(*w, "txtCity"), QString());

    m_ui.answerNext(UiService::Answer::No);
    w->FindGuestByName(QStringLiteral("Sa"), QStringLiteral("G_FNAME"));
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("More than one record exist"));
    EXPECT_EQ(m_ui.modalsShown().back(), QStringLiteral("frm_teno_GuestMasterSearch"));
    EXPECT_EQ(textOf(*w, "lbl_guest_code"), QString()); // the search closed without a pick

    m_ui.answerNext(UiService::Answer::No);
    w->FindGuestByName(QStringLiteral("Zed"), QStringLiteral("G_LNAME"));
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("No record exist"));
    EXPECT_EQ(m_ui.messages().back().text,
              QStringLiteral("No Matching record found\r\nClick YES to add new record"));
}

// Both scripted searches end as accepted, so the dialog result does not tell a pick from a
// deselect. The picked id does: a real key links the company and "-1" removes it.
TEST_P(StayWindowTests, CompanyDeselectRemovesTheCompany)
{
    const qint64 firm =
        insert(QStringLiteral("INSERT INTO Company_guest (cGUEST_CODE, cg_FNAME) VALUES ('ACME', "
                              "'Acme')"),
               {}, "CGuest_num");
    auto w = openWindow();
    find<QCheckBox>(*w, "chkCompany")->setChecked(true);
    // The window is never shown here, so isVisible() would be false whatever the tick box did.
    // isVisibleTo() asks whether the button would appear if the window were shown.
    EXPECT_TRUE(find(*w, "cmdCompanyName")->isVisibleTo(w.get()));
    gPickedCompanyId = QString::number(firm); // what a pick leaves; the scripted search changes nothing
    // Stands in for the search dialog, and has to be set before selectCompany(), which opens that
    // dialog and then reads the picked globals.
    m_ui.onModal(QStringLiteral("frm_teno_CompanySearch"), [firm](QDialog&) {
        gPickedCompanyId = QString::number(firm);
        gPickedCompanyCode = QStringLiteral("ACME");
        return int(QDialog::Accepted);
    });
    w->selectCompany();
    EXPECT_EQ(textOf(*w, "lblCompanySearchid"), QString::number(firm));
    // A Null last name shows "0".
    EXPECT_EQ(textOf(*w, "lblCompanyName"), QStringLiteral("Acme 0"));
    m_ui.onModal(QStringLiteral("frm_teno_CompanySearch"), [](QDialog&) {
        gPickedCompanyId = QStringLiteral("-1");
        return int(QDialog::Accepted);
    });
    w->selectCompany();
    EXPECT_EQ(textOf(*w, "lblCompanySearchid"), QString());
    EXPECT_EQ(w->values().value(QStringLiteral("CGuest_num")).toDouble(), 0);
}

// One window goes through the whole sequence, and each step works on the line left by the one
// before, so steps cannot be moved or dropped on their own.
TEST_P(StayWindowTests, GridEditorsRestoreRefuseAndMarkDuplicates)
{
    auto w = openWindow();
    auto* limits = find<MarkedLineGrid>(*w, "MSflx_Outlet");
    auto* outlet = find<QComboBox>(*w, "cmbOutlet");
    auto* amount = find<QLineEdit>(*w, "txtFreeLimit");
    auto press = [&](const char* name) { find<QPushButton>(*w, name)->click(); };

    // The outlet is a known one for every text here, so only the amount can cause the refusal.
    // Blank, non-numeric, zero and negative amounts all get the same message.
    for (const char* bad : {"", "abc", "0", "-5"}) {
        amount->setText(QString::fromLatin1(bad));
        outlet->setEditText(QStringLiteral("RS"));
        press("cmdAddChange");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Free limit should not be blank or zero")) << bad;
    }
    // An outlet that no entry names would be stored as outlet 0.
    amount->setText(QStringLiteral("10"));
    outlet->setEditText(QStringLiteral("Nowhere"));
    press("cmdAddChange");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Outlet name should not be blank"));
    EXPECT_EQ(limits->lineCount(), 0);
    amount->setText(QStringLiteral("250.5"));
    // Lower case on purpose: the entry is matched without regard to case, and the line receives
    // the outlet's id 5.
    outlet->setEditText(QStringLiteral("rs"));
    press("cmdAddChange");
    ASSERT_EQ(limits->lineCount(), 1);
    EXPECT_EQ(limits->cell(1, 3), QStringLiteral("5"));
    // A removed line still holds its outlet.
    limits->cellClicked(0, 1);
    // Works on the line clicked just before. The line is only marked as removed and keeps its
    // place in the grid, which is why it can be brought back later.
    press("cmdRemove");
    EXPECT_TRUE(limits->isRemoved(1));
    press("cmdNew");
    amount->setText(QStringLiteral("10"));
    outlet->setEditText(QStringLiteral("RS "));
    press("cmdAddChange");
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Duplicate Entry"));
    // Changing the removed line brings it back.
    limits->cellClicked(0, 1);
    amount->setText(QStringLiteral("300"));
    press("cmdAddChange");
    EXPECT_FALSE(limits->isRemoved(1));
    // A typed amount stays as typed, "300", whereas an amount loaded from the database is shown
    // with two decimals.
    EXPECT_EQ(limits->cell(1, 2), QStringLiteral("300"));

    auto* toDo = find<MarkedLineGrid>(*w, "MSflx_toDOevents");
    press("Command10");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Type should not be blank"));
    find<QComboBox>(*w, "cmbType")->setEditText(QStringLiteral("Call"));
    press("Command10");
    ASSERT_EQ(toDo->lineCount(), 1);
    // No time was entered, so the line takes the frozen clock's 15:45 in twelve-hour form.
    EXPECT_EQ(toDo->cell(1, 6), QStringLiteral("03:45:00 PM"));
    toDo->cellClicked(0, 1);
    press("cmd_del6");
    EXPECT_TRUE(toDo->isRemoved(1));
    toDo->cellClicked(0, 1);
    press("Command10");
    EXPECT_FALSE(toDo->isRemoved(1));
}

// Starts from a loaded stay, so blank boxes afterwards prove that its id, name and advance were
// cleared. The waiting box, disabled for an existing stay, can be used again.
TEST_P(StayWindowTests, RefreshMakesANewEntry)
{
    const qint64 id = addStay(QStringLiteral("Ravi"));
    gChartStayId = id;
    auto w = openWindow();
    w->refresh();
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));
    // A refreshed entry shows the bare caption with no figure, unlike the 0.00 that a cancelled
    // search leaves behind.
    EXPECT_EQ(textOf(*w, "LblCurRecpt"), QStringLiteral("Adv Recpt.:"));
    EXPECT_EQ(textOf(*w, "txtFirstName"), QString());
    EXPECT_TRUE(w->stayId().isEmpty());
    EXPECT_TRUE(find<QCheckBox>(*w, "ChkWaiting")->isEnabled());
    // A new entry starts at 0, while a loaded stay whose discount kind is Null shows 1.
    EXPECT_EQ(w->values().value(QStringLiteral("discountperamt")).toLongLong(), 0);
    // Ticking a real picker starts from the present minute.
    EXPECT_EQ(find<OptionalDateBox>(*w, "DTP_R_chk_in")->shown(),
              QDateTime(QDate(2025, 3, 10), QTime(15, 45)));
}

// Each text box takes no more than the stay keeps of it; the card box takes a whole number.
TEST_P(StayWindowTests, TextBoxesTakeNoMoreThanTheirColumns)
{
    auto w = openWindow();
    // The 19 for txtNumber is the length of a card number in four groups with dashes, as in
    // XXXX-XXXX-XXXX-4321.
    const std::pair<const char*, int> limits[] = {{"txtFirstName", 50}, {"txtPin", 10},    {"txtPhone1", 20},
                                                  {"txtGrNo", 50},      {"txtNumber", 19}, {"txtEmail", 50}};
    for (const auto& [name, length] : limits) {
        SCOPED_TRACE(name);
        auto* box = find<QLineEdit>(*w, name);
        box->clear();
        // Types three characters too many, for example 13 into txtPin, which must keep 10. Digits
        // are used because the card box takes nothing else.
        QTest::keyClicks(box, QString(length + 3, u'7'));
        EXPECT_EQ(box->text().size(), length);
    }
    EXPECT_EQ(find<QComboBox>(*w, "txtCity")->lineEdit()->maxLength(), 50);
    // Where the table declares a length, the box's limit is that length.
    for (const Field& f : stayFields()) {
        const int declared =
            SchemaCatalogue::global().textLength(QStringLiteral("RESERVATION_CHECKIN_WALKIN"), f.column);
        // Columns with no declared text length are passed over. The card field is too, because its
        // box takes a whole number while only the last four digits are stored.
        if (declared > 0 && !f.cardLastFour)
            EXPECT_EQ(f.maxLength, declared) << f.column.toStdString();
    }
}

// No handler is scripted for the search, so it closes without a pick. The window must then be a
// new entry, and the tag handed to the search must be empty again.
TEST_P(StayWindowTests, SearchCancelledLeavesABlankEntryWithTheZeroAdvance)
{
    auto w = openWindow();
    w->search();
    EXPECT_EQ(m_ui.modalsShown().back(), QStringLiteral("frm_teno_ReservationSearch"));
    EXPECT_EQ(textOf(*w, "LblCurRecpt"), QStringLiteral("Adv Recpt. : 0.00"));
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));
    EXPECT_TRUE(gStaySearchTag.isEmpty());
}

TEST_P(StayWindowTests, SearchListsByTheCallersCaseAndTypedSearchKeepsToLiveKinds)
{
    const QString reservation = stayTag(StayKind::Reservation);
    // Six stays that differ in one respect each: a late date, a near date, already checked out,
    // deleted, waiting and walk-in. The expected lists below show which of these a search lets
    // through.
    const qint64 far = addStay(QStringLiteral("Far"), reservation, 1, false, at(28));
    const qint64 near = addStay(QStringLiteral("Near"), reservation, 2, false, at(11));
    const qint64 out = addStay(QStringLiteral("Gone"), reservation, 3, false, at(9), at(10, 11));
    addStay(QStringLiteral("Deleted"), reservation, 4, true);
    const qint64 waiting = addStay(QStringLiteral("Wait"), stayTag(StayKind::Waiting), 5);
    const qint64 walkIn = addStay(QStringLiteral("Walk"), stayTag(StayKind::WalkIn), 6);
    auto keys = [](const std::vector<PickRow>& rows) {
        std::vector<qint64> k;
        for (const PickRow& r : rows)
            k.push_back(r.key);
        return k;
    };
    // The range ends on 14 March, but Far on the 28th is still expected in the first list: without
    // the all setting, the dates do not narrow it.
    StayListFilter filter{reservation, false, false, false, QDate(2025, 3, 6), QDate(2025, 3, 14)};
    // The extra parentheses are needed because the macro would otherwise take the comma between
    // the keys as the start of another argument.
    EXPECT_EQ(keys(StaySearchStore::list(db(), filter)), (std::vector<qint64>{far, near}));
    filter.all = true;
    // With all set, the dates count and checked-out stays come in: Near on the 11th and Gone on
    // the 9th are listed, and Far drops out. The deleted stay is missing from both lists.
    EXPECT_EQ(keys(StaySearchStore::list(db(), filter)), (std::vector<qint64>{near, out}));
    // The range covers all of March, and every stay's planned dates fall within it, so the empty
    // result comes from the other settings.
    const StayListFilter checkOut{QString(), false, true, false, QDate(2025, 3, 1), QDate(2025, 3, 31)};
    EXPECT_TRUE(StaySearchStore::list(db(), checkOut).empty());

    const QStringList kinds{reservation, stayTag(StayKind::Waiting)};
    // A typed number finds a stay of a kind in the given list. Number 4 belongs to the deleted
    // stay and 6 to the walk-in, a kind not listed, so neither turns up.
    EXPECT_EQ(keys(StaySearchStore::search(db(), QStringLiteral("5"), QString(), kinds)),
              (std::vector<qint64>{waiting}));
    EXPECT_TRUE(StaySearchStore::search(db(), QStringLiteral("4"), QString(), kinds).empty());
    EXPECT_TRUE(StaySearchStore::search(db(), QStringLiteral("6"), QString(), kinds).empty());
    // The lower-case n finds Near, so case is ignored. Gone, with its n inside the name, is not
    // found.
    EXPECT_EQ(keys(StaySearchStore::search(db(), QString(), QStringLiteral("n"), kinds)),
              (std::vector<qint64>{near}));
    Q_UNUSED(walkIn);
}

// Enter moves on from the date boxes to "&Refresh" and presses it; a typed search shows each stay's id
// first, then the columns under their headings.
TEST_P(StayWindowTests, SearchDialogEnterRefreshesAndTypedSearchShowsTheId)
{
    const QString reservation = stayTag(StayKind::Reservation);
    addStay(QStringLiteral("Far"), reservation, 1, false, at(28));
    const qint64 out = addStay(QStringLiteral("Gone"), reservation, 3, false, at(9), at(10, 11));
    // fromHandOver() takes its tag from this global, so it must be set before the dialog is made.
    gStaySearchTag = reservation;
    auto dialog = staySearchDialog(StaySearchArgs::fromHandOver());
    dialog->listAll();
    dialog->show();
    // Keyboard focus is reported only for an active window, so without showing and activating the
    // dialog the focusWidget() checks below would not hold.
    QApplication::setActiveWindow(dialog.get());
    auto* grid = dialog->grid();
    ASSERT_EQ(grid->rowCount(), 1);

    // Switches the choice of stays, but the grid is expected to change only through the refresh
    // reached by Enter. The row count is 1 before and after, so the reservation number 3 is what
    // proves the new listing.
    dialog->findChild<QAction*>(QStringLiteral("mnuDispAll"))->trigger();
    auto* from = dialog->findChild<QDateEdit*>(QStringLiteral("DTPfrm"));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QWidget* to = dialog->findChild<QDateEdit*>(QStringLiteral("dtpTo"));
    EXPECT_EQ(QApplication::focusWidget(), to);
    QTest::keyClick(to, Qt::Key_Return);
    QWidget* refresh = dialog->findChild<QPushButton*>(QStringLiteral("Cmd_refresh"));
    ASSERT_EQ(QApplication::focusWidget(), refresh);
    QTest::keyClick(refresh, Qt::Key_Return);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));

    // The typed search goes by reservation number, here 3, which is not the stay's key. Column 0
    // then holds the key, where the listing above had 1.
    dialog->findChild<QLineEdit*>(QStringLiteral("txtCode"))->setText(QStringLiteral("3"));
    dialog->search();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QString::number(out));
    // The found row fills its columns as a listed one: no room, the name, the planned days.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->item(0, 2)->text(), QString());
    // The trailing space is what remains of first name, space and last name when the last name is
    // missing.
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Gone "));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("09/Mar/2025"));
}

// TEST_P cases run only once their suite is instantiated. The RateProposal case is a plain TEST
// and does not depend on this line.
FO_DB_TEST_SUITE(StayWindowTests);
