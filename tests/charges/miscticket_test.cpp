/*
 * Checks the text lines of a misc bill ticket without a window or a database. One helper builds a
 * room-service bill; the first test compares its whole ticket with a golden text, and the second
 * changes its own copy to see which lines depend on the payment mode, the complimentary flag and
 * the discount.
 */
#include "charges/miscticket.h"

#include <gtest/gtest.h>

namespace {

// A room-service laundry bill with a removed line, a long item name and a long detail.
MiscTicket laundryTicket()
{
    MiscTicket t;
    t.letterhead = {QStringLiteral("HOTEL SEA VIEW"), QStringLiteral("Sea View Hotels"),
                    QStringLiteral("12 Beach Road"), QStringLiteral("Goa 403001"),
                    QStringLiteral("0832 222222")};
    t.outletName = QStringLiteral("Laundary");
    t.guestName = QStringLiteral("Asha  Rao");
    MiscBill& b = t.bill;
    b.mode = MiscBillMode::RoomService;
    b.bookNo = QStringLiteral("245");
    b.roomNo = QStringLiteral("104");
    b.date = QDate(2025, 3, 10);
    // Prints as 02:05 PM: a twelve-hour clock, with the seconds dropped.
    b.time = QTime(14, 5, 9);
    // The second line is flagged as removed and must not print, and the others keep their serials
    // 1 and 3. Item names are upper-cased and cut at 25 characters, details at 16: "blue cotton
    // shirt with stains" ends at "shir", while "exactly sixteen!" just fits.
    b.lines = {{1, 1, QStringLiteral("Shirt wash and iron, express service"),
                Money::fromString(QStringLiteral("40")), 2.5, Money::fromString(QStringLiteral("100")),
                QStringLiteral("blue cotton shirt with stains")},
               {2, 2, QStringLiteral("Suit"), Money::fromString(QStringLiteral("250")), 1,
                Money::fromString(QStringLiteral("275")), QString(), true},
               {3, 2, QStringLiteral("Suit dry clean"), Money::fromString(QStringLiteral("250")), 1,
                Money::fromString(QStringLiteral("275")), QStringLiteral("exactly sixteen!")}};
    b.discount = Money::fromString(QStringLiteral("37.5"));
    // The removed line counts for nothing here: 100 + 275 - 37.5 = 337.5.
    b.net = Money::fromString(QStringLiteral("337.5"));
    return t;
}

// Spaces at line ends and the blank lines at the foot are part of the layout, so an editor that
// strips them breaks the comparison.
const char* const kGolden =
    R"(                                     HOTEL SEA VIEW                                 
                                    Sea View Hotels                                 
                                      12 Beach Road                                 
                                       Goa 403001                                   
                                      0832 222222                                   
    
                                        LAUNDARY                                    
    --------------------------------------------------------------------------------
    KOT NO. :           245                 ROOM NO. :    104                 
    GUEST NAME :      Asha  Rao                                         
    DATE :         10/Mar/2025  02:05 PM            BILLED                   
    --------------------------------------------------------------------------------
     S. No. ITEM NAME                     PRICE       QTY    AMOUNT    DESCRIPTION   
    --------------------------------------------------------------------------------
         1  SHIRT WASH AND IRON, EXPR     40.00       2.5    100.00   blue cotton shir
         3  SUIT DRY CLEAN               250.00         1    275.00   exactly sixteen!
 
 
 
 
    --------------------------------------------------------------------------------
                                                               DISCOUNT :      37.50
                                                         TOTAL BILL AMT :     337.50
 
 
 
 
               Guest Signature :                          R.S. Incharge             
 
 
 
 
 
 
 
 
 
 
 
 
)";

TEST(MiscTicket, RoomServiceTicketMatchesItsLayout)
{
    const QStringList lines = miscTicketLines(laundryTicket());
    // join puts breaks only between lines, so one more is added to match the end of the golden
    // text.
    EXPECT_EQ(lines.join(u'\n') + u'\n', QString::fromLatin1(kGolden));
}

TEST(MiscTicket, ModePartsAndNoDiscountLine)
{
    MiscTicket t = laundryTicket();
    t.bill.discount = Money();
    // The flag is separate from the mode and stays set for all four. Its word, COMPLEMENTARY, is
    // spelt differently from the mode's COMPLIMENTRY, so one can't pass for the other.
    t.bill.complimentary = true;
    const std::pair<MiscBillMode, const char*> modes[] = {{MiscBillMode::Cash, "CASH"},
                                                          {MiscBillMode::CreditCard, "CREDIT CARD"},
                                                          {MiscBillMode::Complimentary, "COMPLIMENTRY"},
                                                          {MiscBillMode::GeneralLedger, "#7"}};
    // The spaces around the code must be gone in print, where it stands in for a mode name.
    t.accountCode = QStringLiteral(" #7 ");
    for (const auto& [mode, text] : modes) {
        t.bill.mode = mode;
        const QStringList lines = miscTicketLines(t);
        // Five letterhead lines, a blank, the outlet and a rule come first, so index 8 is the KOT
        // line. The payment mode takes the place of the room number there, and the guest line
        // below shrinks to its margin without moving the date line from index 10.
        EXPECT_EQ(lines[8],
                  QStringLiteral("    KOT NO. :           245                 PAYMENT MODE :      ") +
                      QString::fromLatin1(text).leftJustified(20));
        EXPECT_EQ(lines[9], QStringLiteral("    "));
        EXPECT_TRUE(lines[10].contains(QStringLiteral("COMPLEMENTARY")));
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("DISCOUNT")));
    }
}

} // namespace
