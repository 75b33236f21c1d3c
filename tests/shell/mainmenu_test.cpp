/*
 * Checks the main menu in two ways. The two plain tests compare the menu's static tables with one
 * another and with lists written out here, without building a window. The parameterised tests
 * drive a built menu: rights tests grant rows, log in, run applyRightsForLogin and then compare
 * item states, while command tests register windows whose callbacks copy a global at the moment of
 * opening, which shows what the command had set by then. Names are folded to lower case before
 * they go into or are looked up in a set, because the tables and the lists here need not agree on
 * spelling.
 */
#include "menufixture.h"

#include "shell/menurights.h"
#include "shell/menutree.h"

#include <QAction>
#include <QMenuBar>

#include <set>

namespace {

QString lower(const char* name)
{
    return QString::fromLatin1(name).toLower();
}

// Being a set, the result merges names that differ only in letter case, so comparing its size with
// that of the list reveals duplicates.
std::set<QString> generalNames()
{
    std::set<QString> names;
    for (const char* n : MenuRights::generalItems())
        names.insert(lower(n));
    return names;
}

std::set<QString> tableNames()
{
    std::set<QString> names;
    for (const auto& item : MenuRights::rightsItems())
        names.insert(lower(item.name));
    return names;
}

// Expects a name already passed through lower(); a mixed-case spelling such as mnuUserPermission
// would not match. The rights tests treat these two items like the switched lists: on for the
// administrator, off for the other levels tried.
bool isSecurityItem(const QString& name)
{
    return name == u"mnuuserpermission" || name == u"mnulogincreation";
}

// The greyed items as the menu's description lists them.
const char* const kGreyedAtStart[] = {"mnuFile",
                                      "mnuBackupFiles",
                                      "mnuRestoreFiles",
                                      "mnuRoomGroupMaster",
                                      "mnuRoomChange",
                                      "mnuhousekeepjobmast",
                                      "mnuhousekeepingroom",
                                      "mnuhousekeeping",
                                      "mnuRateCodeMaster",
                                      "mnuRateType",
                                      "mnuDeptMaster",
                                      "mnuEmployeeMaster",
                                      "mnuExpense",
                                      "mnuDiscountSetup",
                                      "mnuHoldTypes",
                                      "mnuTravelAgents",
                                      "mnuAirPortMaster",
                                      "mnuMarketCodeMaster",
                                      "mnuShareOptions",
                                      "mnuTableMaster",
                                      "mnuOutLetMaster",
                                      "mnuWasteMaster",
                                      "mnuRepRmRtTyrep",
                                      "mnuRepBkRmRep",
                                      "mnuRepRmHisRep",
                                      "mnuRepRmWiGuWiRep",
                                      "mnuRepChByRtWiRep",
                                      "mnuRepRmChByCoWiRep",
                                      "mnuRepGuDpByTiWiRep",
                                      "mnuRepGuMessRep",
                                      "mnuRepGuStSumRep",
                                      "mnuRepGuInHuguRep",
                                      "mnuGrRep",
                                      "mnuRepMonrep(1)",
                                      "mnuRepMondirectbillrep",
                                      "mnuYrRep",
                                      "mnuRephousekeepRep",
                                      "mnuRepReservRep",
                                      "mnuRepmisRep",
                                      "mnuRepchkRep",
                                      "mnuRepReceiptRep",
                                      "mnuRepdirbillRep",
                                      "mnuRepGrpChkRep",
                                      "mnuRepReservVoucRep",
                                      "mnumiscrep_airportlist",
                                      "mnumiscrep_lstemployee",
                                      "mnumiscrep_lstdiscounts",
                                      "mnumiscrep_lstexpensehead",
                                      "mnumiscrep_holdtype",
                                      "mnumiscrep_lstmarketcode",
                                      "mnuUtil"};
// These items are expected to be invisible as well as disabled, and expectStates holds them to
// that even after the administrator's run.
const char* const kHidden[] = {"mnuRateMaster", "mnuRoomTarrif", "mnuRoomMaster", "mnukotmiscstatusedit"};

} // namespace

