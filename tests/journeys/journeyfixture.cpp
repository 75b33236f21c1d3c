/*
 * Carries the steps that the journeys share: it prepares the database, the clock and the main
 * window, then works the program's windows through a Clerk as the staff would. Handlers for modal
 * windows are registered first, and the click or menu choice that opens the window comes after;
 * the handler then runs while that call is still waiting. Helpers that only register a handler
 * leave the opening to their caller. m_ui holds the queued answers and the messages shown, m_main
 * the main window and m_desk the clerk who works at it.
 */
#include "journeyfixture.h"

#include "batch/ledgeraudit.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/openingsize.h"
#include "common/recordstore.h"
#include "common/session.h"
#include "masters/guestforms.h"
#include "masters/roomforms.h"
#include "masters/tariffs.h"
#include "printing/ticketfiles.h"
#include "programareas.h"
#include "shell/loginservice.h"
#include "shell/mainformhotel.h"
#include "shell/standardmainmenus.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

// Moments are counted from 14 March 2025, the journeys' first day: day(11, 0, 1) is 15 March at
// 11:00.
QDateTime JourneyTest::day(int hour, int minute, int dayOffset)
{
    return QDateTime(QDate(2025, 3, 14).addDays(dayOffset), QTime(hour, minute));
}

void JourneyTest::registerTables()
{
    DbTest::registerTables();
    registerProgramAreas();
}

// A skip or fatal failure in the base class returns only from the base's SetUp, so it is asked for
// here before anything else is prepared.
void JourneyTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // With the clock standing at 09:00 on the first day, dates in saved records and printed texts
    // come out the same on each run.
    Clock::freeze(day(9));
    TicketFiles::setFolder(m_files.path());
    // Points the program at the reports of the source tree; TearDown takes the variable away
    // again.
    qputenv("FO_REPORTS_FOLDER", FO_SOURCE_REPORTS);
}

// Takes things down in the reverse order of their use: the clerk, the open windows, the main
// window, and the database last, so that no window outlives the data it works on.
void JourneyTest::TearDown()
{
    // The clerk refers to the main window and therefore goes before it.
    m_desk.reset();
    if (m_main) {
        WindowRegistry::instance().closeAll();
        // Lets the events queued by the closing windows be handled while the main window still
        // exists.
        QApplication::processEvents();
    }
    m_main.reset();
    // The menus are set on the class, not on one window, so they would otherwise stay for the next
    // test.
    MainFormHotel::setMenus(nullptr);
    // Whatever a journey left open goes before the next one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    QApplication::processEvents();
    qunsetenv("FO_REPORTS_FOLDER");
    DbTest::TearDown();
}

// Starts a journey at the desk of a hotel that already has its rooms, tariffs, guest and menus,
// with the administrator logged in.
void SeededJourneyTest::SetUp()
{
    JourneyTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    logInAdministrator();
    seedHotel();
    openMainWindow();
    // An ASSERT that fails in one of the steps above leaves only that step; the journey's own
    // preparation is held back here.
    if (!HasFatalFailure())
        beforeTheJourney();
}

// Goes straight to the login service, without the login window. It comes before openMainWindow,
// which passes on gLoginName.
void JourneyTest::logInAdministrator()
{
    LoginService service(db());
    service.createFirstAdministrator(QStringLiteral("chief"), QStringLiteral("secret"),
                                     QStringLiteral("secret"));
    ASSERT_TRUE(service.logIn(QStringLiteral("chief"), QStringLiteral("secret")).loggedIn);
}

// Sets the menus before the main window is built. The window made with new passes to m_main in
// takeTheDesk, which deletes it in the end.
void JourneyTest::openMainWindow()
{
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    auto* main = new MainFormHotel;
    main->acceptLogin(gLoginName);
    takeTheDesk(*main);
}

// Takes ownership of the window, which must therefore be on the heap and have no other owner.
// FirstDay passes the one that the login window loaded, openMainWindow the one it made itself.
void JourneyTest::takeTheDesk(MainFormHotel& main)
{
    m_main.reset(&main);
    // Journeys run at the largest size that expectCommandsInSight allows a window.
    m_main->resize(kLargestScreen);
    m_desk = std::make_unique<Clerk>(*m_main);
}

