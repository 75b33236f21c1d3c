#pragma once

#include "common/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The typed selection a print hands to the store that owns its data, in place of a formula text:
// the store turns it into bound SQL, so typed find text cannot change a statement.
struct ReportFilter
{
    struct DateRange
    {
        QString column;
        QDate from; // both ends included
        QDate to;
    };

    struct Numbers
    {
        QString column;
        std::vector<qint64> values;
    };

    struct Kinds
    {
        QString column;
        QString characters; // one kind tag per character
    };

    enum class Match
    {
        StartWith,
        EndWith,
        Phrase,
        Exact,
        All
    };

    struct TextMatch
    {
        QString column;
        Match match = Match::StartWith;
        QString value;
    };

    std::optional<DateRange> dates;
    std::vector<Numbers> numbers;
    std::optional<Kinds> kinds;
    bool liveOnly = false; // activate_delete = 0
    std::optional<TextMatch> text;

    // "Start With", "End With", "Phrase", "Exact", "All" (the last also as "All  (Seperated by ; )").
    static std::optional<Match> matchFromCaption(const QString& caption);
};

// The condition of a text match on a column: "Start With", "End With" and "Phrase" also accept an
// entry equal to the value; "All" accepts an entry holding any of the value's parts separated by ";"
// (an empty part accepts every entry with a value).
// The value is trimmed of blanks and bound; its own "%" and "_" match only themselves. Empty when
// nothing is to be tested.
QString textMatchCondition(const QString& columnSql, const ReportFilter::TextMatch& match, SqlParams& params);

// The standard conditions of a filter ANDed together (dates compared from the first moment of "from"
// to before the day after "to"), with their values added to params; empty when the filter is empty.
// Column names come from the calling code, never from typed input.
QString filterConditions(const ReportFilter& filter, SqlParams& params,
                         const QString& deletedColumn = QStringLiteral("activate_delete"));
