/*
 * Runs the venue booking windows against a test database: what each offers when opened, how its
 * line and event editors behave, which checks stop a save, and which rows a save, load, refresh or
 * delete leaves. The fixture adds five venues to the tables of the stay tests, with helpers that
 * fill, load and inspect a StayWindow. Many tests go from the controls through save() to the
 * stored row and back through LoadStay(). A window takes its stay or chart cell from globals such
 * as gPickedStayId and gChartStayId, so these are set just before the load or the opening that
 * reads them.
 */
#include "../stays/staysavefixture.h"

#include "common/chooseonlylist.h"
#include "common/markedlinegrid.h"
#include "shell/windowcatalogue.h"
#include "stays/staykind.h"
#include "support/clerk.h"
#include "venues/venuebooking.h"
#include "venues/venueconfig.h"
#include "venues/venuelayout.h"
#include "venues/venuelinegrids.h"
#include "venues/venuepanel.h"
#include "venues/venues.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

class VenueBookingTest : public StaySaveTests
{
protected:
    // The windows are catalogued along with the tables, because several tests open them by name
    // through WindowCatalogue.
    void registerTables() override
    {
        StaySaveTests::registerTables();
        registerVenuesSchema();
        registerVenuesWindows();
    }

    void SetUp() override
    {
        StaySaveTests::SetUp();
        // A skip or a failed ASSERT in the base does not end this body, so it is tested here
        // before any venue is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // B2 goes in before B1, so a list in order of insertion fails the check for B1, B2.
        m_hall = addVenue(QStringLiteral("B2"), VenueKind::Banquet);
        addVenue(QStringLiteral("B1"), VenueKind::Banquet);
        m_venues[VenueKind::Lawn] = addVenue(QStringLiteral("L1"), VenueKind::Lawn);
        m_venues[VenueKind::ConferenceRoom] = addVenue(QStringLiteral("C1"), VenueKind::ConferenceRoom);
        m_venues[VenueKind::Hall] = addVenue(QStringLiteral("H1"), VenueKind::Hall);
        m_venues[VenueKind::Banquet] = m_hall;
    }

    // The venue each member books in these tests.
    static QString venueOf(VenueKind kind)
    {
        // Keep this in step with m_venues: tests pick a venue by the number given here and compare
        // its id with the one stored there. The default branch serves the banquet.
        switch (kind) {
        case VenueKind::ConferenceRoom:
            return QStringLiteral("C1");
        case VenueKind::Lawn:
            return QStringLiteral("L1");
        case VenueKind::Hall:
            return QStringLiteral("H1");
        default:
            return QStringLiteral("B2");
        }
    }

    void TearDown() override
    {
        // The windows leave gChartCheckOutDate as they found it, so without this reset a chart
        // test would hand its values on to the next test.
        gChartStayId = -1;
        gChartDate.clear();
        gChartRoomNumber.clear();
        gChartCheckOutDate.clear();
        StaySaveTests::TearDown();
    }

    qint64 addVenue(const QString& number, VenueKind kind)
    {
        // The kind is stored as its enum number, so the values of VenueKind are part of the stored
        // data and cannot be renumbered freely.
        return insert(QStringLiteral("INSERT INTO room_number (room_number_number, room_number_desc, "
                                     "room_number_ConferenceRoom) VALUES (?, ?, ?)"),
                      {number, QStringLiteral("Venue ") + number, int(kind)}, "room_number_ID");
    }

    std::unique_ptr<StayWindow> openVenue(VenueKind kind = VenueKind::Banquet)
    {
        // Builds the window straight from its descriptor, without the catalogue. The config is
        // dereferenced unchecked, so the kind must have a row in venueConfigs().
        return std::make_unique<StayWindow>(venueBookingDescriptor(*venueConfigOfKind(kind)));
    }

    // A new booking of the venue for the guest, on the 12th from ten to two.
    void fill(StayWindow& w, const QString& venue = QStringLiteral("B2"), const QDateTime& from = at(12, 10),
              const QDateTime& to = at(12, 14))
    {
        find<QLabel>(w, "lbl_guest_code")->setText(QString::number(m_guest));
        find<QLineEdit>(w, "txtFirstName")->setText(QStringLiteral("Asha"));
        find<ChooseOnlyList>(w, "cmbRoomType")->setText(venue);
        // Called by hand once the venue text is in place. After fill() lblRoomTypeId holds the
        // venue's id, as the advance test checks.
        w.ShowRoomTypeCaption();
        find<QDateTimeEdit>(w, "DTPCheckIn")->setDateTime(from);
        find<QDateTimeEdit>(w, "DTPCheckOut")->setDateTime(to);
    }

    void load(StayWindow& w, qint64 id)
    {
        // LoadStay() takes its stay from this global, as text. It is emptied straight after, so
        // that no later load picks up the same stay by accident.
        gPickedStayId = QString::number(id);
        w.LoadStay();
        gPickedStayId.clear();
    }

    // The window owns the grids, so the pointer is good only while the window lives; it is null
    // when there is no such child.
    static VenueLineGrids* lines(StayWindow& w) { return w.findChild<VenueLineGrids*>(); }

    // The newest booking, provided that ids grow with each insert. On an empty table MAX gives
    // Null, which reads as 0.
    qint64 lastStay()
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
            .toLongLong();
    }

    // The id of banquet venue B2. In spite of the name it is not H1, the venue of kind Hall.
    qint64 m_hall = 0;
    // One bookable venue id for each kind. B1 has no entry, as it exists only to give the banquet
    // list a second line.
    std::map<VenueKind, qint64> m_venues;
};