// Reads the "saved" text where the staff see it, in the main window's second status panel; before
// there is a main window it comes from StatusHint.
QString JourneyTest::savedText() const
{
    return m_main ? m_main->statusPanel(1)->text() : StatusHint::lastSaved();
}

// A save must be reported twice with the same text: on the window's own status line, which also
// has to be in sight, and through savedText().
void JourneyTest::expectSavedShown(const Clerk& clerk, const QString& text) const
{
    const auto* line = clerk.window().findChild<QLabel*>(QStringLiteral("lblSaved"));
    ASSERT_NE(line, nullptr) << "no status line in " << clerk.window().objectName().toStdString();
    EXPECT_EQ(line->text(), text);
    EXPECT_TRUE(clerk.inSight("lblSaved")) << clerk.window().objectName().toStdString();
    EXPECT_EQ(savedText(), text);
}

// The counterpart of savedText() for the hint, which stands in the first panel.
QString JourneyTest::hintText() const
{
    return m_main ? m_main->statusPanel(0)->text() : StatusHint::current();
}

// Returns the query's first row. When there is none the test is marked as failed but goes on with
// an empty Row, so the checks after it may fail as well.
Row JourneyTest::stored(const QString& sql, const SqlParams& params)
{
    const auto row = db().first(sql, params);
    EXPECT_TRUE(row.has_value()) << sql.toStdString();
    return row.value_or(Row());
}

QVariant JourneyTest::scalar(const QString& sql, const SqlParams& params)
{
    return db().scalar(sql, params);
}

qint64 JourneyTest::roomId(const QString& number)
{
    return scalar(QStringLiteral("SELECT room_number_ID FROM room_number WHERE room_number_number = ?"),
                  {number})
        .toLongLong();
}

// Writes the masters through the program's own forms and RecordStore instead of the windows. Each
// record starts from the form's cleared values, so fields not named here hold what an empty form
// would hold. The room type goes in first because rooms and venues carry its ID.
void JourneyTest::seedHotel()
{
    Database& d = db();
    FieldValues type = clearedValues(roomTypeForm().fields);
    type[QStringLiteral("RM_TYPE_CODE")] = QStringLiteral("DLX");
    type[QStringLiteral("RM_TYPE_DESC")] = QStringLiteral("Deluxe");
    const qint64 typeId = RecordStore(roomTypeForm(), d).insert(type);
    for (const char* number : {"101", "102"}) {
        FieldValues room = clearedValues(roomNumberForm().fields);
        room[QStringLiteral("room_number_number")] = QString::fromLatin1(number);
        room[QStringLiteral("RM_TYPE_ID")] = typeId;
        room[QStringLiteral("room_number_maxadults")] = 2;
        // Room 101 gets the extension 2101.
        room[QStringLiteral("room_number_dataextn")] = QStringLiteral("2") + QString::fromLatin1(number);
        const qint64 id = RecordStore(roomNumberForm(), d).insert(room);
        FieldValues tariff = clearedValues(roomTariffForm().fields);
        // The room's new ID serves as the tariff's code too, which keeps the codes of the two
        // tariffs apart.
        tariff[QStringLiteral("Room_tarrif_CODE")] = id;
        tariff[QStringLiteral("Room_tarrif_desc")] = QStringLiteral("Rack");
        // The tariff covers the whole of 2025, so the frozen days of March fall inside it.
        tariff[QStringLiteral("frm_date")] = QDate(2025, 1, 1);
        tariff[QStringLiteral("to_date")] = QDate(2025, 12, 31);
        tariff[QStringLiteral("room_number_ID")] = id;
        tariff[QStringLiteral("Room_tarrif_amt_1_adult_wd")] = 3000;
        tariff[QStringLiteral("Room_tarrif_amt_2_adult_wd")] = 3500;
        RecordStore(roomTariffForm(), d).insert(tariff);
    }
    // A banquet hall and a lawn, without tariffs: their rates are agreed per booking.
    for (const auto& [number, kind] : {std::pair{"BQ1", 2}, std::pair{"LW1", 3}}) {
        FieldValues venue = clearedValues(roomNumberForm().fields);
        venue[QStringLiteral("room_number_number")] = QString::fromLatin1(number);
        venue[QStringLiteral("RM_TYPE_ID")] = typeId;
        venue[QStringLiteral("room_number_dataextn")] = QString::fromLatin1(number);
        venue[QStringLiteral("room_number_ConferenceRoom")] = kind;
        RecordStore(roomNumberForm(), d).insert(venue);
    }
    FieldValues guest = clearedValues(guestForm().fields);
    guest[QStringLiteral("GUEST_CODE")] = QStringLiteral("G001");
    guest[QStringLiteral("G_FNAME")] = QStringLiteral("Asha");
    guest[QStringLiteral("G_LNAME")] = QStringLiteral("Rao");
    guest[QStringLiteral("G_CITY")] = QStringLiteral("Pune");
    RecordStore(guestForm(), d).insert(guest);
    seedMenus();
}

