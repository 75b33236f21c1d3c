/*
 * Drives the status windows through their own controls: opening the document behind a row, marking
 * documents as complimentary or separate, searching and sorting. What gets opened is observed
 * through replacement rows in the window catalogue, which note the hand-over globals and show no
 * window. The marking tests add a fixed set of documents, fill the list with listed(), set ticks,
 * press CMDMARKSEP and then read the tables. The catalogue and the clock are shared by the whole
 * process, so TearDown puts both back.
 */
#include "kotmiscfixture.h"

#include "registers/statuswindow.h"

#include "charges/miscbillpicker.h"
#include "charts/charthandover.h"
#include "kitchen/kothandover.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"

#include "common/clock.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

using FormTest::find;

// A copy of the hand-over globals, taken while the entry window is being created. The copy is
// needed because the document keys are empty again once openDocument() returns.
struct Opened
{
    QString window;
    QString kotId;
    QString miscId;
    qint64 outlet = 0;
};

// The KOT and misc windows stand in as rows that note what they were handed and open nothing.
class StatusWindowTest : public KotMiscTest
{
protected:
    void SetUp() override
    {
        KotMiscTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : {"frm_teno_KOT", "frm_teno_MisExp"}) {
            const QString window = QString::fromLatin1(name);
            const CataloguedWindow* before = WindowCatalogue::instance().find(window);
            // The row is copied before add() puts the replacement in its place. For a name not in
            // the catalogue a bare row is kept, so that TearDown still replaces the entry below,
            // whose function holds a pointer to this fixture and must not outlive it.
            m_saved.push_back(before ? *before : CataloguedWindow{.name = window});
            WindowCatalogue::instance().add(
                {.name = window, .mode = WindowOpenMode::Modal, .create = [this, window](const WindowArgs&) {
                     m_opened.push_back({window, gStatusKotId, gStatusMiscId, gActiveChannelId});
                     return static_cast<QWidget*>(nullptr);
                 }});
        }
        Clock::freeze(QDateTime(QDate(2025, 3, 11), QTime(10, 15, 30)));
    }

    void TearDown() override
    {
        for (const CataloguedWindow& row : m_saved)
            WindowCatalogue::instance().add(row);
        Clock::unfreeze();
        KotMiscTest::TearDown();
    }

    std::unique_ptr<StatusWindow> open(const char* name)
    {
        return std::make_unique<StatusWindow>(statusWindowDescriptor(QString::fromLatin1(name)));
    }

    // Matches the shown text exactly and adds to what is already selected. A name that is not in
    // the list selects nothing and gives no error.
    static void select(StatusWindow& w, std::initializer_list<const char*> outlets)
    {
        QListWidget* list = w.outletList();
        for (const char* name : outlets)
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QLatin1String(name))
                    list->item(i)->setSelected(true);
    }

    bool askedToRefresh() const { return m_ui.saw(QStringLiteral("Do you want to refresh data")); }

    std::vector<CataloguedWindow> m_saved;
    std::vector<Opened> m_opened;
};