TEST_P(VenueBookingTest, OpensAsItsOwnMemberWithItsVenuesOnly)
{
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.bookingWindow.toStdString());
        const CataloguedWindow* row = WindowCatalogue::instance().find(venue.bookingWindow);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->create);
        EXPECT_EQ(row->mode, WindowOpenMode::Modal);
        // The factory hands over a bare pointer, so the test takes ownership and each window is
        // gone before the next opens.
        std::unique_ptr<QWidget> w(row->create({}));
        auto* window = qobject_cast<StayWindow*>(w.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), venue.bookingWindow);
        EXPECT_EQ(window->windowTitle(), venue.bookingCaption);
        EXPECT_EQ(window->descriptor().tag, venue.tag);
        auto* tabs = find<QTabWidget>(*window, "SSTab1");
        // The doubled ampersand is Qt's way to show one in a tab label; a single one would mark a
        // shortcut letter.
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Service && Eqipment Details"));
        EXPECT_EQ(find<QCheckBox>(*window, "Chklumpsum")->text(), venue.lumpSumCaption);
        QStringList listed;
        auto* list = find<ChooseOnlyList>(*window, "cmbRoomType");
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        // Only the banquet has two venues. The other lists must hold exactly one, so a venue of a
        // foreign kind fails the comparison.
        const QStringList expected =
            venue.kind == VenueKind::Banquet ? QStringList{"B1", "B2"} : QStringList{venueOf(venue.kind)};
        EXPECT_EQ(listed, expected);
    }
}

// Service and equipment editors: amounts, the food pick, persons rounded, the refusals, revival.
TEST_P(VenueBookingTest, LineEditorsKeepTheirRules)
{
    const qint64 soup =
        insert(QStringLiteral("INSERT INTO menu (food_code, food_name, price) VALUES (?, ?, ?)"),
               {QStringLiteral("SOUP"), QStringLiteral("Soup"), 120.5}, "food_ID");
    auto w = openVenue();
    VenueLineGrids* g = lines(*w);
    ASSERT_NE(g, nullptr);

    // Both add buttons are pressed on empty boxes first: each panel refuses with its own text.
    find<QPushButton>(*w, "Command4")->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Item"));
    find<QPushButton>(*w, "Command5")->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Enter Equipment"));

    find<QPushButton>(*w, "cmdFSearch")->click();
    auto* foods = find<QListWidget>(*w, "cmbFoodList");
    ASSERT_EQ(foods->count(), 1);
    // The entry is laid out in fixed widths: the code padded to 60 places, two blanks, then the
    // price right-aligned in 8. "120.50" has six characters, so two more blanks stand before it
    // and the whole line is 70 long.
    const QString listed = QStringLiteral("SOUP").leftJustified(60) + QStringLiteral("  ") +
                           QStringLiteral("120.50").rightJustified(8);
    EXPECT_EQ(foods->item(0)->text(), listed);
    // Both the current row and the selection are taken away, so Return finds no food by either
    // route and must ask for one.
    foods->setCurrentRow(-1);
    foods->clearSelection();
    QTest::keyClick(foods, Qt::Key_Return);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please select Food item from list"));
    // The quantity is typed before the food is picked, so the pick itself has to work out the
    // amount: 4 x 120.50 = 482.00.
    find<QLineEdit>(*w, "txtservqty")->setText(QStringLiteral("4"));
    foods->setCurrentRow(0);
    QTest::keyClick(foods, Qt::Key_Return);
    EXPECT_EQ(textOf(*w, "lblFoodId"), QString::number(soup));
    EXPECT_EQ(textOf(*w, "TxtservRate"), QStringLiteral("120.50"));
    EXPECT_EQ(textOf(*w, "Txtservamt"), QStringLiteral("482.00"));
    // The window is never shown here, so isVisible() would be false for everything; isVisibleTo()
    // asks whether the frame would show along with its window.
    EXPECT_FALSE(find<QWidget>(*w, "frameFoodList")->isVisibleTo(w.get()));
    // Esc in the picker only hides it.
    find<QPushButton>(*w, "cmdFSearch")->click();
    QTest::keyClick(foods, Qt::Key_Escape);
    EXPECT_FALSE(find<QWidget>(*w, "frameFoodList")->isVisibleTo(w.get()));
    // Escape must end at the list. A text about closing would mean that the key had gone on to the
    // window.
    EXPECT_FALSE(m_ui.lastText().contains(QStringLiteral("close")));
    // A fraction of a person is rounded and not cut off: 2.6 ends as 3 in column 8.
    find<QLineEdit>(*w, "Txtservextra")->setText(QStringLiteral("2.6"));
    find<QPushButton>(*w, "Command4")->click();
    MarkedLineGrid* services = g->servicesGrid();
    ASSERT_EQ(services->lineCount(), 1);
    EXPECT_EQ(services->cell(1, 3), listed);
    EXPECT_EQ(services->cell(1, 6), QStringLiteral("482.00"));
    EXPECT_EQ(services->cell(1, 8), QStringLiteral("3"));

    // Equipment: a typed amount stands until quantity or rate changes; quantity and rate 0 pass.
    for (const char* desc : {"Mike", "Screen", "Stage"}) {
        // The order of typing matters: quantity and rate each work out the amount anew, here 2 x
        // 50 = 100, so the 75 has to be typed last to stand.
        find<QLineEdit>(*w, "Txtequipdesc")->setText(QString::fromLatin1(desc));
        find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("2"));
        find<QLineEdit>(*w, "txtequipRate")->setText(QStringLiteral("50"));
        find<QLineEdit>(*w, "txtequipAmt")->setText(QStringLiteral("75"));
        find<QPushButton>(*w, "Command5")->click();
    }
    MarkedLineGrid* equipment = g->equipmentGrid();
    EXPECT_EQ(equipment->cell(1, 6), QStringLiteral("75.00"));
    g->showEquipmentLine(2);
    find<QPushButton>(*w, "Command7")->click();
    EXPECT_TRUE(equipment->isRemoved(2));
    // Changing a removed line brings it back.
    g->showEquipmentLine(2);
    EXPECT_EQ(textOf(*w, "txtequipAmt"), QStringLiteral("75.00"));
    // A new quantity overrides the typed amount: 3 x 50 = 150 takes the place of 75.
    find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("3"));
    EXPECT_EQ(textOf(*w, "txtequipAmt"), QStringLiteral("150.00"));
    find<QPushButton>(*w, "Command5")->click();
    EXPECT_FALSE(equipment->isRemoved(2));
    EXPECT_EQ(equipment->cell(2, 4), QStringLiteral("3"));
    EXPECT_EQ(equipment->lineCount(), 3);
}

