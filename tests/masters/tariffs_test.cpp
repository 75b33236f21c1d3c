/*
 * Checks how the tariffs of a room are saved, kept from overlapping and looked up by day. The
 * window takes its room from gTariffRoomId and gTariffRoomNumber, which SetUp fills before a test
 * builds a window, while TariffStore and TariffOn are called with a room key. Rows from addTariff
 * go straight into the table and give the checks stored ranges to meet.
 */
#include "mastersfixture.h"

#include "common/clock.h"
#include "masters/roomwindows.h"
#include "masters/tariffs.h"
#include "masters/tariffwindow.h"
#include "support/clerk.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

namespace {

// Sets up two rooms of one type: 101, which is handed to the window, and 102 for tariffs that
// belong to another room.
class TariffsTest : public MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const qint64 type = addRoomType(QStringLiteral("DLX"));
        m_room = addRoom(QStringLiteral("101"), type);
        m_other = addRoom(QStringLiteral("102"), type);
        gTariffRoomId = QString::number(m_room);
        gTariffRoomNumber = QStringLiteral("101");
    }

    void TearDown() override
    {
        // The globals and the frozen clock outlive the fixture object; left set, they would reach
        // the next test in the same process.
        gTariffRoomId.clear();
        gTariffRoomNumber.clear();
        Clock::unfreeze();
        MastersTest::TearDown();
    }

    static void dates(RoomTariffMasterWindow& w, const QDate& from, const QDate& to)
    {
        // Starts from the values the window already holds, so that only the two dates change.
        FieldValues v = w.values();
        v[QStringLiteral("frm_date")] = from;
        v[QStringLiteral("to_date")] = to;
        w.showValues(v);
    }

    // Inserts without the window or its overlap check. The code counts up before use, so the first
    // row of a test gets 101. The result is Room_tarrif_id, the key that overlaps() and save()
    // take, not the code.
    qint64 addTariff(qint64 room, const QDate& from, const QDate& to, double single = 0)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO ROOM_TARRIF (Room_tarrif_CODE, room_number_ID, frm_date, to_date, "
                           "Room_tarrif_amt_1_adult_wd) VALUES (?, ?, ?, ?, ?)"),
            {++m_code, room, from, to, single}, QStringLiteral("Room_tarrif_id"));
    }

    qint64 m_room = 0;
    qint64 m_other = 0;
    int m_code = 100;
};

QDate d(int month, int day)
{
    return QDate(2026, month, day);
}

} // namespace

TEST_P(TariffsTest, OverlapsCountWholeDaysWithTheirEnds)
{
    const qint64 january = addTariff(m_room, d(1, 1), d(1, 31));
    addTariff(m_other, d(2, 1), d(2, 28));
    struct Case
    {
        QDate from, to;
        // Key of a tariff to leave out of the comparison, as when a loaded row is saved again; 0
        // leaves out none.
        qint64 except;
        bool overlaps;
    };
    const Case cases[] = {
        {d(1, 31), d(2, 5), 0, true},             // begins on the last day
        {d(2, 1), d(2, 5), 0, false},             // the next day; another room's range does not count
        {d(1, 10), d(1, 12), 0, true},            // inside
        {QDate(2025, 12, 15), d(2, 10), 0, true}, // around
        {d(1, 1), d(1, 31), january, false},      // the loaded row itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(TariffStore::overlaps(db(), m_room, c.from, c.to, c.except), c.overlaps)
            << c.from.toString().toStdString();
}

TEST_P(TariffsTest, SaveRefusesOverlapAndReversedRangeAndDrawsCodes)
{
    // A new window proposes the frozen day as its From Date. That day lies in the January tariff,
    // so saving at once is refused.
    Clock::freeze(QDateTime(d(1, 1), QTime(15, 30)));
    addTariff(m_room, d(1, 1), d(1, 31));
    RoomTariffMasterWindow w;
    EXPECT_EQ(w.values().value(QStringLiteral("frm_date")).toDate(), d(1, 1));
    w.save();
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("Room tarrif is already existing against this room number")});
    EXPECT_EQ(m_ui.messages().back().icon, UiService::Icon::None);

    dates(w, d(2, 10), d(2, 1));
    m_ui.clear();
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("To Date should not be before From Date")});

    dates(w, d(2, 1), d(2, 28));
    type(w, "txtRoomSingle", QStringLiteral("2500"));
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    const Row added = *db().first(QStringLiteral("SELECT * FROM ROOM_TARRIF WHERE frm_date = ?"), {d(2, 1)});
    // One above the 101 that addTariff gave the January row. The checks after it pin what a new
    // tariff gets in columns nobody filled: rate account 2, a zero rate, False, and null for
    // Room_tarrif_chngTYPE.
    EXPECT_EQ(added.integer(QStringLiteral("Room_tarrif_CODE")), 102);
    EXPECT_EQ(added.integer(QStringLiteral("room_number_ID")), m_room);
    EXPECT_EQ(added.integer(QStringLiteral("Room_tarrif_rateaccountID")), 2);
    EXPECT_EQ(added.real(QStringLiteral("Room_tarrif_EPIphrate")), 0.0);
    EXPECT_EQ(added.text(QStringLiteral("Room_tarrif_availuse_mon")), QStringLiteral("False"));
    EXPECT_EQ(added.text(QStringLiteral("Room_tarrif_hiderate_folio")), QStringLiteral("False"));
    EXPECT_TRUE(added.isNull(QStringLiteral("Room_tarrif_chngTYPE")));
    EXPECT_EQ(added.real(QStringLiteral("Room_tarrif_amt_1_adult_wd")), 2500.0);
    // The window is cleared, the handed room kept for the next tariff.
    EXPECT_TRUE(find<QLineEdit>(w, "txtRoomSingle")->text().isEmpty());
    EXPECT_EQ(w.room(), m_room);
}

