#include "outletsfixture.h"

#include "codes/channelmasterwindow.h"
#include "codes/handoffs.h"
#include "codes/outletforms.h"
#include "shell/commandhandover.h"
#include "shell/windowregistry.h"
#include "shell/workingoutlet.h"

namespace {

const QString kKitchenChannels = QStringLiteral("KIT|MB|RS");
const QString kMiscChannels = QStringLiteral("EB|LAU|TEL");
const QString kAllChannels = QStringLiteral("EB|KIT|LAU|MB|RS|TEL");

} // namespace

TEST_P(OutletsTest, NewDatabaseHoldsTheFixedOutlets)
{
    QStringList rows;
    for (const Row& r : db().select(QStringLiteral("SELECT * FROM ChannelMaster ORDER BY Channelid")))
        rows << QStringLiteral("%1 %2 %3")
                    .arg(r.integer(QStringLiteral("Channelid")))
                    .arg(r.text(QStringLiteral("ChannelName")))
                    .arg(r.integer(QStringLiteral("KotMis")));
    EXPECT_EQ(rows, (QStringList{"1 Extra Bed 0", "2 Laundary 0", "3 Telephone Charges 0", "5 Room Service 1",
                                 "6 Mini Bar 1", "7 Kitchen 1"}));
}

TEST_P(OutletsTest, ChannelAccountsAreStoredByCodeAndABlankOrStaleOneAsNull)
{
    addAccount(10, QStringLiteral("A10"), QStringLiteral("Sales"));
    addAccount(11, QStringLiteral("A11"), QStringLiteral("Cash Sales"));
    ChannelMasterWindow w;
    // Both lists show one shared list: blank, then the accounts by name.
    auto* first = find<QComboBox>(w, "cmbAccountDebit1");
    EXPECT_EQ(first->model(), find<QComboBox>(w, "cmbAccountDebit2")->model());
    EXPECT_EQ(first->itemText(0), QString());
    EXPECT_EQ(first->itemText(first->count() - 1), QStringLiteral("Sales"));

    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"Channel code should not be blank"});
    type(w, "txtChannelCode", QStringLiteral(" bar "));
    w.save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Channel name should not be blank"));
    type(w, "txtChannelName", QStringLiteral("Bar"));
    type(w, "txtChannelCode", QStringLiteral("kit"));
    w.save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));

    m_ui.clear();
    type(w, "txtChannelCode", QStringLiteral(" BAR "));
    choose(w, "cmbAccountDebit1", QStringLiteral("Sales"));
    find<QCheckBox>(w, "chkKotMis")->setChecked(true);
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    Row bar = row(QStringLiteral("SELECT * FROM ChannelMaster WHERE ChannelCode = ?"), {"BAR"});
    EXPECT_EQ(bar.integer(QStringLiteral("Channelid")), 8);
    EXPECT_EQ(bar.text(QStringLiteral("AccountDebit1")), QStringLiteral("A10"));
    EXPECT_TRUE(bar.isNull(QStringLiteral("AccountDebit2")));
    EXPECT_EQ(bar.integer(QStringLiteral("KotMis")), 1);

    // A code gone from the chart shows nothing and saves back Null; a Null kind loads ticked.
    db().exec(QStringLiteral("UPDATE ChannelMaster SET AccountDebit2 = ?, KotMis = NULL WHERE Channelid = 8"),
              {QStringLiteral("GONE")});
    db().exec(QStringLiteral("UPDATE ChannelMaster SET AccountDebit1 = ? WHERE Channelid = 8"),
              {QStringLiteral(" a10")});
    pickOnModal("frm_teno_ChannelMasterSearch", QStringLiteral("BAR"));
    w.search();
    EXPECT_EQ(w.heldKey(), 8);
    EXPECT_EQ(first->currentText(), QStringLiteral("Sales"));
    EXPECT_TRUE(find<QComboBox>(w, "cmbAccountDebit2")->currentText().isEmpty());
    EXPECT_TRUE(find<QCheckBox>(w, "chkKotMis")->isChecked());
    EXPECT_EQ(gActiveChannelId, 0);
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    bar = row(QStringLiteral("SELECT * FROM ChannelMaster WHERE Channelid = 8"));
    EXPECT_TRUE(bar.isNull(QStringLiteral("AccountDebit2")));
    EXPECT_EQ(bar.integer(QStringLiteral("KotMis")), 1);
}

