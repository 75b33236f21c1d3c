/*
 * Opens the bill window of every venueConfigs() row against a test database and compares captions,
 * boxes, rights and refusals with that row. The fixture freezes the clock, signs in login 7, seeds
 * two venues for each of the kinds 1 to 4 and puts plain dialogs behind the two search windows.
 * Windows and tests talk through globals: gBillStayId is set before a BillWindow is built, and
 * gBillRoomType is read while a search is open. Modal windows are answered by handlers on the
 * scripted UI, so those must be in place before the click that opens them.
 */
#include "billing/billingfixture.h"

#include "billing/billhandover.h"
#include "billing/billwindow.h"
#include "billing/roombillstore.h"
#include "common/clock.h"
#include "shell/commandhandover.h"
#include "shell/menutree.h"
#include "shell/shellschema.h"
#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"
#include "venues/venuebillkind.h"
#include "venues/venueconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using FormTest::find;

// The four venue bill windows, each from its VenueConfig row.
class VenueBillWindowTest : public BillingTest
{
protected:
    void registerTables() override
    {
        registerShellSchema();
        BillingTest::registerTables();
    }

    void SetUp() override
    {
        BillingTest::SetUp();
        // A skip or a failed ASSERT in the base only leaves the base's own SetUp, so this body has
        // to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(at(5, 12));
        gLoginId = 7;
        db().exec(QStringLiteral("INSERT INTO login (log_id, POSSunddet_id) VALUES (?, ?)"), {7, "1"});
        // Existing rooms become kind 0, so the venue lists hold just the rows added below.
        db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
        // Two venues of each kind, numbered out of order.
        qint64 id = 10;
        // Kind 1 gets V1B as id 11 and V1A as id 12, and so on to V4A as id 18. A list in id order
        // would therefore show B before A and fail the first test.
        for (int kind = 1; kind <= 4; ++kind)
            for (const char* suffix : {"B", "A"})
                db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                                         "room_number_ConferenceRoom) VALUES (?, ?, ?)"),
                          {++id, QStringLiteral("V%1%2").arg(kind).arg(QString::fromLatin1(suffix)), kind});
        registerVenueBillWindows();
        for (const char* name : {"frm_teno_HotelBillSearch", "frm_teno_ReservationSearch_bill"}) {
            const QString window = QString::fromLatin1(name);
            // The catalogue keeps the factory after this loop turn has ended, so the name is
            // captured by value; a reference would dangle.
            WindowCatalogue::instance().add({.name = window,
                                             .caption = QString(),
                                             .create =
                                                 [window](const WindowArgs&) {
                                                     auto* d = new QDialog;
                                                     d->setObjectName(window);
                                                     return d;
                                                 },
                                             .rightsLabel = QString()});
            // The kind has to be noted while the dialog is open: the global is back at -1 once the
            // search returns.
            m_ui.onModal(window, [this, window](QDialog&) {
                m_handed[window] = gBillRoomType;
                return int(QDialog::Rejected);
            });
        }
    }

    void TearDown() override
    {
        Clock::unfreeze();
        BillingTest::TearDown();
    }

    // Blank entries are kept, so a comparison also proves the empty first line and the order.
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    ScriptedUi m_ui;
    // The kind each search window was opened with, by window name. A window that never opened has
    // no key.
    std::map<QString, int> m_handed;
};

TEST_P(VenueBillWindowTest, EachMemberOpensFromItsMenuWithItsOwnValues)
{
    // The loops run over this table, so a missing row would otherwise go unnoticed; the seeding in
    // SetUp also covers exactly four kinds.
    ASSERT_EQ(venueConfigs().size(), 4);
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.billWindow.toStdString());
        const int kind = venue.billRoomType();
        EXPECT_EQ(BillWindowForKind(kind), venue.billWindow);
        const auto item = std::find_if(menuTree().begin(), menuTree().end(), [&](const MenuItemRow& row) {
            return QString::fromLatin1(row.name) == venue.billMenuItem;
        });
        ASSERT_NE(item, menuTree().end());
        EXPECT_EQ(QString::fromLatin1(item->command.window), venue.billWindow);

        // The checks sit inside the modal handler, so without this flag a window that never opened
        // would pass.
        bool shown = false;
        m_ui.onModal(venue.billWindow, [&](QDialog& w) {
            shown = true;
            EXPECT_EQ(w.windowTitle(), venue.billCaption);
            EXPECT_TRUE(find<QLabel>(w, "lbl_reserid")->text().isEmpty());
            EXPECT_EQ(
                items(find<QComboBox>(w, "cmb_roomno")),
                (QStringList{QString(), QStringLiteral("V%1A").arg(kind), QStringLiteral("V%1B").arg(kind)}));
            EXPECT_EQ(find<QCheckBox>(w, "Chk_prtprv")->isChecked(), venue.printPreviewAtOpening);
            for (const char* name : {"txt_grnd_ttl_amt", "txt_ttl_amt", "txt_netpayab", "txtduebal"})
                EXPECT_TRUE(find<QLineEdit>(w, name)->isReadOnly()) << name;
            // isHidden() answers for the box's own hide flag, so a box on a tab that is not in
            // front still counts as shown.
            for (const char* name :
                 {"txtGuestno", "txt_grnd_ttl_amt", "Txt_luxurytaxrate", "txtrcpt", "txtrcptsupp"})
                EXPECT_EQ(find<QWidget>(w, name)->isHidden(),
                          venue.hiddenBillBoxes.contains(QString::fromLatin1(name)))
                    << name;
            for (const char* name : {"txt_servcharg", "txt_salestax", "TxtRmrnt"})
                EXPECT_EQ(find<QLineEdit>(w, name)->isEnabled(),
                          !venue.lockedBillEditorBoxes.contains(QString::fromLatin1(name)))
                    << name;

            m_handed.clear();
            find<QPushButton>(w, "Cmd_search")->click();
            find<QPushButton>(w, "Cmd_search_reservid")->click();
            // Comparing whole maps fails on a wrong kind as well as on a button that opened
            // nothing.
            EXPECT_EQ(m_handed, (std::map<QString, int>{{"frm_teno_HotelBillSearch", kind},
                                                        {"frm_teno_ReservationSearch_bill", kind}}));
            EXPECT_EQ(gBillRoomType, -1);
            return int(QDialog::Rejected);
        });
        WindowRegistry::instance().open(venue.billWindow, WindowOpenMode::Modal);
        EXPECT_TRUE(shown);
    }
    // Kind 0 is the room bill. Kind 5 lies past the venues and must give an empty name instead of
    // falling back to another window.
    EXPECT_EQ(BillWindowForKind(0), QStringLiteral("frm_mobelz_bill"));
    EXPECT_TRUE(BillWindowForKind(5).isEmpty());
}

