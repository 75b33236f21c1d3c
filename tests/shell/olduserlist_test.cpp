/*
 * Checks the older user list, kept in the password table: who may open its window and what the
 * window writes. The list has a privilege column of its own, apart from the login's level, so a
 * case sets the two separately with logInAs() and addListed(). Edits go through the window's own
 * widgets; the result is then read back from the table, and the questions and messages from m_ui.
 */
#include "userwindowsfixture.h"

#include "shell/newuserwindow.h"
#include "shell/passwordhash.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QListWidget>
#include <QTableWidget>

namespace {

class OlderUserListTest : public UserWindowsTest
{
protected:
    // A null privilege pointer stores a database Null, and the password column gets a hash, as it
    // does for a user saved by the window.
    void addListed(qint64 id, const char* name, const char* privilege)
    {
        db().exec(
            QStringLiteral("INSERT INTO password (id, username, password, previledge) VALUES (?, ?, ?, ?)"),
            {id, QString::fromLatin1(name), PasswordHash::make(QStringLiteral("x")),
             privilege ? SqlValue(QString::fromLatin1(privilege)) : SqlNull});
    }

    bool opens()
    {
        // Cleared first so that the result, and the texts a caller reads afterwards, belong to
        // this attempt alone.
        m_ui.clear();
        WindowRegistry::instance().open(QStringLiteral("frm_dask_newuser"));
        return !m_ui.modalsShown().empty();
    }

    static void choosePrivilege(NewUserWindow& w, const char* privilege)
    {
        auto* list = w.findChild<QListWidget*>(QStringLiteral("List1"));
        // The privilege must be in the list exactly as spelled, since first() may not be called on
        // an empty result.
        QListWidgetItem* item = list->findItems(QString::fromLatin1(privilege), Qt::MatchExactly).first();
        // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

} // namespace

TEST_P(OlderUserListTest, OpensOnlyForTheLoggedInUsersFullPrivilege)
{
    // The admin level does not help here: without a row of the list the window stays shut.
    logInAs(3, "admin");
    EXPECT_FALSE(opens()); // no row of the list
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Insufficient previledges")});
    addListed(3, "boss", "Write");
    EXPECT_FALSE(opens());
    // The odd letter case shows that the privilege is compared without regard to it.
    db().exec(QStringLiteral("UPDATE password SET previledge = 'fULL' WHERE id = 3"));
    EXPECT_TRUE(opens());
}

TEST_P(OlderUserListTest, SavesTheNameAsTypedAndThePasswordOnlyAsAHash)
{
    logInAs(3, "User");
    addListed(3, "boss", "Full");
    NewUserWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("New User Entry"));
    EXPECT_EQ(w.grid()->rowCount(), 1);

    click(w, QStringLiteral("cmdOK")); // nothing changed: only clears
    EXPECT_TRUE(m_ui.messages().empty());

    keyIn(w, QStringLiteral("Text(0)"), QStringLiteral("clerk "));
    keyIn(w, QStringLiteral("Text(1)"), QStringLiteral(" Pass1 "));
    choosePrivilege(w, "Read");
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.texts(),
              (QStringList{QStringLiteral("Do You want to Save Details "), QStringLiteral("User Added")}));
    // boss holds id 3 and is the only row, so the new user is expected under 4.
    const Row row = stored(QStringLiteral("SELECT * FROM password WHERE id = 4"));
    EXPECT_EQ(row.text(QStringLiteral("username")), QStringLiteral("clerk "));
    EXPECT_EQ(row.text(QStringLiteral("previledge")), QStringLiteral("Read"));
    const QString hash = row.text(QStringLiteral("password"));
    EXPECT_FALSE(hash.contains(QStringLiteral("pass1"), Qt::CaseInsensitive));
    // Typed as " Pass1 " and matched as "PASS1": outer spaces and letter case do not count for the
    // password, while the name above keeps its trailing space.
    EXPECT_TRUE(PasswordHash::matches(hash, QStringLiteral("PASS1")));
    EXPECT_EQ(w.grid()->rowCount(), 2);

    // A changed privilege keeps the password; "Get Password" shows none.
    w.selectLine(1);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("dcmbCode"))->text(), QStringLiteral("4"));
    // With a stored user selected the password cannot be typed, so the save below can change only
    // the other fields.
    EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("Text(1)"))->isEnabled());
    m_ui.clear();
    w.findChild<QAction*>(QStringLiteral("mnuPass"))->trigger();
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_TRUE(m_ui.lastText().startsWith(QStringLiteral("Passwords are not retrievable.")));
    EXPECT_FALSE(m_ui.lastText().contains(hash));
    choosePrivilege(w, "Write");
    m_ui.clear();
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("Do You Want To Modify  Details"),
                                         QStringLiteral("User information Modified")}));
    const Row changed = stored(QStringLiteral("SELECT * FROM password WHERE id = 4"));
    EXPECT_EQ(changed.text(QStringLiteral("previledge")), QStringLiteral("Write"));
    // Compared with the string read before the change, which shows the column was left as it was
    // and does not merely still match the password.
    EXPECT_EQ(changed.text(QStringLiteral("password")), hash);
}

FO_DB_TEST_SUITE(OlderUserListTest);
