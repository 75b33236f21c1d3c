#include "../stays/staywindowfixture.h"

#include "common/chooseonlylist.h"
#include "common/markedlinegrid.h"
#include "shell/windowcatalogue.h"
#include "stays/staykind.h"
#include "venues/venuebooking.h"
#include "venues/venueconfig.h"
#include "venues/venuelinegrids.h"
#include "venues/venues.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

class VenueBookingTest : public StayWindowTest
{
protected:
    void registerTables() override
    {
        StayWindowTest::registerTables();
        registerVenuesSchema();
        registerVenuesWindows();
    }

    void SetUp() override
    {
        StayWindowTest::SetUp();
        m_guest = addGuest(QStringLiteral("Asha"), QStringLiteral("Rao"));
        m_hall = addVenue(QStringLiteral("B2"), VenueKind::Banquet);
        addVenue(QStringLiteral("B1"), VenueKind::Banquet);
        addVenue(QStringLiteral("L1"), VenueKind::Lawn);
        addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
        db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, POSSunddet_id) VALUES (7, 'desk', 1)"));
    }

    qint64 addVenue(const QString& number, VenueKind kind)
    {
        return insert(QStringLiteral("INSERT INTO room_number (room_number_number, room_number_desc, "
                                     "room_number_ConferenceRoom) VALUES (?, ?, ?)"),
                      {number, QStringLiteral("Venue ") + number, int(kind)}, "room_number_ID");
    }

    std::unique_ptr<StayWindow> openVenue(VenueKind kind = VenueKind::Banquet)
    {
        return std::make_unique<StayWindow>(venueBookingDescriptor(*venueConfigOfKind(kind)));
    }

    void fill(StayWindow& w, const QString& venue = QStringLiteral("B2"))
    {
        find<QLabel>(w, "lbl_guest_code")->setText(QString::number(m_guest));
        find<QLineEdit>(w, "txtFirstName")->setText(QStringLiteral("Asha"));
        find<ChooseOnlyList>(w, "cmbRoomType")->setText(venue);
        w.ShowRoomTypeCaption();
        find<QDateEdit>(w, "DTPCheckIn")->setDate(QDate(2025, 3, 12));
        find<QDateEdit>(w, "DTPCheckOut")->setDate(QDate(2025, 3, 12));
    }

    static VenueLineGrids* lines(StayWindow& w) { return w.findChild<VenueLineGrids*>(); }

    int count(const char* table, const QString& where = QStringLiteral("1 = 1"))
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), where))
            .toInt();
    }

    qint64 m_guest = 0;
    qint64 m_hall = 0;
};

TEST_P(VenueBookingTest, OpensAsItsOwnMemberWithItsVenuesOnly)
{
    for (const VenueConfig& venue : venueConfigs()) {
        SCOPED_TRACE(venue.bookingWindow.toStdString());
        const CataloguedWindow* row = WindowCatalogue::instance().find(venue.bookingWindow);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->create);
        EXPECT_EQ(row->mode, WindowOpenMode::Modal);
        std::unique_ptr<QWidget> w(row->create({}));
        auto* window = qobject_cast<StayWindow*>(w.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), venue.bookingWindow);
        EXPECT_EQ(window->windowTitle(), venue.bookingCaption);
        EXPECT_EQ(window->descriptor().tag, venue.tag);
        auto* tabs = find<QTabWidget>(*window, "SSTab1");
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Service && Eqipment Details"));
        EXPECT_EQ(find<QCheckBox>(*window, "Chklumpsum")->text(), venue.lumpSumCaption);
        QStringList listed;
        auto* list = find<ChooseOnlyList>(*window, "cmbRoomType");
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        const QStringList expected = venue.kind == VenueKind::Banquet ? QStringList{"B1", "B2"}
                                     : venue.kind == VenueKind::Lawn  ? QStringList{"L1"}
                                                                      : QStringList{};
        EXPECT_EQ(listed, expected);
    }
}

