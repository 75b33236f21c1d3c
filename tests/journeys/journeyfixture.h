#pragma once

#include "common/clock.h"
#include "common/database.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "shell/mainformhotel.h"

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The whole program on a fresh database, its main window open for a logged-in administrator, and a
// clerk at the desk. Everything a journey does at the desk goes through the clerk; what the journey
// needs from earlier days is written the way those days' windows write it.
class JourneyTest : public DbTest
{
protected:
    // The hotel's day, as the journeys use it.
    static QDateTime day(int hour, int minute = 0, int dayOffset = 0);

    void registerTables() override;
    void SetUp() override;
    void TearDown() override;

    // The first administrator, logged in through the service (the day-one journey logs in at the
    // login window instead), and the main window with its menus.
    void logInAdministrator();
    void openMainWindow();
    // The main window a login loaded becomes the desk.
    void takeTheDesk(MainFormHotel& main);
    Clerk& desk() { return *m_desk; }
    MainFormHotel& mainWindow() { return *m_main; }
    // The status bar: what the last save stored, and the hint of the control in use.
    QString savedText() const;
    QString hintText() const;
    // What a save says where the clerk is looking: on the saving window's own status line, in sight,
    // and on the main window's status bar alike.
    void expectSavedShown(const Clerk& clerk, const QString& text) const;

    // Rows on the database, for the journey's checks.
    Row stored(const QString& sql, const SqlParams& params = {});
    QVariant scalar(const QString& sql, const SqlParams& params = {});

    // The hotel's set-up as its masters store it: a room type DLX, rooms 101 and 102 of it, a
    // tariff of 3000 for both, and a kitchen and misc menu.
    void seedHotel();
    // The kitchen's dishes under room service and the misc items under the extra bed outlet.
    void seedMenus();
    qint64 roomId(const QString& number);
    // A real check-in or check-out box of a stay window ticked and its moment typed in.
    static void typeMoment(Clerk& clerk, const char* pickerHolds, const QDateTime& moment);
    // The window's "Receipts" clicked, and in the receipt dialog it opens the amount typed and added.
    void takeReceipt(Clerk& window, const QString& amount);
    // A date (or date and time) editor stepped to the moment section by section with the arrows, the
    // clerk already in its first section.
    static void stepTo(Clerk& clerk, QDateTimeEdit& edit, const QDateTime& moment);
    // The window fits the smallest screen the desk has (1366 x 768), its command buttons in sight
    // without scrolling.
    static void expectCommandsInSight(const Clerk& clerk, std::initializer_list<const char*> buttons);
    // The guest picker that a stay or venue window's guest button opens: the seeded guest's row,
    // double-clicked.
    void pickGuest();
    // The window's own Exit (or Close), found by its caption as the clerk finds it; nullptr when it has
    // none in sight.
    static QAbstractButton* exitButtonOf(QWidget& window);
    // The outlet picker that opens a ticket window: the outlet's row chosen with the arrows and Enter.
    void pickOutlet(const char* name);
    // An in-house picker (of a ticket or voucher window): the room's row, double-clicked.
    void pickInHouseRoom(const char* picker, const QString& room);
    // The stay search of a stay window: the stay in the room, double-clicked.
    void pickStayIn(const QString& room);
    // A booking window's search: the first booking it lists, double-clicked.
    void loadFirstBooking(Clerk& booking);
    // The booked stay in the room checks in at the check-in window now, under the guest register number.
    void checkInBooked(const QString& room, const QString& grNo, const QString& saved);
    // The next report preview prints to a PDF file through its Print button and the print dialog.
    void printNextPreviewTo(const QString& pdf);
    // The text of a PDF file as pdftotext lays it out; empty when the tool is missing.
    static QString pdfText(const QString& pdf);
    static bool canReadPdf();
    // The ledger agrees with every document the journey left: the ledger audit finds nothing.
    void expectLedgerAgrees();
    // The register of the day, shown at its window and closed: whether a row names the room.
    bool registerShows(const QString& room);
    // The MIS window's "Check-Out Bills" of the day so many days back: each bill's "Room No(s)".
    QStringList misCheckOutBillRooms(int daysBack);
    // The walk-in in the room checks out at the moment through its walk-in window's "Save and Create
    // Bill", and pays the bill in full: what was due. A printed bill goes to the report preview.
    // atTheBill: what else happens once the bill is open, before the due is read.
    QString checkOutAndBill(const QString& room, const QDateTime& moment, bool printed = false,
                            const std::function<void(Clerk&)>& atTheBill = {});
    // The seeded guest walks in to the room at the desk, through the walk-in window; beforeSave and
    // afterSave, when given, work the window just before its save and on the window it clears to.
    void walkIn(const QString& room, const QString& grNo = QStringLiteral("1"),
                const std::function<void(Clerk&)>& beforeSave = {},
                const std::function<void(Clerk&)>& afterSave = {});

    ScriptedUi m_ui;
    QTemporaryDir m_files;

private:
    std::unique_ptr<MainFormHotel> m_main;
    std::unique_ptr<Clerk> m_desk;
};

// A journey at the desk of a hotel already set up as seedHotel() leaves it, the administrator logged
// in at the main window.
class SeededJourneyTest : public JourneyTest
{
protected:
    void SetUp() override;
    // What the hotel did before the journey begins, at the desk.
    virtual void beforeTheJourney() {}
};