TEST_P(TariffsTest, TwoDesksSavingOverlappingTariffsOfOneRoomLeaveOne)
{
    const qint64 march = addTariff(m_room, d(3, 1), d(3, 31));
    auto other = openSecondConnection();
    // A throwaway window supplies a full set of default values; only room and dates are replaced.
    // mid begins on 20 April and so runs into april, which ends on the 30th.
    FieldValues april = RoomTariffMasterWindow().values();
    april[QStringLiteral("room_number_ID")] = m_room;
    april[QStringLiteral("frm_date")] = d(4, 1);
    april[QStringLiteral("to_date")] = d(4, 30);
    FieldValues mid = april;
    mid[QStringLiteral("frm_date")] = d(4, 20);
    mid[QStringLiteral("to_date")] = d(5, 10);
    // Both windows find the range free before either saves.
    EXPECT_FALSE(TariffStore::overlaps(db(), m_room, d(4, 1), d(4, 30), 0));
    EXPECT_FALSE(TariffStore::overlaps(*other, m_room, d(4, 20), d(5, 10), 0));
    EXPECT_FALSE(TariffStore::overlaps(*other, m_room, d(4, 20), d(5, 10), march));
    EXPECT_TRUE(TariffStore::save(db(), 0, april));
    // The free answers above are out of date once april is stored, so save() has to look again
    // itself. Both attempts must fail with the overlap notice and leave the connection outside a
    // transaction.
    for (const qint64 key : {qint64(0), march}) { // a new tariff, and the stored one moved
        try {
            TariffStore::save(*other, key, mid);
            ADD_FAILURE() << "the second desk saved an overlapping tariff";
        } catch (const DbError& e) {
            EXPECT_EQ(e.userText(), TariffStore::kOverlapNotice);
        }
        EXPECT_FALSE(other->inTransaction());
    }
    // March and April remain, and March still ends on the 31st, so the refused move changed
    // nothing.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM ROOM_TARRIF WHERE room_number_ID = ?"), {m_room})
            .toInt(),
        2);
    EXPECT_EQ(stored(QStringLiteral("ROOM_TARRIF"), QStringLiteral("Room_tarrif_id"), march)
                  .date(QStringLiteral("to_date")),
              d(3, 31));
}

TEST_P(TariffsTest, UpdateWritesBackHiddenColumnsAndNoKeepsTheEntries)
{
    const qint64 tariff = addTariff(m_room, d(3, 1), d(3, 31));
    // These differ from what a new tariff gets (2, null and False), so an update that wrote the
    // defaults back would show.
    db().exec(
        QStringLiteral("UPDATE ROOM_TARRIF SET Room_tarrif_rateaccountID = 1, Room_tarrif_chngTYPE = 4, "
                       "Room_tarrif_availuse_sun = 'True' WHERE Room_tarrif_id = ?"),
        {tariff});
    RoomTariffMasterWindow w;
    pickOnSearch("frm_teno_RoomTariffSearch", QStringLiteral("101"));
    w.search();
    ASSERT_EQ(w.heldKey(), tariff);
    type(w, "txtRoomSingle", QStringLiteral("900"));
    // No keeps the 900 in the box and the tariff loaded, so the next save() can be answered Yes
    // and updates the same row.
    m_ui.answerNext(UiService::Answer::No);
    w.save();
    EXPECT_EQ(find<QLineEdit>(w, "txtRoomSingle")->text(), QStringLiteral("900"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    const Row row = stored(QStringLiteral("ROOM_TARRIF"), QStringLiteral("Room_tarrif_id"), tariff);
    EXPECT_EQ(row.real(QStringLiteral("Room_tarrif_amt_1_adult_wd")), 900.0);
    EXPECT_EQ(row.integer(QStringLiteral("Room_tarrif_rateaccountID")), 1);
    EXPECT_EQ(row.integer(QStringLiteral("Room_tarrif_chngTYPE")), 4);
    EXPECT_EQ(row.text(QStringLiteral("Room_tarrif_availuse_sun")), QStringLiteral("True"));
    EXPECT_EQ(row.integer(QStringLiteral("Room_tarrif_CODE")), 101);
}

TEST_P(TariffsTest, NoHandedRoomSavesAndFindsNothing)
{
    gTariffRoomId.clear();
    RoomTariffMasterWindow w;
    // Messages are not cleared between the calls, so the list holds the refusal of save() first
    // and that of search() second.
    w.save();
    w.search();
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("Room number should not be blank"),
                                         QStringLiteral("Select Room Number")}));
}

