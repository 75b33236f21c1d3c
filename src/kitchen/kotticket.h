#pragma once

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

// The mode of bill of a ticket, stored as its position and its text.
enum class KotMode
{
    CashBills = 0,
    RoomService = 1,
    GlAccounts = 2,
    OtherComplimentary = 3,
    CreditCard = 4,
};

// "Cash Bills", "Room Service", "G/L Accounts", "Other Complimentry", "Credit Card".
const QStringList& kotModeTexts();
QString kotModeText(KotMode mode);
// The mode of a listed text (exact), none for any other.
std::optional<KotMode> kotModeOf(const QString& text);

// The outlet whose menu outlet 7 uses, and the outlet that always shows as "Room Service".
inline constexpr qint64 kRoomServiceOutlet = 5;
inline constexpr qint64 kKitchenOutlet = 7;
// The outlet the bills carry in their mini-bar column.
inline constexpr qint64 kMiniBarOutlet = 6;

// One grid line of a ticket, as the window holds it.
struct KotLine
{
    qint64 foodId = 0;
    QString foodName = {}; // shown only
    Money price = {};
    double quantity = 0;
    double servicePercent = 0;
    Money service = {}; // to the cent
    Money amount = {};  // with service, to the cent
    Money vatPercent = {};
    Money vat = {};
    bool complimentary = false;
    bool removed = false; // kept in the grid, never saved
};

// A ticket on screen: what the save writes and the load fills.
struct KotTicket
{
    std::optional<qint64> id = {}; // KOT_ID of a loaded ticket
    qint64 number = 0;             // Kot_No; 0 for a new ticket
    std::optional<qint64> outletId = {};
    QString outletShown = {}; // the outlet as the window's title shows it
    QDate date = {};
    QTime time = {};
    KotMode mode = KotMode::RoomService;
    QString bookNo = {};
    QString remarks = {};
    std::optional<qint64> stayId = {};
    std::optional<qint64> guestId = {};
    QString glAccount = {};
    QString cardNumber = {};
    bool complimentary = false;
    bool separate = false;
    Money amount = {};
    Money service = {};
    double discountPercent = 0;
    Money discount = {};
    Money vat = {};
    Money net = {};
    QString voucherNumber = {};
    std::vector<KotLine> lines = {};

    // As loaded.
    qint64 loadedVersion = -1; // as loaded (RowVersion)
    bool billed = false;
    bool deleted = false;
    QString guestName = {};
    QString roomNumber = {};
};

// The card number as it is kept and shown: its last four digits behind a mask.
QString maskedCardNumber(const QString& number);
