/*
 * Runs the code master windows against a real table: typed entries go in through type() and
 * click(), dialogs and questions are answered in advance through m_ui, and results are read back
 * both from the window's boxes and through store(d). Tests either loop over codeTables() or take
 * one descriptor by its window name from member(), with SCOPED_TRACE naming the one that failed.
 * gLoginId, gUserLevel, the frozen clock and each descriptor's handOff string are shared state, so
 * a test has to set them before the step that reads them.
 */
#include "codesfixture.h"

#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/entryidioms.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

// These texts are compared with what m_ui recorded, letter for letter, so a change of wording in
// the windows has to be made here too.
const QString kUpdateQuestion = QStringLiteral("Record already exist, Would you like to update the record");
const QString kDeleteQuestion = QStringLiteral("Would you like to delete this record");
const QString kSelectToDelete = QStringLiteral("Please select a record to delete");
// Compared whole in the delete test, but only as the beginning of the notice after an update of a
// vanished row.
const QString kNotExisting = QStringLiteral("Record is not existing");

// The expected text is chosen by window name, while the empty-box and refusal notices are read
// from the descriptor itself.
QString duplicateNoticeOf(const CodeTableDescriptor& d)
{
    // The discount master's notice has no full stop.
    return d.window == u"frm_teno_DiscountMaster" ? QStringLiteral("Code already exist")
                                                  : QStringLiteral("Code already exist.");
}

// Two different moments, so that the audit checks can tell the date of adding from the date of
// change. With a single moment, an update that overwrote date_of_add would go unnoticed.
const QDateTime kAdded(QDate(2024, 3, 1), QTime(10, 15, 30));
const QDateTime kChanged(QDate(2024, 3, 2), QTime(18, 5, 0));

} // namespace

