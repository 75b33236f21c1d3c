#include "billdeskfixture.h"

namespace {

// Bill numbers as the clerk gives them, in every bill kind: one series over every bill, deleted ones
// too, whatever the clerk types in the bill number box.
class BillNumbersTest : public BillDeskTest
{
protected:
    // The number the next bill draws: above every number any bill bears or bore.
    qint64 nextNumber()
    {
        return 1 +
               db().scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(Bill_No) AS n FROM HotelBILL UNION "
                                          "ALL SELECT MAX(Bill_No) FROM HotelBILL_log) drawn"))
                   .toLongLong();
    }
    QStringList billsOf(qint64 stay)
    {
        QStringList out;
        for (const Row& r : db().select(QStringLiteral("SELECT Bill_No, activate_delete FROM HotelBILL WHERE "
                                                       "reservation_ID = ? ORDER BY hotelBill_ID"),
                                        {stay}))
            out << r.text(QStringLiteral("Bill_No")) +
                       (r.flag(QStringLiteral("activate_delete")) ? QStringLiteral(" deleted") : QString());
        return out;
    }
    // Saved on credit, the print declined; true when the stay's bill is stored.
    bool saveOnCredit(Clerk& bill, qint64 stay)
    {
        m_ui.clear();
        m_ui.answerNext(Answer::Yes); // "Amount Recd is less than the due amount, DO YOU WANT TO CONTINUE"
        m_ui.answerNext(Answer::No);  // "Do you want to print this Bill"
        bill.click("Cmd_save");
        EXPECT_EQ(m_ui.texts().size(), 2) << m_ui.texts().join(u'\n').toStdString();
        return count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {stay}) == 1;
    }
    // The refusal naming the bill that bears the number: the other desk's names its guest.
    static QString taken(qint64 number, const char* after = "")
    {
        return QStringLiteral("Bill No already Exist: Bill No. %1 of 05/Mar/2025%2")
            .arg(number)
            .arg(QString::fromLatin1(after));
    }
};

// In each kind the clerk saves a bill, deletes it and bills the stay again: the new bill takes the next
// number, not the deleted one's. On a second stay of the kind the clerk types the deleted bill's number,
// then the live one's, then the number another desk gave its bill after this bill was opened: each is
// refused naming its bill at the box, which keeps the cursor, with nothing saved, by Alt+S or the
// button; a free number is saved as typed, and the next bill draws above it.
TEST_P(BillNumbersTest, ABillNumberIsGivenOnceInEveryBillKindWhateverTheClerkTypes)
{
    const std::unique_ptr<Database> otherDesk = openSecondConnection();
    for (const Member& k : members(true, true)) {
        SCOPED_TRACE(k.name);
        const QString room = QString::number(100 + k.room);
        const qint64 stay = stayOf(k);
        const qint64 first = nextNumber();
        {
            const auto w = openBill(*k.kind, stay);
            Clerk bill(*w);
            calculate(bill, room);
            ASSERT_TRUE(saveOnCredit(bill, stay));
        }
        const auto reopen = [&](qint64 billed) {
            gBillStayId = billed;
            auto w = std::make_unique<BillWindow>(*k.kind);
            gBillStayId = 0;
            return w;
        };
        {
            const auto w = reopen(stay);
            Clerk bill(*w);
            ASSERT_EQ(text(bill, "m_bill"), QString::number(first));
            m_ui.answerNext(Answer::Yes); // "Do you want to delete Bill No. : "
            bill.click("Cmd_delete");
        }
        {
            const auto w = reopen(stay);
            Clerk bill(*w);
            ASSERT_TRUE(saveOnCredit(bill, stay));
        }
        EXPECT_EQ(billsOf(stay),
                  QStringList({QStringLiteral("%1 deleted").arg(first), QString::number(first + 1)}));

        qint64 guest = 0;
        const qint64 second = addGuestStay({.room = k.room,
                                            .realIn = at(3, 14),
                                            .realOut = k.kind->inHouseRooms ? QDateTime() : at(4, 10),
                                            .rate = 3000,
                                            .kind = k.tag},
                                           guest);
        const qint64 billedElsewhere =
            addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(2, 10), .rate = 1000}, guest);
        const auto w = openBill(*k.kind, second);
        Clerk bill(*w);
        calculate(bill, room);
        // The other desk's bill, saved once this one is open.
        qint64 free = nextNumber() + 100;
        RoomBillDocument elsewhere = billDocument(billedElsewhere, guest);
        elsewhere.typedBillNo = free;
        const BillSaveResult saved = RoomBillStore(*otherDesk).save(elsewhere, {m_setup, march(5)});
        ASSERT_TRUE(std::holds_alternative<SavedBill>(saved))
            << std::get<BillStoreRefusal>(saved).notice.text.toStdString();
        struct Typed
        {
            qint64 number;
            QString refusal;
        };
        const Typed typed[] = {{first, taken(first, ", deleted")},
                               {first + 1, taken(first + 1)},
                               {free, taken(free, " (Asha Rao)")}};
        for (std::size_t i = 0; i < std::size(typed); ++i) {
            m_ui.clear();
            bill.fill("m_bill", QString::number(typed[i].number));
            if (i == 1)
                bill.click("Cmd_save");
            else
                bill.alt('s'); // the cursor still in the box
            EXPECT_EQ(m_ui.texts(), QStringList{typed[i].refusal});
            EXPECT_EQ(bill.focusedName(), QStringLiteral("m_bill"));
            EXPECT_EQ(text(bill, "m_bill"), QString::number(typed[i].number));
            EXPECT_EQ(billsOf(second), QStringList());
        }
        bill.fill("m_bill", QString::number(++free));
        ASSERT_TRUE(saveOnCredit(bill, second));
        EXPECT_EQ(billsOf(second), QStringList{QString::number(free)});
        EXPECT_EQ(nextNumber(), free + 1);
    }
    expectAuditClean();
}

} // namespace

FO_DB_TEST_SUITE(BillNumbersTest);