TEST(MenuTree, HoldsEveryItemOnceWithItsInitialState)
{
    std::set<QString> names;
    // insert() reports false in second when the name is already there, so two rows that differ
    // only in letter case count as a repeat and fail here.
    for (const MenuItemRow& row : menuTree())
        EXPECT_TRUE(names.insert(lower(row.name)).second) << row.name << " twice";
    // The original tree, "Post Telephone Calls" beside the call import and "Create Auto Voucher".
    EXPECT_EQ(names.size(), 249u);
    EXPECT_EQ(MenuRights::generalItems().size(), 160u);
    // The list and its lower-cased set both have to give 160, which rules out repeats within the
    // general list.
    EXPECT_EQ(generalNames().size(), 160u);
    EXPECT_EQ(MenuRights::rightsItems().size(), 103u);
    // Both switching lists may name only items that exist in the tree; an entry with no tree row
    // fails here with its name.
    for (const QString& n : generalNames())
        EXPECT_TRUE(names.count(n)) << qPrintable(n);
    for (const auto& item : MenuRights::rightsItems()) {
        EXPECT_TRUE(names.count(lower(item.name))) << item.name;
        // The key is what a user's rights rows are matched against, so a table entry without one
        // could not be tied to a grant.
        EXPECT_FALSE(item.key.isEmpty()) << item.name;
    }

    std::set<QString> greyed, hidden;
    for (const char* n : kGreyedAtStart)
        greyed.insert(lower(n));
    for (const char* n : kHidden)
        hidden.insert(lower(n));
    for (const MenuItemRow& row : menuTree()) {
        // Hidden is tested before greyed, so a name in both lists would count as hidden. A row in
        // neither list must start enabled, which means that a new tree row starting greyed or
        // hidden also needs an entry in the lists above.
        const auto expected = hidden.count(lower(row.name))   ? MenuItemRow::Initial::Hidden
                              : greyed.count(lower(row.name)) ? MenuItemRow::Initial::Greyed
                                                              : MenuItemRow::Initial::Enabled;
        EXPECT_EQ(row.initial, expected) << row.name;
    }
}

TEST(MenuTree, KeysOfTheExceptions)
{
    // These maps use the table's exact spelling, not the lower-cased one. Looking up a name the
    // table lacks yields an empty key, which then fails the comparison with the expected text.
    std::map<QString, QString> keys;
    std::map<QString, bool> parents;
    for (const auto& item : MenuRights::rightsItems()) {
        keys[QString::fromLatin1(item.name)] = item.key;
        parents[QString::fromLatin1(item.name)] = item.switchParents;
    }
    EXPECT_EQ(keys["mnuwalkinavail"], u"frm_vuk_walkin");
    EXPECT_EQ(keys["mnuReservRoomType"], u"frm_vuk_reserv");
    EXPECT_EQ(keys["mnuonlycheckout"], u"frm_vuk_chkout");
    EXPECT_EQ(keys["mnuStoreReceiptMaster"], u"frm_teno_StoreReceipt");
    EXPECT_EQ(keys["mnuStoreReturnMaster"], u"frm_teno_StoreReceiptret");
    EXPECT_EQ(keys["mnukot"], u"frm_teno_KOT");
    EXPECT_EQ(keys["mnumiscHeadmast"], u"frm_teno_MiscHeadMaster");
    EXPECT_EQ(keys["mnuReceiptBom"], u"frm_teno_ReceiptBOM");
    EXPECT_EQ(keys["mnuhotelbillrep_daily"], u"frm_mobel_Hotel_bill_report");
    // With switchParents false, opening the item leaves the menus above it as they were;
    // ExceptionsOfKeysAndParents shows the effect on the travel agents item.
    EXPECT_FALSE(parents["mnuTravelAgents"]);
    EXPECT_FALSE(parents["mnuchannelmaster"]);
    EXPECT_TRUE(parents["mnukot"]);
}