TEST_P(OutletsTest, AnOutletInUseKeepsItsKindAndCannotBeDeleted)
{
    db().exec(QStringLiteral("INSERT INTO fixture_misc_bills (ChannelID) VALUES (2)"));
    ChannelMasterWindow w;
    auto* kind = find<QCheckBox>(w, "chkKotMis");
    pickOnModal("frm_teno_ChannelMasterSearch", QStringLiteral("LAU"));
    w.search();
    EXPECT_FALSE(kind->isEnabled());
    // Ticked behind the lock, the save keeps the stored kind.
    kind->setChecked(true);
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    EXPECT_EQ(row(QStringLiteral("SELECT KotMis FROM ChannelMaster WHERE Channelid = 2"))
                  .integer(QStringLiteral("KotMis")),
              0);
    // Lifted after the save, so the next new outlet can be a kitchen outlet.
    EXPECT_TRUE(kind->isEnabled());

    pickOnModal("frm_teno_ChannelMasterSearch", QStringLiteral("LAU"));
    w.search();
    EXPECT_FALSE(kind->isEnabled());
    pickOnModal("frm_teno_ChannelMasterSearch", QStringLiteral("TEL"));
    w.search();
    EXPECT_TRUE(kind->isEnabled()) << "the lock is worked out at each load";
    pickOnModal("frm_teno_ChannelMasterSearch", QStringLiteral("LAU"));
    w.search();
    w.refresh();
    EXPECT_TRUE(kind->isEnabled());

    type(w, "txtChannelCode", QStringLiteral("lau"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_TRUE(m_ui.lastText().startsWith(QStringLiteral("Cannot delete records, entry exist\n")));
    EXPECT_TRUE(db().first(QStringLiteral("SELECT * FROM ChannelMaster WHERE Channelid = 2")).has_value());
}

TEST_P(OutletsTest, ANewOutletIdIsAboveEveryIdItsUsersHold)
{
    // A ticket still names outlet 9, long deleted: a new outlet must not take its id.
    db().exec(QStringLiteral("INSERT INTO fixture_tickets (ChannelID) VALUES (9)"));
    ChannelMasterWindow w;
    type(w, "txtChannelCode", QStringLiteral("kit"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_FALSE(db().first(QStringLiteral("SELECT * FROM ChannelMaster WHERE Channelid = 7")).has_value());
    type(w, "txtChannelCode", QStringLiteral("NEW"));
    type(w, "txtChannelName", QStringLiteral("New"));
    w.save();
    EXPECT_EQ(row(QStringLiteral("SELECT Channelid FROM ChannelMaster WHERE ChannelCode = 'NEW'"))
                  .integer(QStringLiteral("Channelid")),
              10);
}

TEST_P(OutletsTest, ThePickerListsTheKindItsCallerAsksFor)
{
    registerCodesWindows();
    WindowRegistry& windows = WindowRegistry::instance();
    QStringList listed;
    m_ui.onModal(QStringLiteral("frm_teno_ChannelMasterSearch"), [&](QDialog& dialog) {
        auto& picker = static_cast<PickDialog&>(dialog);
        listed << column(picker, 1).join(u'|');
        return int(QDialog::Rejected);
    });
    gActiveChannelCode = QStringLiteral("as set");
    EXPECT_FALSE(openForWorkingOutlet(kKitchenOutlets, QStringLiteral("frm_teno_MenuMaster")));
    EXPECT_FALSE(openForWorkingOutlet(kMiscOutlets, QStringLiteral("frm_teno_MiscHeadMaster")));
    gChannelFilterOn = 0;
    windows.open(QStringLiteral("frm_teno_ChannelMasterSearch"), WindowRegistry::OpenMode::Modal);
    EXPECT_EQ(listed, (QStringList{kKitchenChannels, kMiscChannels, kAllChannels}));
    // Closed unpicked: the values stay as the caller left them, and nothing opens after.
    EXPECT_EQ(gActiveChannelId, 0);
    EXPECT_TRUE(gActiveChannelCode.isEmpty());
    gActiveChannelCode = QStringLiteral("as set");
    windows.open(QStringLiteral("frm_teno_ChannelMasterSearch"), WindowRegistry::OpenMode::Modal);
    EXPECT_EQ(gActiveChannelCode, QStringLiteral("as set"));

    // A pick hands back the outlet's id, code and name; "&Sort" leaves the order.
    auto picker = makeChannelPicker(std::nullopt);
    auto& dialog = static_cast<PickDialog&>(*picker);
    dialog.grid()->setCurrentCell(0, 3);
    dialog.findChild<QAction*>(QStringLiteral("mnuSort"))->trigger();
    EXPECT_EQ(column(dialog, 1).join(u'|'), kAllChannels);
    dialog.grid()->setCurrentCell(3, 1);
    ASSERT_TRUE(dialog.selectRow());
    EXPECT_EQ(gActiveChannelId, 6);
    EXPECT_EQ(gActiveChannelCode, QStringLiteral("MB"));
    EXPECT_EQ(gActiveChannelName, QStringLiteral("Mini Bar"));
}

FO_DB_TEST_SUITE(OutletsTest);
