/*
 * Drives the main toolbar by button position and item key and checks what each command refuses,
 * opens or hands over. A case stores rights rows with grant(), sets the login globals with
 * logIn(), registers fake windows under the names the commands open, and then calls click() or
 * choose(). Refusals are read from m_ui. Values handed to a window are mostly read inside the fake
 * window's callback, because the toolbar resets some of them once that window closes.
 */
#include "menufixture.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// The two texts are compared character for character, so a command must keep the one it has.
const QString kNotAuthorised = QStringLiteral("You are not Authorised to view this link");
const QString kNotAuthorisedPerson = QStringLiteral("Your are not Authorised person to view this link");

} // namespace

class MainToolbarTest : public MenuFixture
{
protected:
    // m_menu is null until MenuFixture::SetUp has installed the menu, so this may only be called
    // from a test body.
    MainToolbar& bar() { return m_menu->toolbar(); }
};

// Both totals count QActions: a separator added to the toolbar or to a menu changes them just as a
// button or item does, and a submenu would count as one.
TEST_P(MainToolbarTest, SeventeenButtonsFiveListsFortySixItems)
{
    QToolBar* toolbar = bar().toolbar1();
    EXPECT_EQ(toolbar->objectName(), u"Toolbar1");
    EXPECT_EQ(toolbar->actions().size(), 17);
    int lists = 0, items = 0;
    for (QAction* a : toolbar->actions())
        if (a->menu()) {
            ++lists;
            items += a->menu()->actions().size();
        }
    EXPECT_EQ(lists, 5);
    EXPECT_EQ(items, 46);
    EXPECT_EQ(bar().item(QStringLiteral("repa21"))->text(), u"Channel Wise Sales Report Consolidated");
    EXPECT_TRUE(bar().toolbar2()->actions().isEmpty());
}

TEST_P(MainToolbarTest, RefusedCommandsShowTheirOwnTextAndOpenNothing)
{
    // With a level other than admin and an empty rights table, the look-ups deny user 9.
    logIn(9, QStringLiteral("User")); // and no rows
    // Registered so that a walk-in window opened in spite of the refusal would turn up in
    // modalsShown() below.
    registerModal(QStringLiteral("frm_vuk_walkin"));
    for (int position : {1, 2, 3, 5, 9}) {
        m_ui.clear();
        bar().click(position);
        // ASSERT and not EXPECT, because the next lines index the first message, which an empty
        // list does not have.
        ASSERT_EQ(m_ui.messages().size(), 1u) << position;
        EXPECT_EQ(m_ui.messages()[0].text, kNotAuthorised) << position;
        EXPECT_EQ(m_ui.messages()[0].title, u"Error");
        EXPECT_EQ(m_ui.messages()[0].icon, UiService::Icon::Critical);
    }
    const std::pair<const char*, QString> items[] = {
        {"a6", kNotAuthorised},           {"vouc3", kNotAuthorised},
        {"vouc4", kNotAuthorised},        {"hsk1", kNotAuthorised},
        {"a1", kNotAuthorisedPerson},     {"a2", kNotAuthorisedPerson},
        {"a4", kNotAuthorisedPerson},     {"rep1", kNotAuthorisedPerson},
        {"vouc1", kNotAuthorisedPerson},  {"Repa1", kNotAuthorisedPerson},
        {"RRTBS1", kNotAuthorisedPerson}, {"RESERVCH1", kNotAuthorisedPerson},
    };
    for (const auto& [key, text] : items) {
        m_ui.clear();
        bar().choose(QString::fromLatin1(key));
        ASSERT_EQ(m_ui.messages().size(), 1u) << key;
        EXPECT_EQ(m_ui.messages()[0].text, text) << key;
    }
    EXPECT_TRUE(m_ui.modalsShown().empty());
    // Buttons and keys without a command, or keys of no item, do nothing.
    m_ui.clear();
    bar().click(7);
    bar().click(8);
    bar().choose(QStringLiteral("nothing"));
    EXPECT_TRUE(m_ui.messages().empty());
}

TEST_P(MainToolbarTest, RefusedOutletItemLeavesTheOutletValuesAlone)
{
    logIn(3, QStringLiteral("user"));
    registerModal(QStringLiteral("frm_teno_ChannelMasterSearch"));
    // A permitted a5 empties the id and code and leaves gChannelKotMis at 0, as
    // NoOutletPickedOpensNothing shows. Starting from 7, BAR and 1 therefore reveals a reset made
    // before the rights check.
    gActiveChannelId = 7;
    gActiveChannelCode = QStringLiteral("BAR");
    gActiveChannelName = QStringLiteral("Bar");
    gChannelFilterOn = 0;
    gChannelKotMis = 1;
    bar().choose(QStringLiteral("a5"));
    EXPECT_EQ(m_ui.lastText(), kNotAuthorisedPerson);
    EXPECT_EQ(gActiveChannelId, 7);
    EXPECT_EQ(gActiveChannelCode, u"BAR");
    EXPECT_EQ(gActiveChannelName, u"Bar");
    EXPECT_EQ(gChannelFilterOn, 0);
    EXPECT_EQ(gChannelKotMis, 1);
    EXPECT_FALSE(shown(QStringLiteral("frm_teno_ChannelMasterSearch")));
}

