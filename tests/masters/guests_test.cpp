/*
 * Drives the guest and company profile windows, their search dialogs and the company picker, and
 * compares what the widgets show with what the tables hold. A test fills boxes by object name,
 * clicks the window's own buttons and reads the stored row back. The scripted UI stands in for the
 * user, so an answer or a modal handler has to be queued before the click that needs it. Picks
 * travel back to the caller through gPickedGuestNum, gPickedCompanyId and gPickedCompanyCode,
 * which are process-wide and therefore reset before every test.
 */
#include "common/inuselinks.h"
#include "common/session.h"
#include "masters/guestforms.h"
#include "masters/guesthandoffs.h"
#include "masters/guests.h"
#include "masters/guestwindows.h"
#include "shell/windowcatalogue.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The widget helpers hand back what findChild yields, which is null for an unknown name, and the
// tests dereference it at once. A name passed here must therefore be the exact object name of a
// widget of that type.
class GuestsTest : public DbTest
{
protected:
    // Does not call DbTest::registerTables, so the tables of these tests come from
    // registerGuestsSchema alone.
    void registerTables() override { registerGuestsSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns only from that function, so this
        // one has to look for it and stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Id 7 is the log_id that the permission row in BookingGuestWindowRefusedKeepsItsEntries
        // is written for. The admin level lets the other tests save and delete without any such
        // row.
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
        // A key left by an earlier test could satisfy or break the checks on what a window handed
        // back, so each test starts with no pick.
        gPickedGuestNum.clear();
        gPickedCompanyId.clear();
        gPickedCompanyCode.clear();
    }

    static QLineEdit* box(QWidget& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QComboBox* list(QWidget& w, const char* name)
    {
        return w.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static QCheckBox* tick(QWidget& w, const char* name)
    {
        return w.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    // The click runs its slots before it returns, so the result can be checked on the next line.
    // On a disabled button it does nothing at all.
    static void click(QWidget& w, const char* name)
    {
        w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // Writes the row directly, past the window's checks and its upper-casing of codes. The flag
    // columns are not named, which is how TextFlagsLoadByTheirStoredWord gets a Null flag.
    qint64 addGuest(const QString& code, const QString& first, const QString& last)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO Mast_guest (GUEST_CODE, G_FNAME, G_LNAME) VALUES (?, ?, ?)"),
            {code, first, last}, QStringLiteral("GUEST_NUM"));
    }

    // The print name goes into cg_FNAME, the column behind the company window's txtFirstName; the
    // last name is the same for every firm.
    qint64 addCompany(const QString& name, const QString& print)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO Company_guest (cGUEST_CODE, cg_FNAME, cG_LNAME) VALUES (?, ?, ?)"),
            {name, print, QStringLiteral("Ltd")}, QStringLiteral("CGuest_num"));
    }

    // The row must exist, because the result is dereferenced unchecked. Table and key names are
    // put into the text since SQL takes no bound identifiers; the id is bound.
    Row stored(const char* table, const char* key, qint64 id)
    {
        return *db().first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                               .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
                           {id});
    }

    // COUNT(*) yields one row even for an empty table, so the result can be read without a check.
    qint64 count(const char* table)
    {
        return db()
            .first(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromLatin1(table)))
            ->integer(QStringLiteral("n"));
    }

    // The search picks the profile with this key when it is shown.
    void pickGuestOnSearch(qint64 key)
    {
        // The handler runs later, when the dialog opens and this function has already returned, so
        // the key is captured by value.
        m_ui.onModal(QStringLiteral("frm_teno_GuestMasterSearch"), [key](QDialog& dialog) {
            auto* search = static_cast<PickDialog*>(&dialog);
            for (int r = 0; r < search->grid()->rowCount(); ++r)
                if (search->grid()->item(r, 6)->text() == QString::number(key)) {
                    // selectRow works on the current row, so the cell has to be made current
                    // first. Column 6 of the same row holds the guest's key.
                    search->grid()->setCurrentCell(r, 1);
                    return search->selectRow() ? int(QDialog::Accepted) : int(QDialog::Rejected);
                }
            // A key that is not listed closes the dialog unpicked, so the test fails on its next
            // check of the loaded guest.
            return int(QDialog::Rejected);
        });
    }

    // Messages pile up here until clear(), so a test clears them before it checks that an action
    // said nothing.
    ScriptedUi m_ui;
};