// One body over every member: what each code master must do the same way.
TEST_P(CodesTest, EveryMemberKeepsAndFindsItsCodes)
{
    // Each pass is one long story: the rows "ab1" and "cd2" added near the top are searched,
    // loaded, changed and deleted by the later blocks, so the order of the blocks matters.
    for (const CodeTableDescriptor& d : codeTables()) {
        SCOPED_TRACE(d.window.toStdString());
        // The previous pass leaves its messages behind and the clock at kChanged, so both are
        // reset here. Without the new freeze, the next member's date_of_add would come out as 2
        // March instead of 1 March.
        m_ui.clear();
        gLoginId = 7;
        Clock::freeze(kAdded);
        CodeMasterWindow w(d);

        // Empty boxes: only the code's notice; then the description's.
        click(w, "cmdAdd");
        // Comparing the whole list shows that checking stops at the first empty box: a second
        // notice about the description would make the list longer.
        EXPECT_EQ(m_ui.texts(), QStringList{d.codeEmptyNotice});
        type(w, {QStringLiteral("ab1")});
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), d.descriptionEmptyNotice);

        // Insert: trimmed, letter case kept, audit columns where the table has them.
        m_ui.clear();
        // entry() gives the member's whole row of values, code first and description second. The
        // same list is later compared with the stored values and with the boxes.
        type(w, entry(d, QStringLiteral("  ab1 "), QStringLiteral(" First")));
        click(w, "cmdAdd");
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        // A held key of 0 means that no record is loaded, so the next save is an insert and not an
        // update.
        EXPECT_EQ(w.heldKey(), 0);
        // The joined text is empty only if every box is empty, whatever number of boxes the member
        // has.
        EXPECT_EQ(shown(w).join(QString()), QString());
        type(w, entry(d, QStringLiteral("cd2"), QStringLiteral("Second")));
        click(w, "cmdAdd");
        auto all = store(d).list();
        // An ASSERT, because the lines below index both rows and would read past the end of a
        // shorter list.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].code, QStringLiteral("ab1"));
        EXPECT_EQ(all[0].description, QStringLiteral("First"));
        // The keys are kept for the rest of the pass, because they still identify the rows after
        // the descriptions have changed.
        const qint64 first = all[0].key;
        const qint64 second = all[1].key;
        EXPECT_GT(first, 0);
        EXPECT_NE(first, second);
        EXPECT_EQ(store(d).byKey(first)->values, entry(d, QStringLiteral("ab1"), QStringLiteral("First")));
        // After an insert, id holds the login that added the row and id1 is still null. The update
        // further down must fill id1 and leave id alone.
        if (d.audit) {
            const auto row = stored(d, first);
            EXPECT_EQ(row->integer(QStringLiteral("id")), 7);
            EXPECT_EQ(row->dateTime(QStringLiteral("date_of_add")), kAdded);
            EXPECT_TRUE(row->isNull(QStringLiteral("id1")));
        }

        // The same code in another letter case: refused by the window and by the table itself.
        m_ui.clear();
        type(w, entry(d, QStringLiteral("AB1"), QStringLiteral("Other")));
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), duplicateNoticeOf(d));
        // This goes past the window straight to the store, so the refusal comes from the database
        // layer even when no window has tested the code first. The unchanged count of 2 below
        // shows that neither attempt left a row.
        EXPECT_THROW(store(d).insert(entry(d, QStringLiteral("aB1"), QStringLiteral("x"))), DbError);
        EXPECT_EQ(store(d).list().size(), 2u);
        click(w, "cmdRefresh");

        // Search by code, by description prefix (a typed % or _ matches only itself), by both.
        EXPECT_EQ(store(d).search(QStringLiteral(" AB1 "), QString()).size(), 1u);
        ASSERT_EQ(store(d).search(QString(), QStringLiteral("fir")).size(), 1u);
        EXPECT_EQ(store(d).search(QString(), QStringLiteral("fir"))[0].key, first);
        // As a wildcard, "%con" would match "Second" and "_" would match both rows. Empty results
        // show that both characters are taken literally.
        EXPECT_TRUE(store(d).search(QString(), QStringLiteral("%con")).empty());
        EXPECT_TRUE(store(d).search(QString(), QStringLiteral("_")).empty());
        EXPECT_EQ(store(d).search(QStringLiteral("ab1"), QStringLiteral("First")).size(), 1u);
        // With a code given as well, the description has to match in full. "Fir" finds nothing
        // here, although as a description alone the prefix "fir" found the row.
        EXPECT_TRUE(store(d).search(QStringLiteral("ab1"), QStringLiteral("Fir")).empty());

        // Pick in the search dialog and load.
        pickOnSearch(d, QStringLiteral("ab1"));
        // A hint is planted first, since otherwise an empty hint after the search would prove
        // nothing.
        StatusHint::set(QStringLiteral("stale hint"));
        click(w, "cmdSearch");
        EXPECT_EQ(w.heldKey(), first);
        EXPECT_EQ(shown(w), entry(d, QStringLiteral("ab1"), QStringLiteral("First")));
        EXPECT_EQ(StatusHint::current(), QString());
        // The dialog passes the picked key to the window through this shared string. It has to be
        // empty afterwards, so that a later search closed without a choice finds no old key in it.
        EXPECT_TRUE(d.handOff->isEmpty());

        // No to the update question: nothing written, the window keeps its record.
        box(w, 1)->setText(QStringLiteral("Not saved"));
        // The question comes up inside click(), so its answer must be queued beforehand.
        m_ui.answerNext(UiService::Answer::No);
        click(w, "cmdAdd");
        EXPECT_TRUE(m_ui.saw(kUpdateQuestion));
        // Table and window now differ on purpose: the row still says "First" while the box keeps
        // "Not saved", and the held key lets the user try the save again.
        EXPECT_EQ(store(d).byKey(first)->values[1], QStringLiteral("First"));
        EXPECT_EQ(w.heldKey(), first);
        EXPECT_EQ(box(w, 1)->text(), QStringLiteral("Not saved"));

        // Yes: the loaded row is updated (its own code passes the duplicate test).
        gLoginId = 9;
        Clock::freeze(kChanged);
        box(w, 1)->setText(QStringLiteral("Changed "));
        m_ui.answerNext(UiService::Answer::Yes);
        click(w, "cmdAdd");
        // The trailing blank of "Changed " is gone, so an update trims its values as an insert
        // does.
        EXPECT_EQ(store(d).byKey(first)->values[1], QStringLiteral("Changed"));
        EXPECT_EQ(w.heldKey(), 0);
        EXPECT_EQ(box(w, 0)->text(), QString());
        if (d.audit) {
            const auto row = stored(d, first);
            EXPECT_EQ(row->integer(QStringLiteral("id")), 7);
            EXPECT_EQ(row->dateTime(QStringLiteral("date_of_add")), kAdded);
            EXPECT_EQ(row->integer(QStringLiteral("id1")), 9);
            EXPECT_EQ(row->dateTime(QStringLiteral("date_of_mod")), kChanged);
        }

        // The load by typed code.
        type(w, {QStringLiteral(" AB1")});
        // FetchRecord() is called directly and looks up the code standing in the box, again
        // without regard to outer blanks or letter case. It fills the other boxes and takes over
        // the row's key, just as a pick in the search dialog does.
        w.FetchRecord();
        EXPECT_EQ(w.heldKey(), first);
        EXPECT_EQ(box(w, 1)->text(), QStringLiteral("Changed"));
        click(w, "cmdRefresh");

        // A loaded record given another record's code.
        pickOnSearch(d, QStringLiteral("ab1"));
        click(w, "cmdSearch");
        // The window holds the key of "ab1", while "CD2" is the code of the second row in other
        // letters. The duplicate test may pass over only the loaded row itself, so this save is
        // refused.
        box(w, 0)->setText(QStringLiteral("CD2"));
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), duplicateNoticeOf(d));
        click(w, "cmdRefresh");

        // Rights: add and modify refused by the user's row for this window.
        gLoginId = 5;
        gUserLevel = QStringLiteral("user");
        // The row has to be granted before the window is built, because the button states are
        // checked straight after construction.
        grant(5, d, false, false, true, true);
        m_ui.clear();
        CodeMasterWindow limited(d);
        EXPECT_FALSE(button(limited, "cmdAdd")->isEnabled());
        EXPECT_TRUE(button(limited, "cmdSearch")->isEnabled());
        type(limited, entry(d, QStringLiteral("zz9"), QStringLiteral("Refused")));
        // A disabled button does not react to a click, so the method is called directly. This
        // shows that SaveRecords() tests the right itself and does not rely on the button.
        limited.SaveRecords();
        EXPECT_EQ(m_ui.texts(), QStringList{d.addRefusedNotice});
        pickOnSearch(d, QStringLiteral("ab1"));
        click(limited, "cmdSearch");
        // Without a loaded record the next save would count as an add and give the other refusal,
        // so the test stops here if the load failed.
        ASSERT_EQ(limited.heldKey(), first);
        box(limited, 1)->setText(QStringLiteral("Refused"));
        limited.SaveRecords();
        EXPECT_EQ(m_ui.lastText(), d.modifyRefusedNotice);
        // The right is tested before the question, so a user who may not modify is never asked
        // whether to update.
        EXPECT_FALSE(m_ui.saw(kUpdateQuestion));
        EXPECT_EQ(store(d).list().size(), 2u);
        EXPECT_EQ(store(d).byKey(first)->values[1], QStringLiteral("Changed"));

        // Delete (the guest group by its loaded key, the others by the typed code).
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
        m_ui.clear();
        // A member that deletes by held key needs the record loaded first. For the others the
        // typed "CD2 " is enough, and it finds "cd2" in spite of the blank and the capitals.
        if (d.deleteRule == CodeTableDescriptor::DeleteRule::HeldKey) {
            pickOnSearch(d, QStringLiteral("cd2"));
            click(w, "cmdSearch");
        } else {
            type(w, entry(d, QStringLiteral("CD2 "), QStringLiteral("Second")));
        }
        m_ui.answerNext(UiService::Answer::Yes);
        click(w, "cmdDelete");
        EXPECT_EQ(m_ui.texts(), QStringList{kDeleteQuestion});
        EXPECT_FALSE(store(d).byKey(second));
        EXPECT_EQ(store(d).list().size(), 1u);
        EXPECT_EQ(w.heldKey(), 0);
        EXPECT_EQ(box(w, 0)->text(), QString());
    }
}

