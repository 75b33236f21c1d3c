/*
 * Turns a chargeable ticket into a ledger voucher and posts it, or removes the voucher of a
 * complimentary one. PostKotVoucher decides which; kotVoucher rounds the figures, reads the
 * posting keys in one go, picks the debtor by mode and builds the lines. A missing voucher type or
 * account comes back as a notice before the poster is called, and the poster's own refusal is
 * returned the same way.
 */
#include "kotvoucher.h"

#include "kotarithmetic.h"

#include "common/values.h"

namespace {

// The posting keys a ticket's voucher reads, all in one read. A line whose account is missing
// cannot be posted.
class KeyAccounts
{
public:
    KeyAccounts(Database& db, const QStringList& keys) : m_accounts(PostingKeyAccounts(db, keys)) {}

    std::optional<PostingAccount> of(const char* key) const { return of(QString::fromLatin1(key)); }

    std::optional<PostingAccount> of(const QString& key) const
    {
        const auto found = m_accounts.constFind(key);
        if (found == m_accounts.constEnd())
            return std::nullopt;
        return *found;
    }

private:
    QHash<QString, PostingAccount> m_accounts;
};

// The account to debit: from the setup for cash and card, from a posting key for room service,
// from the ticket for a G/L account. None stops the voucher, but a G/L account without a known
// group passes with an empty group.
std::optional<PostingAccount> partyAccount(Database& db, const KeyAccounts& keys, const KotTicket& ticket,
                                           const PostingSetup& setup)
{
    auto mode = [](const ModeLedger& ledger) -> std::optional<PostingAccount> {
        if (asciiTrim(ledger.account).isEmpty())
            return std::nullopt;
        return PostingAccount{ledger.account, ledger.group};
    };
    switch (ticket.mode) {
    case KotMode::CashBills:
        return mode(setup.modes[0]);
    case KotMode::CreditCard:
        return mode(setup.modes[1]);
    case KotMode::RoomService:
        return keys.of(kRoomServiceKotKey);
    case KotMode::GlAccounts:
        if (asciiTrim(ticket.glAccount).isEmpty())
            return std::nullopt;
        return PostingAccount{ticket.glAccount, AccountGroup(db, ticket.glAccount).value_or(QString())};
    case KotMode::OtherComplimentary:
        break;
    }
    return std::nullopt;
}

} // namespace

Money kotComplimentaryShare(const KotTicket& ticket, Money net)
{
    Money complimentary;
    Money complimentaryVat;
    bool any = false;
    for (const KotLine& line : ticket.lines)
        if (line.complimentary && !line.removed) {
            any = true;
            complimentary += line.amount;
            complimentaryVat += line.vat;
        }
    // Without complimentary lines the share is exactly zero, so a gap between the net passed in
    // and the stored net never becomes a complimentary posting.
    if (!any)
        return {};
    // Worked out from the ticket's figures as they are stored, as the bill works it out.
    return net - kotChargeableNet(ticket.net.roundedTo2(), ticket.amount, ticket.discount, complimentary,
                                  complimentaryVat);
}

bool kotIsChargeable(const KotTicket& ticket)
{
    return ticket.mode != KotMode::OtherComplimentary && !ticket.complimentary;
}

std::variant<LedgerVoucher, PostingNotice> kotVoucher(Database& db, const KotTicket& ticket, qint64 kotId,
                                                      const PostingSetup& setup, QDate postingDay)
{
    const qint64 typeId = qint64(leadingNumber(setup.value(QStringLiteral("v_id"))));
    if (typeId <= 0)
        return missingVoucherTypeNotice();

    const Money amount = ticket.amount.roundedTo2();
    const Money service = ticket.service.roundedTo2();
    const Money discount = ticket.discount.roundedTo2();
    const Money vat = ticket.vat.roundedTo2();
    // Built from the rounded parts, not from ticket.net, so both sides agree to the cent. With
    // amount 110.00 (service 10.00 included), discount 5.00 and VAT 14.00, net is 119.00: debits
    // 119.00 + 5.00 equal credits 100.00 + 10.00 + 14.00.
    const Money net = amount - discount + vat;
    // A room-service ticket's debtor takes what the guest's bill will take from it; the share of its
    // complimentary lines goes to the complimentary account instead.
    const Money free = ticket.mode == KotMode::RoomService ? kotComplimentaryShare(ticket, net) : Money();
    // The share can be negative: its size decides whether the key is needed, its sign later picks
    // the side.
    const Money freeSize = free < Money() ? -free : free;

    QStringList wanted{QStringLiteral("KOT")};
    if (ticket.mode == KotMode::RoomService)
        wanted << kRoomServiceKotKey;
    // Only keys with a figure to post are read, so an unset discount account doesn't stop a ticket
    // without discount.
    for (const auto& [key, value] :
         {std::pair{"DISCKOT", discount}, {"SERVTAXKOT", service}, {"VATKOT", vat}, {"COMPKOT", freeSize}})
        if (value > Money())
            wanted << QString::fromLatin1(key);
    const KeyAccounts keys(db, wanted);
    const auto sales = keys.of("KOT");
    const auto party = partyAccount(db, keys, ticket, setup);
    if (!sales || !party)
        return missingPostingKeyNotice();

    const QString book = asciiTrim(ticket.bookNo);
    const QString entry = QStringLiteral("By KOT Entry No : ") + book;
    LedgerVoucher v{.kind = kKotVoucherKind,
                    .documentId = QString::number(kotId),
                    .typeId = typeId,
                    .date = ticket.date,
                    .number = ticket.voucherNumber,
                    .postingDay = postingDay};
    using Side = LedgerLine::Side;
    // What leaves the debtor here returns on COMPKOT: net 119.00 with share 19.00 debits 100.00
    // and 19.00; a share of -1.00 debits 120.00 and credits 1.00.
    v.lines.push_back(
        {QStringLiteral("By KOT entry No : ") + book, Side::Debit, net - free, party->account, party->group});
    auto optional = [&](const char* key, Side side, Money value) -> bool {
        if (value <= Money())
            return true;
        const auto account = keys.of(key);
        if (!account)
            return false;
        v.lines.push_back({entry, side, value, account->account, account->group});
        return true;
    };
    if (!optional("COMPKOT", free < Money() ? Side::Credit : Side::Debit, freeSize) ||
        !optional("DISCKOT", Side::Debit, discount))
        return missingPostingKeyNotice();
    // The amount includes service, which is credited on its own below.
    v.lines.push_back({entry, Side::Credit, amount - service, sales->account, sales->group});
    if (!optional("SERVTAXKOT", Side::Credit, service) || !optional("VATKOT", Side::Credit, vat))
        return missingPostingKeyNotice();
    return v;
}

KotPosting PostKotVoucher(Database& db, const KotTicket& ticket, qint64 kotId, const PostingSetup& setup,
                          QDate postingDay)
{
    LedgerPoster poster(db);
    // A ticket turned complimentary after an earlier save may still have a voucher, found by the
    // same kind and id. This test also keeps OtherComplimentary, which has no debtor, out of
    // kotVoucher.
    if (!kotIsChargeable(ticket)) {
        poster.removeVoucher(kKotVoucherKind, QString::number(kotId));
        return {.removed = true};
    }
    const auto voucher = kotVoucher(db, ticket, kotId, setup, postingDay);
    if (const auto* notice = std::get_if<PostingNotice>(&voucher))
        return {.refusal = *notice};
    const PostingResult posted = poster.post(std::get<LedgerVoucher>(voucher));
    if (!posted.posted())
        return {.refusal = noticeFor(posted.refusal)};
    return {.voucherNumber = posted.number};
}
