/*
 * Exercises the window that edits one user's rights on one form at a time, and checks its saves
 * against the login_perm_hotel row and the look-ups that judge by it. SetUp adds CLERK (1) and
 * COOK (2) and logs in as user 9, so the rights edited belong to someone other than the logged-in
 * user. The main case selects a line, ticks rights, clicks a button and then compares what the
 * window shows with what the table holds. Both are written as six marks in the same order, so one
 * string serves for either.
 */
#include "userwindowsfixture.h"

#include "shell/rights.h"
#include "shell/rightscatalogue.h"
#include "shell/securitywindow.h"

#include <QComboBox>
#include <QListWidget>

namespace {

class PermissionsTest : public UserWindowsTest
{
protected:
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the
        // users would be added with no database ready.
        if (IsSkipped())
            return;
        addUser(1, QStringLiteral("CLERK"), QStringLiteral("pw"), QStringLiteral("User"), false);
        addUser(2, QStringLiteral("COOK"), QStringLiteral("pw"), QStringLiteral("User"), false);
        logInAs(9, "admin");
    }

    // The exact match keeps "Walk In" apart from "Walk In by type". A failed ASSERT leaves only
    // this helper; the case goes on with the line selected before.
    static void selectLine(SecurityWindow& w, const char* label)
    {
        const auto found = w.windowList()->findItems(QString::fromLatin1(label), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << label;
        w.windowList()->setCurrentItem(found.first());
    }

    // Add, Modify, View, Delete, Print, Rights On Check Out as the window shows them.
    static QString shownRights(SecurityWindow& w)
    {
        QString marks;
        for (int i = 0; i < w.rightsList()->count(); ++i)
            marks += w.rightsList()->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
        return marks;
    }

    // Needs one mark for each line of the list, as marks is indexed by row; anything but '1'
    // unticks.
    static void setRights(SecurityWindow& w, const char* marks)
    {
        for (int i = 0; i < w.rightsList()->count(); ++i)
            w.rightsList()->item(i)->setCheckState(marks[i] == '1' ? Qt::Checked : Qt::Unchecked);
    }

    QString storedRights(qint64 user, const char* key)
    {
        const Row row =
            stored(QStringLiteral("SELECT * FROM login_perm_hotel WHERE log_id = ? AND form_name = ?"),
                   {user, QString::fromLatin1(key)});
        QString marks;
        // The column order must stay that of the window's list, or the strings here and from
        // shownRights() no longer mean the same.
        for (const char* c : {"per_add", "per_mod", "per_view", "per_del", "per_print", "percheckout"})
            marks += row.flag(QString::fromLatin1(c)) ? u'1' : u'0';
        return marks;
    }

    qint64 rowCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toLongLong();
    }
};

} // namespace