// The members' own ways of deleting.
TEST_P(CodesTest, DeleteRulesOfTheMembers)
{
    // An empty message means that the delete question is expected, and a null gone means that both
    // rows must survive. The last field has a default, so most rows of the table leave it out.
    struct Case
    {
        const char* window;
        bool loadFirst;   // the first code is loaded, then the code box is overtyped
        const char* code; // typed into the code box
        const char* description;
        QString message;    // the notice shown instead of the question, if any
        const char* gone;   // the code deleted on Yes, if any
        QString afterYes{}; // the notice after Yes, if any
    };
    // The group code deletes what was loaded: with "k1" loaded and "k2" typed over it, "k1" goes,
    // and with nothing loaded it asks for a selection. Hold type and travel agent accept an empty
    // description, but the airport does not. For the unknown code "k9", market code and waiter
    // give their notice without asking.
    const Case cases[] = {
        {"frm_teno_group_code", true, "k2", "anything", QString(), "k1"},
        {"frm_teno_group_code", false, "k1", "anything", kSelectToDelete, nullptr},
        {"frm_teno_HoldTypeMaster", false, "k1", "", QString(), "k1"},
        {"frm_teno_TravelAgentMaster", false, "k1", "", QString(), "k1"},
        {"frm_teno_AirportMaster", false, "k1", "", kSelectToDelete, nullptr},
        {"frm_teno_MarketCodeMaster", false, "k9", "x", kNotExisting, nullptr},
        {"frm_teno_waiter_master", false, "k9", "x", kNotExisting, nullptr},
        // The guest type asks at once; Yes on an unknown code says so and keeps the entries.
        {"frm_teno_GuestTypeMaster", false, "k9", "x", QString(), nullptr,
         QStringLiteral("Record does not exist.")},
    };
    for (const Case& c : cases) {
        const CodeTableDescriptor& d = member(c.window);
        SCOPED_TRACE(std::string(c.window) + " " + c.code);
        // The group code appears twice in the table and its first case leaves "k2" behind. Unless
        // the table is emptied, inserting "k2" again would be refused as a duplicate.
        db().exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        store(d).insert(entry(d, QStringLiteral("k1"), QStringLiteral("one")));
        store(d).insert(entry(d, QStringLiteral("k2"), QStringLiteral("two")));
        m_ui.clear();
        CodeMasterWindow w(d);
        if (c.loadFirst) {
            pickOnSearch(d, QStringLiteral("k1"));
            click(w, "cmdSearch");
        }
        // Typing comes after the load and changes only the boxes, so the held key and the typed
        // code can point to different rows.
        type(w, {QString::fromLatin1(c.code), QString::fromLatin1(c.description)});
        // A Yes is queued even where only a notice is expected. The comparison of texts then shows
        // that the question was not asked.
        m_ui.answerNext(UiService::Answer::Yes);
        click(w, "cmdDelete");
        // For the unknown guest type this makes two texts, first the question and then the notice
        // that follows Yes.
        QStringList texts = c.message.isEmpty() ? QStringList{kDeleteQuestion} : QStringList{c.message};
        if (!c.afterYes.isEmpty())
            texts << c.afterYes;
        EXPECT_EQ(m_ui.texts(), texts);
        if (!c.afterYes.isEmpty())
            EXPECT_EQ(box(w, 0)->text(), QString::fromLatin1(c.code));
        // Sets are compared, so the result does not depend on the order in which list() returns
        // the rows.
        QSet<QString> left;
        for (const CodeListRow& row : store(d).list())
            left << row.code;
        QSet<QString> expected{QStringLiteral("k1"), QStringLiteral("k2")};
        if (c.gone)
            expected.remove(QString::fromLatin1(c.gone));
        EXPECT_EQ(left, expected);
    }
}

