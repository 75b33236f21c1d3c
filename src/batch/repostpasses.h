#pragma once

#include "repostreport.h"

#include "ledger/postingsetup.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Database;

// What every document of a run is posted with: the runner's point-of-sale set-up, read once per
// run, and the workstation's day.
struct RepostContext
{
    PostingSetup setup = {};
    QDate postingDay = {};
    // The documents holding more than one voucher header (see RepostPasses::duplicated); when not
    // read, each document looks for its own.
    std::optional<QSet<QString>> duplicated = {};
};

// A listed document: its id and, for a bill, its billroomtype.
struct RepostItem
{
    qint64 id = 0;
    int roomType = 0;
};

// What became of one document, with what the report says of it.
struct RepostOutcome
{
    enum class Result
    {
        Reposted,
        Removed,
        Skipped,
        Failed,
    };
    Result result = Result::Reposted;
    QString number = {};
    QDate date = {};
    QString reason = {};
    QStringList otherSerials = {}; // further voucher headers of the document, left as they were
};

namespace RepostPasses {

// The live documents of the kind in the run's order.
std::vector<RepostItem> live(Database& db, RepostKind kind);

// Every document kind and id under which the ledger holds more than one header, in one read: only
// those have further headers to report. A posting replaces or adds a document's one header, so none
// joins them while a pass runs.
QSet<QString> duplicated(Database& db);

// The live receipt and payment vouchers whose ledger party line reads otherwise than posting them now
// writes it, in id order; a voucher without a ledger voucher is not among them. A few reads of every
// voucher, row by row.
std::vector<RepostItem> namedOtherwise(Database& db);

// Re-posts one document through its own window's posting, inside the caller's transaction. A
// document voided since the listing, or failing its window's checks, is skipped with nothing
// written; a refused posting fails with the window's words (the caller rolls back).
RepostOutcome repost(Database& db, RepostKind kind, const RepostItem& item, const RepostContext& context);

} // namespace RepostPasses