// The services and equipment panels offer the same commands on one page: a letter answers the panel the
// cursor is in, at the clerk's Alt.
TEST_P(VenueBookingTest, EachLinePanelAnswersItsLettersWhileTheCursorIsInIt)
{
    auto w = openVenue();
    VenueLineGrids* g = lines(*w);
    ASSERT_NE(g, nullptr);
    Clerk clerk(*w);
    // No food is picked, so the services panel answers with its own refusal. That text, and an
    // equipment grid still empty, show which panel took the letter.
    clerk.openTabOf("Txtservdetails").fill("Txtservdetails", QStringLiteral("Hall")).alt('a');
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Item"));
    EXPECT_EQ(g->equipmentGrid()->lineCount(), 0);

    // The refusal above has to go first, or the check for no messages at all would fail on it.
    m_ui.clear();
    clerk.fill("Txtequipdesc", QStringLiteral("Mike"));
    clerk.fill("txtEquipqty", QStringLiteral("2"));
    // The cursor is now in the equipment panel, so the same letter adds a line there: 2 x 50 =
    // 100.00.
    clerk.fill("txtequipRate", QStringLiteral("50")).alt('a');
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    ASSERT_EQ(g->equipmentGrid()->lineCount(), 1);
    EXPECT_EQ(g->equipmentGrid()->cell(1, 6), QStringLiteral("100.00"));
    EXPECT_EQ(g->servicesGrid()->lineCount(), 0);
}

// A booking with lines saved, loaded back and saved again: serials keep the gaps of removed lines,
// its number is the first of its kind, the lump-sum tick comes back.
TEST_P(VenueBookingTest, SaveAndLoadRoundTripWithLines)
{
    // A stay of another tag already holds number 7. The booking below must still become 1 and not
    // 8, because each tag counts for itself.
    insert(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
                       "activate_delete) VALUES (?, 7, 0)"),
        {stayTag(StayKind::Reservation)}, "reservation_ID");
    auto w = openVenue();
    fill(*w);
    VenueLineGrids* g = lines(*w);
    for (const char* desc : {"Mike", "Screen", "Stage"}) {
        find<QLineEdit>(*w, "Txtequipdesc")->setText(QString::fromLatin1(desc));
        find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("1"));
        find<QLineEdit>(*w, "txtequipRate")->setText(QStringLiteral("10"));
        find<QPushButton>(*w, "Command5")->click();
    }
    // Takes out the middle line, so that the stored serials can show whether the gap survives.
    g->showEquipmentLine(2);
    find<QPushButton>(*w, "Command7")->click();
    find<QCheckBox>(*w, "Chklumpsum")->setChecked(true);
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    // A save empties the window, the line grids included, so the next booking starts without these
    // lines.
    EXPECT_EQ(g->equipmentGrid()->lineCount(), 0);

    const auto row =
        db().first(QStringLiteral("SELECT reservation_ID, reservation_NUMBER, tag_reserv_chkin_walkin, "
                                  "Amtconsolidated, room_number_ID FROM RESERVATION_CHECKIN_WALKIN "
                                  "WHERE tag_reserv_chkin_walkin = ?"),
                   {stayTag(StayKind::Banquet)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("reservation_NUMBER")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("Amtconsolidated")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("room_number_ID")), m_hall);
    const qint64 id = row->integer(QStringLiteral("reservation_ID"));
    QStringList serials;
    for (const Row& r :
         db().select(QStringLiteral("SELECT RESERVATION_EQUIPMENT_SNO, RESERVATION_EQUIPMENT_DESC "
                                    "FROM RESERVATION_EQUIPMENT WHERE reservation_ID = ? ORDER BY 1"),
                     {id}))
        serials << r.text(QStringLiteral("RESERVATION_EQUIPMENT_SNO")) + u' ' +
                       r.text(QStringLiteral("RESERVATION_EQUIPMENT_DESC"));
    EXPECT_EQ(serials, (QStringList{"1 Mike", "3 Stage"}));

    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    EXPECT_TRUE(find<QCheckBox>(*w, "Chklumpsum")->isChecked());
    ASSERT_EQ(g->equipmentGrid()->lineCount(), 2);
    EXPECT_EQ(g->equipmentGrid()->cell(2, 3), QStringLiteral("Stage"));

    // "&Referesh" after a load leaves nothing of it for the next save.
    w->refresh();
    EXPECT_EQ(g->equipmentGrid()->lineCount(), 0);
    EXPECT_FALSE(find<QCheckBox>(*w, "Chklumpsum")->isChecked());

    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    find<QCheckBox>(*w, "Chklumpsum")->setChecked(false);
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    // The second save replaces the stored lines. If it only added its own, there would be four.
    EXPECT_EQ(count("RESERVATION_EQUIPMENT"), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Amtconsolidated FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                         "reservation_ID = ?"),
                          {id})
                  .toInt(),
              0);

    // A stored Null bills day by day: it loads unticked, and an untouched save keeps it so.
    db().exec(QStringLiteral(
                  "UPDATE RESERVATION_CHECKIN_WALKIN SET Amtconsolidated = NULL WHERE reservation_ID = ?"),
              {id});
    // The Null was written behind the window's back, so the stay has to be loaded again before the
    // tick can show it.
    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    EXPECT_FALSE(find<QCheckBox>(*w, "Chklumpsum")->isChecked());
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Amtconsolidated FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                         "reservation_ID = ?"),
                          {id})
                  .toInt(),
              0);
}