// Also called on its own by a journey that enters its masters by hand. Expected totals rest on
// these prices: two soups at 120 make the 240, and one extra bed the 500, in FirstDay's bill.
void JourneyTest::seedMenus()
{
    // The kitchen's dishes are kept under room service (outlet 5); the extra bed's items under 1.
    Database& d = db();
    d.exec(QStringLiteral("INSERT INTO menu (food_ID, food_CODE, food_NAME, channelid, price) VALUES "
                          "(1, 'SOUP', 'Tomato soup', 5, 120), (2, 'TEA', 'Masala tea', 5, 40), "
                          "(3, 'TOAST', 'Toast', 5, 60)"));
    d.exec(QStringLiteral("INSERT INTO Misc_items (Misc_items_ID, Misc_items_Code, Misc_items_Name, "
                          "channelid, price, tax) VALUES (1, 'BED', 'Extra bed', 1, 500, 0), "
                          "(2, 'COT', 'Baby cot', 1, 200, 0)"));
}

// Walks the guest Asha into the room for one adult. beforeSave runs when the usual fields are
// filled, so it can overwrite them; afterSave runs after the save with the window still open.
// Either may be left empty.
void JourneyTest::walkIn(const QString& room, const QString& grNo,
                         const std::function<void(Clerk&)>& beforeSave,
                         const std::function<void(Clerk&)>& afterSave)
{
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        // Registered inside the outer handler, just before the click that opens the guest list.
        Clerk::onModal(m_ui, "frm_teno_GuestMasterSearch", [](Clerk& guests) {
            auto& grid = guests.get<QAbstractItemView>("MSFlexGridGuestMaster");
            guests.clickCell(grid, Clerk::rowOf(grid, QStringLiteral("Asha"), 2), 2).enter();
        });
        stay.click("cmd_select_guest");
        // Despite its name, this box is given the room's number, such as 101.
        stay.chooseByMouse("cmbRoomType", room);
        stay.fill("txtAdults", QStringLiteral("1"));
        stay.fill("txtGrNo", grNo);
        stay.openTabOf("txt_national").click("txt_national").type(QStringLiteral("Indian"));
        stay.fill("txt_age", QStringLiteral("34"));
        if (beforeSave)
            beforeSave(stay);
        // Counted only now, so that messages provoked by beforeSave, such as FirstDay's rate out
        // of range, are not taken for a refusal of the save.
        const size_t said = m_ui.messages().size();
        stay.click("cmdAdd");
        EXPECT_EQ(m_ui.messages().size(), said)
            << "the walk-in was refused: " << m_ui.lastText().toStdString();
        if (afterSave)
            afterSave(stay);
        stay.esc();
    });
    // Queued ahead of the menu because Esc is pressed in the handler, before menu() has returned.
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
}

// Registers the choice of a stay by its room; the caller then clicks the button that opens the
// search.
void JourneyTest::pickStayIn(const QString& room)
{
    // The room is captured by value, as the handler runs after this function has returned.
    // Handlers that capture by reference belong to functions that open the window themselves.
    Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [room](Clerk& search) {
        auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
        const int row = Clerk::rowOf(grid, room, 2);
        // Stops the handler with a clear message when the room is not listed, instead of clicking
        // on row -1.
        ASSERT_GE(row, 0) << "no stay in " << room.toStdString();
        search.doubleClickCell(grid, row, 2);
    });
}