// One profile goes through insert, load and update, with at least one column of each kind: text,
// flag, number, date, card number and link to a firm.
TEST_P(GuestsTest, ProfileRoundTripKeepsEveryKindOfColumn)
{
    // The firm is stored before the window is built because findData below has to find its key in
    // the list; a miss would give index -1 and no firm.
    const qint64 firm = addCompany(QStringLiteral("ACME"), QStringLiteral("Acme"));
    ProfileWindow w(guestForm());
    // Text boxes are not all treated alike on insert: the code "ab1" is stored as "AB1", the first
    // name loses its outer blanks, and the zip code keeps them.
    box(w, "txtGuestCode")->setText(QStringLiteral("ab1"));
    box(w, "txtFirstName")->setText(QStringLiteral("  Ann  "));
    box(w, "txtZipCode")->setText(QStringLiteral(" 12 "));
    list(w, "cmbTitle")->setCurrentText(QStringLiteral("Dr."));
    list(w, "cmbFollowUp")->setCurrentText(QStringLiteral("Coorect History"));
    list(w, "cmbDiscount")->setCurrentIndex(1);
    list(w, "cmbCompany")->setCurrentIndex(list(w, "cmbCompany")->findData(firm));
    // This box is inverted: ticked, it stores "False" in G_place_unwel_list. chkDontSendMail works
    // the same way, so left clear it stores "True" in G_send_mail. chkOverride is plain and stores
    // "True" when ticked.
    tick(w, "chkUnWelcomed")->setChecked(true);
    tick(w, "chkOverride")->setChecked(true);
    // Only the last four digits reach the table: this number is stored as "1234" and shown as
    // "XXXX-XXXX-XXXX-1234" after loading.
    box(w, "txtNumberType")->setText(QStringLiteral("4111 1111 1111 1234"));
    click(w, "cmdAdd");
    // A message here means the save was refused. The test must stop then, because the next line
    // dereferences the inserted row.
    ASSERT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();

    const Row row = *db().first(QStringLiteral("SELECT * FROM Mast_guest"));
    const qint64 key = row.integer(QStringLiteral("GUEST_NUM"));
    EXPECT_EQ(row.text(QStringLiteral("GUEST_CODE")), QStringLiteral("AB1"));
    EXPECT_EQ(row.text(QStringLiteral("G_FNAME")), QStringLiteral("Ann"));
    EXPECT_EQ(row.text(QStringLiteral("G_ZIP")), QStringLiteral(" 12 "));
    EXPECT_EQ(row.text(QStringLiteral("G_place_unwel_list")), QStringLiteral("False"));
    EXPECT_EQ(row.text(QStringLiteral("G_send_mail")), QStringLiteral("True"));
    EXPECT_EQ(row.text(QStringLiteral("G_override_rate")), QStringLiteral("True"));
    EXPECT_EQ(row.text(QStringLiteral("G_tax_incidencials")), QStringLiteral("False"));
    // An untouched number box stores 0, not Null, while an untouched date stores Null.
    EXPECT_EQ(row.real(QStringLiteral("G_Adults")), 0.0);
    EXPECT_FALSE(row.isNull(QStringLiteral("G_Spouse")));
    EXPECT_TRUE(row.isNull(QStringLiteral("G_Birthday")));
    EXPECT_EQ(row.text(QStringLiteral("G_NUM_TYP")), QStringLiteral("1234"));
    EXPECT_EQ(row.integer(QStringLiteral("CGuest_num")), firm);
    // After the insert the window holds no guest, and the firm list its blank entry.
    EXPECT_EQ(w.heldKey(), 0);
    EXPECT_EQ(list(w, "cmbCompany")->currentIndex(), 0);

    // The search opens modally inside the click, so its handler has to be in place beforehand.
    pickGuestOnSearch(key);
    click(w, "cmdSearch");
    EXPECT_EQ(w.heldKey(), key);
    EXPECT_EQ(list(w, "cmbTitle")->currentText(), QStringLiteral("Dr."));
    EXPECT_EQ(list(w, "cmbFollowUp")->currentText(), QStringLiteral("Coorect History"));
    // The entry was chosen by index 1 before the save; loading has to bring back the same entry,
    // checked here by its text.
    EXPECT_EQ(list(w, "cmbDiscount")->currentText(), QStringLiteral("Room Change [Tax Exempt]"));
    EXPECT_EQ(list(w, "cmbCompany")->currentData().toLongLong(), firm);
    EXPECT_TRUE(tick(w, "chkUnWelcomed")->isChecked());
    EXPECT_FALSE(tick(w, "chkDontSendMail")->isChecked());
    EXPECT_EQ(box(w, "txtAdults")->text(), QStringLiteral("0"));
    EXPECT_EQ(box(w, "txtNumberType")->text(), QStringLiteral("XXXX-XXXX-XXXX-1234"));

    // An edit keeps the code's letter case and the card's last four; the blank firm stores Null.
    box(w, "txtGuestCode")->setText(QStringLiteral("ab1x"));
    box(w, "txtSpouse")->setText(QStringLiteral("2"));
    list(w, "cmbCompany")->setCurrentIndex(0);
    // Saving while a guest is held asks before it updates; the Yes is queued for that question.
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdAdd");
    const Row updated = stored("Mast_guest", "GUEST_NUM", key);
    EXPECT_EQ(updated.text(QStringLiteral("GUEST_CODE")), QStringLiteral("ab1x"));
    EXPECT_EQ(updated.real(QStringLiteral("G_Spouse")), 2.0);
    // The card box held the mask "XXXX-XXXX-XXXX-1234" during this save. Its last four characters
    // are stored again, so the mask itself never gets into the column.
    EXPECT_EQ(updated.text(QStringLiteral("G_NUM_TYP")), QStringLiteral("1234"));
    EXPECT_TRUE(updated.isNull(QStringLiteral("CGuest_num")));
    // Still one row: with a key held, the save updated the guest and did not insert a second one.
    EXPECT_EQ(count("Mast_guest"), 1);
}