// Compares the whole built menu with the tree, so each rights test needs to supply only a rule for
// which items should be on.
class MainMenuTest : public MenuFixture
{
protected:
    // Every item's state against the expected one; visibility never changes from its start, and a
    // hidden item is never usable whatever the switching did.
    void expectStates(const std::function<bool(const MenuItemRow&, const QString& lowerName)>& expectedOn)
    {
        for (const MenuItemRow& row : menuTree()) {
            QAction* a = m_menu->action(QString::fromLatin1(row.name));
            // The assertion leaves expectStates before the null pointer is used, but it ends only
            // this helper; the calling test carries on.
            ASSERT_NE(a, nullptr) << row.name;
            const bool hidden = row.initial == MenuItemRow::Initial::Hidden;
            // Hidden rows are decided before the callback is asked, so a rule may answer true for
            // them without harm. The lower-cased name is passed along so that the rule can look it
            // up directly in generalNames() and tableNames().
            EXPECT_EQ(a->isEnabled(), !hidden && expectedOn(row, lower(row.name))) << row.name;
            EXPECT_EQ(a->isVisible(), !hidden) << row.name;
        }
    }

    // Greyed and hidden rows both count as not on.
    static bool initiallyOn(const MenuItemRow& row) { return row.initial == MenuItemRow::Initial::Enabled; }
};

TEST_P(MainMenuTest, BuildsTheMenuBarWithNamesCaptionsAndStartStates)
{
    const QList<QAction*> bar = m_window.menuBar()->actions();
    // An assertion rather than an expectation, because front() and back() below must not be called
    // on an empty list.
    ASSERT_EQ(bar.size(), 14); // thirteen menus and "Log Out"
    EXPECT_EQ(bar.front()->objectName(), u"mnuFile");
    EXPECT_EQ(bar.back()->objectName(), u"mnuLogOut");
    EXPECT_EQ(bar.back()->text(), u"Log Out");
    // The ampersand is part of the action's text, where Qt uses it to mark the mnemonic letter, so
    // the expected caption has to contain it.
    EXPECT_EQ(m_window.findChild<QAction*>(QStringLiteral("mnuRoomNumber"))->text(), u"Room &Number");
    EXPECT_NE(m_window.findChild<QMenu*>(QStringLiteral("mnuRepMonrep(1)")), nullptr);
    expectStates([](const MenuItemRow& row, const QString&) { return initiallyOn(row); });
}

TEST_P(MainMenuTest, AdminInAnyLetterCaseGetsEverySwitchedItemWithoutRows)
{
    for (const char* level : {"admin", "Admin", "ADMIN"}) {
        SCOPED_TRACE(level);
        // No rights row is granted beforehand, so the level alone has to open the items.
        logIn(1, QString::fromLatin1(level));
        m_menu->applyRightsForLogin();
        const auto general = generalNames(), table = tableNames();
        expectStates([&](const MenuItemRow& row, const QString& n) {
            return general.count(n) || table.count(n) || isSecurityItem(n) || initiallyOn(row);
        });
        // Greyed items in neither list stay greyed even for the administrator.
        for (const char* n : {"mnuAirPortMaster", "mnuTableMaster", "mnuWasteMaster"})
            EXPECT_FALSE(m_menu->action(QString::fromLatin1(n))->isEnabled()) << n;
    }
}

