#pragma once

#include "seriesrules.h"

#include "common/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The answer of a numbering call: the result code, and the number that now stands in the caller's
// number box (none when the box is to be left as it was).
// The answer when a typed or drawn number lies beyond the series' range: the save stops
// ("Can't Enter voucher in ledger", title "Error").
inline constexpr int kNumberOutOfRange = 3;

struct NumberingResult
{
    int code = 0;
    std::optional<QString> number;
};

// What one numbering or gap-closing call is given.
struct SeriesCall
{
    QString number = {};  // what the caller's box holds; empty (or blanks) asks for a number
    QString typeKey = {}; // a v_id or a v_name of Voucher_Type
    QDate date = {};      // the document date
    bool keyIsId = true;
    bool forceAutomatic = false;
    bool skip = false;
};

// Where the numbers of a series are stored: one header row per document.
struct SeriesTable
{
    QString table = {};
    QString keyColumn = {};
    QString numberColumn = {};
    QString dateColumn = {};
    QStringList scopeColumns; // a document's kind: the series runs per kind unless over all types
    QString linkColumn = {};  // a column that ties the header to rows of other tables; may be empty

    // The numeric shadow of each stored number: the serial it counts as, and how it moves (see
    // numberseries.cpp). Indexed with the scope, so a draw reads one index entry. A writer that
    // stores a number leaves both Null; the next draw of the series fills them.
    QString shadowColumn() const { return numberColumn + QStringLiteral("_num"); }
    QString movesColumn() const { return numberColumn + QStringLiteral("_moves"); }
};

// The shadow a draw under these rules gives a stored number (see SeriesTable), for a writer that stores
// it with the number; none when such a draw would not count the number in its series.
struct SeriesShadow
{
    qint64 value = 0;
    int moves = 0;
};
std::optional<SeriesShadow> SeriesShadowOf(const SeriesRules& rules, const QString& number);

// What differs between the series that share one numbering algorithm: ledger vouchers and each kind
// of document.
class SeriesMember
{
public:
    virtual ~SeriesMember() = default;

    virtual SeriesSetup setup() const = 0;
    virtual const SeriesTable& table() const = 0;
    // The values of the scope columns for the type's own kind.
    virtual SqlParams ownScope(const SeriesRules& rules) const = 0;
    // The answer when no voucher type matches the type key.
    virtual NumberingResult withoutType(Database& db, const SeriesCall& call) const = 0;
    // True when the number may not be given: another document already bears it.
    virtual bool numberTaken(Database& db, const SeriesRules& rules, const QString& number) const = 0;
    virtual int takenCode() const = 0;
    // The gap closer's answer for a manual series.
    virtual int manualGapCode(const QString& number) const;
    // Called after a header took a new number, for rows tied to it (ledger lines).
    virtual void renumberLinked(Database& db, const Row& header, const QString& newNumber, qint64 delta,
                                bool plain) const;
    // Called before the headers selected by the condition (a WHERE clause over the series' table and
    // its values) move by delta from their serial, for the rows tied to them, in a few statements.
    virtual void moveLinked(Database& db, const SeriesRules& rules, const QString& headerWhere,
                            const SqlParams& params, qint64 delta) const;
};

// Gives the document its number (manual or automatic, back-dating, duplicate test) inside the
// caller's open transaction, under a lock on the series' table. A typed number, or a draw, beyond the
// series' range gives kNumberOutOfRange and moves nothing. Begins and commits nothing: moves of
// a back-dated call sit in a savepoint, undone when the number is then refused.
NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call);
// The same under rules the caller made (a member's answer for a missing voucher type).
NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules);

// Lowers by one every number of the series above the given one. Inside the caller's transaction.
int CloseSeriesGap(Database& db, const SeriesMember& member, const SeriesCall& call);
