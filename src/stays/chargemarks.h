#pragma once

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Database;

// The two bill marks of a ticket or misc bill, which the room and venue bills honour.
enum class ChargeMark
{
    Complimentary,
    Separate,
};

// One listed document: its key, whether it is to carry the mark, and its version as it was listed.
struct ChargeMarkRow
{
    qint64 id = 0;
    bool marked = false;
    qint64 listedVersion = 0;
};

// The table a marking writes and the name of its complimentary mark.
struct ChargeMarkTable
{
    QString table;
    QString key;
    QString complimentary;
};

enum class ChargeMarkOutcome
{
    Written,
    Stale,   // a row changed, deleted or gone since it was listed: nothing was written
    Refused, // a re-marked document's voucher could not be posted: the caller rolls back
};

struct ChargeMarkResult
{
    ChargeMarkOutcome outcome = ChargeMarkOutcome::Written;
    QList<qint64> changed = {};               // the rows whose mark this marking turned
    std::optional<PostingNotice> notice = {}; // why it was refused
};

// What a marking stamps its rows with, and what a document whose voucher the mark changes is posted
// with again (the user's point-of-sale set-up and the workstation's day).
struct ChargeMarkContext
{
    qint64 user = 0;
    QDateTime now = {};
    PostingSetup setup = {};
    QDate postingDay = {};
};

// Inside the caller's transaction: re-reads the rows under a table lock and refuses the whole
// marking when any changed since it was listed (its version); the caller then rolls back. Otherwise
// every listed row moves on to its next version and gets the mark
// (1 on marked rows, then 0 on the others) with id1 and date_of_mod; the other mark stays, and a
// billed row (hotelbillno above 0) is not written, as the ticket windows leave billed documents alone.
// The rows whose mark turned are handed back, for their vouchers.
ChargeMarkResult WriteChargeMarks(Database& db, const ChargeMarkTable& t, ChargeMark mark,
                                  const std::vector<ChargeMarkRow>& rows, const ChargeMarkContext& context);
