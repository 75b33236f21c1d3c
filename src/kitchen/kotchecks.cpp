/*
 * Decides whether a ticket on screen may be saved and, if not, what to tell the user and which
 * control to go to. kotSaveRefusal runs the tests in order and returns at the first failure, so a
 * later test can rely on the earlier ones having passed. It only reads; KotStore::save repeats the
 * tests that another desk could upset, under its table locks.
 */
#include "kotchecks.h"

#include "kotstore.h"

#include "common/values.h"
#include "shell/daywindowright.h"
#include "stays/availability.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

std::optional<KotRefusal> guestRefusal(const KotTicket& t)
{
    if (!t.guestId || *t.guestId <= 0)
        return KotRefusal{s("Guest should not be blank"), s("Error"), KotField::GuestSearch};
    if (asciiTrim(t.roomNumber).isEmpty())
        return KotRefusal{s("Room number should not be blank"), s("Error"), KotField::GuestSearch};
    return std::nullopt;
}

std::optional<KotRefusal> linesRefusal(const KotCheckInput& input)
{
    if (input.lineCount == 0)
        return KotRefusal{s("Please enter detail records"), s("Error"), KotField::ItemSearch};
    return std::nullopt;
}

} // namespace

// One leading sign is dropped and the rest must be digits: "+12" passes, while "", "-", "+-5" and
// "1.5" fail.
bool kotBookNoIsNumeric(const QString& bookNo)
{
    QString text = asciiTrim(bookNo);
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text.remove(0, 1);
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<KotRefusal> kotSaveRefusal(Database& db, const KotTicket& t, const KotCheckInput& input)
{
    // The supplementary window stops here, so bill lock, day window, stay moment and book number
    // are not tested for it.
    if (!input.perOutlet) {
        if (auto refusal = guestRefusal(t))
            return refusal;
        return linesRefusal(input);
    }
    if (t.billed)
        return KotRefusal{s("Cannot modify Entry, Bill Created"), {}, KotField::None};
    if (!DayWindowRight::allows(db, input.userId, input.userLevel, DayArea::Kot, t.date, input.storedDate))
        return KotRefusal{kDayWindowRefusal, kDayWindowRefusalTitle, KotField::None};
    // Before the guest test, so a ticket without a guest is refused here.
    if (t.mode == KotMode::RoomService && !IsWithinStay(db, t.stayId.value_or(0), t.date, t.time))
        return KotRefusal{s("Date and time is not proper with guest check in/out date"), {}, KotField::Date};
    const qint64 outlet = t.outletId.value_or(0);
    // A blank book number is let through except for the room-service outlet, where it goes on to
    // the numeric test and fails there as empty text.
    if (!asciiTrim(t.bookNo).isEmpty() || outlet == kRoomServiceOutlet) {
        if (!kotBookNoIsNumeric(t.bookNo))
            return KotRefusal{s("KOT Book No IS NOT NUMERIC"), s("Error"), KotField::BookNo};
        // The ticket's own id is left out of the search, otherwise saving a loaded ticket again
        // would clash with its own number.
        if (KotStore::bookNumberTaken(db, outlet, t.bookNo, t.id))
            return KotRefusal{s("KOT Book No already Exist"), s("Error"), KotField::BookNo};
    }
    if (auto refusal = kotModeFieldRefusal(t))
        return refusal;
    return linesRefusal(input);
}

std::optional<KotRefusal> kotModeFieldRefusal(const KotTicket& t)
{
    if (t.mode == KotMode::RoomService)
        return guestRefusal(t);
    if (t.mode == KotMode::CreditCard && asciiTrim(t.cardNumber).isEmpty())
        return KotRefusal{s("Credit card number should not be blank"), s("Error"), KotField::CardNumber};
    return std::nullopt;
}
