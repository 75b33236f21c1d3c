/*
 * Checks the command that QueueExtensionCommands puts into commandfile when a stay is saved. A
 * test adds a stay to one of the fixture's rooms, queues inside a transaction and reads the table
 * back. The command follows from the state of the whole room, and it is kept or lost together with
 * the save.
 */
#include "staysfixture.h"

#include "stays/exchangequeue.h"

#include "common/clock.h"

namespace {

class ExchangeQueueTest : public StaysTest
{
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The extensions cover a plain number, none at all, a leading zero and a bare 0.
        addRoom(1, QStringLiteral("204"));
        addRoom(2, QString());
        addRoom(3, QStringLiteral("0204"));
        addRoom(4, QStringLiteral("0"));
        Clock::freeze(at(10, 14, 37, 52));
    }

    std::vector<Row> commands() { return db().select(QStringLiteral("SELECT * FROM commandfile")); }
};

} // namespace

TEST_P(ExchangeQueueTest, OneCommandForTheRoomOfTheSavedStay)
{
    struct Case
    {
        const char* what;
        StayRow stay;
        QString expected; // empty: no command
    };
    // The extension stands between F3*1 and a last digit that is 1 with a guest in the room and 0
    // without: 204 gives F3*12041 or F3*12040. It is used as a number, so 0204 gives the same text
    // and an empty one counts as 0. With extension 0 only the empty room gets a command.
    const std::vector<Case> cases = {
        {"check-in of the only guest", {.room = 1, .checkIn = at(10), .realIn = at(10, 14)}, "F3*12041"},
        {"check-out of that guest",
         {.room = 1, .checkIn = at(9), .realIn = at(9, 14), .realOut = at(10, 11)},
         "F3*12040"},
        {"a future reservation of an empty room", {.room = 1, .checkIn = at(20)}, "F3*12040"},
        {"a guest in a room without an extension", {.room = 2, .checkIn = at(10), .realIn = at(10, 14)}, ""},
        {"an empty room without an extension", {.room = 2, .checkIn = at(20)}, "F3*100"},
        {"an extension with a leading zero",
         {.room = 3, .checkIn = at(10), .realIn = at(10, 14)},
         "F3*12041"},
        {"a guest in a room whose extension is 0", {.room = 4, .checkIn = at(10), .realIn = at(10, 14)}, ""},
        {"a stay without a room", {.checkIn = at(10), .realIn = at(10, 14)}, ""},
        {"a deleted stay", {.room = 1, .checkIn = at(10), .deleted = true}, ""},
    };
    for (const Case& c : cases) {
        // Each case is rolled back, since a guest or command left behind would change the next
        // case's result.
        Transaction tx(db());
        QueueExtensionCommands(db(), addStay(c.stay));
        const std::vector<Row> queued = commands();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(queued.empty()) << c.what;
        } else {
            ASSERT_EQ(queued.size(), 1u) << c.what;
            EXPECT_EQ(queued[0].text(QStringLiteral("commandtext")), c.expected) << c.what;
            // Only hour and minute of the frozen 14:37:52 are kept, on a fixed date.
            EXPECT_EQ(queued[0].dateTime(QStringLiteral("exectime")),
                      QDateTime(QDate(1900, 1, 1), QTime(14, 37)));
            EXPECT_EQ(queued[0].integer(QStringLiteral("execstatus")), 0);
        }
        tx.rollback();
    }
}

TEST_P(ExchangeQueueTest, TheRoomsStateNotTheSavedStays)
{
    Transaction tx(db());
    addStay({.room = 1, .checkIn = at(9), .realIn = at(9, 14)}); // another guest still in the room
    // This stay is checked out, yet the command ends in 1 because of the first guest.
    QueueExtensionCommands(db(),
                           addStay({.room = 1, .checkIn = at(9), .realIn = at(9, 14), .realOut = at(10, 9)}));
    tx.commit();
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].text(QStringLiteral("commandtext")), QStringLiteral("F3*12041"));
}

TEST_P(ExchangeQueueTest, ARolledBackSaveLeavesNoCommand)
{
    {
        // Leaving the block without a commit undoes both the stay and its command.
        Transaction tx(db());
        QueueExtensionCommands(db(), addStay({.room = 1, .checkIn = at(10), .realIn = at(10, 14)}));
        EXPECT_EQ(commands().size(), 1u);
    }
    EXPECT_TRUE(commands().empty());
    // No transaction is open at this point, and the call must throw.
    EXPECT_THROW(QueueExtensionCommands(db(), 1), DbError);
}

FO_DB_TEST_SUITE(ExchangeQueueTest);