TEST_P(GuestsTest, TextFlagsLoadByTheirStoredWord)
{
    const qint64 key = addGuest(QStringLiteral("G1"), QStringLiteral("Bo"), QString());
    // Null and any word but "False" leave the inverted boxes clear; only "True" ticks the plain ones.
    db().exec(QStringLiteral("UPDATE Mast_guest SET G_send_mail = 'false', G_override_rate = 'yes'"));
    // The window is built after the update, though the flags are read only when the search hands
    // over the guest.
    ProfileWindow w(guestForm());
    pickGuestOnSearch(key);
    click(w, "cmdSearch");
    // The stored word is "false" in small letters, so the comparison ignores letter case.
    EXPECT_TRUE(tick(w, "chkDontSendMail")->isChecked());
    // addGuest never set G_place_unwel_list, so this is the Null case; the next line is the case
    // of a word, "yes", that is not "True".
    EXPECT_FALSE(tick(w, "chkUnWelcomed")->isChecked());
    EXPECT_FALSE(tick(w, "chkOverride")->isChecked());
}

TEST_P(GuestsTest, SaveChecksNameAndCodeAndNoForgetsTheLoadedGuest)
{
    const qint64 key = addGuest(QStringLiteral("DUP"), QStringLiteral("Cy"), QString());
    ProfileWindow w(guestForm());
    // Blanks alone count as a blank name.
    box(w, "txtFirstName")->setText(QStringLiteral("   "));
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Guest first name should not be blank"));

    m_ui.clear();
    box(w, "txtFirstName")->setText(QStringLiteral("Di"));
    // The stored code is "DUP" and the typed one "dup": letter case does not make a code
    // different.
    box(w, "txtGuestCode")->setText(QStringLiteral("dup"));
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));

    // Blank codes are never tested.
    m_ui.clear();
    // The refused save left "Di" in the name box, so clearing the code is enough for the next
    // click to insert that guest.
    box(w, "txtGuestCode")->clear();
    click(w, "cmdAdd");
    box(w, "txtFirstName")->setText(QStringLiteral("Ed"));
    click(w, "cmdAdd");
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    // Three rows are DUP from the start, then Di and Ed, both stored with a blank code.
    EXPECT_EQ(count("Mast_guest"), 3);

    // No to the update: nothing written, fields kept, the next Save inserts (and meets the code).
    pickGuestOnSearch(key);
    click(w, "cmdSearch");
    box(w, "txtFirstName")->setText(QStringLiteral("Changed"));
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdAdd");
    EXPECT_EQ(stored("Mast_guest", "GUEST_NUM", key).text(QStringLiteral("G_FNAME")), QStringLiteral("Cy"));
    // With no key held the next save takes the insert path. The code box still reads "DUP", so
    // that save runs into the very guest that was loaded before.
    EXPECT_EQ(w.heldKey(), 0);
    EXPECT_EQ(box(w, "txtFirstName")->text(), QStringLiteral("Changed"));
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));
}