TEST_P(PermissionsTest, SavesOneUsersSixRightsOnOneKeyAndTheLookUpsSeeThem)
{
    SecurityWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("User Permissions"));
    ASSERT_EQ(w.userList()->count(), 2);
    EXPECT_EQ(w.userList()->currentText(), QStringLiteral("CLERK"));
    EXPECT_EQ(w.chosenUserId(), 1);

    // No line is selected yet, so the save has no key to write under and is refused.
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("There is no form selected for the user"));

    // A new row, then the window reads it back.
    selectLine(w, "Guest Master");
    EXPECT_EQ(shownRights(w), QStringLiteral("000000"));
    // Reads as Add, View, Print and Rights On Check Out on, Modify and Delete off.
    setRights(w, "101011");
    m_ui.clear();
    click(w, QStringLiteral("cmdSave"));
    ASSERT_EQ(m_ui.texts(), QStringList{QStringLiteral("Record has been saved")});
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(storedRights(1, "frm_teno_GuestMaster"), QStringLiteral("101011"));
    EXPECT_EQ(shownRights(w), QStringLiteral("101011"));
    // 0 stands for no stored row, as for COOK below, so a positive id shows that the window has
    // taken up the row it just wrote.
    EXPECT_GT(w.loadedRowId(), 0);

    // The look-ups judge the user by that row.
    EXPECT_EQ(IsFormDenied(1, QStringLiteral("frm_teno_GuestMaster"), 0, QStringLiteral("User")), 0);
    // 0 allows and -1 denies. The add right is asked only for record id 0 and the print right only
    // for a stored record, hence 0 here and 5 for printing.
    EXPECT_EQ(IsAddDenied(1, QStringLiteral("frm_teno_GuestMaster"), 0, QStringLiteral("User")), 0);
    EXPECT_EQ(IsModifyDenied(1, QStringLiteral("frm_teno_GuestMaster"), 5, QStringLiteral("User")), -1);
    EXPECT_EQ(IsPrintDenied(1, QStringLiteral("frm_teno_GuestMaster"), 5, QStringLiteral("User")), 0);
    EXPECT_EQ(IsFormDenied(1, QStringLiteral("frm_teno_RoomTypeMaster"), 0, QStringLiteral("User")), -1);

    // Saved again: the same row, after the question; No writes nothing.
    setRights(w, "010000");
    m_ui.clear();
    // Holds for the next question only; the second save gets no scripted answer and goes through.
    m_ui.answerNext(UiService::Answer::No);
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("Record already exist, Would you like to update the record")});
    EXPECT_EQ(shownRights(w), QStringLiteral("101011"));
    // After the No the window went back to the stored 101011, so the marks have to be set again.
    setRights(w, "010000");
    m_ui.clear();
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record has been saved"));
    EXPECT_EQ(storedRights(1, "frm_teno_GuestMaster"), QStringLiteral("010000"));
    // A second row would go unseen by the look-ups, which read only the first one for a user and
    // key.
    EXPECT_EQ(rowCount(), 1);

    // The walk-in lines share one key.
    selectLine(w, "Walk In by type");
    setRights(w, "001000");
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(storedRights(1, "frm_vuk_walkin"), QStringLiteral("001000"));
    selectLine(w, "Walk In");
    EXPECT_EQ(shownRights(w), QStringLiteral("001000"));

    // Another user sees their own rights on the same line.
    w.userList()->setCurrentIndex(1);
    // QComboBox sends activated() only for a user's own choice, so after an index set from code
    // the choice is passed on by hand.
    w.chooseUser();
    EXPECT_EQ(w.chosenUserId(), 2);
    EXPECT_EQ(shownRights(w), QStringLiteral("000000"));
    EXPECT_EQ(w.loadedRowId(), 0);

    // Delete, then the line reads empty again.
    w.userList()->setCurrentIndex(0);
    // The "Walk In" line is still selected, so this loads CLERK's walk-in row, the one the delete
    // then removes.
    w.chooseUser();
    m_ui.clear();
    click(w, QStringLiteral("cmdDelete"));
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Confirmation Box"));
    EXPECT_EQ(m_ui.messages()[0].icon, UiService::Icon::None);
    EXPECT_EQ(shownRights(w), QStringLiteral("000000"));
    EXPECT_FALSE(db().first(QStringLiteral("SELECT log_per_ID FROM login_perm_hotel WHERE form_name = ?"),
                            {QStringLiteral("frm_vuk_walkin")}));
    // The first delete left no row loaded, so this one has nothing to remove and says so.
    click(w, QStringLiteral("cmdDelete"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please select a record to delete"));
}

TEST_P(PermissionsTest, AdditionalRightsGetsTheChosenUserAndForgetsItAfterwards)
{
    SecurityWindow w;
    w.userList()->setCurrentIndex(1);
    w.chooseUser();
    qint64 handedId = 0;
    QString handedName;
    // The user is handed over in globals that hold only while the dialog is open, so they are
    // copied here. The callback returns Rejected, which shows that the reset to -1 and an empty
    // name does not wait for an accepted dialog.
    m_ui.onModal(QStringLiteral("frm_vuk_usersAddl_prop"), [&](QDialog& dialog) {
        handedId = gRightsUserId;
        handedName = gRightsUserName;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Users Additional Properties COOK"));
        return int(QDialog::Rejected);
    });
    click(w, QStringLiteral("cmdAddlRights"));
    EXPECT_EQ(handedId, 2);
    EXPECT_EQ(handedName, QStringLiteral("COOK"));
    EXPECT_EQ(gRightsUserId, -1);
    EXPECT_TRUE(gRightsUserName.isEmpty());
}

FO_DB_TEST_SUITE(PermissionsTest);

TEST_P(PermissionsTest, TheFirstClickOnAWindowNameSelectsItAndReadsItsRights)
{
    // Only Add and View are given; the columns left out have to show as unticked, which makes
    // 101000.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_view) "
                       "VALUES (1, 1, 'frm_teno_GuestMaster', 1, 1)"));
    SecurityWindow w;
    w.show();
    QListWidget* list = w.windowList();
    const auto found = list->findItems(QStringLiteral("Guest Master"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // An item scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it, so the scrolling comes before visualItemRect().
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    EXPECT_EQ(shownRights(w), QStringLiteral("101000"));
}
