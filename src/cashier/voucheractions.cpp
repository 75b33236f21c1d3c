/*
 * Holds the steps the voucher windows share: picking a stay or a voucher, asking before a delete,
 * voiding, and building the date and time rows. The pickers are modal windows that answer through
 * global variables, reset before opening and read after closing. A delete runs AskToDeleteVoucher
 * and then VoidAskedVoucher, where the store judges the voucher as it is stored at that moment.
 */
#include "voucheractions.h"

#include "receipthandover.h"
#include "receiptvoucherstore.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QTimeEdit>

std::optional<PickedStay> PickVoucherStay()
{
    // Emptied first because the picker answers through these globals; closed without a choice, it
    // would otherwise hand back the stay picked last time.
    gAdvGuestRoom.clear();
    gAdvGuestName.clear();
    gAdvGuestStayId = 0;
    gAdvGuestId.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_ReservationSearchInADV"), WindowOpenMode::Modal);
    if (gAdvGuestStayId <= 0)
        return std::nullopt;
    return PickedStay{gAdvGuestRoom, gAdvGuestName, gAdvGuestStayId, gAdvGuestId};
}

std::optional<qint64> PickVoucher(QChar kind, VoucherPartyKind party)
{
    gPickedVoucherId = 0;
    gVoucherSearchKind = kind;
    gVoucherSearchParty = voucherPartyCharacter(party);
    WindowRegistry::instance().open(QStringLiteral("frm_teno_PayRecptSearch"), WindowOpenMode::Modal);
    const qint64 picked = gPickedVoucherId;
    // The filters hold for this one opening; cleared here, they do not linger for a later search.
    gVoucherSearchParty = QChar();
    gVoucherSearchKind = QChar();
    return picked > 0 ? std::optional(picked) : std::nullopt;
}

bool AskToDeleteVoucher(const QString& rightsKey, qint64 voucherId, const std::function<bool()>& guard)
{
    // The right comes first and the question last, so the clerk is not asked to confirm a delete
    // that is refused here anyway.
    if (!CurrentUser::mayDelete(rightsKey, voucherId)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return false;
    }
    if (guard && !guard())
        return false;
    return ui().question(QStringLiteral("Would you like to delete this record"));
}

bool VoidAskedVoucher(qint64 voucherId)
{
    const auto result =
        guardedCall([&] { return ReceiptVoucherStore(gConnection()).voidVoucher(voucherId); });
    // No result from guardedCall counts as not voided; no notice is given for it here.
    if (!result)
        return false;
    if (*result == VoidRefusal::Billed) {
        ui().notice(QStringLiteral("Cannot delete Entry, Bill Created"), QString());
        return false;
    }
    if (*result == VoidRefusal::DayWindow) {
        ui().notice(kDayWindowRefusal, kDayWindowRefusalTitle);
        return false;
    }
    return true;
}

bool AskAndVoidVoucher(const QString& rightsKey, qint64 voucherId, const std::function<bool()>& guard)
{
    return AskToDeleteVoucher(rightsKey, voucherId, guard) && VoidAskedVoucher(voucherId);
}

std::pair<QDateEdit*, QTimeEdit*> AddVoucherDateRows(QFormLayout& form, QWidget* parent, bool payment)
{
    // The parent owns both editors; they come back with no value set, for the caller to fill.
    auto* date = new QDateEdit(parent);
    date->setObjectName(QStringLiteral("DTPKOTDate"));
    date->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    form.addRow(payment ? QStringLiteral("Pay Date") : QStringLiteral("Recpt Date"), date);
    auto* time = new QTimeEdit(parent);
    time->setObjectName(QStringLiteral("DTPKotTime"));
    time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    form.addRow(payment ? QStringLiteral("Pay Time") : QStringLiteral("Recpt Time"), time);
    return {date, time};
}
