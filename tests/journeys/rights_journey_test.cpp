#include "journeyfixture.h"

#include "common/session.h"
#include "shell/commandhandover.h"
#include "shell/loginservice.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

#include <functional>

namespace {

// A window that opens a master, as a key or another window opens it: what it is handed first, the
// clicks that open the master, and the master's boxes for a record of the code.
struct Opener
{
    const char* window;
    std::function<void()> handOver;
    std::function<void(Clerk&)> openMaster;
    const char* master;
    std::function<void(Clerk&, const QString& code)> fill;
    const char* rowsOfCode; // the master's rows of the code
};

// Who sits at the desk: a level, and the rights row on the master (the opener's row has every right).
struct DeskUser
{
    const char* name;
    const char* level;
    enum class Master
    {
        NoRow,
        ViewOnly,
        AddRight,
    } master;
    bool rowsAtAll; // a user of the administrator's level has none
    bool saves;
};

class RightsJourney : public SeededJourneyTest
{
protected:
    // The masters start empty: each record a user saves is the master's own first.
    void beforeTheJourney() override
    {
        db().exec(QStringLiteral("DELETE FROM menu"));
        db().exec(QStringLiteral("DELETE FROM Misc_items"));
    }

    void grant(qint64 user, const QString& window, bool add, bool view, bool del)
    {
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_rightsKey, user, window, add, add, view, del, view});
    }

    // The desk's login becomes the user's: its id and level as the login sets them.
    void sitDown(qint64 user, const char* level)
    {
        gLoginId = user;
        gUserLevel = QString::fromLatin1(level);
    }

    static std::vector<Opener> openers()
    {
        const auto outlet = [](qint64 id, const char* code, const char* name) {
            return [=] {
                gActiveChannelId = id;
                gActiveChannelCode = QString::fromLatin1(code);
                gActiveChannelName = QString::fromLatin1(name);
            };
        };
        const auto item = [](Clerk& master, const QString& code) {
            master.fill("txtFoodCode", code);
            // The menu item's name is its code, kept out of sight.
            if (master.get<QWidget>("txtFoodName").isVisible())
                master.fill("txtFoodName", QStringLiteral("Free ") + code);
            master.fill("txtPrice", QStringLiteral("0"));
            master.fill("txtTax", QStringLiteral("5"));
        };
        return {
            {"frm_teno_MisExp", outlet(1, "EB", "Extra Bed"), [](Clerk& w) { w.click("Command1"); },
             "frm_teno_MiscHeadMaster", item, "SELECT COUNT(*) FROM Misc_items WHERE Misc_items_Code = ?"},
            {"frm_teno_KOT", outlet(5, "RS", "Room Service"), [](Clerk& w) { w.click("Command1"); },
             "frm_teno_MenuMaster", item, "SELECT COUNT(*) FROM menu WHERE food_Code = ?"},
            {"frm_vuk_reserv",
             {},
             [](Clerk& w) { w.click("Cmd_addgrpcode"); },
             "frm_teno_group_code",
             [](Clerk& master, const QString& code) {
                 master.fill("txtCode", code);
                 master.fill("txtDescription", QStringLiteral("Group ") + code);
             },
             "SELECT COUNT(*) FROM group_code WHERE group_code = ?"},
            {"frm_vuk_reserv",
             {},
             [](Clerk& w) { w.click("chkCompany").click("cmdCreate"); },
             "frm_teno_CompanyGuestMaster",
             [](Clerk& master, const QString& code) {
                 // Leaving the name gives it as the print name too.
                 master.fill("txtGuestCode", code).tab();
             },
             "SELECT COUNT(*) FROM Company_guest WHERE CGUEST_CODE = ?"},
            {"frm_teno_ReceiptBOM",
             {},
             [](Clerk& w) { w.click("cmdAddRaw"); },
             "frm_teno_RawMaterialKitchenMaster",
             [](Clerk& master, const QString& code) {
                 master.fill("txtItemCode", code);
                 master.fill("txtItemName", QStringLiteral("Flour ") + code);
             },
             "SELECT COUNT(*) FROM Raw_Material_kitchen WHERE I_Code = ?"},
            {"frm_teno_RoomNumberMaster",
             {},
             [](Clerk& w) { w.click("cmdAddRoomType"); },
             "frm_teno_RoomTypeMaster",
             [](Clerk& master, const QString& code) {
                 master.fill("txtRoomTypeCode", code);
                 master.fill("txtDescription", QStringLiteral("Type ") + code);
             },
             "SELECT COUNT(*) FROM ROOM_TYPE WHERE RM_TYPE_CODE = ?"},
        };
    }

    qint64 m_rightsKey = 0;
};

} // namespace