// The venue chain over one entry: the lodger's details are not asked, the planned moments count to
// the second and the venue's own day window rules the planned start.
TEST_P(VenueBookingTest, VenueChecksStopAtTheFirstFailingStep)
{
    // The venue is the banquet's although the stay carries the lawn tag, so the clash cases below
    // show that a venue is taken whatever kind of booking holds it.
    const qint64 busy = addStay(stayTag(StayKind::Lawn), 1, m_hall, at(12, 16), at(12, 18));
    // Login 8 may work two days either side of today. The clock stands on the 10th, so the 8th and
    // the 12th pass while the 7th and the 13th are refused.
    db().exec(QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, AllowCONFERENVmod_day, "
                             "CONFERENVmod_all_days, CONFERENVno_of_days) VALUES (8, 1, 0, 2)"));
    // A Null flag counts as not allowed: login 9 is refused the 12th, a day that login 8 may use.
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_Hotel_extra (log_id, AllowCONFERENVmod_day) VALUES (9, NULL)"));

    // A complete entry that passes every check. Each case changes a copy of this idea in one
    // respect, so a refusal can be traced to that change; no window is involved.
    StayEntry base;
    base.window = QStringLiteral("frm_vuk_Banquet");
    base.checks = venueChecks();
    base.venueChecks = true;
    base.venueDayWindowPrefix = QStringLiteral("CONFERENV");
    base.values = {{QStringLiteral("reservation_CHECKIN"), at(12, 10)},
                   {QStringLiteral("reservation_CHKOUT"), at(12, 14)},
                   {QStringLiteral("GUEST_NUM"), double(m_guest)},
                   {QStringLiteral("room_number_ID"), m_hall}};
    // Switches the signed-in user through the globals and leaves the entry alone. The inner lambda
    // outlives this call, so it copies user and level.
    const auto clerk = [](qint64 user, const char* level) {
        return [=](StayEntry&) {
            gLoginId = user;
            gUserLevel = QString::fromLatin1(level);
        };
    };
    // Start and end move together, ten to eleven, so the period stays proper and keeps clear of
    // the booking from 16:00 to 18:00. Only the day window can refuse such an entry.
    const auto plannedOn = [](int day) {
        return both(set("reservation_CHECKIN", at(day, 10)), set("reservation_CHKOUT", at(day, 11)));
    };
    // An actual arrival at the planned start. An actual departure in the same minute is refused,
    // whereas a planned end equal to the planned start passes.
    const auto arrived = set("reservation_realCHECKIN", at(12, 10));
    // Both ends of a booking count as taken: one that ends at 16:00 clashes with the stay from
    // 16:00 to 18:00, and the first free start after it is 18:01.
    const char* const booked = "This Room is already booked in this period/Date.";
    // Each row holds a name, the change made to the base entry, the message expected and the
    // control it points to; an empty message means that the entry passes. The order of the checks
    // shows where two things are wrong at once: with guest and venue both missing, the guest is
    // asked for first. The last row gives the entry the id of the stored stay, which must not
    // clash with itself.
    const CheckCase cases[] = {
        {"plain entry", [](StayEntry&) {}, "", ""},
        {"billed", [](StayEntry& e) { e.billed = true; }, "Cannot modify Entry, Bill Created", ""},
        {"no guest before no room", both(set("GUEST_NUM", 0.0), set("room_number_ID", QVariant())),
         "Select Guest", "cmd_select_guest"},
        {"arrived without persons, nationality, age or GR number", arrived, "", ""},
        {"two days ahead", both(clerk(8, "clerk"), plannedOn(12)), "", ""},
        {"three days ahead", both(clerk(8, "clerk"), plannedOn(13)), "Cannot create/modify Entry", ""},
        {"two days back", both(clerk(8, "clerk"), plannedOn(8)), "", ""},
        {"three days back", both(clerk(8, "clerk"), plannedOn(7)), "Cannot create/modify Entry", ""},
        {"three days ahead as ADMIN", both(clerk(8, "ADMIN"), plannedOn(13)), "", ""},
        {"a Null allowed flag", both(clerk(9, "clerk"), plannedOn(12)), "Cannot create/modify Entry", ""},
        {"equal planned moments", set("reservation_CHKOUT", at(12, 10)), "", ""},
        {"planned end a minute early", set("reservation_CHKOUT", at(12, 9, 59)),
         "Period is not proper, select proper period", "DTPCheckOut"},
        {"out without in", set("reservation_realCHECKOUT", at(12, 13)), "Cant check out without check in",
         "DTP_R_chk_OUT"},
        {"in and out at the same minute", both(arrived, set("reservation_realCHECKOUT", at(12, 10))),
         "Period is not proper, select proper period", "DTP_R_chk_OUT"},
        {"no venue", set("room_number_ID", QVariant()), "Select Room", "cmbRoomType"},
        {"ends as the other booking starts", set("reservation_CHKOUT", at(12, 16)), booked, "cmbRoomType"},
        {"starts inside the other booking",
         both(set("reservation_CHECKIN", at(12, 17)), set("reservation_CHKOUT", at(12, 20))), booked,
         "cmbRoomType"},
        {"starts a minute after it",
         both(set("reservation_CHECKIN", at(12, 18, 1)), set("reservation_CHKOUT", at(12, 20))), "", ""},
        {"the other booking saved again unchanged",
         both(both(set("reservation_CHECKIN", at(12, 16)), set("reservation_CHKOUT", at(12, 18))),
              [busy](StayEntry& e) { e.stayId = busy; }),
         "", ""},
    };
    expectCheckCases(db(), base, cases);
}

