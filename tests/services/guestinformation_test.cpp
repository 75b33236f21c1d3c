/*
 * Checks the guest information window: which guests it lists, how it counts visits per year, and
 * how it shows the stays of the chosen guest with their free food allowances. SetUp stores rooms
 * and guests, and the helpers add stays and allowances linked by reservation_ID. The window is
 * opened only after the data is in place, then a guest is chosen, and the boxes and both grids are
 * read. Stays that must not count are mixed in, so the expected row counts also prove what is left
 * out.
 */
#include "servicesfixture.h"

#include "services/guesthistory.h"
#include "services/guestinformationwindow.h"
#include "services/serviceswidgets.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

class GuestInformationTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // A return inside the base SetUp ends only that call, so a skip or failure there has to be
        // noticed here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoom(1, QStringLiteral("101"));
        addRoom(2, QStringLiteral("102"));
        // Numbers and names run in different orders: Al (42) must be listed before Zoe (41), and
        // Cy gets no stay at all.
        for (const auto& [num, first, last] :
             {std::tuple{41, "Zoe", "Hart"}, {42, "Al", "Brook"}, {43, "Cy", "NoStay"}})
            db().exec(QStringLiteral(
                          "INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME, G_CITY) VALUES (?, ?, ?, "
                          "'Pune')"),
                      {num, QString::fromLatin1(first), QString::fromLatin1(last)});
    }

    // Books the stay under the throwaway name "x y" and then links it to the guest by GUEST_NUM.
    // As the window shows "Zoe Hart", the name must come from Mast_guest. Leaving out the
    // departure means the guest is still in house.
    qint64 stay(qint64 guest, qint64 room, const QDateTime& in, const QDateTime& out = {},
                const QString& tag = QString(QChar(160)))
    {
        const qint64 id = addStay(room, QStringLiteral("x"), QStringLiteral("y"), in, out, tag);
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, reservation_ADULTS = 2, "
                           "reservation_NIGHTS = 1, reservation_CHILDS = 1, reservation_rateROOM = 1500.5, "
                           "reservation_xtrabed_amt = 300 WHERE reservation_ID = ?"),
            {guest, id});
        return id;
    }

    void allowance(qint64 stayId, qint64 outlet, double amount)
    {
        db().exec(QStringLiteral("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, "
                                 "ChannelId, FreeAmt) VALUES (?, ?, ?, ?)"),
                  {++m_allowance, stayId, outlet, Money::fromDouble(amount)});
    }

    // The last key handed out. GoogleTest builds a new fixture object per test, so the first
    // allowance of a test gets key 1.
    qint64 m_allowance = 0;
};

// Noon gives a fixed clock time, shown in the stay grid as "12:00:00 PM".
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

} // namespace

TEST_P(GuestInformationTest, CountsVisitsPerYearAndShowsTheStaysWithTheirFoodPlan)
{
    const qint64 first = stay(41, 1, at(2005, 2, 1), at(2005, 2, 3));
    stay(41, 2, at(2005, 2, 3), at(2005, 2, 5)); // a room change: a visit of its own
    const qint64 last = stay(41, 1, at(2007, 6, 1));
    stay(41, 1, at(2006, 1, 1), {}, QString(QChar(185)));     // the waiting list
    addStay(1, QStringLiteral("x"), QStringLiteral("y"), {}); // never checked in, no guest
    stay(42, 2, at(2006, 3, 3), at(2006, 3, 4));
    allowance(last, 5, 250); // the fixed outlets: 5 room service, 2 laundry
    allowance(last, 2, 80.5);
    allowance(first, 2, 10);

    GuestInformationWindow w;
    auto* list = find<QListWidget>(w, "lstGuest");
    ASSERT_EQ(list->count(), 2); // a guest without a stay is not listed
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Al Brook"));
    // Row 1 is Zoe, since Al sorts first.
    w.choose(1);
    EXPECT_EQ(find<QLineEdit>(w, "txtName")->text(), QStringLiteral("Zoe Hart"));
    EXPECT_EQ(find<QLineEdit>(w, "txtCity")->text(), QStringLiteral("Pune"));

    QTableWidget* years = w.yearGrid();
    // No row for 2006: Zoe's entry of that year is on the waiting list and the other stay of 2006
    // belongs to Al.
    ASSERT_EQ(years->rowCount(), 2);
    EXPECT_EQ(cellText(years, 0, 1) + " " + cellText(years, 0, 2), QStringLiteral("2005 2"));
    EXPECT_EQ(cellText(years, 1, 1) + " " + cellText(years, 1, 2), QStringLiteral("2007 1"));

    QTableWidget* stays = w.stayGrid();
    ASSERT_EQ(stays->rowCount(), 3);
    EXPECT_EQ(cellText(stays, 0, 1), QStringLiteral("01/Feb/2005 12:00:00 PM"));
    EXPECT_EQ(cellText(stays, 2, 2), QString());           // still in house
    EXPECT_EQ(cellText(stays, 2, 3), QStringLiteral("4")); // the extra bed does not count
    EXPECT_TRUE(stays->isColumnHidden(4));

    // The boxes end on the last stay; its food plan by outlet name.
    const QString plan = QStringLiteral("\r\nLaundary          80.50\r\nRoom Service          250.00");
    // QPlainTextEdit hands its text back with plain "\n" line ends, so the box is compared without
    // the "\r" that the grid cell keeps.
    EXPECT_EQ(find<QPlainTextEdit>(w, "txtFoodPlan")->toPlainText(),
              QStringLiteral("\nLaundary") + QString(10, u' ') + QStringLiteral("80.50\nRoom Service") +
                  QString(10, u' ') + QStringLiteral("250.00"));
    // Compares lengths, where both characters of "\r\n" count: 2+8+10+5 for the first line and
    // 2+12+10+6 for the second, 55 in total.
    EXPECT_EQ(cellText(stays, 2, 14).size(), plan.size());
    EXPECT_EQ(find<QLineEdit>(w, "txtRent")->text(), QStringLiteral("1500.50"));
    w.showStay(0);
    EXPECT_EQ(find<QLineEdit>(w, "txtRoomNo")->text(), QStringLiteral("101"));
    // The first stay has one allowance, 10 for outlet 2, so its plan is a single line and nothing
    // of the last stay's plan shows up.
    EXPECT_EQ(cellText(stays, 0, 14),
              QStringLiteral("\r\nLaundary") + QString(10, u' ') + QStringLiteral("10.00"));
}

FO_DB_TEST_SUITE(GuestInformationTest);
