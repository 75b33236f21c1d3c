#include "kitchen/kotticketprint.h"

#include <gtest/gtest.h>

namespace {

Money money(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

KotLine line(const char* name, const char* price, double quantity, const char* service, const char* amount)
{
    KotLine l;
    l.foodName = QString::fromLatin1(name);
    l.price = money(price);
    l.quantity = quantity;
    l.service = money(service);
    l.amount = money(amount);
    return l;
}

// A room-service ticket with a removed line, a long dish name and a discount.
KotTicketPrint roomServiceTicket()
{
    KotTicketPrint p;
    p.letterhead = {QStringLiteral("HOTEL SEA VIEW"), QStringLiteral("Sea View Hotels"),
                    QStringLiteral("12 Beach Road"), QStringLiteral("Goa 403001"),
                    QStringLiteral("0832 222222")};
    p.outletTitle = QStringLiteral("Room Service");
    p.waiterName = QStringLiteral("Ravi");
    p.guestName = QStringLiteral("Asha  Rao");
    KotTicket& t = p.ticket;
    t.mode = KotMode::RoomService;
    t.bookNo = QStringLiteral(" 245 ");
    t.roomNumber = QStringLiteral("104");
    t.date = QDate(2025, 3, 10);
    t.time = QTime(14, 5, 9);
    t.lines = {line("Chicken tikka masala with butter naan", "250", 2, "50", "550"),
               line("Tea", "20", 1, "0", "20"), line("Lime soda", "40", 1.5, "6", "66")};
    t.lines[1].removed = true;
    t.service = money("56");
    t.discount = money("61.6");
    t.net = money("554.4");
    p.lineNumbers = {1, 2, 3};
    return p;
}

const char* const kGolden =
    R"(                                     HOTEL SEA VIEW                                 
                                    Sea View Hotels                                 
                                      12 Beach Road                                 
                                       Goa 403001                                   
    
                                      ROOM SERVICE                                  
    --------------------------------------------------------------------------------
    KOT NO. :           245                 ROOM NO. :    104                 
    GUEST NAME :      Asha  Rao                                         
    DATE :         10/Mar/2025  02:05 PM            
    WAITER :            Ravi                BILLED                   
    --------------------------------------------------------------------------------
     S. No. FOOD NAME                       PRICE         QTY SERV. CHAR.      AMOUNT
    --------------------------------------------------------------------------------
         1  Chicken tikka masala with      250.00           2       50.00      550.00
         3  Lime soda                       40.00         1.5        6.00       66.00
 
 
 
 
    --------------------------------------------------------------------------------
                                                        SERVICE CHARGES :      56.00
                                                               DISCOUNT :      61.60
                                                         TOTAL BILL AMT :     554.40
 
 
 
 
               Guest Signature :                          R.S. Incharge             
 
 
 
 
 
 
 
 
 
 
 
 
)";

TEST(KotTicketPrint, RoomServiceTicketMatchesItsLayout)
{
    EXPECT_EQ(kotTicketLines(roomServiceTicket()).join(u'\n') + u'\n', QString::fromLatin1(kGolden));
}

TEST(KotTicketPrint, CashTicketWithoutDiscountOrGuest)
{
    KotTicketPrint p = roomServiceTicket();
    p.ticket.mode = KotMode::CashBills;
    p.ticket.discount = Money();
    p.ticket.complimentary = true;
    const QStringList lines = kotTicketLines(p);
    EXPECT_EQ(lines[7],
              QStringLiteral(
                  "    KOT NO. :           245                 PAYMENT MODE :      CASH                "));
    EXPECT_EQ(lines[8], QStringLiteral("    "));
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral("COMPLEMENTARY            ")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("DISCOUNT")));
}

} // namespace