TEST_P(TariffsTest, TariffOnFindsTheRangeHoldingTheDay)
{
    // Saved from a window opened at 15:30: the days hold no time.
    Clock::freeze(QDateTime(d(5, 1), QTime(15, 30)));
    {
        RoomTariffMasterWindow w;
        dates(w, d(5, 1), d(5, 10));
        type(w, "txtRoomSingle", QStringLiteral("1200"));
        w.save();
    }
    // Same days at another rate for the other room: a lookup that ignored the room could return 50
    // instead of 1200.
    addTariff(m_other, d(5, 1), d(5, 10), 50);
    // Both ends belong to the range, 1 and 10 May; the day before and the day after find nothing.
    ASSERT_TRUE(TariffOn(db(), m_room, d(5, 1)).has_value());
    EXPECT_EQ(TariffOn(db(), m_room, d(5, 1))->single, 1200.0);
    EXPECT_EQ(TariffOn(db(), m_room, d(5, 10))->single, 1200.0);
    EXPECT_FALSE(TariffOn(db(), m_room, d(5, 11)).has_value());
    EXPECT_FALSE(TariffOn(db(), m_room, d(4, 30)).has_value());
}

TEST_P(TariffsTest, ARoomWithATariffCannotBeDeleted)
{
    addTariff(m_other, d(1, 1), d(1, 31));
    RoomNumberMasterWindow w;
    // The room is 102, so the 101 in the notice below is the code addTariff gave the tariff.
    type(w, "txtNumber", QStringLiteral("102"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_EQ(m_ui.texts().last(),
              QStringLiteral("Cannot delete records, entry exist\nIn use by: Room Tariff "
                             "Master: 101, 01/Jan/2026 to 31/Jan/2026"));
}

// A rate is money, typed at the desk: the decimal point and two decimals are taken and stored as
// typed; a third decimal, typed on or pasted, is refused naming the box, the entry kept.
TEST_P(TariffsTest, RatesTakeTwoDecimalsAndRefuseAThirdTypedOrPasted)
{
    Clock::freeze(QDateTime(d(6, 1), QTime(10, 0)));
    RoomTariffMasterWindow w;
    Clerk clerk(w);
    clerk.fill("txtRoomSingle", QStringLiteral("1500.50"));
    clerk.fill("txtRoomDouble", QStringLiteral("1.5"));
    // 12.34 is taken, then the 5 is refused with a message and the box keeps what it had.
    clerk.fill("txtLTSingle", QStringLiteral("12.345"));
    EXPECT_EQ(clerk.get<QLineEdit>("txtLTSingle").text(), QStringLiteral("12.34"));
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("LT Tarrif Single: no more than 2 decimals are kept")});

    m_ui.clear();
    clerk.fill("txtLTDouble", QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(QStringLiteral("12.345"));
    // Pasting over the selected 7 would replace it. The text is refused as a whole, not cut to
    // 12.34, so the 7 stays.
    clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(clerk.get<QLineEdit>("txtLTDouble").text(), QStringLiteral("7"));
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("LT Tarrif Double: no more than 2 decimals are kept")});

    m_ui.clear();
    clerk.click("cmdAdd");
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    const Row row = *db().first(QStringLiteral("SELECT * FROM ROOM_TARRIF"));
    // The money text drops trailing zeros, so 1500.50 reads back as 1500.5. The last pair is a
    // rate that was never typed and reads as 0.
    for (const auto& [column, stored] :
         {std::pair{"Room_tarrif_amt_1_adult_wd", "1500.5"}, std::pair{"Room_tarrif_amt_2_adult_wd", "1.5"},
          std::pair{"Room_tarrif_amt_1_adult_we", "12.34"}, std::pair{"Room_tarrif_amt_2_adult_we", "7"},
          std::pair{"Room_tarrif_amt_xa_adult_wd", "0"}})
        EXPECT_EQ(row.money(QString::fromLatin1(column)).toText(), QString::fromLatin1(stored)) << column;
}

FO_DB_TEST_SUITE(TariffsTest);