TEST_P(GuestsTest, DeleteNeedsALoadedGuestAndAFirmInUseStays)
{
    ProfileWindow w(guestForm());
    // A typed code does not select a record: delete wants a guest loaded through the search.
    box(w, "txtGuestCode")->setText(QStringLiteral("X"));
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please select a record to delete"));

    // Two firms of one name; the guest names the second, and a delete by the name removes both.
    addCompany(QStringLiteral("ACME"), QStringLiteral("Acme"));
    const qint64 firm = addCompany(QStringLiteral("ACME"), QStringLiteral("Acme two"));
    const qint64 key = addGuest(QStringLiteral("G9"), QStringLiteral("Fay"), QString());
    // No WHERE is needed, since G9 is the only guest in the table.
    db().exec(QStringLiteral("UPDATE Mast_guest SET CGuest_num = ?"), {firm});

    ProfileWindow company(companyGuestForm());
    m_ui.onModal(QStringLiteral("frm_teno_CompanyGuestMasterSearch"), [](QDialog& dialog) {
        auto* search = static_cast<PickDialog*>(&dialog);
        // It does not matter which of the two firms stands in row 0. Both carry the name ACME, and
        // the delete goes by the name, so the link to the second must stop it either way.
        search->grid()->setCurrentCell(0, 1);
        return search->selectRow() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    click(company, "cmdSearch");
    EXPECT_EQ(box(company, "txtGuestCode")->text(), QStringLiteral("ACME"));
    m_ui.clear();
    // The delete question has its Yes ready, so what keeps the firms is the link alone.
    m_ui.answerNext(UiService::Answer::Yes);
    click(company, "cmdDelete");
    // The notice names the user of the firm by code and first name, here "G9 (Fay)".
    EXPECT_EQ(m_ui.lastText(), EntryExistNotice(QStringLiteral("Guest Master: G9 (Fay)")));
    EXPECT_EQ(count("Company_guest"), 2);
    // The refused delete leaves the firm in the window.
    EXPECT_EQ(box(company, "txtGuestCode")->text(), QStringLiteral("ACME"));

    // The guest itself goes, by its code.
    pickGuestOnSearch(key);
    // This window was built before G9 was stored; the search still lists the guest because it
    // reads the table when it opens.
    click(w, "cmdSearch");
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(count("Mast_guest"), 0);
}

TEST_P(GuestsTest, BookingGuestWindowReturnsTheSavedProfile)
{
    ProfileWindow fresh(bookingGuestForm());
    // The booking's version of the guest window has no delete button, so a lookup by name gives
    // null.
    EXPECT_EQ(fresh.findChild<QPushButton*>(QStringLiteral("cmdDelete")), nullptr);
    box(fresh, "txtFirstName")->setText(QStringLiteral("Gil"));
    click(fresh, "cmdAdd");
    // Has to be an assertion that ends the test, because the key is dereferenced in the lines
    // below.
    ASSERT_TRUE(fresh.savedGuest().has_value());
    EXPECT_EQ(gPickedGuestNum, QString::number(*fresh.savedGuest()));
    EXPECT_EQ(fresh.result(), QDialog::Accepted);
    EXPECT_EQ(stored("Mast_guest", "GUEST_NUM", *fresh.savedGuest()).text(QStringLiteral("G_FNAME")),
              QStringLiteral("Gil"));

    // A loaded profile, updated, returns its own key; declined, nothing->
    const qint64 key = addGuest(QString(), QStringLiteral("Hal"), QString());
    // Yes must hand back the loaded guest's key both ways, as savedGuest() and in gPickedGuestNum.
    // After No both must be empty, even though the search had picked that guest: picking alone is
    // not enough for the caller.
    for (const auto answer : {UiService::Answer::Yes, UiService::Answer::No}) {
        gPickedGuestNum.clear();
        ProfileWindow w(bookingGuestForm());
        pickGuestOnSearch(key);
        click(w, "cmdSearch");
        // The answer is queued after the search and right before the save that asks for it.
        m_ui.answerNext(answer);
        click(w, "cmdAdd");
        EXPECT_EQ(w.savedGuest(),
                  answer == UiService::Answer::Yes ? std::optional<qint64>(key) : std::nullopt);
        EXPECT_EQ(gPickedGuestNum, answer == UiService::Answer::Yes ? QString::number(key) : QString());
    }

    // Esc closes at once and returns nothing->
    gPickedGuestNum.clear();
    ProfileWindow esc(bookingGuestForm());
    box(esc, "txtFirstName")->setText(QStringLiteral("Ivy"));
    // The key goes to the window itself, with a name typed and not saved, so there is an entry
    // that closing could have asked about.
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.savedGuest());
    EXPECT_TRUE(gPickedGuestNum.isEmpty());
    // Messages of the loop above are still recorded, so the test cannot demand an empty list; it
    // checks that the last one is not the question about closing.
    EXPECT_TRUE(m_ui.messages().empty() ||
                m_ui.lastText() != QStringLiteral("Would you like to close the form"));
}

TEST_P(GuestsTest, BookingGuestWindowRefusedKeepsItsEntries)
{
    gUserLevel = QStringLiteral("user");
    // The row must be there before the window is built, because the state of cmdAdd is checked
    // straight after. Only per_add is false, so a refusal can come from no other right.
    db().exec(QStringLiteral(
                  "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, "
                  "per_del, per_print) VALUES (1, 7, 'frm_teno_GuestMaster_new', ?, ?, ?, ?, ?)"),
              {false, true, true, true, true});
    ProfileWindow w(bookingGuestForm());
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->isEnabled());
    box(w, "txtFirstName")->setText(QStringLiteral("Jo"));
    // Called directly because a click on the disabled button would do nothing. The method has to
    // ask for the right itself and not lean on the button's state.
    w.SaveRecords();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of adding new records"));
    EXPECT_EQ(box(w, "txtFirstName")->text(), QStringLiteral("Jo"));
    // A refused save neither closes the window as accepted nor reports a guest, so the clerk can
    // go on with the same entries.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.savedGuest());
    EXPECT_EQ(count("Mast_guest"), 0);
}