// With "w1" at 1 and "w2" at 2, deleting "w2" leaves 1 as the largest key, so "w3" gets 2 again; a
// running counter would have given 3. A key can therefore return for a different record once the
// last row is deleted.
TEST_P(CodesTest, WaiterAndGuestTypeKeysAreTheLargestPlusOne)
{
    for (const char* window : {"frm_teno_waiter_master", "frm_teno_GuestTypeMaster"}) {
        const CodeTableDescriptor& d = member(window);
        SCOPED_TRACE(window);
        EXPECT_EQ(store(d).insert(entry(d, QStringLiteral("w1"), QStringLiteral("one"))), 1);
        EXPECT_EQ(store(d).insert(entry(d, QStringLiteral("w2"), QStringLiteral("two"))), 2);
        store(d).removeByCode(QStringLiteral("w2"));
        EXPECT_EQ(store(d).insert(entry(d, QStringLiteral("w3"), QStringLiteral("three"))), 2);
    }
}

// The columns are read from the database and not from the descriptor's audit flag. The names of
// the members without date_of_mod are collected, so a failure shows which tables differ.
TEST_P(CodesTest, OnlyTheRateCodeRateTypeAndTravelAgentTablesLackAuditColumns)
{
    QSet<QString> without;
    for (const CodeTableDescriptor& d : codeTables()) {
        const QStringList columns = db().columnNames(d.table);
        if (!columns.contains(QStringLiteral("date_of_mod"), Qt::CaseInsensitive))
            without << d.window;
    }
    EXPECT_EQ(without, (QSet<QString>{QStringLiteral("frm_teno_RateCodeMaster"),
                                      QStringLiteral("frm_teno_RateTypeMaster"),
                                      QStringLiteral("frm_teno_TravelAgentMaster")}));
}