// Every member from its menu's window row: a booking of a venue of its kind with a cash and cheque
// advance, number 1 of its tag and its voucher; loaded, refreshed and deleted.
TEST_P(VenueBookingTest, EachMemberBooksItsOwnVenuesWithAnAdvance)
{
    const qint64 rate = addCode("rate_code", "rate_code_id", "rate_code", "rate_code_desc",
                                QStringLiteral("RACK"), QStringLiteral("Rack rate"), 5);
    // Counts the members saved so far, because voucher numbers run on across them while each
    // member's booking number starts at 1.
    int booked = 0;
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.bookingWindow.toStdString());
        // Emptied each turn so that ledger() returns this member's voucher alone. The numbering
        // does not restart with it: the third member's lines begin with 3/3.
        db().exec(QStringLiteral("DELETE FROM GLEDGER"));
        std::unique_ptr<QWidget> opened(WindowCatalogue::instance().find(venue.bookingWindow)->create({}));
        auto& w = *qobject_cast<StayWindow*>(opened.get());

        fill(w, venueOf(venue.kind));
        EXPECT_EQ(textOf(w, "lblRoomTypeId"), QString::number(m_venues.at(venue.kind)));
        find<QComboBox>(w, "cmbRateCode")->setEditText(QStringLiteral("RACK"));
        find<QLabel>(w, "lblRateId")->setText(QString::number(rate));
        // The dialog's result has to be set up before receipts() opens it. The line with 0 ends in
        // the ledger as cash, the one with 1 as cheque.
        receiptDialogHandsBack({line(1, "1000", 0), line(2, "500", 1)});
        w.receipts();
        ASSERT_TRUE(w.save()) << m_ui.lastText().toStdString();
        ++booked;
        const qint64 id = lastStay();
        const auto row =
            db().first(QStringLiteral("SELECT reservation_NUMBER, tag_reserv_chkin_walkin, "
                                      "reservation_CHECKIN, reservation_CHKOUT "
                                      "FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                       {id});
        // Each member counts under its own tag, so this is 1 on every turn even though earlier
        // members have already saved.
        EXPECT_EQ(row->integer(QStringLiteral("reservation_NUMBER")), 1);
        EXPECT_EQ(row->text(QStringLiteral("tag_reserv_chkin_walkin")), stayTag(venue.tag));
        EXPECT_EQ(row->dateTime(QStringLiteral("reservation_CHECKIN")), at(12, 10));
        EXPECT_EQ(row->dateTime(QStringLiteral("reservation_CHKOUT")), at(12, 14));
        // The voucher balances: 1500.00 on the guest's line against 1000.00 in cash and 500.00 by
        // cheque.
        EXPECT_EQ(
            ledger(),
            (QStringList{QStringLiteral("%1/%1 0.00 1500.00 By Guest, Conference Entry no:1").arg(booked),
                         QStringLiteral("%1/%1 1000.00 0.00 Through Cash").arg(booked),
                         QStringLiteral("%1/%1 500.00 0.00 Through Cheque").arg(booked)}));
        // Cash and cheque are two lines of one receipt, so a single receipt_payment row belongs to
        // the booking.
        EXPECT_EQ(
            count("receipt_payment", QStringLiteral("against_reser = 1 AND reservation_ID = %1").arg(id)), 1);

        // Loaded and refreshed, a new save takes nothing of it. The advance caption takes a payment
        // against the booking off what was received.
        const qint64 payment =
            db().scalar(QStringLiteral("SELECT MAX(recpt_pay_id) + 1 FROM receipt_payment")).toLongLong();
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, ADVFinal, "
                                 "reservation_ID) VALUES (?, ?, 0, ?)"),
                  {payment, QString(QChar(160)), id});
        // Pays 200 back against the booking, so the caption after the load shows 1500 - 200 =
        // 1300.00.
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p) VALUES (?, 1, ?)"),
                  {payment, Money::fromDouble(200)});
        load(w, id);
        EXPECT_EQ(textOf(w, "LblCurRecpt"), QStringLiteral("Adv Recpt. : 1300.00"));
        EXPECT_EQ(textOf(w, "lbl_rec_id"), QString::number(id));
        EXPECT_EQ(find<QDateTimeEdit>(w, "DTPCheckIn")->dateTime(), at(12, 10));
        w.refresh();
        // These labels carry ids that the clerk does not see. One left over after the refresh
        // would tie the next booking to this one's rate, venue or row.
        for (const char* hidden : {"lblRateId", "lblRoomTypeId", "lbl_rec_id"})
            EXPECT_EQ(textOf(w, hidden), QString()) << hidden;
        // The start falls back to midnight of the 10th, the day on which the clock stands.
        EXPECT_EQ(find<QDateTimeEdit>(w, "DTPCheckIn")->dateTime(), at(10, 0));

        // An advance holds the booking; once voided it can go.
        load(w, id);
        db().exec(QStringLiteral("UPDATE receipt_payment SET Activate_delete = 1"));
        // Deleting asks first, so the Yes has to be waiting before deleteStay() runs.
        m_ui.answerNext(UiService::Answer::Yes);
        w.deleteStay();
        // Deletion keeps the row and sets its activate_delete flag, so queries for live bookings
        // have to filter on it.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT activate_delete FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                             "reservation_ID = ?"),
                              {id})
                      .toInt(),
                  1);
        EXPECT_EQ(textOf(w, "lblstatus"), QStringLiteral("New Entry"));
    }
}

