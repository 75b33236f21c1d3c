/*
 * Checks the rows that WriteStayChangeLog appends to Reserv_change_log: how it converts each kind
 * of value, and which columns each writer may fill. SetUp fixes the login id and freezes the
 * clock, because both end up in the row; write() then logs one set of values in its own
 * transaction and last() reads a row back. Rows are told apart by their date_of_add3 stamp, so a
 * test that writes twice has to move the frozen clock between the writes.
 */
#include "staysfixture.h"

#include "stays/staychangelog.h"

#include "common/clock.h"

#include <stdexcept>

namespace {

class StayChangeLogTest : public StaysTest
{
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it is tested
        // here before anything else is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The log row is expected to carry this login in id3.
        gLoginId = 5;
        Clock::freeze(at(10, 14, 5, 9));
    }

    void write(StayLogWriter writer, const StayLogValues& values, qint64 stay = 7)
    {
        // An exception from the writer leaves before the commit, which the last test relies on
        // when it counts rows. The reservation number is 12 for each call.
        Transaction tx(db());
        WriteStayChangeLog(db(), writer, stay, 12, values);
        tx.commit();
    }

    Row last()
    {
        // The result is dereferenced at once, so the table must hold at least one row.
        return *db().first(
            QStringLiteral("SELECT * FROM Reserv_change_log ORDER BY date_of_add3 DESC LIMIT 1"));
    }
};

} // namespace

TEST_P(StayChangeLogTest, TheReservationWindowsValuesByTheirRules)
{
    // Code 160 is the no-break space, which Qt's trimming treats as white space. Reading it back
    // unchanged shows that the tag is stored as given, unlike the remark, which loses its outer
    // spaces.
    const QString waiting = QString(QChar(char16_t(160)));
    write(StayLogWriter::Reservation,
          {{QStringLiteral("tag_reserv_chkin_walkin"), waiting},
           {QStringLiteral("reservation_CHECKIN"), at(12, 12)},
           {QStringLiteral("reservation_CHKOUT"), QDateTime()},
           {QStringLiteral("reservation_realCHECKIN"), QDateTime()},
           {QStringLiteral("reservation_ADULTS"), QStringLiteral("2x")},
           {QStringLiteral("GUEST_NUM"), QStringLiteral("6")},
           {QStringLiteral("room_number_ID"), QStringLiteral("0")},
           {QStringLiteral("rate_code_id"), QStringLiteral("  ")},
           {QStringLiteral("market_code_id"), QStringLiteral("3")},
           {QStringLiteral("reservation_rateROOM"), QStringLiteral("abc")},
           {QStringLiteral("reservation_xtrabed_amt"), QStringLiteral("12.345")},
           {QStringLiteral("reservation_nationality"), QStringLiteral("   ")},
           {QStringLiteral("reservation_remark"), QStringLiteral(" late ")},
           {QStringLiteral("reservation_PI_frstname"), QString()},
           {QStringLiteral("reservation_PI_lastname"), QStringLiteral(" Rao ")},
           {QStringLiteral("reservation_OI_number"), QStringLiteral("4111 1111 1111 9876")},
           {QStringLiteral("charge_frm_day_reserv"), true}});
    const Row row = last();
    EXPECT_EQ(row.integer(QStringLiteral("reservation_ID")), 7);
    EXPECT_EQ(row.integer(QStringLiteral("reservation_NUMBER")), 12);
    EXPECT_EQ(row.integer(QStringLiteral("id3")), 5);
    EXPECT_EQ(row.dateTime(QStringLiteral("date_of_add3")), at(10, 14, 5, 9));
    EXPECT_EQ(row.text(QStringLiteral("tag_reserv_chkin_walkin")), waiting);
    // The check-out was passed empty and comes back as the 12th at 12:00, the check-in value. An
    // empty real check-in gets no such substitute and stays null.
    EXPECT_EQ(row.dateTime(QStringLiteral("reservation_CHKOUT")), at(12, 12)); // the check-in day stands in
    EXPECT_TRUE(row.isNull(QStringLiteral("reservation_realCHECKIN")));
    EXPECT_TRUE(row.isNull(QStringLiteral("reservation_realCHECKOUT")));
    // Only the leading number of "2x" counts.
    EXPECT_EQ(row.real(QStringLiteral("reservation_ADULTS")), 2);
    EXPECT_EQ(row.integer(QStringLiteral("GUEST_NUM")), 6);
    // An id of "0" and an id of blanks both become null, so neither is stored as a reference to a
    // row 0.
    EXPECT_TRUE(row.isNull(QStringLiteral("room_number_ID")));
    EXPECT_TRUE(row.isNull(QStringLiteral("rate_code_id")));
    EXPECT_EQ(row.integer(QStringLiteral("market_code_id")), 3);
    // An amount that cannot be read is stored as zero, not as null.
    EXPECT_EQ(row.money(QStringLiteral("reservation_rateROOM")).toString00(), QStringLiteral("0.00"));
    // 12.345 is rounded to two decimals, 12.35, and then read back with four.
    EXPECT_EQ(row.money(QStringLiteral("reservation_xtrabed_amt")).toDecimalString(),
              QStringLiteral("12.3500"));
    EXPECT_TRUE(row.isNull(QStringLiteral("reservation_nationality")));
    EXPECT_EQ(row.text(QStringLiteral("reservation_remark")), QStringLiteral("late"));
    EXPECT_FALSE(row.isNull(QStringLiteral("reservation_PI_frstname"))); // a blank name is the empty text
    // Names keep their outer spaces, while the remark above is trimmed.
    EXPECT_EQ(row.text(QStringLiteral("reservation_PI_lastname")), QStringLiteral(" Rao "));
    // Of the sixteen digits given, only the last four reach the log.
    EXPECT_EQ(row.text(QStringLiteral("reservation_OI_number")), QStringLiteral("9876"));
    EXPECT_TRUE(row.flag(QStringLiteral("charge_frm_day_reserv")));
    EXPECT_TRUE(row.isNull(QStringLiteral("grno"))); // the reservation window does not log it
}