TEST_P(CodesTest, NumberBoxesStoreTheNumberTheirTextBeginsWith)
{
    const CodeTableDescriptor& hold = member("frm_teno_HoldTypeMaster");
    // Reading stops at the first character that does not belong to a number: "12A" gives 12. A
    // leading blank is skipped, and text with no number at its start, such as "x7" or nothing at
    // all, gives 0.
    const std::pair<const char*, double> holdTypes[] = {{"12A", 12}, {"", 0}, {"x7", 0}, {" 3.5", 3.5}};
    // The counter makes the codes h1 to h4, because a repeated code would be refused.
    int n = 0;
    for (const auto& [typed, number] : holdTypes) {
        const qint64 key = store(hold).insert(
            {QStringLiteral("h%1").arg(++n), QStringLiteral("d"), QString::fromLatin1(typed)});
        EXPECT_DOUBLE_EQ(stored(hold, key)->real(QStringLiteral("HOLD_TYPE_TYPE")), number) << typed;
    }

    const CodeTableDescriptor& expense = member("frm_teno_ExpenseHeadMaster");
    CodeMasterWindow w(expense);
    w.show();
    // Typed key by key: the "a" and the second point are dropped and the rest stays, which leaves
    // "12.50".
    QTest::keyClicks(box(w, 2), QStringLiteral("1a2.5.0"));
    EXPECT_EQ(box(w, 2)->text(), QStringLiteral("12.50"));
    EXPECT_FALSE(box(w, 4)->isVisibleTo(&w)); // the category box is never shown
    // The category goes into box 4 although the user never sees that box, and it is still stored.
    // The empty third value is the frequency, stored as 0.
    type(w, {QStringLiteral("e1"), QStringLiteral("Laundry"), QString(), QStringLiteral("2500.75"),
             QStringLiteral("Daily")});
    click(w, "cmdAdd");
    const auto row = stored(expense, store(expense).list().at(0).key);
    EXPECT_DOUBLE_EQ(row->real(QStringLiteral("Frequency")), 0);
    EXPECT_EQ(row->money(QStringLiteral("Budgetted_Value")), Money::fromString(QStringLiteral("2500.75")));
    EXPECT_EQ(row->text(QStringLiteral("Catagory")), QStringLiteral("Daily"));
    pickOnSearch(expense, QStringLiteral("e1"));
    click(w, "cmdSearch");
    // The frequency that was left empty comes back as "0" after loading, since the table holds the
    // number and not the typed text.
    EXPECT_EQ(shown(w), (QStringList{QStringLiteral("e1"), QStringLiteral("Laundry"), QStringLiteral("0"),
                                     QStringLiteral("2500.75"), QStringLiteral("Daily")}));
}