TEST_P(StatusWindowTest, ViewerListsTheHandedKeysAtLoadAndHandsTheirDocumentsOver)
{
    addKot({.id = 11, .outlet = 5, .number = 2, .stay = m_stay});
    addKotLine(11, 1, 2, "40");
    addMisc({.id = 21, .outlet = 3, .number = 1, .stay = m_stay});
    addMiscLine(21, 2, "12.50");
    // The keys must be set before the window is made, since it fills itself while loading and no
    // FillList() follows. A blank after the comma does no harm, and key 99, which has no document,
    // adds no row.
    gBillKotIds = QStringLiteral("11");
    gBillMiscIds = QStringLiteral("21, 99");
    auto w = open("frm_vuk_status_MISCKOTdetailedDisp");
    gBillKotIds.clear(); // the window keeps its own copy
    EXPECT_TRUE(find<QRadioButton>(*w, "optAll")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(*w, "ChkprintTeleponly")->isChecked());
    // Two documents of one line each give four rows: misc document, its line, ticket, its line.
    // Document rows are bold, line rows are not.
    ASSERT_EQ(w->grid()->rowCount(), 4);
    EXPECT_EQ(find<QLabel>(*w, "lblKitchen")->text(), "Kitchen : 40.00");
    EXPECT_EQ(find<QLabel>(*w, "LblTelep")->text(), "Telephone : 12.50");
    EXPECT_TRUE(w->grid()->item(0, 0)->font().bold());
    EXPECT_FALSE(w->grid()->item(1, 5)->font().bold());

    struct Case
    {
        int row;
        const char* rightsFor; // the only entry window the user may open; null: the administrator
        const char* opened;    // null: nothing opens
        qint64 outlet;
        const char* refusal; // null: the refresh question follows
    };
    // Rows 1 and 3 are lines, and in this window they open the document they belong to. A refused
    // ticket leaves the active channel at 0, while a refused misc document leaves it at outlet 3.
    // Row -1 opens nothing but still leads to the question.
    const Case cases[] = {
        {3, nullptr, "frm_teno_KOT", 5, nullptr},
        {1, nullptr, "frm_teno_MisExp", 3, nullptr},
        {2, "frm_teno_MisExp", nullptr, 0, "You are not authorised to view the entry form of KOT"},
        {0, "frm_teno_KOT", nullptr, 3, "You are not authorised to view the entry form of MISC"},
        {-1, nullptr, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        m_opened.clear();
        m_ui.clear();
        // Each case starts with no active channel, an administrator and no stored permissions.
        // limitTo() has to follow, because it narrows what this reset has opened up.
        clearActiveChannel();
        gUserLevel = QStringLiteral("admin");
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
        if (c.rightsFor)
            limitTo(QString::fromLatin1(c.rightsFor), true);
        w->openDocument(c.row);
        ASSERT_EQ(m_opened.size(), c.opened ? 1u : 0u) << c.row;
        if (c.opened) {
            EXPECT_EQ(m_opened[0].window, c.opened);
            EXPECT_EQ(c.outlet == 5 ? m_opened[0].kotId : m_opened[0].miscId, c.outlet == 5 ? "11" : "21");
        }
        EXPECT_EQ(gActiveChannelId, c.outlet) << c.row;
        EXPECT_EQ(askedToRefresh(), c.refusal == nullptr) << c.row;
        if (c.refusal)
            EXPECT_TRUE(m_ui.saw(QString::fromLatin1(c.refusal)));
        // The keys must be gone whether a window was opened or the user was refused, so that they
        // cannot reach the next window.
        EXPECT_TRUE(gStatusKotId.isEmpty());
        EXPECT_TRUE(gStatusMiscId.isEmpty());
    }
}

TEST_P(StatusWindowTest, ADocumentGoneOrALineWithoutKeysOpensNothingButAsks)
{
    addKot({.id = 11, .number = 1});
    addKotLine(11, 1, 1, "10");
    auto w = open("frm_vuk_status_MISCKOTdetailed");
    find<QPushButton>(*w, "cmdShow")->click();
    EXPECT_EQ(w->grid()->rowCount(), 0); // nothing selected at opening
    select(*w, {"Room Service"});
    // The ticket has the default date of 10 March while the clock stands at the 11th, so From is
    // moved back a day to take it in.
    w->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2025, 3, 10));
    find<QPushButton>(*w, "cmdShow")->click();
    ASSERT_EQ(w->grid()->rowCount(), 2);
    // Row 1 is the line under the ticket. In this window a line carries no document keys, unlike
    // in the viewer above.
    w->openDocument(1);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(askedToRefresh());
    // The grid still shows the ticket, so the window has to notice at opening time that it no
    // longer exists.
    db().exec(QStringLiteral("DELETE FROM KOT WHERE KOT_id = 11"));
    m_ui.clear();
    w->openDocument(0);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(askedToRefresh());
    EXPECT_EQ(w->grid()->rowCount(), 0); // Yes refilled the list
}

TEST_P(StatusWindowTest, CheckingOfBillsSpansEqualBillNumbersAcrossOutlets)
{
    addMisc({.id = 4, .outlet = 2, .number = 1});
    addMiscLine(4, 1, "15");
    addKot({.id = 1, .number = 1, .complimentary = 1, .separate = 1});
    for (int i = 0; i < 3; ++i)
        addKotLine(1, 1, 1, "10");
    addKot({.id = 2, .number = 2});
    addKotLine(2, 2, 1, "10");
    auto w = open("frm_vuk_status_MISCKOTCOB");
    select(*w, {"Laundary", "Room Service"});
    w->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2025, 3, 10));
    w->FillList();
    QTableWidget* grid = w->grid();
    ASSERT_EQ(grid->rowCount(), 5);
    // Bill number 1 is used by a laundry document with one line and a ticket with three. The span
    // runs over both outlets and covers 1 + 3 = 4 rows; bill number 2 keeps its single row.
    EXPECT_EQ(grid->rowSpan(0, 0), 4);
    EXPECT_EQ(grid->rowSpan(4, 0), 1);
    EXPECT_EQ(grid->item(2, 9)->text(), "100.00"); // the bill's net total stands on every line
    // This row belongs to ticket 1, which carries both the complimentary and the separate mark.
    EXPECT_EQ(grid->item(2, 0)->background().color(), QColor(231, 65, 231));
}

