/*
 * Drives the guest directory window through its named boxes and buttons, then checks the list, the
 * message boxes and the rows in guest_Directory. The first test is one long session: its blocks
 * build on the entries left by the blocks before, so their order matters. The second test runs the
 * same buttons as a user with few rights and checks that the table stays as it was. Messages are
 * read back through m_ui and the table through db(), so what the window shows and what is stored
 * are checked separately.
 */
#include "servicesfixture.h"

#include "services/directorywindow.h"

#include <QListWidget>

namespace {

class DirectoryTest : public ServicesTest
{
protected:
    // Keeps the display order, so a comparison with it checks the sorting as well as the names.
    QStringList listed(DirectoryWindow& w)
    {
        QStringList names;
        auto* list = find<QListWidget>(w, "lstGuest");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    void enter(DirectoryWindow& w, const QString& name, const QString& phone)
    {
        type(w, "txtName", name);
        type(w, "txtPhone1", phone);
    }

    // Counts the table rather than the list, so a filter active in the window does not change the
    // result.
    int count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM guest_Directory")).toInt(); }
};

} // namespace

TEST_P(DirectoryTest, KeepsEntriesAndFindsThemByTheirExactName)
{
    DirectoryWindow w;
    click(w, "cmdUpdate");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Name should not be blank"));
    // The blanks are typed on purpose: the list below shows "Taxi Stand" without them, so the name
    // is trimmed before it is stored.
    enter(w, QStringLiteral("  Taxi Stand "), QStringLiteral(" 555-1 "));
    click(w, "cmdUpdate");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record has been added"));
    enter(w, QStringLiteral("O'Brien & Co"), QStringLiteral("555-2"));
    click(w, "cmdUpdate");
    enter(w, QStringLiteral("Taxi Stand"), QStringLiteral("555-3")); // a second entry of one name
    click(w, "cmdUpdate");
    EXPECT_EQ(listed(w), (QStringList{"O'Brien & Co", "Taxi Stand", "Taxi Stand"}));

    // Choosing shows the entry; "&Edit" stores it and leaves the list; the boxes empty.
    w.choose(2);
    // Row 2 is the later of the two entries named "Taxi Stand"; its phone shows that the window
    // tells equal names apart.
    EXPECT_EQ(find<QLineEdit>(w, "txtPhone1")->text(), QStringLiteral("555-3"));
    EXPECT_FALSE(find<QPushButton>(w, "cmdUpdate")->isEnabled());
    type(w, "txtCity", QStringLiteral("Pune"));
    click(w, "cmdEdit");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record has been Updated"));
    EXPECT_TRUE(find<QLineEdit>(w, "txtName")->text().isEmpty());
    // City and phone together single out the chosen entry; the other "Taxi Stand", with 555-1,
    // must not have received the city.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM guest_Directory WHERE G_CITY = 'Pune' AND "
                                         "G_PHONE1 = '555-3'"))
                  .toInt(),
              1);
    // "&Edit" again with a typed name adds an entry.
    enter(w, QStringLiteral("Florist"), QString());
    click(w, "cmdEdit");
    // Three entries from above plus Florist; the earlier edit changed a row and added none.
    EXPECT_EQ(count(), 4);

    // "&Find": the exact name, letter case aside, an apostrophe as typed; nothing found empties.
    type(w, "txtFilter", QStringLiteral("o'brien & co"));
    click(w, "cmdFind");
    EXPECT_EQ(listed(w), QStringList{"O'Brien & Co"});
    EXPECT_EQ(find<QLineEdit>(w, "txtPhone1")->text(), QStringLiteral("555-2"));
    // Only the beginning of a stored name, so a prefix search would find two entries here.
    type(w, "txtFilter", QStringLiteral("Taxi"));
    click(w, "cmdFind");
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_TRUE(find<QLineEdit>(w, "txtName")->text().isEmpty());
    click(w, "cmdRefresh");
    EXPECT_EQ(listed(w).size(), 4);

    // Delete asks; without a shown entry it says so.
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("No record is exist for deletion"));
    // Florist sorts before "O'Brien & Co", so it is row 0.
    w.choose(0);
    // Prepares a single No; the second click below has no prepared answer and the deletion goes
    // through.
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdDelete");
    EXPECT_EQ(count(), 4);
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Are you sure to delete this record"));
    EXPECT_EQ(listed(w), (QStringList{"O'Brien & Co", "Taxi Stand", "Taxi Stand"})); // Florist went
}

TEST_P(DirectoryTest, SavesAskTheAddOrModifyRightWhenTheyRun)
{
    // The third flag is the view right, the one right this user has.
    limitTo(QStringLiteral("frmGuestDirectory"), false, false, true, false);
    // Written directly because this user may not add. G_CITY is left null, which the last check
    // relies on.
    db().exec(QStringLiteral("INSERT INTO guest_Directory (G_FNAME) VALUES ('Laundry')"));
    DirectoryWindow w;
    EXPECT_FALSE(find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "cmdDelete")->isEnabled());
    click(w, "cmdNew"); // enables "&Update" for anybody
    enter(w, QStringLiteral("Bakery"), QString());
    // The button is enabled by now, so the refusal has to come from the save itself.
    click(w, "cmdUpdate");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of adding new records"));
    w.choose(0);
    type(w, "txtCity", QStringLiteral("Goa"));
    click(w, "cmdEdit");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of modifying records"));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT G_CITY FROM guest_Directory")).isNull());
}

FO_DB_TEST_SUITE(DirectoryTest);
