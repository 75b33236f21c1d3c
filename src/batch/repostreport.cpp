/*
 * Words a finished run's report as plain text, reading the struct's fields and changing none. The
 * kind names are the shared vocabulary: the tally, cancellation, issue and duplicate lines all
 * take them from one function. The per-kind arrays are indexed by the enum's value, so the
 * enumerators must stay numbered from 0 without gaps.
 */
#include "repostreport.h"

#include <QLocale>

QString repostKindName(RepostKind kind)
{
    switch (kind) {
    case RepostKind::Tickets:
        return QStringLiteral("KOT");
    case RepostKind::MiscBills:
        return QStringLiteral("Misc bill");
    case RepostKind::Vouchers:
        return QStringLiteral("Receipt/Payment");
    case RepostKind::Bills:
        return QStringLiteral("Hotel bill");
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

int RepostReport::leftCount() const
{
    int n = 0;
    for (int kind : left)
        n += kind;
    return n;
}

QString RepostReport::leftText() const
{
    QStringList kinds;
    // Kinds with nothing left are passed over, so {0, 0, 5, 12} reads "Receipt/Payment 5, Hotel
    // bill 12".
    for (int k = 0; k < kRepostKindCount; ++k)
        if (left[std::size_t(k)] > 0)
            kinds << repostKindName(RepostKind(k)) + u' ' + QString::number(left[std::size_t(k)]);
    return kinds.join(QStringLiteral(", "));
}

QStringList RepostReport::lines() const
{
    QStringList out;
    for (const QString& note : setupNotes)
        out << QStringLiteral("Missing: ") + note;
    // A refused run reports its set-up notes alone; its tallies would only add lines of zeros.
    if (refused)
        return out;
    for (int k = 0; k < kRepostKindCount; ++k) {
        const RepostTally& t = tallies[std::size_t(k)];
        out << QStringLiteral("%1: re-posted %2, removed %3, skipped %4, failed %5")
                   .arg(repostKindName(RepostKind(k)))
                   .arg(t.reposted)
                   .arg(t.removed)
                   .arg(t.skipped)
                   .arg(t.failed);
    }
    if (cancelled)
        out << QStringLiteral("Cancelled: %1 left as they were (%2)").arg(leftCount()).arg(leftText());
    for (const RepostIssue& issue : issues) {
        // The C locale keeps month names English on every workstation; an invalid date leaves its
        // place empty.
        const QString date = issue.date.isValid()
                                 ? QLocale::c().toString(issue.date, QStringLiteral("dd/MMM/yyyy"))
                                 : QString();
        // Number, date and reason go in through one arg call, so a "%1" inside a reason is not
        // taken for a place marker.
        out << QStringLiteral("%1 %2 ID %3, No %4, %5: %6")
                   .arg(issue.failed ? QStringLiteral("Failed") : QStringLiteral("Skipped"),
                        repostKindName(issue.kind))
                   .arg(issue.id)
                   .arg(issue.number, date, issue.reason);
    }
    for (const RepostDuplicate& d : duplicates)
        out << QStringLiteral("%1 ID %2 has more than one voucher; left: %3")
                   .arg(repostKindName(d.kind))
                   .arg(d.id)
                   .arg(d.otherSerials.join(QStringLiteral(", ")));
    return out;
}