// Adds six documents whose ids do not repeat between the two tables and equal their numbers, so an
// id alone names a row. Ticket 6 has a bill number, which makes it the billed one. Ticket 2
// carries both marks, so a test can change one and see that the other stays.
class MarkingTest : public StatusWindowTest
{
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addMisc({.id = 4, .outlet = 2, .number = 4, .complimentary = 1});
        addMisc({.id = 5, .outlet = 2, .number = 5});
        addKot({.id = 1, .number = 1});
        addKot({.id = 2, .number = 2, .complimentary = 1, .separate = 1});
        addKot({.id = 3, .number = 3});
        addKot({.id = 6, .number = 6, .complimentary = 1, .billNo = 9});
        // The desk posts with the seeded point-of-sale row: a document whose complimentary mark turns is
        // posted again.
        db().exec(QStringLiteral("UPDATE login SET POSSunddet_id = 1 WHERE log_id = 7"));
    }

    // Counts the ledger lines of one document, found by its kind and by its id as text.
    qint64 vouchers(const char* kind, qint64 id)
    {
        return db()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
                {QString::fromLatin1(kind), QString::number(id)})
            .toLongLong();
    }

    std::unique_ptr<StatusWindow> listed()
    {
        auto w = open("frm_vuk_status_MISCKOT");
        select(*w, {"Laundary", "Room Service"});
        w->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2025, 3, 10));
        find<QPushButton>(*w, "cmdShow")->click();
        return w;
    }

    // Ticks by document id.
    static void tick(StatusWindow& w, std::initializer_list<qint64> ids)
    {
        // Expects shownRows() and the check list to have the same order, as the index is used for
        // both. Every row is set, so a document that is not named loses its tick.
        const std::vector<StatusRow> rows = w.shownRows();
        for (int i = 0; i < int(rows.size()); ++i)
            w.setTick(i, std::find(ids.begin(), ids.end(), rows[size_t(i)].document.id) != ids.end());
    }

    // Returns the complimentary mark, the separate mark and the id of the user who last wrote the
    // row: 7 after a marking, 0 for a row never touched. The complimentary column is named
    // differently in the two tables, hence the parameter. The document must exist.
    std::tuple<int, int, qint64> marks(const char* table, const char* key, const char* comp, qint64 id)
    {
        const auto row = db().first(
            QStringLiteral("SELECT %3 AS c, seperate_bill AS s, id1 FROM %1 WHERE %2 = ?")
                .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(comp)),
            {id});
        return {int(row->integer(QStringLiteral("c"))), int(row->integer(QStringLiteral("s"))),
                row->integer(QStringLiteral("id1"))};
    }
    std::tuple<int, int, qint64> kot(qint64 id) { return marks("KOT", "KOT_id", "complementary_item", id); }
    std::tuple<int, int, qint64> misc(qint64 id)
    {
        return marks("Misc_exp", "Misc_exp_ID", "complement_item", id);
    }
};

TEST_P(MarkingTest, WritesTheChosenMarkOnEveryListedRowButTheBilledOnes)
{
    auto w = listed();
    ASSERT_EQ(w->checkList()->topLevelItemCount(), 6);
    EXPECT_EQ(w->checkList()->topLevelItem(0)->text(0), "4");
    EXPECT_TRUE(w->ticked(0));
    EXPECT_FALSE(w->checkList()->topLevelItem(5)->flags() & Qt::ItemIsUserCheckable); // billed
    // Turns tickets 1 and 2 and both misc documents, and leaves ticket 3 as it was. Ticket 6 is
    // named as well but has to stay unwritten.
    tick(*w, {1, 5, 6});
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    EXPECT_EQ(kot(1), std::tuple(1, 0, qint64(7)));
    EXPECT_EQ(kot(2), std::tuple(0, 1, qint64(7))); // the other mark stays
    // The mark is the same as before, but the row is still written: it now has the user and,
    // below, the time of the frozen clock.
    EXPECT_EQ(kot(3), std::tuple(0, 0, qint64(7)));
    EXPECT_EQ(kot(6), std::tuple(1, 0, qint64(0)));
    EXPECT_EQ(misc(4), std::tuple(0, 0, qint64(7)));
    EXPECT_EQ(misc(5), std::tuple(1, 0, qint64(7)));
    EXPECT_EQ(db().first(QStringLiteral("SELECT date_of_mod FROM KOT WHERE KOT_id = 3"))
                  ->dateTime(QStringLiteral("date_of_mod")),
              QDateTime(QDate(2025, 3, 11), QTime(10, 15, 30)));
    // Each document whose complimentary mark turned is posted again with the marking: ticket 2 now
    // charges; ticket 3 kept its mark and is left alone.
    EXPECT_EQ(vouchers("KOT", 2), 1);
    EXPECT_EQ(vouchers("KOT", 3), 0);
    // Marked complimentary again, the ticket loses its voucher.
    w->FillList();
    tick(*w, {1, 2, 5, 6});
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    EXPECT_EQ(vouchers("KOT", 2), 0);

    // The other option re-captions the button and ticks by the separate mark.
    find<QRadioButton>(*w, "Opt_crit(1)")->click();
    EXPECT_EQ(find<QPushButton>(*w, "CMDMARKSEP")->text(), "Mark Seperated");
    const std::vector<StatusRow> rows = w->shownRows();
    for (int i = 0; i < int(rows.size()); ++i)
        EXPECT_EQ(w->ticked(i), rows[size_t(i)].document.id == 2) << i;
}