TEST_P(GuestsTest, SearchNarrowsByNamePrefixAndMarksTheCallersGuest)
{
    // The last names come in near pairs: "o'" must find O'Neil and O'Brien but not Oak, and "100%"
    // must find "100% Pure" but not "100 Mile".
    addGuest(QStringLiteral("A"), QStringLiteral("Zed"), QStringLiteral("O'Neil"));
    const qint64 ann = addGuest(QStringLiteral("B"), QStringLiteral("Ann"), QStringLiteral("O'Brien"));
    addGuest(QStringLiteral("C"), QStringLiteral("Bob"), QStringLiteral("Oak"));
    addGuest(QStringLiteral("D"), QStringLiteral("Cat"), QStringLiteral("100% Pure"));
    addGuest(QStringLiteral("E"), QStringLiteral("Dan"), QStringLiteral("100 Mile"));

    auto names = [](PickDialog& d) {
        QStringList shown;
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            shown << d.grid()->item(r, 2)->text().trimmed();
        return shown;
    };
    // The arguments are the search text, the column to search and the key of the caller's guest.
    // The small "o'" matches the capital O', so letter case is ignored.
    auto apostrophe = guestSearchDialog({QStringLiteral("o'"), QStringLiteral("G_LNAME"), ann});
    // Zed was inserted before Ann but is listed after her, so the rows are sorted and do not
    // follow insertion order.
    EXPECT_EQ(names(*apostrophe), (QStringList{QStringLiteral("Ann O'Brien"), QStringLiteral("Zed O'Neil")}));
    // The caller's guest, Ann, is both the current row and painted yellow.
    EXPECT_EQ(apostrophe->grid()->currentRow(), 0);
    EXPECT_EQ(apostrophe->grid()->item(0, 3)->background().color(), QColor(Qt::yellow));

    // Opened by name through the catalogue, with the caller's window arguments.
    registerGuestsWindows();
    // The caller owns the window that create returns, hence the unique_ptr. It must list and mark
    // the same rows as the dialog made directly.
    std::unique_ptr<QWidget> opened(WindowCatalogue::instance()
                                        .find(QStringLiteral("frm_teno_GuestMasterSearch"))
                                        ->create({.searchText = QStringLiteral("o'"),
                                                  .searchColumn = QStringLiteral("G_LNAME"),
                                                  .currentKey = ann}));
    auto* catalogued = qobject_cast<PickDialog*>(opened.get());
    EXPECT_EQ(names(*catalogued), names(*apostrophe));
    EXPECT_EQ(catalogued->grid()->currentRow(), 0);

    // The percent sign has to be taken as a plain character. As a LIKE wildcard it would let "100
    // Mile" through as well.
    auto percent = guestSearchDialog({QStringLiteral("100%"), QStringLiteral("G_LNAME"), 0});
    EXPECT_EQ(names(*percent), QStringList{QStringLiteral("Cat 100% Pure")});

    // An unknown column never reaches the statement: every profile is listed.
    auto all = guestSearchDialog({QStringLiteral("x"), QStringLiteral("G_FNAME; DROP TABLE Mast_guest"), 0});
    // Five is every guest added above: the search text "x" is dropped along with the column it was
    // meant for.
    EXPECT_EQ(all->grid()->rowCount(), 5);

    // Picking by Enter hands the key over; Enter with no row current closes with no guest.
    apostrophe->grid()->setFocus();
    // Enter takes the current row, which is Ann's because the dialog opened on the caller's guest.
    QTest::keyClick(apostrophe->grid(), Qt::Key_Return);
    EXPECT_EQ(gPickedGuestNum, QString::number(ann));
    auto none = guestSearchDialog({QStringLiteral("nobody"), QStringLiteral("G_FNAME"), 0});
    QTest::keyClick(none->grid(), Qt::Key_Return);
    EXPECT_EQ(none->result(), QDialog::Rejected);
    // The global still held Ann's key from the pick before, so closing without a guest has to
    // empty it and not just leave it alone.
    EXPECT_TRUE(gPickedGuestNum.isEmpty());
}