TEST_P(MainToolbarTest, KotAfterThePickerListsKitchenOutlets)
{
    // This key and the window's name differ in letter case; the rights look-ups compare keys
    // without it.
    grant(3, QStringLiteral("frm_teno_kot"), 1);
    logIn(3, QStringLiteral("user"));
    // Neither start value is an expected one (-1 and 1), so a picker that never ran fails the case
    // too.
    int filter = 0, kotMis = -5;
    qint64 outletSeenByKot = 0;
    registerModal(QStringLiteral("frm_teno_ChannelMasterSearch"), [&] {
        filter = gChannelFilterOn;
        kotMis = gChannelKotMis;
        gActiveChannelId = 3;
        gActiveChannelCode = QStringLiteral("RS");
        gActiveChannelName = QStringLiteral("Room Service");
    });
    // Seeing 3 here proves the order: the picker ran first, and its choice was still in place when
    // this window opened.
    registerModal(QStringLiteral("frm_teno_KOT"), [&] { outletSeenByKot = gActiveChannelId; });
    bar().choose(QStringLiteral("A4"));
    EXPECT_EQ(filter, -1);
    EXPECT_EQ(kotMis, 1);
    EXPECT_EQ(gChannelFilterOn, 0);
    EXPECT_EQ(outletSeenByKot, 3);
    EXPECT_EQ(gActiveChannelName, u"Room Service");
}

TEST_P(MainToolbarTest, NoOutletPickedOpensNothing)
{
    grant(3, QStringLiteral("frm_teno_MisExp"), 1);
    logIn(3, QStringLiteral("user"));
    gActiveChannelId = 7; // an earlier outlet is forgotten before the picker shows
    gActiveChannelCode = QStringLiteral("BAR");
    // The fake picker returns Accepted even so, so it is the empty outlet and not the dialog's
    // result that has to keep frm_teno_MisExp closed.
    registerModal(QStringLiteral("frm_teno_ChannelMasterSearch")); // closed without a choice
    registerModal(QStringLiteral("frm_teno_MisExp"));
    bar().choose(QStringLiteral("a5"));
    EXPECT_TRUE(shown(QStringLiteral("frm_teno_ChannelMasterSearch")));
    EXPECT_FALSE(shown(QStringLiteral("frm_teno_MisExp")));
    EXPECT_EQ(gActiveChannelId, 0);
    EXPECT_TRUE(gActiveChannelCode.isEmpty());
    EXPECT_EQ(gChannelFilterOn, 0);
    EXPECT_EQ(gChannelKotMis, 0);
}

TEST_P(MainToolbarTest, VoucherKindAndPartyLastWhileTheWindowIsOpen)
{
    grant(3, QStringLiteral("frm_teno_payment_vendor"), 1);
    logIn(3, QStringLiteral("user"));
    // Both start as null characters, which is also what the globals go back to, so only a callback
    // that ran while they were set can pass.
    QChar kind, party;
    registerModal(QStringLiteral("frm_teno_payment_vendor"), [&] {
        kind = gVoucherKind;
        party = gVoucherSearchParty;
    });
    bar().choose(QStringLiteral("vouc3"));
    EXPECT_EQ(kind, VoucherKind::Received);
    EXPECT_EQ(party, VoucherParty::Vendor);
    EXPECT_TRUE(gVoucherKind.isNull());
    EXPECT_TRUE(gVoucherSearchParty.isNull());
}

TEST_P(MainToolbarTest, TariffItemGoesByTheTariffMastersRight)
{
    // The item opens frm_vuk_display_tarrif_status but is judged by this other key; no row is
    // stored for the window's own name.
    grant(3, QStringLiteral("frm_teno_RoomTariffMaster"), 1);
    logIn(3, QStringLiteral("user"));
    registerInPlace(QStringLiteral("frm_vuk_display_tarrif_status"));
    bar().choose(QStringLiteral("a1"));
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_TRUE(opened(QStringLiteral("frm_vuk_display_tarrif_status")));
    bar().choose(QStringLiteral("Repa5")); // the same window under its own right
    // The window may still be open from a1, so the refusal is read from the message and not from
    // opened().
    EXPECT_EQ(m_ui.lastText(), kNotAuthorisedPerson);
}

TEST_P(MainToolbarTest, WalkInButtonHiddenOnlyWhenEveryRightIsOff)
{
    // The five rights are all 0 for user 3 and all Null for user 4. That matches HasAllRightsOff
    // in the rights tests: -1 for all false, 0 for all Null and 0 for no row.
    grant(3, QStringLiteral("frm_vuk_walkin"), 0);
    grant(4, QStringLiteral("frm_vuk_walkin"), SqlNull, SqlNull);
    logIn(3, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    EXPECT_FALSE(bar().button(1)->isVisible());
    logIn(4, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    // User 3 left the button hidden, so this also proves that the rule shows it again and does not
    // only hide it.
    EXPECT_TRUE(bar().button(1)->isVisible());
    logIn(5, QStringLiteral("user")); // no row at all
    bar().applyWalkInRule();
    EXPECT_TRUE(bar().button(1)->isVisible());
}

FO_DB_TEST_SUITE(MainToolbarTest);
