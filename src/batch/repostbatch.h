#pragma once

#include "repostpasses.h"
#include "repostreport.h"

#include <array>
#include <functional>
#include <optional>

class Database;

// Where the run stands, handed to the progress between documents.
struct RepostProgress
{
    RepostKind kind = RepostKind::Tickets;
    qint64 id = 0; // the document just done
    int done = 0;  // of the whole run
    // Of the whole run: each kind begun as its pass listed it, each kind to come as the run's start
    // found it.
    int total = 0;
    const RepostReport& report;
};

// Called after each document; false stops the run there, keeping what is done.
using RepostFeed = std::function<bool(const RepostProgress&)>;

struct RepostOptions
{
    // Documents per committed chunk, or this long, whichever comes first; where the last chunk's held
    // moves of back-dated numbers took longer than that, a chunk that holds such moves runs as long as
    // they took, within eight times its documents.
    int chunkDocuments = 250;
    int chunkMilliseconds = 500;
    // Vouchers below which a ledger counts as small: as a run grows it from there, the planner's
    // statistics of the ledger are renewed each time it doubles.
    int smallLedger = 500;
    // The kinds of document the run posts again, all by default.
    std::array<bool, kRepostKindCount> kinds{true, true, true, true};
    // Who the run posts as, with that login's point-of-sale set-up, where nobody is logged in (an
    // upgrade): its vouchers name that login as their maker. The logged-in user when unset.
    struct Runner
    {
        qint64 id = 0;
        QString name; // the login ID as stored
    };
    std::optional<Runner> runner = {};
};

// The re-posting run: every live ticket, misc bill, receipt or payment and bill, in that order, each
// through its own window's posting, on the one connection. Each document is a savepoint inside a
// chunk transaction, so a failure rolls back that document alone and the run goes on. A run of every
// kind that is not cancelled also ends what an upgrade left to it (the upgrade's own run is one of
// its kinds, inside the upgrade's transaction).
class RepostBatch
{
public:
    explicit RepostBatch(Database& db, RepostOptions options = {}) : m_db(db), m_options(options) {}

    RepostReport run(const RepostFeed& feed = {});

    // Runs inside each document's savepoint once it is posted (a test injects a failure here).
    std::function<void(RepostKind, qint64)> afterDocument;

private:
    Database& m_db;
    RepostOptions m_options;
};