// Each member titles itself by its own name, never another member's: with the guest typed, after the
// save cleared it and with the booking loaded again.
TEST_P(VenueBookingTest, EachMemberKeepsItsOwnTitleThroughASaveAndALoad)
{
    // The title is a fixed prefix followed by the guest's first name. Once the name is gone the
    // prefix remains with its trailing blank, which the comparison includes.
    const struct
    {
        VenueKind kind;
        const char* named;
        const char* cleared;
    } cases[] = {
        {VenueKind::Banquet, "Banquet Entry : Asha", "Banquet Entry : "},
        {VenueKind::Lawn, "Lawn Entry : Asha", "Lawn Entry : "},
        {VenueKind::Hall, "Hall Entry : Asha", "Hall Entry : "},
        {VenueKind::ConferenceRoom, "Conference Entry : Asha", "Conference Entry : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        auto w = openVenue(c.kind);
        fill(*w, venueOf(c.kind));
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.named));
        ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.cleared));
        // Loads the row just saved, so the name in the title now comes from the database and not
        // from typing.
        load(*w, lastStay());
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.named));
    }
}

// The events grid: persons and amount in the venue columns, a changed line keeps its infants, the
// stored flag is never written, and a refresh lays the grid out afresh.
TEST_P(VenueBookingTest, EventsKeepTheirVenueColumns)
{
    auto w = openVenue(VenueKind::Lawn);
    fill(*w, QStringLiteral("L1"));
    auto* events = find<MarkedLineGrid>(*w, "MSflx_toDOevents");
    // Types into a line edit found by its object name.
    auto type = [&](const char* box, const char* text) {
        find<QLineEdit>(*w, box)->setText(QString::fromLatin1(text));
    };
    find<QComboBox>(*w, "cmbType")->setEditText(QStringLiteral("Dinner"));
    // Each box supplies a full date and time, not half of one: the first becomes the start in
    // column 4, the second the end in column 5.
    find<QDateTimeEdit>(*w, "DTPApptDate")->setDateTime(at(12, 19));
    find<QDateTimeEdit>(*w, "DTPApptTime")->setDateTime(at(12, 23, 30));
    // On a venue window the boxes take other meanings than their names say: txtAdults1 holds the
    // persons and txtChild the amount, so 5000 goes to column 8 and into the childs column of the
    // table.
    type("txtAdults1", "120");
    type("txtChild", "5000");
    type("txtInfant", "4");
    find<QPushButton>(*w, "Command10")->click();
    ASSERT_EQ(events->lineCount(), 1);
    EXPECT_EQ(events->cell(1, 4), QStringLiteral("12/Mar/2025 07:00:00 PM"));
    EXPECT_EQ(events->cell(1, 5), QStringLiteral("12/Mar/2025 11:30:00 PM"));
    EXPECT_EQ(events->cell(1, 7), QStringLiteral("120"));
    EXPECT_EQ(events->cell(1, 8), QStringLiteral("5000"));
    EXPECT_EQ(events->cell(1, 10), QStringLiteral("4"));

    // The click signal counts rows from 0 while cell() counts lines from 1, so this opens the
    // first event in the editor.
    events->cellClicked(0, 1);
    EXPECT_EQ(textOf(*w, "txtInfant"), QStringLiteral("4"));
    EXPECT_EQ(find<QDateTimeEdit>(*w, "DTPApptTime")->dateTime(), at(12, 23, 30));
    type("txtChild", "6000");
    // With a line open the button changes it instead of adding another, and the infants, which
    // were not typed again, must survive.
    find<QPushButton>(*w, "Command10")->click();
    EXPECT_EQ(events->cell(1, 10), QStringLiteral("4"));
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();

    const auto row = db().first(QStringLiteral("SELECT * FROM RESERVATION_TODO_EVENTS"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->real(QStringLiteral("RESERVATION_TODOEVNTS_INFO_adults")), 120);
    EXPECT_EQ(row->real(QStringLiteral("RESERVATION_TODOEVNTS_INFO_childs")), 6000);
    EXPECT_EQ(row->real(QStringLiteral("RESERVATION_TODOEVNTS_INFO_infants")), 4);
    // The end is stored as text in the grid's own format and not as a database date.
    EXPECT_EQ(row->text(QStringLiteral("RESERVATION_TODOEVNTS_dueAPPTtime")),
              QStringLiteral("12/Mar/2025 11:30:00 PM"));
    EXPECT_TRUE(row->isNull(QStringLiteral("RESERVATION_TODOEVNTS_todoGevnt")));

    // The save emptied the window, so what the grid shows now was read from the table.
    load(*w, lastStay());
    ASSERT_EQ(events->lineCount(), 1);
    EXPECT_EQ(events->cell(1, 8), QStringLiteral("6000"));
    EXPECT_EQ(events->cell(1, 12), QStringLiteral("1"));
    w->refresh();
    EXPECT_EQ(events->lineCount(), 0);
}

// A chart's free cell opens each member on its day at midnight with its venue; a chart's stay loads.
// The departure a room chart hands is never read.
TEST_P(VenueBookingTest, ChartHandOverSetsTheDayAndVenueOrLoads)
{
    // A stay on the 14th at odd hours, so a load of it cannot be mistaken for a free cell opened
    // at midnight.
    const qint64 stay = addStay(stayTag(StayKind::Banquet), 3, m_hall, at(14, 9, 30), at(14, 18));
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.bookingWindow.toStdString());
        // Set afresh on each turn, because a window empties the date and room it has read. With -1
        // there is no stay to load, so the free cell counts.
        gChartStayId = -1;
        gChartDate = QStringLiteral("14/Mar/2025");
        gChartRoomNumber = venueOf(venue.kind);
        gChartCheckOutDate = QStringLiteral("20/Mar/2025");
        std::unique_ptr<QWidget> opened(WindowCatalogue::instance().find(venue.bookingWindow)->create({}));
        auto& w = *qobject_cast<StayWindow*>(opened.get());
        EXPECT_EQ(find<QDateTimeEdit>(w, "DTPCheckIn")->dateTime(), at(14, 0));
        // The departure is taken from the chart's day as well; the 20th handed over below it has
        // no effect.
        EXPECT_EQ(find<QDateTimeEdit>(w, "DTPCheckOut")->dateTime(), at(14, 0));
        EXPECT_EQ(find<ChooseOnlyList>(w, "cmbRoomType")->text(), venueOf(venue.kind));
        EXPECT_EQ(textOf(w, "lblRoomTypeId"), QString::number(m_venues.at(venue.kind)));
        EXPECT_TRUE(gChartDate.isEmpty());
        EXPECT_TRUE(gChartRoomNumber.isEmpty());
        // Left untouched, which shows that the window does not use it up as it does the date and
        // the room.
        EXPECT_EQ(gChartCheckOutDate, QStringLiteral("20/Mar/2025"));
    }
    // A stay id makes the window load that stay on opening. The id is reset to -1 once used, so
    // the next window opens empty.
    gChartStayId = stay;
    auto w = openVenue();
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(stay));
    EXPECT_EQ(find<QDateTimeEdit>(*w, "DTPCheckIn")->dateTime(), at(14, 9, 30));
    EXPECT_EQ(find<QDateTimeEdit>(*w, "DTPCheckOut")->dateTime(), at(14, 18));
    EXPECT_EQ(gChartStayId, -1);
}