// What the window holds after a search whose picked row is gone, or with nothing picked.
TEST_P(CodesTest, SearchLoadRulesOfTheMembers)
{
    // entryKept tells whether the record loaded before the second search is still in the window
    // after it.
    struct Case
    {
        const char* window;
        bool pickDeletedRow; // else the dialog closes without a choice
        bool entryKept;
    };
    // When the picked row no longer exists, the airport window empties itself, while rate code and
    // waiter keep the earlier record. Closing the dialog without a choice leaves the window as it
    // was.
    const Case cases[] = {
        {"frm_teno_AirportMaster", true, false},     {"frm_teno_RateCodeMaster", true, true},
        {"frm_teno_waiter_master", true, true},      {"frm_teno_AirportMaster", false, true},
        {"frm_teno_ExpenseHeadMaster", false, true},
    };
    for (const Case& c : cases) {
        const CodeTableDescriptor& d = member(c.window);
        SCOPED_TRACE(c.window);
        db().exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        const qint64 kept = store(d).insert(entry(d, QStringLiteral("k1"), QStringLiteral("one")));
        const qint64 doomed = store(d).insert(entry(d, QStringLiteral("k2"), QStringLiteral("two")));
        CodeMasterWindow w(d);
        // A first search loads "k1", so that the second one has a record to keep or to lose.
        pickOnSearch(d, QStringLiteral("k1"));
        click(w, "cmdSearch");
        ASSERT_EQ(w.heldKey(), kept);
        // This handler stands in for the user and runs while the dialog is open, inside the click
        // below. It deletes the row and then hands over its key, so the window receives a key that
        // leads to nothing.
        m_ui.onModal(d.searchWindow, [&](QDialog& dialog) {
            if (!c.pickDeletedRow)
                return int(QDialog::Rejected);
            store(d).removeByKey(doomed);
            *d.handOff = QString::number(doomed);
            return int(QDialog::Accepted);
        });
        click(w, "cmdSearch");
        EXPECT_EQ(w.heldKey(), c.entryKept ? kept : 0);
        EXPECT_EQ(box(w, 0)->text(), c.entryKept ? QStringLiteral("k1") : QString());
        // The shared string has to be empty even when the load failed, or the dead key would still
        // be there at the next search.
        EXPECT_TRUE(d.handOff->isEmpty());
    }
}

TEST_P(CodesTest, UpdateOfARowDeletedElsewhereSaysSoAndKeepsTheEntries)
{
    const CodeTableDescriptor& d = member("frm_teno_MarketCodeMaster");
    store(d).insert(entry(d, QStringLiteral("m1"), QStringLiteral("Corporate")));
    CodeMasterWindow w(d);
    pickOnSearch(d, QStringLiteral("m1"));
    click(w, "cmdSearch");
    // The row is deleted through another connection, so the window does not notice and still holds
    // its key.
    openSecondConnection()->exec(QStringLiteral("DELETE FROM market_code"));

    box(w, 1)->setText(QStringLiteral("Corporate rates"));
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdAdd");
    EXPECT_TRUE(m_ui.lastText().startsWith(kNotExisting));
    EXPECT_EQ(shown(w), (QStringList{QStringLiteral("m1"), QStringLiteral("Corporate rates")}));
    EXPECT_TRUE(store(d).list().empty());
    // Saving again adds it as a new record.
    click(w, "cmdAdd");
    ASSERT_EQ(store(d).list().size(), 1u);
    EXPECT_EQ(store(d).list()[0].description, QStringLiteral("Corporate rates"));
}

TEST_P(CodesTest, DeleteAndSearchCheckTheirRightsWhenTheyRun)
{
    const CodeTableDescriptor& d = member("frm_teno_TableMaster");
    store(d).insert(entry(d, QStringLiteral("T1"), QStringLiteral("Window table")));
    gLoginId = 5;
    gUserLevel = QStringLiteral("user");
    grant(5, d, true, true, false, false);
    CodeMasterWindow w(d);
    EXPECT_FALSE(button(w, "cmdDelete")->isEnabled());
    EXPECT_FALSE(button(w, "cmdSearch")->isEnabled());
    type(w, {QStringLiteral("T1"), QStringLiteral("Window table")});
    // Both buttons are disabled, so the methods are called directly to reach their own tests of
    // the rights.
    w.deleteRecord();
    w.search();
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("User don't have permission of deleting records"),
                                         QStringLiteral("You are not Authorised to view this link")}));
    // The search is refused before its dialog opens, not after a choice has been made.
    EXPECT_TRUE(m_ui.modalsShown().empty());
    EXPECT_EQ(store(d).list().size(), 1u);
    // The level "admin" passes whatever its rows say.
    gUserLevel = QStringLiteral("admin");
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_TRUE(store(d).list().empty());
}