TEST_P(MarkingTest, RefusalsWriteNothingAndKeepTheTicks)
{
    auto w = listed();
    tick(*w, {1, 2, 3});
    // A row changed at another desk since the list was filled.
    auto other = openSecondConnection();
    // Raising row_version is how the other desk's change shows. It touches only misc document 5,
    // yet ticket 1 must stay unwritten too: one changed row refuses the whole marking.
    other->exec(QStringLiteral("UPDATE Misc_exp SET date_of_mod = ?, row_version = row_version + 1 WHERE "
                               "Misc_exp_ID = 5"),
                {QDateTime(QDate(2025, 3, 11), QTime(9, 0))});
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Cant Modify Record, Someone has changes record")));
    EXPECT_EQ(kot(1), std::tuple(0, 0, qint64(0)));
    EXPECT_TRUE(w->ticked(2));

    // The misc statement failing after the tickets were written leaves the tickets as they were.
    w->FillList();
    tick(*w, {1});
    // Renamed only after the list is filled, since filling reads this table as well, and renamed
    // back right after the click for the steps that follow.
    db().exec(QStringLiteral("ALTER TABLE Misc_exp RENAME TO Misc_gone"));
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    db().exec(QStringLiteral("ALTER TABLE Misc_gone RENAME TO Misc_exp"));
    EXPECT_EQ(kot(1), std::tuple(0, 0, qint64(0)));

    // A turned document whose voucher cannot be posted refuses the marking whole, with the posting's words.
    w->FillList();
    tick(*w, {1});
    // Ticket 2 is the one that needs this setting: without its tick it turns from complimentary to
    // charged and so needs a voucher. When that fails, its marks and user must be the old ones.
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'KOT'"));
    m_ui.clear();
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Sorry, Can't save Record")));
    EXPECT_EQ(kot(2), std::tuple(1, 1, qint64(0)));
    EXPECT_EQ(vouchers("KOT", 2), 0);

    // Without the modify right nothing is written; without the view right nothing is listed.
    m_ui.clear();
    limitTo(QStringLiteral("frm_vuk_status_MISCKOT"), true);
    find<QPushButton>(*w, "CMDMARKSEP")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("User don't have permission of modifying records")));
    EXPECT_EQ(kot(1), std::tuple(0, 0, qint64(0)));
    db().exec(QStringLiteral("UPDATE login_perm_hotel SET per_view = 0"));
    w->FillList();
    EXPECT_EQ(w->checkList()->topLevelItemCount(), 0);
}

TEST_P(MarkingTest, SearchSelectsInTheClickedColumnAndHeadingsToggleTheSort)
{
    auto w = listed();
    QTreeWidget* list = w->checkList();
    find<QLineEdit>(*w, "txtSearch")->setText(QStringLiteral("3"));
    EXPECT_EQ(list->currentItem()->text(0), "3");
    // The signal is emitted directly, in place of a mouse click. The second one on the same column
    // reverses the order, which brings 6 to the top. A heading also chooses the column that the
    // search looks in.
    list->header()->sectionClicked(0);
    list->header()->sectionClicked(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "6");
    EXPECT_EQ(find<QLabel>(*w, "lblSearch")->text(), "Search Bill No");
    list->header()->sectionClicked(1);
    // The search ignores case: a small b finds B1.
    find<QLineEdit>(*w, "txtSearch")->setText(QStringLiteral("b"));
    EXPECT_EQ(list->currentItem()->text(1), "B1");
    // The selection buttons leave a billed row's tick alone.
    find<QPushButton>(*w, "cmdUnSelect")->click();
    // Ticket 6 is complimentary, so it was ticked when the list was filled, and it is the only
    // tick left.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(w->ticked(i), list->topLevelItem(i)->text(0) == QLatin1String("6")) << i;
}

FO_DB_TEST_SUITE(StatusWindowTest);
// The derived fixture needs its own line: a TEST_P case belongs to the fixture it names, so the
// tests of StatusWindowTest are not run again here.
FO_DB_TEST_SUITE(MarkingTest);

} // namespace