// Takes whatever booking stands in the top row, without looking for a room, so it suits a journey
// where the first one listed is the one wanted.
void JourneyTest::loadFirstBooking(Clerk& booking)
{
    Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [](Clerk& search) {
        auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
        search.doubleClickCell(grid, 0, 1);
    });
    booking.click("cmdSearch");
}

// Checks in a stay booked earlier for the room. The caller gives the text expected after the save,
// which is looked for while the window is still open.
void JourneyTest::checkInBooked(const QString& room, const QString& grNo, const QString& saved)
{
    Clerk::onModal(m_ui, "frm_vuk_chkin", [&](Clerk& checkIn) {
        pickStayIn(room);
        checkIn.click("cmdSearch");
        // Ticks the check-in moment and leaves its value as the window offers it.
        checkIn.click("DTP_R_chk_in_holds");
        checkIn.fill("txtGrNo", grNo);
        checkIn.click("cmdAdd");
        expectSavedShown(checkIn, saved);
        checkIn.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only Checkin")});
}

void JourneyTest::typeMoment(Clerk& clerk, const char* pickerHolds, const QDateTime& moment)
{
    // Ticked, then each section stepped with the arrows to the moment's value, Tab moving on to the
    // next section: typed digits are refused while they make a moment outside the picker's range.
    QString name = QString::fromLatin1(pickerHolds);
    name.replace(QStringLiteral("_holds"), QStringLiteral("_date"));
    auto* edit = clerk.window().findChild<QDateTimeEdit*>(name);
    ASSERT_NE(edit, nullptr) << name.toStdString();
    clerk.click(pickerHolds).tab();
    // Keys go to whichever widget has the focus, so stepping on from the wrong one would change
    // another field.
    ASSERT_EQ(clerk.focused(), edit) << "the clerk is on " << clerk.focusedName().toStdString();
    stepTo(clerk, *edit, moment);
}

// Brings the editor to the moment section by section with the arrow keys. The caller must have put
// the cursor in the editor already, by a click or a Tab.
void JourneyTest::stepTo(Clerk& clerk, QDateTimeEdit& edit, const QDateTime& moment)
{
    const auto valueOf = [](const QDateTime& t, QDateTimeEdit::Section section) {
        switch (section) {
        case QDateTimeEdit::DaySection:
            return t.date().day();
        case QDateTimeEdit::MonthSection:
            return t.date().month();
        case QDateTimeEdit::YearSection:
            return t.date().year();
        case QDateTimeEdit::HourSection:
            return t.time().hour();
        case QDateTimeEdit::MinuteSection:
            return t.time().minute();
        case QDateTimeEdit::SecondSection:
            return t.time().second();
        // Any other section counts as equal on both sides and is left alone.
        default:
            return 0;
        }
    };
    clerk.key(Qt::Key_Home); // the first section, wherever the click left the cursor
    for (int i = 0; i < edit.sectionCount(); ++i) {
        // No Tab before the first section or after the last, so the cursor ends inside the editor.
        if (i > 0)
            clerk.tab();
        const QDateTimeEdit::Section section = edit.sectionAt(i);
        // The value is read again before each key: from 9 to 11 hours takes two Ups. The limit of
        // 60 covers the widest step between minutes, 59, and ends the loop when the editor refuses
        // to move; the check below then reports the difference.
        for (int guard = 0; guard < 60 && valueOf(edit.dateTime(), section) != valueOf(moment, section);
             ++guard)
            clerk.key(valueOf(edit.dateTime(), section) < valueOf(moment, section) ? Qt::Key_Up
                                                                                   : Qt::Key_Down);
    }
    // An editor that shows only a date cannot be stepped to a time, so just the date is compared.
    if (edit.displayedSections() & QDateTimeEdit::TimeSections_Mask)
        EXPECT_EQ(edit.dateTime(), moment) << edit.text().toStdString();
    else
        EXPECT_EQ(edit.date(), moment.date()) << edit.text().toStdString();
}

// Pays the amount through the receipt window that the given window's button opens. The amount is
// typed as text, so a sum read from a box can be passed on unchanged.
void JourneyTest::takeReceipt(Clerk& window, const QString& amount)
{
    Clerk::onModal(m_ui, "frm_teno_payment_bill", [amount](Clerk& receipt) {
        receipt.fill("txtAmount", amount);
        receipt.click("Command10");
        receipt.click("cmdAdd");
    });
    window.click("Cmd_RECEIPTS");
}

// Loads the stay at the walk-in window, sets its check-out moment, saves it into a bill, pays the
// bill in full and returns the sum paid as the bill showed it. With printed set, the caller first
// arranges for the preview, as FirstDay does with printNextPreviewTo.
QString JourneyTest::checkOutAndBill(const QString& room, const QDateTime& moment, bool printed,
                                     const std::function<void(Clerk&)>& atTheBill)
{
    // Filled by the bill's handler; it stays empty if the bill does not open.
    QString due;
    Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [room](Clerk& search) {
        auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
        search.doubleClickCell(grid, Clerk::rowOf(grid, room, 2), 2);
    });
    // The bill opens on top of the walk-in window, from the click on Command1, so its handler has
    // to be in place before the menu is used.
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        if (atTheBill)
            atTheBill(bill);
        // Read after atTheBill, so that a discount or transfer made there counts: in FirstDay 3740
        // of charges less 1740 leaves 2000.00.
        due = bill.get<QLineEdit>("txt_netpayab").text();
        takeReceipt(bill, due);
        m_ui.answerNext(printed ? UiService::Answer::Yes
                                : UiService::Answer::No); // "Do you want to print this Bill"
        bill.click("Cmd_save");
        bill.click("CmdExit");
    });
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        stay.click("cmdSearch");
        typeMoment(stay, "DTP_R_chk_OUT_holds", moment);
        stay.click("Command1"); // Save and Create Bill
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    return due;
}