TEST_P(CodesTest, TypedTextNeverChangesTheStatement)
{
    const CodeTableDescriptor& d = member("frm_teno_DiscountMaster");
    // Put into a statement unquoted, this text would close the string and add a condition that
    // holds for every row. The search would then find three rows, and the delete at the end would
    // empty the table.
    const QString sly = QStringLiteral("x' OR '1'='1");
    CodeMasterWindow w(d);
    for (const QString& code : {sly, QStringLiteral("O'Brien"), QStringLiteral("50%!")}) {
        type(w, {code, code + QStringLiteral(" desc")});
        click(w, "cmdAdd");
    }
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    EXPECT_EQ(store(d).search(sly, QString()).size(), 1u);
    EXPECT_EQ(store(d).search(QString(), QStringLiteral("O'B")).size(), 1u);
    EXPECT_EQ(store(d).search(QString(), QStringLiteral("50%!")).size(), 1u); // a typed ! is plain text
    EXPECT_TRUE(store(d).search(QString(), QStringLiteral("5!")).empty());
    EXPECT_TRUE(store(d).search(QString(), QStringLiteral("%")).empty());
    // The stored description is "50%! desc", so the prefix "50%" finds it, while "5!" and "%"
    // above do not stand at the start of any description.
    EXPECT_EQ(store(d).search(QString(), QStringLiteral("50%")).size(), 1u);
    // The description "y" differs from the stored one and the delete still goes through, because
    // this member deletes by the typed code. One of three rows goes and two remain.
    type(w, {sly, QStringLiteral("y")});
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(store(d).list().size(), 2u);
}

TEST_P(CodesTest, GuestTypeBoxesHintWhenTheyGetTheFocusEmpty)
{
    CodeMasterWindow w(member("frm_teno_GuestTypeMaster"));
    w.show();
    // Focus events reach the boxes only in the active window, and the hints depend on them.
    QApplication::setActiveWindow(&w);
    box(w, 1)->setFocus();
    EXPECT_EQ(StatusHint::current(), QStringLiteral("Please eneter ten digits guest type "));
    // A box that already has text gives no hint and also clears the one left by the box before.
    box(w, 0)->setText(QStringLiteral("G1"));
    box(w, 0)->setFocus();
    EXPECT_EQ(StatusHint::current(), QString());
    box(w, 0)->clear();
    // The focus has to leave box 0 first, since setting it on a box that already has it raises no
    // event and would bring no hint.
    box(w, 1)->setFocus();
    box(w, 0)->setFocus();
    EXPECT_EQ(StatusHint::current(), QStringLiteral("Please eneter five digits guest type code"));
}

TEST_P(CodesTest, ExitAndEscAskBeforeClosing)
{
    CodeMasterWindow w(member("frm_teno_RoomChangeMaster"));
    w.show();
    QApplication::setActiveWindow(&w);
    box(w, 0)->setFocus();
    // Esc is answered with No and must leave the window open, then cmdExit is answered with Yes
    // and closes it. The list of two equal texts at the end shows that both ways asked once.
    m_ui.answerNext(UiService::Answer::No);
    QTest::keyClick(box(w, 0), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdExit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(m_ui.texts(), QStringList(2, QStringLiteral("Would you like to close the form")));
}

TEST_P(CodesTest, EveryMasterAndSearchDialogOpensModallyByName)
{
    // The windows have to be registered before they are looked up in the catalogue or opened by
    // name.
    registerCodesWindows();
    WindowRegistry& registry = WindowRegistry::instance();
    for (const CodeTableDescriptor& d : codeTables()) {
        for (const QString& name : {d.window, d.searchWindow}) {
            const CataloguedWindow* row = WindowCatalogue::instance().find(name);
            ASSERT_NE(row, nullptr) << name.toStdString();
            EXPECT_EQ(row->mode, WindowOpenMode::Modal);
            // The handler runs inside registry.open() and ends the dialog with Rejected, so that
            // open() can return. It checks the title there, while the dialog still exists.
            m_ui.onModal(name, [&](QDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), name == d.window ? d.caption : d.searchCaption);
                return int(QDialog::Rejected);
            });
            registry.open(name);
            // If open() brought up no dialog, the title check would never run. The last recorded
            // name shows that it did.
            EXPECT_EQ(m_ui.modalsShown().back(), name);
        }
    }
}

FO_DB_TEST_SUITE(CodesTest);