TEST_P(GuestsTest, CompanyProfileNameAndPrintName)
{
    ProfileWindow w(companyGuestForm());
    QLineEdit* name = box(w, "txtGuestCode");
    // Filled first to show that leaving the name box overwrites the print name even where
    // something was already typed.
    box(w, "txtFirstName")->setText(QStringLiteral("edited before"));
    name->setText(QStringLiteral("acme"));
    // The window is never shown, so it gets no real focus change and the event is sent by hand.
    // sendEvent delivers at once and does not take ownership, so an event on the stack will do.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name, &leave);
    EXPECT_EQ(box(w, "txtFirstName")->text(), QStringLiteral("acme"));
    click(w, "cmdAdd");
    EXPECT_EQ(db().first(QStringLiteral("SELECT cGUEST_CODE FROM Company_guest"))
                  ->text(QStringLiteral("cGUEST_CODE")),
              QStringLiteral("ACME"));

    // Blank names may repeat once a print name is given; the hidden columns take their cleared values.
    for (int i = 0; i < 2; ++i) {
        // Each save empties the window, so the print name is typed anew on every pass while the
        // name box stays blank.
        box(w, "txtFirstName")->setText(QStringLiteral("Print"));
        click(w, "cmdAdd");
    }
    // ACME and the two firms without a name.
    EXPECT_EQ(count("Company_guest"), 3);
    const Row hidden = *db().first(QStringLiteral("SELECT * FROM Company_guest WHERE cGUEST_CODE = ''"));
    EXPECT_EQ(hidden.text(QStringLiteral("G_override_rate")), QStringLiteral("False"));
    EXPECT_EQ(hidden.real(QStringLiteral("G_Adults")), 0.0);
    box(w, "txtFirstName")->clear();
    click(w, "cmdAdd");
    // With the name box blank too, it is the missing print name that stops the save.
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Name should not be blanke"));
}