// A window must fit the largest screen, and each button named must be visible to the clerk without
// further steps.
void JourneyTest::expectCommandsInSight(const Clerk& clerk, std::initializer_list<const char*> buttons)
{
    EXPECT_LE(clerk.window().width(), kLargestScreen.width());
    EXPECT_LE(clerk.window().height(), kLargestScreen.height());
    for (const char* button : buttons)
        EXPECT_TRUE(clerk.inSight(button)) << button << " of " << clerk.window().objectName().toStdString();
}

// Registers the choice of Asha by a double click, where walkIn uses a click and Enter. The caller
// opens the guest list.
void JourneyTest::pickGuest()
{
    Clerk::onModal(m_ui, "frm_teno_GuestMasterSearch", [](Clerk& guests) {
        auto& grid = guests.get<QAbstractItemView>("MSFlexGridGuestMaster");
        guests.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("Asha"), 2), 2);
    });
}

// Finds the first visible button captioned Exit or Close, whatever its case, and returns nullptr
// if the window has none.
QAbstractButton* JourneyTest::exitButtonOf(QWidget& window)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The mnemonic sign goes first, so that "E&xit" matches; text() returns a copy, and the
        // button keeps its caption.
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (button->isVisible() && (caption.compare(QStringLiteral("Exit"), Qt::CaseInsensitive) == 0 ||
                                    caption.compare(QStringLiteral("Close"), Qt::CaseInsensitive) == 0))
            return button;
    }
    return nullptr;
}

// Registers the choice of an outlet by keyboard for the next outlet list that opens.
void JourneyTest::pickOutlet(const char* name)
{
    Clerk::onModal(m_ui, "frm_teno_ChannelMasterSearch", [name](Clerk& outlets) {
        auto& grid = outlets.get<QAbstractItemView>("MSFlexGridTravelAgent");
        // Starts from the top row, so the row's index is also the number of Down presses: row 2
        // takes two.
        outlets.clickCell(grid, 0, 1);
        const int row = Clerk::rowOf(grid, QString::fromLatin1(name), 2);
        ASSERT_GE(row, 0) << name;
        for (int i = 0; i < row; ++i)
            outlets.key(Qt::Key_Down);
        outlets.enter();
    });
}