// The hall holds its hidden fields like shown ones; "Booking No" is locked; the chain buttons and
// "Save as &New" are offered to nobody. The conference keeps the registration boxes on its fifth tab.
TEST_P(VenueBookingTest, HallHidesItsOwnFieldsAndSavesThemBack)
{
    const qint64 hall = m_venues.at(VenueKind::Hall);
    const qint64 rate = addCode("rate_code", "rate_code_id", "rate_code", "rate_code_desc",
                                QStringLiteral("RACK"), QStringLiteral("Rack rate"), 5);
    auto w = openVenue(VenueKind::Hall);
    for (const QString& name : venueHiddenControls(VenueProfile::Hall)) {
        auto* control = w->findChild<QWidget*>(name);
        // A hidden control must still exist: its value is loaded and saved like that of a shown
        // one.
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_FALSE(control->isVisibleTo(w.get())) << name.toStdString();
    }
    // These two captions must disappear along with their boxes, and they are looked up by their
    // text.
    for (QLabel* label : w->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Female") || label->text() == QStringLiteral("GR No"))
            EXPECT_FALSE(label->isVisibleTo(w.get()));
    EXPECT_TRUE(find<QLineEdit>(*w, "txtReservationNumber")->isReadOnly());
    EXPECT_TRUE(find<QWidget>(*w, "Cmd_verify")->isVisibleTo(w.get()));
    auto banquet = openVenue();
    EXPECT_TRUE(find<QWidget>(*banquet, "Cmd_shift_room")->isVisibleTo(banquet.get()));
    // The lock on the booking number belongs to the hall; the banquet leaves the same box open for
    // typing.
    EXPECT_FALSE(find<QLineEdit>(*banquet, "txtReservationNumber")->isReadOnly());

    // Finds the tab that holds a control at any depth, counted from 0, or -1 when no tab does. So
    // 3 means the fourth tab and 4 the fifth.
    const auto tabOf = [](StayWindow& window, const char* control) {
        auto* tabs = find<QTabWidget>(window, "SSTab1");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(find<QWidget>(window, control)))
                return i;
        return -1;
    };
    EXPECT_EQ(tabOf(*banquet, "txt_PRA"), 3);
    auto conference = openVenue(VenueKind::ConferenceRoom);
    EXPECT_EQ(tabOf(*conference, "txt_PRA"), 4);

    const qint64 id = addStay(stayTag(StayKind::Hall), 1, hall, at(12, 10), at(12, 14), QStringLiteral("55"));
    // Gives the stored booking values in fields the hall does not show. A save that skipped hidden
    // boxes would lose them.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NIGHTS = 2, rate_code_id = ?, "
                       "reservation_xtrabed_amt = 300, reservation_rateROOM = 1500 WHERE reservation_ID = ?"),
        {rate, id});
    load(*w, id);
    EXPECT_EQ(textOf(*w, "txtNights"), QStringLiteral("2"));
    // Nothing was changed since the load, so each value set above must come back unaltered.
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    const auto row =
        db().first(QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    EXPECT_EQ(row->real(QStringLiteral("reservation_NIGHTS")), 2);
    EXPECT_EQ(row->text(QStringLiteral("grno")), QStringLiteral("55"));
    EXPECT_EQ(row->integer(QStringLiteral("rate_code_id")), rate);
    EXPECT_EQ(row->real(QStringLiteral("reservation_xtrabed_amt")), 300);
    EXPECT_EQ(row->real(QStringLiteral("reservation_rateROOM")), 1500);

    // The outlet master's outlets join the separate-bill list after the channels.
    db().exec(QStringLiteral("INSERT INTO outletmaster (outletid, outletname) VALUES (3, 'Pool Bar')"));
    auto* separate = find<QListWidget>(*w, "cmb_for");
    // Noted before the refill: an outlet is appended, so this number is also the index at which it
    // must appear.
    const int channels = separate->count();
    // The window was already open when the outlet was inserted, so the list is refilled by hand.
    // memberPanel() returns a more general type, hence the cast.
    dynamic_cast<VenuePanel*>(w->memberPanel())->FillOutLetId();
    ASSERT_EQ(separate->count(), channels + 1);
    EXPECT_EQ(separate->item(channels)->text(), QStringLiteral("Pool Bar"));
}

