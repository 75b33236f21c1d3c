#pragma once

#include "kotticket.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include <variant>

class Database;

// The ticket's voucher: the party debit by mode, the complimentary lines' share of a room-service
// ticket (debited to "COMPKOT" rather than to the guest's debtor), the discount debit, the sales credit
// (amount less service), the service and VAT credits, each line only where its amount is above 0 but
// the party and sales lines. Amounts are taken to the cent before the lines are formed, so the voucher
// balances. A posting key or voucher type that is missing gives the notice instead.
std::variant<LedgerVoucher, PostingNotice> kotVoucher(Database& db, const KotTicket& ticket, qint64 kotId,
                                                      const PostingSetup& setup, QDate postingDay);

// Whether the ticket gets a voucher at all: a complimentary one gets none and loses any it had.
bool kotIsChargeable(const KotTicket& ticket);

inline const QString kKotVoucherKind = QStringLiteral("KOT");
// The debtor a room-service ticket debits until the guest's bill takes it over.
inline const QString kRoomServiceKotKey = QStringLiteral("RoomServiceKOT");

// The part of `net` that a ticket's complimentary lines take: all of it but what the guest's bill
// charges (kotChargeableNet over the lines kept); 0 for a ticket without such lines.
Money kotComplimentaryShare(const KotTicket& ticket, Money net);

// The ticket's voucher as its save leaves it: posted (with its number), removed from a ticket that
// gets none, or refused with the notice (the caller rolls back). Inside the caller's transaction.
struct KotPosting
{
    std::optional<PostingNotice> refusal = std::nullopt;
    QString voucherNumber = {};
    bool removed = false;
};
[[nodiscard]] KotPosting PostKotVoucher(Database& db, const KotTicket& ticket, qint64 kotId,
                                        const PostingSetup& setup, QDate postingDay);