TEST_P(MainMenuTest, UtilitiesOpenForTheImportRightWithoutTheAdministratorsRun)
{
    grant(3, QStringLiteral("frm_nolva_telephone_data_imp"), 1);
    logIn(3, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    // mnuUtil starts greyed, so finding it enabled shows that the run switched it on and that it
    // did not merely keep its start state.
    for (const char* n : {"mnuUtil", "mnuTelepDataimp", "mnuTelePost"})
        EXPECT_TRUE(m_menu->action(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_FALSE(m_menu->action(QStringLiteral("mnuCreateAutoVoucher"))->isEnabled());
}

TEST_P(MainMenuTest, UserWithOneViewRightGetsThatItemAndItsMenus)
{
    // This is the key of mnukot, whose switchParents is true, so the menu mnukitchen is expected
    // to open along with the item.
    grant(3, QStringLiteral("frm_teno_KOT"), 1);
    logIn(3, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    const auto general = generalNames(), table = tableNames();
    expectStates([&](const MenuItemRow& row, const QString& n) {
        // The two opened names come first because mnukot is itself in the rights table and would
        // otherwise be answered with false below.
        if (n == u"mnukot" || n == u"mnukitchen")
            return true;
        // Switched items without a right go off even if they started enabled; only items outside
        // the lists keep their start state.
        if (general.count(n) || table.count(n) || isSecurityItem(n))
            return false;
        return initiallyOn(row);
    });
}

TEST_P(MainMenuTest, ExceptionsOfKeysAndParents)
{
    grant(4, QStringLiteral("frm_teno_TravelAgentMaster"), 1);
    grant(4, QStringLiteral("frm_teno_StoreReceipt"), 1);
    grant(4, QStringLiteral("frm_vuk_walkin"), 1);
    logIn(4, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    auto on = [&](const char* n) { return m_menu->action(QString::fromLatin1(n))->isEnabled(); };
    // The travel agents item alone: its menus keep the state the general list gave them.
    EXPECT_TRUE(on("mnuTravelAgents"));
    // Follows from switchParents being false for mnuTravelAgents; compare mnuStore and mnuStores
    // below, which do open with their item.
    EXPECT_FALSE(on("mnuOth"));
    EXPECT_FALSE(on("mnuBilling"));
    // Receipts and returns of the one store window go by different keys.
    EXPECT_TRUE(on("mnuStoreReceiptMaster"));
    // The return item has the key frm_teno_StoreReceiptret, which was not granted; a match on the
    // beginning of the key would wrongly open it.
    EXPECT_FALSE(on("mnuStoreReturnMaster"));
    EXPECT_TRUE(on("mnuStore"));
    EXPECT_TRUE(on("mnuStores"));
    // The walk-in wizards go by the walk-in's right.
    EXPECT_TRUE(on("mnuwalkinselect"));
    EXPECT_TRUE(on("mnuwalkinavail"));
    EXPECT_TRUE(on("mnuwalkinRoomType"));
    EXPECT_TRUE(on("mnuwalkin"));
    EXPECT_TRUE(on("mnuOtherType"));
    EXPECT_FALSE(on("mnuReservselect"));
}

TEST_P(MainMenuTest, SwitchingAgreesWithTheLiveLookUp)
{
    // Beyond the 32-bit limit of 4,294,967,295: cut to 32 bits it would become 705,032,704, and
    // the rows granted below would no longer be found under the id that logs in.
    const qint64 user = 5'000'000'000;                                // user ids are 64-bit
    grant(user, QStringLiteral("FRM_VUK_CHKIN"), 1);                  // letter case does not matter
    grant(user, QStringLiteral(" frm_teno_MisExp"), 1);               // a stored blank does
    grant(user, QStringLiteral("frm_vuk_Banquet"), SqlNull, SqlNull); // Null rights open nothing
    // The order of these two grants matters: the refusing row has to be stored first, so that the
    // later row with 1 is seen to be ignored.
    grant(user, QStringLiteral("frm_mobelz_bill"), 0);                // first row counts
    grant(user, QStringLiteral("frm_mobelz_bill"), 1);
    grant(user, QStringLiteral("frm_wakeUp"), 0, 1); // any one right opens
    grant(user, QStringLiteral("frm_teno_StoreReceiptret"), 1);
    grant(7, QStringLiteral("frm_vuk_Hall"), 1); // another user's row
    logIn(user, QStringLiteral("user"));
    m_menu->applyRightsForLogin();
    int allowed = 0;
    for (const auto& item : MenuRights::rightsItems()) {
        // IsFormDenied answers 0 for an allowed form, hence the comparison. The menu's switching
        // and this single look-up must reach the same answer for each table entry.
        const bool live = IsFormDenied(user, item.key, 0, gUserLevel) == 0;
        allowed += live;
        EXPECT_EQ(m_menu->action(QString::fromLatin1(item.name))->isEnabled(), live) << item.name;
    }
    // Guards against both sides agreeing merely because everything is denied. Of the six forms
    // granted to this user, the one with the blank, the one with Null rights and the one whose
    // first row is 0 drop out, leaving 3; the row of user 7 adds nothing.
    EXPECT_EQ(allowed, 3); // check-in, wake-up call, store return
}

TEST_P(MainMenuTest, SecurityItemsAndCreateNewUser)
{
    logIn(1, QStringLiteral("ADMIN"));
    m_menu->applyRightsForLogin();
    EXPECT_TRUE(m_menu->action(QStringLiteral("mnuUserPermission"))->isEnabled());
    EXPECT_TRUE(m_menu->action(QStringLiteral("mnuLoginCreation"))->isEnabled());

    // Follows the administrator's run on the same menu, so the two security items are on at this
    // point and the new run has to switch them off, not just refrain from opening them.
    logIn(2, QStringLiteral("Full"));
    m_menu->applyRightsForLogin();
    EXPECT_FALSE(m_menu->action(QStringLiteral("mnuUserPermission"))->isEnabled());
    EXPECT_FALSE(m_menu->action(QStringLiteral("mnuLoginCreation"))->isEnabled());
    // A separate step from the rights run: for this item it decides visibility, not the enabled
    // state.
    m_menu->applyActivation();
    EXPECT_TRUE(m_menu->action(QStringLiteral("mnunwusr"))->isVisible());

    logIn(3, QStringLiteral("user"));
    // The item is still visible from the previous login, so applyActivation has to hide it again
    // by itself; no rights run comes in between.
    m_menu->applyActivation();
    EXPECT_FALSE(m_menu->action(QStringLiteral("mnunwusr"))->isVisible());
}

TEST_P(MainMenuTest, SwitchAllOffLeavesNoRightsControlledItemOn)
{
    // The administrator's run comes first so that the switched items are on and switchAllOff has
    // something to undo.
    logIn(1, QStringLiteral("admin"));
    m_menu->applyRightsForLogin();
    m_menu->switchAllOff();
    const auto general = generalNames(), table = tableNames();
    expectStates([&](const MenuItemRow& row, const QString& n) {
        if (general.count(n) || table.count(n) || isSecurityItem(n))
            return false;
        return initiallyOn(row);
    });
}

TEST_P(MainMenuTest, CommandsHandOverThenOpenTheirWindow)
{
    QString period;
    // The callback copies gReportPeriod as the window opens, so the check below fails if the
    // command sets the period only afterwards.
    registerInPlace(QStringLiteral("frm_mobela_kot_waiter_reserchkin"), [&] { period = gReportPeriod; });
    m_menu->action(QStringLiteral("mnuperdailyrep_KOT_month"))->trigger();
    EXPECT_EQ(period, u"1");
    EXPECT_TRUE(opened(QStringLiteral("frm_mobela_kot_waiter_reserchkin")));

    // The two start values tell failures apart: -1 left over means the window never opened, 55
    // means the command did not reset the stay id before opening it. Only a reset followed by the
    // opening gives 0.
    qint64 stay = -1;
    gBillStayId = 55;
    registerModal(QStringLiteral("frm_mobelz_bill"), [&] { stay = gBillStayId; });
    m_menu->action(QStringLiteral("mnuHotelBill1"))->trigger();
    EXPECT_EQ(stay, 0);

    QChar kind;
    registerModal(QStringLiteral("frm_teno_StoreReceipt"), [&] { kind = gStoreEntryKind; });
    // The same window serves both commands, so the kind is its only distinction. Running the
    // return first and the purchase second shows that each command sets the kind anew.
    m_menu->action(QStringLiteral("mnuStoreReturnMaster"))->trigger();
    EXPECT_EQ(kind, StoreEntryKind::Return);
    m_menu->action(QStringLiteral("mnuStoreReceiptMaster"))->trigger();
    EXPECT_EQ(kind, StoreEntryKind::Purchase);
    EXPECT_EQ(gStoreEntryKind, StoreEntryKind::Purchase); // not cleared afterwards

    // A window that no area has registered yet opens nothing and says nothing.
    m_ui.clear();
    m_menu->action(QStringLiteral("mnuRoomNotinuse"))->trigger();
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_TRUE(m_ui.modalsShown().empty());
}

TEST_P(MainMenuTest, RecipeOpensAfterTheFoodSearchWhateverWasPicked)
{
    qint64 seenFood = -1;
    registerModal(QStringLiteral("frm_teno_ReceiptBOM"), [&] { seenFood = gPickedFoodId; });
    // Leftovers from an earlier pick: the command has to empty them before the search, or the
    // recipe window would open with food 3 although nothing was picked.
    gPickedFoodId = 3;
    gPickedFoodName = QStringLiteral("stale");
    m_menu->action(QStringLiteral("mnuReceiptBom"))->trigger(); // no food search registered: nothing picked
    EXPECT_EQ(seenFood, 0);

    // Registered only now because the first trigger had to run without a search window. Seeing 12
    // in the recipe window then proves the order: clear, search, recipe, clear again.
    registerModal(QStringLiteral("frm_teno_FoodSearchBOM"), [] {
        gPickedFoodId = 12;
        gPickedFoodCode = QStringLiteral("F12");
    });
    m_menu->action(QStringLiteral("mnuReceiptBom"))->trigger();
    EXPECT_EQ(seenFood, 12);
    EXPECT_EQ(gPickedFoodId, 0); // emptied again after the recipe window
    EXPECT_TRUE(gPickedFoodCode.isEmpty());
    EXPECT_TRUE(gPickedFoodName.isEmpty());
}

TEST_P(MainMenuTest, MiscOutletCommandsPickAMiscOutletFirst)
{
    // A start value the command is not expected to set, so a 0 afterwards shows both that the
    // search opened and that gChannelKotMis had been set before it did.
    int kotMis = -5;
    registerModal(QStringLiteral("frm_teno_ChannelMasterSearch"), [&] {
        kotMis = gChannelKotMis;
        // Plays the part of the user's pick in the search; the command is then expected to go on
        // to the window registered below.
        gActiveChannelId = 4;
    });
    registerModal(QStringLiteral("frm_teno_MiscHeadMaster"));
    m_menu->action(QStringLiteral("mnumiscHeadmast"))->trigger();
    EXPECT_EQ(kotMis, 0);
    EXPECT_TRUE(shown(QStringLiteral("frm_teno_MiscHeadMaster")));
}

TEST_P(MainMenuTest, MainWindowCommandsGoToItsHooks)
{
    for (const char* n : {"mnuExit", "mnuLogin", "mnuLogOut", "mnuAboutus"})
        m_menu->action(QString::fromLatin1(n))->trigger();
    m_menu->toolbar().click(17);
    // Four items are triggered and one toolbar button is clicked, five calls in all: mnuExit and
    // button 17 make the two exits, and the other three hooks get one each.
    EXPECT_EQ(m_hooks["exit"], 2);
    EXPECT_EQ(m_hooks["login"], 1);
    EXPECT_EQ(m_hooks["logOut"], 1);
    EXPECT_EQ(m_hooks["about"], 1);
}

// GoogleTest runs TEST_P cases only for an instantiated suite; the two plain MenuTree tests do not
// depend on this.
FO_DB_TEST_SUITE(MainMenuTest);
