#include "journeyfixture.h"

#include "shell/windowregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class MastersJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        db().exec(QStringLiteral("INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES "
                                 "(7, 'STD', 'Standard')"));
    }
};

} // namespace

// A master with a code list: rooms entered one after another, their type picked by mouse and by
// keys, saved, loaded back.
TEST_P(MastersJourney, RoomsEnteredOneAfterAnotherKeepTheirTypeAndMaxAdults)
{
    Clerk::onModal(m_ui, "frm_teno_RoomNumberMaster", [&](Clerk& rooms) {
        EXPECT_EQ(rooms.get<QLineEdit>("txtMaxAdults").text(), QStringLiteral("2"));
        // The first room: its type chosen from the open list with the mouse.
        rooms.fill("txtNumber", QStringLiteral("103"));
        rooms.chooseByMouse("cmbRoomType", QStringLiteral("STD"));
        EXPECT_EQ(rooms.get<QComboBox>("cmbRoomType").currentText(), QStringLiteral("STD"));
        rooms.fill("txtDataExtension", QStringLiteral("203"));
        rooms.click("cmdAdd");
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        expectSavedShown(rooms, QStringLiteral("Room Number Master: 103 saved"));
        // The cleared window offers what a fresh one does.
        EXPECT_EQ(rooms.get<QLineEdit>("txtMaxAdults").text(), QStringLiteral("2"));
        EXPECT_EQ(rooms.get<QLineEdit>("txtNumber").text(), QString());

        // The next room: its type chosen with the keyboard, saved by Alt+S with the cursor still in the
        // last box.
        rooms.fill("txtNumber", QStringLiteral("104"));
        rooms.tabTo("cmbRoomType").chooseByKeys("cmbRoomType", QStringLiteral("DLX"));
        EXPECT_EQ(rooms.get<QComboBox>("cmbRoomType").currentText(), QStringLiteral("DLX"));
        rooms.fill("txtDataExtension", QStringLiteral("204"));
        rooms.alt('s');
        EXPECT_EQ(rooms.get<QLineEdit>("txtNumber").text(), QString());

        // Saved without a type: refused, the entries kept.
        rooms.fill("txtNumber", QStringLiteral("105"));
        rooms.fill("txtDataExtension", QStringLiteral("205"));
        rooms.click("cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room type should not be blank"));
        EXPECT_EQ(rooms.get<QLineEdit>("txtNumber").text(), QStringLiteral("105"));

        // Room 103 loaded back through the search.
        const QString hint = QStringLiteral("Press enter on a record you want to select");
        Clerk::onModal(m_ui, "frm_teno_RoomNumberSearch", [&](Clerk& search) {
            auto& grid = search.get<QAbstractItemView>("MSFlexGrid1");
            search.clickCell(grid, 0, 1);
            EXPECT_EQ(hintText(), hint);
            search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("103"), 1), 1);
        });
        rooms.click("cmdSearch");
        EXPECT_NE(hintText(), hint) << "the closed search left its hint";
        EXPECT_EQ(rooms.get<QLineEdit>("txtNumber").text(), QStringLiteral("103"));
        EXPECT_EQ(rooms.get<QComboBox>("cmbRoomType").currentText(), QStringLiteral("STD"));
        EXPECT_EQ(rooms.get<QLabel>("lblRoomTypeDesc").text(), QStringLiteral("Standard"));
        rooms.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    desk().menu({QStringLiteral("Master"), QStringLiteral("Rooms"), QStringLiteral("Room Number")});

    for (const auto& [number, type] : {std::pair{"103", 7}, std::pair{"104", 1}}) {
        const Row room =
            stored(QStringLiteral("SELECT RM_TYPE_ID, room_number_maxadults FROM room_number WHERE "
                                  "room_number_number = ?"),
                   {QString::fromLatin1(number)});
        EXPECT_EQ(room.integer(QStringLiteral("RM_TYPE_ID")), type) << number;
        EXPECT_EQ(room.integer(QStringLiteral("room_number_maxadults")), 2) << number;
    }
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM room_number WHERE room_number_number = '105'")).toInt(),
        0);
}

// Window titles: the waste master's search is titled for waste, not after another master's search;
// the voucher batch keeps the title it has always shown.
TEST_P(MastersJourney, PickersAndTheVoucherBatchKeepTheirOwnTitles)
{
    Clerk::onModal(m_ui, "frm_teno_WasteMaster", [&](Clerk& waste) {
        Clerk::onModal(m_ui, "frm_teno_WasteMasterSearch", [](Clerk& search) {
            EXPECT_EQ(search.window().windowTitle(), QStringLiteral("Waste Master Search"));
            search.esc();
        });
        waste.click("cmdSearch");
        waste.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    // Its menu item is greyed: the window opens as its callers open it.
    WindowRegistry::instance().open(QStringLiteral("frm_teno_WasteMaster"), WindowRegistry::OpenMode::Modal);

    Clerk::onModal(m_ui, "frmAUTOvoucher", [](Clerk& batch) {
        EXPECT_EQ(batch.window().windowTitle(), QStringLiteral("Form1"));
        batch.esc();
    });
    desk().menu({QStringLiteral("Utilities"), QStringLiteral("Create Auto Voucher")});
}

// A delete refused because another record names the row says which record that is, as its own window
// shows it: an outlet by its first menu item, a guest by the stay in house.
TEST_P(MastersJourney, ARefusedDeleteNamesTheRecordThatHoldsTheRow)
{
    walkIn(QStringLiteral("101"));
    const QString stay =
        QStringLiteral("Walk In No. %1, room 101")
            .arg(scalar(QStringLiteral("SELECT reservation_NUMBER FROM RESERVATION_CHECKIN_WALKIN"))
                     .toLongLong());
    struct Case
    {
        const char* window;
        std::vector<QString> menu;
        const char* picker;
        const char* grid;
        QString row;
        int column;
        QString holder;
    };
    const Case cases[] = {
        {"frm_teno_ChannelMaster",
         {QStringLiteral("Master"), QStringLiteral("Channel Master")},
         "frm_teno_ChannelMasterSearch",
         "MSFlexGridTravelAgent",
         QStringLiteral("RS"),
         1,
         QStringLiteral("Menu Master: SOUP (Tomato soup)")},
        {"frm_teno_GuestMaster",
         {QStringLiteral("Master"), QStringLiteral("Guest"), QStringLiteral("Guest Master")},
         "frm_teno_GuestMasterSearch",
         "MSFlexGridGuestMaster",
         QStringLiteral("Asha"),
         2,
         stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Clerk::onModal(m_ui, c.window, [&](Clerk& master) {
            Clerk::onModal(m_ui, c.picker, [&](Clerk& search) {
                auto& grid = search.get<QAbstractItemView>(c.grid);
                search.doubleClickCell(grid, Clerk::rowOf(grid, c.row, c.column), c.column);
            });
            master.click("cmdSearch");
            m_ui.clear();
            m_ui.answerNext(UiService::Answer::Yes); // "Would you like to delete this record"
            master.click("cmdDelete");
            EXPECT_EQ(m_ui.lastText(),
                      QStringLiteral("Cannot delete records, entry exist\nIn use by: ") + c.holder);
            master.esc();
        });
        m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
        desk().menu(QStringList(c.menu.begin(), c.menu.end()));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ChannelMaster WHERE ChannelCode = 'RS'")).toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Mast_guest WHERE G_FNAME = 'Asha'")).toInt(), 1);
}

FO_DB_TEST_SUITE(MastersJourney);