TEST_P(VenueBillWindowTest, RefusedModifyShowsTheMembersText)
{
    gUserLevel = QStringLiteral("user");
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.billWindow.toStdString());
        // Each turn starts with no bills, so the one inserted below is the only one.
        db().exec(QStringLiteral("DELETE FROM HotelBILL"));
        const qint64 stay = addStay({.room = 1, .realIn = at(1, 14), .realOut = at(2, 10)});
        db().exec(
            QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, Bdate, reservation_ID, "
                           "reservation_ID_all, billroomtype, activate_delete) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {stay, stay, march(2), stay, QString::number(stay), venue.billRoomType()});
        // The stay's id doubles as the row id, because rows of earlier turns remain in
        // login_perm_hotel and a fixed id would repeat.
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_mod) VALUES "
                           "(?, 7, ?, 0)"),
            {stay, venue.billWindow});
        gBillStayId = stay;
        BillWindow w(venueBillWindowKind(venue));
        // Proves that the stored bill was loaded, so save() changes an existing bill and per_mod 0
        // is the right that refuses it.
        ASSERT_EQ(find<QLabel>(w, "lbl_hotelbill_id")->text(), QString::number(stay));
        w.save();
        EXPECT_EQ(m_ui.lastText(), venue.refusedModifyText);
    }
}

// Each venue's bill prints only with its print right, asked as the print runs: Print shows what the
// print would answer, and a right taken away while the window is open refuses the clerk's Print.
TEST_P(VenueBillWindowTest, EachMembersBillAsksItsPrintRightAsItPrints)
{
    qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
    int previews = 0;
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    gUserLevel = QStringLiteral("user");
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.billWindow.toStdString());
        // Leaves a single rights row in the table, with every right but print granted, so print
        // alone decides the outcome.
        const auto rights = [&](bool print) {
            db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
            db().exec(
                QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, "
                               "per_mod, per_view, per_del, per_print) VALUES (1, 7, ?, 1, 1, 1, 1, ?)"),
                {venue.billWindow, print});
        };
        const qint64 stay = addStay({.room = 1, .realIn = at(1, 14), .realOut = at(2, 10)});
        rights(true);
        gBillStayId = stay;
        BillWindow w(venueBillWindowKind(venue));
        Clerk bill(w);
        ASSERT_TRUE(bill.get<QPushButton>("Cmd_print").isEnabled());
        find<QCheckBox>(w, "Chk_prtprv")->setChecked(true);
        previews = 0;
        // The answer is queued first, because the question comes up during the click.
        m_ui.answerNext(UiService::Answer::Yes); // "Print this Bill"
        bill.click("Cmd_print");
        EXPECT_EQ(previews, 1) << m_ui.texts().join(u'|').toStdString();

        // The window is already open with Print enabled, so the refusal below can only come from
        // asking the right again at the click.
        rights(false);
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Yes);
        bill.click("Cmd_print");
        // Still the one preview of the first print: the refused one opened nothing.
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
        gBillStayId = stay;
        BillWindow again(venueBillWindowKind(venue));
        EXPECT_FALSE(find<QPushButton>(again, "Cmd_print")->isEnabled());
    }
    // The variable belongs to the whole process, so it is removed for the tests that follow.
    qunsetenv("FO_REPORTS_FOLDER");
}

FO_DB_TEST_SUITE(VenueBillWindowTest);

} // namespace