TEST_P(StayChangeLogTest, EachWriterFillsItsOwnColumnsAndAppends)
{
    // The sizes pin the column lists, so adding or dropping a logged column has to be matched
    // here.
    EXPECT_EQ(stayLogColumns(StayLogWriter::Reservation).size(), 80);
    EXPECT_EQ(stayLogColumns(StayLogWriter::Venue), stayLogColumns(StayLogWriter::Reservation));
    EXPECT_EQ(stayLogColumns(StayLogWriter::WalkIn).size(), 78);
    EXPECT_FALSE(stayLogColumns(StayLogWriter::WalkIn).contains(QStringLiteral("charge_frm_day_reserv")));
    // The room change logs every column of the segment it opens, and the moment it names.
    EXPECT_EQ(stayLogColumns(StayLogWriter::RoomChange).size(), 90);
    EXPECT_TRUE(stayLogColumns(StayLogWriter::RoomChange).contains(QStringLiteral("room_change_moment")));
    EXPECT_TRUE(stayLogColumns(StayLogWriter::RoomChange).contains(QStringLiteral("RM_TYPE_ID")));
    EXPECT_EQ(stayLogColumns(StayLogWriter::CheckIn).size(), 19);
    EXPECT_TRUE(stayLogColumns(StayLogWriter::CheckOut).contains(QStringLiteral("reservation_realCHECKOUT")));

    write(StayLogWriter::CheckOut, {{QStringLiteral("reservation_realCHECKOUT"), at(11, 10)},
                                    {QStringLiteral("reservation_passport"), QStringLiteral("P1")}});
    // Without a later stamp both rows would carry the same date_of_add3, and last() could return
    // either of them.
    Clock::freeze(at(10, 15));
    write(StayLogWriter::RoomChange, {{QStringLiteral("grno"), QStringLiteral("0045")},
                                      {QStringLiteral("change_room"), true},
                                      {QStringLiteral("change_room_reser_id_PAR"), QStringLiteral("7")}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Reserv_change_log WHERE reservation_ID = 7"))
                  .toInt(),
              2);
    // Only the room change supplied a grno, so a null one singles out the check-out row.
    const auto checkOut = db().first(QStringLiteral("SELECT * FROM Reserv_change_log WHERE grno IS NULL"));
    ASSERT_TRUE(checkOut);
    // write() passed 12 here too, but the check-out row leaves the number null. The first name,
    // not supplied at all, is null as well, whereas the reservation writer stored a blank one as
    // empty text.
    EXPECT_TRUE(checkOut->isNull(QStringLiteral("reservation_NUMBER")));
    EXPECT_TRUE(checkOut->isNull(QStringLiteral("reservation_PI_frstname")));
    EXPECT_EQ(checkOut->text(QStringLiteral("reservation_passport")), QStringLiteral("P1"));
    EXPECT_EQ(last().integer(QStringLiteral("change_room_reser_id_PAR")), 7);
    EXPECT_EQ(last().text(QStringLiteral("grno")), QStringLiteral("0045"));

    // A value its writer does not log is a wiring fault, and nothing is written.
    EXPECT_THROW(write(StayLogWriter::CheckIn, {{QStringLiteral("grno"), QStringLiteral("1")}}),
                 std::logic_error);
    // Still the two rows from above: the exception left write() before its commit.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Reserv_change_log")).toInt(), 2);
}

FO_DB_TEST_SUITE(StayChangeLogTest);
