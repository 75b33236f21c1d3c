#include "lockorder.h"

#include <QHash>

namespace {

// Stays are booked first; their charges and the money taken on them next; a bill locks all of these
// and is written after them; the ledger comes last, since every money document posts to it.
const QStringList& order()
{
    static const QStringList tables = {
        QStringLiteral("RESERVATION_CHECKIN_WALKIN"), // stays
        QStringLiteral("KOT"),                        // tickets
        QStringLiteral("Misc_exp"),                   // misc bills
        QStringLiteral("Advance_entry"),              // advances outside a stay
        QStringLiteral("PE_exp"),                     // petty bills
        QStringLiteral("receipt_payment"),            // receipts and payments
        QStringLiteral("HotelBILL"),                  // room and venue bills
        QStringLiteral("order"),                      // the chart of accounts
        QStringLiteral("gledger_details"),            // vouchers
        QStringLiteral("GLEDGER"),                    // their lines
    };
    return tables;
}

bool gStrict = false;

} // namespace

const QStringList& LockOrder::tables()
{
    return order();
}

int LockOrder::rank(const QString& table)
{
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> r;
        for (int i = 0; i < order().size(); ++i)
            r.insert(order()[i].toLower(), i);
        return r;
    }();
    return ranks.value(table.toLower(), -1);
}

qint32 LockOrder::key(const QString& table)
{
    // FNV-1a of the name in lower case, kept to 31 bits: a key that follows the name, not its place.
    quint32 hash = 2166136261u;
    for (const char byte : table.toLower().toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return qint32(hash & 0x7fffffffu);
}

void LockOrder::setStrict(bool strict)
{
    gStrict = strict;
}

bool LockOrder::isStrict()
{
    return gStrict;
}
