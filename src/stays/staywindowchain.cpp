// The stay window's delete, its walk along the room-change chain, the room check and the two bill
// windows it opens.
#include "availability.h"
#include "chargelists.h"
#include "idlist.h"
#include "staydelete.h"
#include "staystore.h"
#include "staywindow.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/optionaldatebox.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QDateEdit>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString kShiftDay = QStringLiteral("dd/MMM/yyyy");
const QString kFree = QStringLiteral("This Room is availaible in this period/Date.");
const QString kBooked = QStringLiteral("This Room is already booked in this period/Date.");

// The day windows a member's save is judged by judge its delete too, on the stored moments.
std::optional<StayDayWindows> deleteDayWindows(const StayWindowDescriptor& d)
{
    const bool judged = std::any_of(d.checks.begin(), d.checks.end(),
                                    [](const StayCheck& c) { return c.test == StayCheckTest::DayWindows; });
    if (!judged)
        return std::nullopt;
    return StayDayWindows{d.plannedArrivalArea, d.roomVenueKind > 0 ? d.dayWindowPrefix : QString()};
}

} // namespace

void StayWindow::deleteStay()
{
    if (asciiTrim(text(QStringLiteral("txtReservationNumber"))).isEmpty()) {
        showRefusal({QStringLiteral("Please select a record to delete"), QStringLiteral("Error"),
                     UiService::Icon::Information, QStringLiteral("txtReservationNumber")});
        return;
    }
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    const auto denied =
        guardedCall([&] { return IsDeleteDenied(gLoginId, m_d.window, id, gUserLevel) != 0; });
    if (!denied)
        return;
    if (*denied) {
        ui().ask({.text = QStringLiteral("User don't have permission of deleting records"),
                  .title = QStringLiteral("Error")});
        return;
    }
    std::optional<StaySaveRefusal> refused;
    const auto dayWindows = deleteDayWindows(m_d);
    if (!guardedCall(
            [&] { refused = StayDeleteRefusal(gConnection(), id, m_billed, m_d.deleteTexts, dayWindows); }))
        return;
    if (refused) {
        showRefusal(*refused);
        return;
    }
    if (ui().ask({.text = QStringLiteral("Would you like to delete this record"),
                  .title = QStringLiteral("Confirmation"),
                  .buttons = UiService::Buttons::YesNo,
                  .defaultAnswer = UiService::Answer::Yes}) != UiService::Answer::Yes)
        return;
    if (!guardedCall([&] { refused = DeleteStay(gConnection(), id, m_billed, m_d.deleteTexts, dayWindows); }))
        return;
    if (refused) {
        showRefusal(*refused);
        return;
    }
    // Nothing of the deleted stay may reach the next save.
    refresh();
    control(QStringLiteral("txtReservationNumber"))->setFocus();
}

void StayWindow::previousRoom()
{
    if (!stayLoaded())
        return;
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    std::optional<ChainLinks> chain;
    if (!guardedCall([&] { chain = StayStore::links(gConnection(), id); }) || !chain || !chain->previous ||
        *chain->previous <= 0)
        return;
    gPickedStayId = QString::number(*chain->previous);
    LoadStay();
    gPickedStayId.clear();
}

void StayWindow::shiftRoom()
{
    if (!stayLoaded())
        return;
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    std::optional<ChainLinks> chain;
    bool nextIsLive = false;
    if (!guardedCall([&] {
            chain = StayStore::links(gConnection(), id);
            if (chain && chain->next && *chain->next > 0)
                nextIsLive = StayStore::liveSegmentRoom(gConnection(), *chain->next).has_value();
        }) ||
        !chain)
        return;
    if (nextIsLive) {
        gPickedStayId = QString::number(*chain->next);
        LoadStay();
        gPickedStayId.clear();
        return;
    }
    QString refusal =
        !chain->realCheckIn.isValid()   ? QStringLiteral("Can change room for CHECK IN GUESTS ONLY")
        : chain->realCheckOut.isValid() ? QStringLiteral("Cannot change room for CHECK OUT GUESTS")
                                        : QString();
    if (!refusal.isEmpty() && m_d.shiftRefusalsEndWithStop)
        refusal += u'.';
    if (!refusal.isEmpty()) {
        ui().ask({.text = refusal, .title = QStringLiteral("Not Permitted"), .icon = UiService::Icon::None});
        return;
    }
    // A billed stay keeps its room; the change window would refuse its save all the same.
    if (m_billed) {
        showRefusal(BilledStayRefusal());
        return;
    }
    gShiftStayId = text(QStringLiteral("lbl_rec_id"));
    gShiftCheckIn = formatC(plannedMoment("DTPCheckIn").date(), kShiftDay);
    gShiftCheckOut = formatC(plannedMoment("DTPCheckOut").date(), kShiftDay);
    gShiftStayTag = stayTag(m_d.tag);
    // A member without a kind of its own hands the segment's, so the new segment is numbered and
    // tested for availability like the old one.
    if (m_d.shiftHandsStoredKind)
        guardedCall([&] {
            if (const auto stay = StayStore::load(gConnection(), id))
                gShiftStayTag = stay->tag;
        });
    WindowRegistry::instance().open(QStringLiteral("frm_vuk_change_room"), WindowOpenMode::Modal);
    // The new segment, if the shift made one, shows in the reloaded chain labels.
    gPickedStayId = QString::number(id);
    LoadStay();
    gBillStayId = 0;
    gPickedStayId.clear();
}