// Another desk's save since the load refuses the conference's, whose own texts once let it win.
TEST_P(VenueBookingTest, ConferenceRefusesASaveOverAnotherDesks)
{
    const qint64 room = m_venues.at(VenueKind::ConferenceRoom);
    const qint64 id = addStay(stayTag(StayKind::Conference), 1, room, at(12, 10), at(12, 14));
    auto w = openVenue(VenueKind::ConferenceRoom);
    load(*w, id);
    // Stands in for the other desk: the row gets a new version and change time while the window
    // still holds the state it loaded.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET date_of_mod = ?, row_version = row_version + 1 "
                       "WHERE reservation_ID = ?"),
        {at(11, 9), id});
    EXPECT_FALSE(w->save());
    // value(0) gives an empty text when there was no message, so the check fails cleanly instead
    // of reading past the list.
    EXPECT_TRUE(
        m_ui.texts().value(0).startsWith(QStringLiteral("Cant Modify Record, Someone has changes record\n")))
        << m_ui.texts().join(u'|').toStdString();
    // The refusal leaves the booking in the window, so the clerk does not lose sight of what was
    // being changed.
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(id));
}

// The by-number loader nothing calls: any kind, deleted rows too, the venue box from the room type
// and the events in the reservation's to-do order.
TEST_P(VenueBookingTest, FetchRecordsFindsAnyBookingByNumber)
{
    db().exec(QStringLiteral(
        "INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (6, 'DLX', 'Deluxe')"));
    // Differs from a lawn booking in every way that could filter it out: another tag, the
    // banquet's venue and the deleted flag. The lawn window below must still find it by its
    // number.
    const qint64 id =
        addStay(stayTag(StayKind::Reservation), 41, m_hall, at(12, 10), at(12, 14), QString(), true);
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET RM_TYPE_ID = 6, reservation_ADULTS = 30 "
                             "WHERE reservation_ID = ?"),
              {id});
    // The due text is no date on purpose, as it must reach the grid unparsed. The name is expected
    // in column 5, where the venue layout keeps the end of the event.
    db().exec(
        QStringLiteral(
            "INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_TYPE, "
            "RESERVATION_TODOEVNTS_dueAPPTdate, RESERVATION_TODOEVNTS_name, "
            "RESERVATION_TODOEVNTS_SERIAL_RECORDS, reservation_ID) VALUES ('Lunch', 'due', 'Ravi', 1, ?)"),
        {id});
    auto w = openVenue(VenueKind::Lawn);
    // The number is typed into the box first, because FetchRecords() takes it from there and not
    // from gPickedStayId.
    find<QLineEdit>(*w, "txtReservationNumber")->setText(QStringLiteral("41"));
    w->FetchRecords();
    // Both values come from RM_TYPE_ID 6, not from the venue B2 that the stay also refers to.
    EXPECT_EQ(find<ChooseOnlyList>(*w, "cmbRoomType")->text(), QStringLiteral("DLX"));
    EXPECT_EQ(textOf(*w, "lblRoomTypeId"), QStringLiteral("6"));
    EXPECT_EQ(textOf(*w, "txtAdults"), QStringLiteral("30"));
    // This loader leaves the record label empty, unlike LoadStay(); the id is to be had from
    // stayId() alone.
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString());
    EXPECT_EQ(w->stayId(), QString::number(id));
    EXPECT_EQ(w->stayNumber(), QStringLiteral("41"));
    auto* events = find<MarkedLineGrid>(*w, "MSflx_toDOevents");
    ASSERT_EQ(events->lineCount(), 1);
    EXPECT_EQ(events->cell(1, 1), QStringLiteral("Lunch"));
    EXPECT_EQ(events->cell(1, 4), QStringLiteral("due"));
    EXPECT_EQ(events->cell(1, 5), QStringLiteral("Ravi"));
}

FO_DB_TEST_SUITE(VenueBookingTest);