// The caller must be able to tell apart a firm, the wish for no firm, and leaving without a
// choice.
TEST_P(GuestsTest, CompanyPickerHasThreeOutcomes)
{
    {
        auto empty = companyPickDialog();
        // The fixed row for deselecting is there even when no firm exists. The count is asserted
        // because item() would be null in an empty grid.
        ASSERT_EQ(empty->grid()->rowCount(), 1);
        EXPECT_EQ(empty->grid()->item(0, 2)->text(), QStringLiteral("Deselect Company"));
    }
    const qint64 first = addCompany(QStringLiteral("SAME"), QStringLiteral("One"));
    const qint64 second = addCompany(QStringLiteral("SAME"), QStringLiteral("Two"));

    auto firm = companyPickDialog();
    ASSERT_EQ(firm->grid()->rowCount(), 3);
    // Row 0 is the fixed row, so the firms are rows 1 and 2. Both have the code SAME, so only the
    // key shows which one was picked.
    firm->grid()->setCurrentCell(2, 1);
    ASSERT_TRUE(firm->selectRow());
    EXPECT_EQ(firm->picked().key(), std::optional<qint64>(second));
    EXPECT_EQ(gPickedCompanyId, QString::number(second));
    EXPECT_EQ(gPickedCompanyCode, QStringLiteral("SAME"));
    EXPECT_NE(first, second);

    auto deselect = companyPickDialog();
    deselect->grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(deselect->selectRow());
    // The fixed row is reported by its index, 0, and not as a key; the globals express it as id
    // "-1" with an empty code.
    EXPECT_EQ(deselect->picked().fixedRow(), std::optional<int>(0));
    EXPECT_EQ(gPickedCompanyId, QStringLiteral("-1"));
    EXPECT_TRUE(gPickedCompanyCode.isEmpty());

    auto nothing = companyPickDialog();
    QTest::keyClick(nothing.get(), Qt::Key_Escape);
    EXPECT_TRUE(nothing->picked().isNothing());
    // The id reads "-1" just as it did after the deselection, so picked() and not the global tells
    // the two outcomes apart.
    EXPECT_EQ(gPickedCompanyId, QStringLiteral("-1"));
}

// TEST_P bodies run only for a suite that has been instantiated, so the suite is named here once
// after its tests.
FO_DB_TEST_SUITE(GuestsTest);

} // namespace