void StayWindow::verifyRoom()
{
    const qint64 room = qint64(leadingNumber(text(QStringLiteral("lblRoomTypeId"))));
    if (room <= 0) {
        showRefusal(
            {QStringLiteral("Select Room"), QString(), UiService::Icon::None, QStringLiteral("cmbRoomType")});
        return;
    }
    const QDateTime start = plannedMoment("DTPCheckIn");
    const QDateTime end = plannedMoment("DTPCheckOut");
    const QDate checkIn = start.date();
    const QDate checkOut = end.date();
    if (m_d.verifyChecksPeriod && start.secsTo(end) < 0) {
        showRefusal({QStringLiteral("Period is not proper, select proper period"), QString(),
                     UiService::Icon::Information, QStringLiteral("DTPCheckOut")});
        return;
    }
    const QDateTime realIn =
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_in")))->dateTime();
    const QDateTime realOut =
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_OUT")))->dateTime();
    const qint64 own = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    const auto free = guardedCall([&] {
        // A venue is tested at its planned moments, a room over the planned days.
        if (m_d.roomVenueKind > 0 ? !IsVenueFreeAtTime(gConnection(), end, end, room, own) ||
                                        !IsVenueFreeAtTime(gConnection(), end, start, room, own)
                                  : !IsRoomFreeForDates(gConnection(), checkOut, checkIn, room, own))
            return false;
        return !realIn.isValid() ||
               IsRoomFreeAtTime(gConnection(), realOut.isValid() ? realOut.date() : checkOut, realIn, room,
                                own);
    });
    if (!free)
        return;
    if (*free) {
        ui().ask({.text = kFree, .title = QString(), .icon = UiService::Icon::None});
        return;
    }
    showRefusal({kBooked, QString(), UiService::Icon::None, QStringLiteral("cmbRoomType")});
}

void StayWindow::displayBills()
{
    if (!stayLoaded())
        return;
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    const QDate today = Clock::now().date();
    const ChargeFilter filter{.firstDay = today, .lastDay = today, .allDates = true};
    QString kots;
    QString miscs;
    if (!guardedCall([&] {
            kots = joinIds(KotIdsForStays(gConnection(), {id}, filter));
            miscs = joinIds(MiscIdsForStays(gConnection(), {}, {id}, filter));
        }))
        return;
    if (asciiTrim(kots).isEmpty() && asciiTrim(miscs).isEmpty())
        return;
    gBillKotIds = kots;
    gBillMiscIds = miscs;
    WindowRegistry::instance().open(QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp"),
                                    WindowOpenMode::Modal);
    gBillKotIds.clear();
    gBillMiscIds.clear();
}

void StayWindow::openBillWindow()
{
    // The menu hides a refused bill window; the buttons must not open it either.
    const auto denied =
        guardedCall([&] { return IsFormDenied(gLoginId, m_d.billWindow, 0, gUserLevel) != 0; });
    if (!denied)
        return;
    // A button that cannot open its bill says so rather than nothing.
    if (*denied)
        ui().notice(QStringLiteral("User don't have permission of opening the bill"));
    else
        WindowRegistry::instance().open(m_d.billWindow, WindowOpenMode::Modal);
}

void StayWindow::printBill()
{
    if (!stayLoaded())
        return;
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    // The print right is asked for this stay, not for the window alone.
    const auto denied = guardedCall([&] { return IsPrintDenied(gLoginId, m_d.window, id, gUserLevel) != 0; });
    if (!denied)
        return;
    if (*denied) {
        ui().notice(QStringLiteral("User don't have permission of printing records"));
        return;
    }
    gBillStayId = id;
    openBillWindow();
    if (m_d.printReloads) {
        gPickedStayId = QString::number(id);
        LoadStay();
        gPickedStayId.clear();
    }
    gBillStayId = 0;
    if (!m_d.printReloads)
        ResetHandOver();
}