// Service and equipment editors: amounts, the food pick, persons rounded, the refusals, revival.
TEST_P(VenueBookingTest, LineEditorsKeepTheirRules)
{
    const qint64 soup =
        insert(QStringLiteral("INSERT INTO menu (food_code, food_name, price) VALUES (?, ?, ?)"),
               {QStringLiteral("SOUP"), QStringLiteral("Soup"), 120.5}, "food_ID");
    auto w = openVenue();
    VenueLineGrids* g = lines(*w);
    ASSERT_NE(g, nullptr);

    find<QPushButton>(*w, "Command4")->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Item"));
    find<QPushButton>(*w, "Command5")->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Enter Equipment"));

    find<QPushButton>(*w, "cmdFSearch")->click();
    auto* foods = find<QListWidget>(*w, "cmbFoodList");
    ASSERT_EQ(foods->count(), 1);
    const QString listed = QStringLiteral("SOUP").leftJustified(60) + QStringLiteral("  ") +
                           QStringLiteral("120.50").rightJustified(8);
    EXPECT_EQ(foods->item(0)->text(), listed);
    foods->setCurrentRow(-1);
    foods->clearSelection();
    QTest::keyClick(foods, Qt::Key_Return);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please select Food item from list"));
    find<QLineEdit>(*w, "txtservqty")->setText(QStringLiteral("4"));
    foods->setCurrentRow(0);
    QTest::keyClick(foods, Qt::Key_Return);
    EXPECT_EQ(textOf(*w, "lblFoodId"), QString::number(soup));
    EXPECT_EQ(textOf(*w, "TxtservRate"), QStringLiteral("120.50"));
    EXPECT_EQ(textOf(*w, "Txtservamt"), QStringLiteral("482.00"));
    EXPECT_FALSE(find<QWidget>(*w, "frameFoodList")->isVisibleTo(w.get()));
    // Esc in the picker only hides it.
    find<QPushButton>(*w, "cmdFSearch")->click();
    QTest::keyClick(foods, Qt::Key_Escape);
    EXPECT_FALSE(find<QWidget>(*w, "frameFoodList")->isVisibleTo(w.get()));
    EXPECT_FALSE(m_ui.lastText().contains(QStringLiteral("close")));
    find<QLineEdit>(*w, "Txtservextra")->setText(QStringLiteral("2.6"));
    find<QPushButton>(*w, "Command4")->click();
    MarkedLineGrid* services = g->servicesGrid();
    ASSERT_EQ(services->lineCount(), 1);
    EXPECT_EQ(services->cell(1, 3), listed);
    EXPECT_EQ(services->cell(1, 6), QStringLiteral("482.00"));
    EXPECT_EQ(services->cell(1, 8), QStringLiteral("3"));

    // Equipment: a typed amount stands until quantity or rate changes; quantity and rate 0 pass.
    for (const char* desc : {"Mike", "Screen", "Stage"}) {
        find<QLineEdit>(*w, "Txtequipdesc")->setText(QString::fromLatin1(desc));
        find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("2"));
        find<QLineEdit>(*w, "txtequipRate")->setText(QStringLiteral("50"));
        find<QLineEdit>(*w, "txtequipAmt")->setText(QStringLiteral("75"));
        find<QPushButton>(*w, "Command5")->click();
    }
    MarkedLineGrid* equipment = g->equipmentGrid();
    EXPECT_EQ(equipment->cell(1, 6), QStringLiteral("75.00"));
    g->showEquipmentLine(2);
    find<QPushButton>(*w, "Command7")->click();
    EXPECT_TRUE(equipment->isRemoved(2));
    // Changing a removed line brings it back.
    g->showEquipmentLine(2);
    EXPECT_EQ(textOf(*w, "txtequipAmt"), QStringLiteral("75.00"));
    find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("3"));
    EXPECT_EQ(textOf(*w, "txtequipAmt"), QStringLiteral("150.00"));
    find<QPushButton>(*w, "Command5")->click();
    EXPECT_FALSE(equipment->isRemoved(2));
    EXPECT_EQ(equipment->cell(2, 4), QStringLiteral("3"));
    EXPECT_EQ(equipment->lineCount(), 3);
}

// A booking with lines saved, loaded back and saved again: serials keep the gaps of removed lines,
// its number is the first of its kind, the lump-sum tick comes back.
TEST_P(VenueBookingTest, SaveAndLoadRoundTripWithLines)
{
    insert(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
                       "activate_delete) VALUES (?, 7, 0)"),
        {stayTag(StayKind::Reservation)}, "reservation_ID");
    auto w = openVenue();
    fill(*w);
    VenueLineGrids* g = lines(*w);
    for (const char* desc : {"Mike", "Screen", "Stage"}) {
        find<QLineEdit>(*w, "Txtequipdesc")->setText(QString::fromLatin1(desc));
        find<QLineEdit>(*w, "txtEquipqty")->setText(QStringLiteral("1"));
        find<QLineEdit>(*w, "txtequipRate")->setText(QStringLiteral("10"));
        find<QPushButton>(*w, "Command5")->click();
    }
    g->showEquipmentLine(2);
    find<QPushButton>(*w, "Command7")->click();
    find<QCheckBox>(*w, "Chklumpsum")->setChecked(true);
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    EXPECT_EQ(g->equipmentGrid()->lineCount(), 0);

    const auto row =
        db().first(QStringLiteral("SELECT reservation_ID, reservation_NUMBER, tag_reserv_chkin_walkin, "
                                  "Amtconsolidated, room_number_ID FROM RESERVATION_CHECKIN_WALKIN "
                                  "WHERE tag_reserv_chkin_walkin = ?"),
                   {stayTag(StayKind::Banquet)});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("reservation_NUMBER")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("Amtconsolidated")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("room_number_ID")), m_hall);
    const qint64 id = row->integer(QStringLiteral("reservation_ID"));
    QStringList serials;
    for (const Row& r :
         db().select(QStringLiteral("SELECT RESERVATION_EQUIPMENT_SNO, RESERVATION_EQUIPMENT_DESC "
                                    "FROM RESERVATION_EQUIPMENT WHERE reservation_ID = ? ORDER BY 1"),
                     {id}))
        serials << r.text(QStringLiteral("RESERVATION_EQUIPMENT_SNO")) + u' ' +
                       r.text(QStringLiteral("RESERVATION_EQUIPMENT_DESC"));
    EXPECT_EQ(serials, (QStringList{"1 Mike", "3 Stage"}));

    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    EXPECT_TRUE(find<QCheckBox>(*w, "Chklumpsum")->isChecked());
    ASSERT_EQ(g->equipmentGrid()->lineCount(), 2);
    EXPECT_EQ(g->equipmentGrid()->cell(2, 3), QStringLiteral("Stage"));

    // "&Referesh" after a load leaves nothing of it for the next save.
    w->refresh();
    EXPECT_EQ(g->equipmentGrid()->lineCount(), 0);
    EXPECT_FALSE(find<QCheckBox>(*w, "Chklumpsum")->isChecked());

    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    find<QCheckBox>(*w, "Chklumpsum")->setChecked(false);
    ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
    EXPECT_EQ(count("RESERVATION_EQUIPMENT"), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Amtconsolidated FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                         "reservation_ID = ?"),
                          {id})
                  .toInt(),
              0);
}

FO_DB_TEST_SUITE(VenueBookingTest);
