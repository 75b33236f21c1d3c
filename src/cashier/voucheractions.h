#pragma once

#include "voucherparty.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QDateEdit;
class QFormLayout;
class QTimeEdit;
class QWidget;

// What the voucher windows and the receipt dialog share besides their lines.

// The stay picker frm_teno_ReservationSearchInADV: the stay picked, none when closed without one.
struct PickedStay
{
    QString room;
    QString name;
    qint64 stayId = 0;
    QString guestId;
};
std::optional<PickedStay> PickVoucherStay();

// The voucher picker frm_teno_PayRecptSearch over the kind's vouchers of the party.
std::optional<qint64> PickVoucher(QChar kind, VoucherPartyKind party);

// "&Delete": the right of the window's key, the caller's guard (false stops quietly), the question, then
// the void with its ledger voucher, which judges a guest's voucher by the day window on its stored day.
// True when the voucher was voided.
bool AskAndVoidVoucher(const QString& rightsKey, qint64 voucherId, const std::function<bool()>& guard = {});
// Its halves: the right, the guard and the question (true: the clerk said Yes); the void and its notices.
bool AskToDeleteVoucher(const QString& rightsKey, qint64 voucherId, const std::function<bool()>& guard = {});
bool VoidAskedVoucher(qint64 voucherId);

// The date and time rows of a voucher's header (DTPKOTDate, DTPKotTime), captioned by its kind.
std::pair<QDateEdit*, QTimeEdit*> AddVoucherDateRows(QFormLayout& form, QWidget* parent, bool payment);
