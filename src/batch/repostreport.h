#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The four kinds of document the re-posting run goes through, in its order.
enum class RepostKind
{
    Tickets,
    MiscBills,
    Vouchers,
    Bills,
};
inline constexpr int kRepostKindCount = 4;

// How the kind is named in the progress and the report.
QString repostKindName(RepostKind kind);

// What became of the documents of one kind.
struct RepostTally
{
    int reposted = 0;
    int removed = 0; // a document that gets no voucher lost the one it had
    int skipped = 0; // a check stopped it before anything was written
    int failed = 0;  // its posting was refused or the database failed; its savepoint rolled back

    int posted() const { return reposted + removed; }
    int done() const { return posted() + skipped + failed; }
};

// One skipped or failed document.
struct RepostIssue
{
    RepostKind kind = RepostKind::Tickets;
    qint64 id = 0;
    QString number;
    QDate date;
    QString reason;
    bool failed = false;
};

// A document with more than one voucher header: the first is replaced, these others are left.
struct RepostDuplicate
{
    RepostKind kind = RepostKind::Tickets;
    qint64 id = 0;
    QStringList otherSerials;
};

struct RepostReport
{
    std::array<RepostTally, kRepostKindCount> tallies{};
    std::vector<RepostIssue> issues;
    std::vector<RepostDuplicate> duplicates;
    QStringList setupNotes; // settings found missing before the first document, each once
    bool refused = false;   // nothing ran (no voucher type for the runner)
    bool cancelled = false; // stopped with documents left; a stop on the last document completes the run
    // Of a cancelled run, the documents of each kind it did not reach, left as they were.
    std::array<int, kRepostKindCount> left{};

    const RepostTally& tally(RepostKind kind) const { return tallies[std::size_t(kind)]; }
    RepostTally& tally(RepostKind kind) { return tallies[std::size_t(kind)]; }
    // A figure of the tallies summed over every kind, as sum(&RepostTally::done).
    qint64 sum(int (RepostTally::*figure)() const) const
    {
        qint64 total = 0;
        for (const RepostTally& t : tallies)
            total += (t.*figure)();
        return total;
    }
    // What a cancelled run left: how many, and by kind ("KOT 3024, Hotel bill 12012").
    int leftCount() const;
    QString leftText() const;
    // The report as lines of text, for its window and the log.
    QStringList lines() const;
};