// Each entry window has its own picker, hence the name as a parameter. The room stands in column 1
// of these lists, while in frm_teno_ReservationSearch it is in column 2.
void JourneyTest::pickInHouseRoom(const char* picker, const QString& room)
{
    Clerk::onModal(m_ui, picker, [room](Clerk& stays) {
        auto& grid = stays.get<QAbstractItemView>("MSFlexGridReservation");
        stays.doubleClickCell(grid, Clerk::rowOf(grid, room, 1), 1);
    });
}

// Must be called before the step that opens the preview. It registers one handler for the preview
// and, within it, another for the print dialog.
void JourneyTest::printNextPreviewTo(const QString& pdf)
{
    // The file name is copied into the handler, which runs long after this call; the inner handler
    // may refer to that copy because the click below finishes first.
    Clerk::onModal(m_ui, "ReportPreview", [pdf](Clerk& preview) {
        // The preview's Print offers the system's printers and a file; the clerk prints to a PDF.
        QWidget* print = Clerk::previewPrintButton(preview.window());
        ASSERT_NE(print, nullptr);
        Clerk::onQtModal<QPrintDialog>([&](Clerk& printing) {
            printing.chooseByMouse("printers", QStringLiteral("Print to File (PDF)"));
            printing.fill("filename", pdf);
            // The OK button is reached through the dialog's button box, by its role.
            printing.click(*printing.window().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
        preview.click(*print);
    });
}

// Lets a journey skip the reading of its PDF where the tool is not on the search path.
bool JourneyTest::canReadPdf()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString JourneyTest::pdfText(const QString& pdf)
{
    QProcess text;
    // -layout keeps the columns of the page, and the final "-" sends the text to standard output
    // instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started or ran past the time limit; the empty text
    // then fails the caller's search for words.
    if (!text.waitForFinished())
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The audit returns a list of faults, and the failure prints them one to a line.
void JourneyTest::expectLedgerAgrees()
{
    const QStringList faults = AuditLedger(db());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Opens the register, shows it in all its modes and tells whether any cell holds exactly the
// room's text; 1010 would not count as 101, but a match in any column does.
bool JourneyTest::registerShows(const QString& room)
{
    desk().menu({QStringLiteral("Reports"), QStringLiteral("Misc. Reports"), QStringLiteral("Register")});
    QWidget* window = WindowRegistry::instance().find(QStringLiteral("frm_vuk_status_Register"));
    if (!window) {
        // ASSERT macros need a function that returns void, so the failure is added by hand and the
        // journey goes on.
        ADD_FAILURE() << "the register did not open";
        return false;
    }
    Clerk registers(*window);
    auto& modes = registers.get<QListWidget>("cmb_for");
    // "All" is chosen when the window opens; a click would take it back.
    EXPECT_TRUE(modes.item(Clerk::rowOf(modes, QStringLiteral("All")))->isSelected());
    registers.click("cmdShow");
    auto& grid = registers.get<QTableWidget>("b_flexgrid1");
    bool shown = false;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            shown = shown || (grid.item(r, c) && grid.item(r, c)->text() == room);
    registers.click("cmdFindVoucher"); // "&Close"
    return shown;
}

// Returns the room cell of each row in the MIS list of check-out bills, in the order shown.
// daysBack counts back from the day the window opens on, 0 being that day itself.
QStringList JourneyTest::misCheckOutBillRooms(int daysBack)
{
    desk().menu({QStringLiteral("Reports"), QStringLiteral("Misc. Reports"), QStringLiteral("MIS Report")});
    QWidget* window = WindowRegistry::instance().find(QStringLiteral("frm_teno_Mis"));
    if (!window) {
        ADD_FAILURE() << "the MIS window did not open";
        return {};
    }
    Clerk management(*window);
    auto& views = management.get<QListWidget>("lst1");
    management.clickCell(views, Clerk::rowOf(views, QStringLiteral("Check-Out Bills")));
    // The day is set before the refresh, whose result is read below.
    for (int i = 0; i < daysBack; ++i)
        management.click("cmdPrev");
    management.click("cmdRefresh");
    auto& grid = management.get<QTableWidget>("MSFlexdisp");
    QStringList rooms;
    for (int r = 0; r < grid.rowCount(); ++r)
        rooms << (grid.item(r, 7) ? grid.item(r, 7)->text() : QString()); // "Room No(s)"
    management.click("cmdExit");
    return rooms;
}