// A master opened from another window saves only with the user's own right for it, as the menu offers
// it: a user with every right on the opener and no row for the master, or the view right alone, stores
// nothing; the add right saves, and the administrator's level in any letter case saves without rows.
TEST_P(RightsJourney, AMasterOpenedFromAnotherWindowSavesOnlyWithItsOwnRight)
{
    using M = DeskUser::Master;
    const DeskUser users[] = {
        {"a user without a row for the master", "User", M::NoRow, true, false},
        {"a user with its view right alone", "User", M::ViewOnly, true, false},
        {"a user with its add right", "User", M::AddRight, true, true},
        {"the administrator's level as Login Creation wrote it", "Admin", M::NoRow, false, true},
        {"the administrator's level", "admin", M::NoRow, false, true},
    };
    int next = 0;
    qint64 user = 20;
    for (const DeskUser& u : users) {
        ++user;
        for (const Opener& o : openers()) {
            SCOPED_TRACE(std::string(u.name) + ", " + o.window + " > " + o.master);
            const QString code = QStringLiteral("F%1").arg(++next);
            if (u.rowsAtAll) {
                grant(user, QString::fromLatin1(o.window), true, true, true);
                if (u.master != M::NoRow)
                    grant(user, QString::fromLatin1(o.master), u.master == M::AddRight, true, false);
            }
            sitDown(user, u.level);
            if (o.handOver)
                o.handOver();
            bool shown = false;
            Clerk::onModal(m_ui, o.window, [&](Clerk& window) {
                Clerk::onModal(m_ui, o.master, [&](Clerk& master) {
                    shown = true;
                    o.fill(master, code);
                    master.click("cmdAdd");
                    master.esc();
                });
                o.openMaster(window);
                window.esc();
            });
            m_ui.clear();
            WindowRegistry::instance().open(QString::fromLatin1(o.window), WindowOpenMode::Modal);
            EXPECT_EQ(scalar(QString::fromLatin1(o.rowsOfCode), {code}).toInt(), u.saves ? 1 : 0)
                << m_ui.texts().join(u'|').toStdString();
            if (u.saves)
                EXPECT_TRUE(shown);
            if (shown && !u.saves)
                EXPECT_FALSE(m_ui.saw(QStringLiteral("Record has been saved")));
            // The rows are the master's alone: the opener's rights open it, not its save.
            EXPECT_EQ(IsAddDenied(user, QString::fromLatin1(o.master), 0, QString::fromLatin1(u.level)),
                      u.saves ? 0 : -1);
        }
    }
}

// The call import adds records: the view right, which opens its window, imports nothing; the add right
// imports. A user without a row is refused the posting of calls too.
TEST_P(RightsJourney, TheCallImportNeedsItsAddRight)
{
    const QString path = m_files.filePath(QStringLiteral("calls.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("03/05 020410204 01 *0441234567890    10/15/30 10:17:02 00/01/32\n");
    file.close();
    const QString importWindow = QStringLiteral("frm_nolva_telephone_data_imp");
    grant(31, importWindow, false, true, false);
    grant(32, importWindow, true, true, false);
    const std::pair<qint64, int> desks[] = {{31, 0}, {32, 1}};
    for (const auto& [user, imported] : desks) {
        SCOPED_TRACE(user);
        sitDown(user, "User");
        m_ui.clear();
        m_ui.chooseFileNext(path);
        Clerk::onModal(m_ui, "frm_nolva_telephone_data_imp", [](Clerk& calls) {
            calls.click("cmd_telep_import");
            calls.esc();
        });
        WindowRegistry::instance().open(importWindow, WindowOpenMode::Modal);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Telephone_data_imp")).toInt(), imported);
        EXPECT_EQ(m_ui.saw(QStringLiteral("User don't have permission of adding new records")),
                  imported == 0);
    }
}

// The first administrator, whose account the login created as "admin", saves it in Login Creation as
// loaded (the Admin Level chosen): it is stored as every rights check reads it, and after the next login
// the administrator still opens and saves in a window that has no rights row.
TEST_P(RightsJourney, TheFirstAdministratorSavedInLoginCreationKeepsEveryWindow)
{
    Clerk::onModal(m_ui, "frm_teno_LoginCreation", [&](Clerk& accounts) {
        Clerk::onModal(m_ui, "frm_teno_LoginSearch", [](Clerk& search) {
            auto& grid = search.get<QAbstractItemView>("MSFlexGrid1");
            search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("CHIEF"), 1), 1);
        });
        accounts.click("cmdSearch");
        EXPECT_TRUE(accounts.get<QAbstractButton>("optAdminLevel").isChecked());
        accounts.click("cmdSave"); // Yes to "Record already exist, Would you like to update the record"
        EXPECT_EQ(accounts.get<QLineEdit>("txtLoginId").text(), QString());
        accounts.esc();
    });
    desk().menu({QStringLiteral("Security"), QStringLiteral("Login Creation Form")});
    EXPECT_EQ(stored(QStringLiteral("SELECT level FROM login WHERE loginID = 'CHIEF'"))
                  .text(QStringLiteral("level")),
              QStringLiteral("admin"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toInt(), 0);

    ASSERT_TRUE(LoginService(db()).logIn(QStringLiteral("chief"), QStringLiteral("secret")).loggedIn);
    mainWindow().acceptLogin(QStringLiteral("chief"));
    EXPECT_TRUE(mainWindow().findChild<QAction*>(QStringLiteral("mnugrpcode"))->isEnabled());
    Clerk::onModal(m_ui, "frm_teno_group_code", [](Clerk& groups) {
        groups.fill("txtCode", QStringLiteral("VIP"));
        groups.fill("txtDescription", QStringLiteral("Very important"));
        groups.click("cmdAdd");
        groups.esc();
    });
    desk().menu({QStringLiteral("Master"), QStringLiteral("Group Code")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM group_code WHERE group_code = 'VIP'")).toInt(), 1);
}

FO_DB_TEST_SUITE(RightsJourney);
