#pragma once

#include "seriesrules.h"

#include "common/database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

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

// How far a move shifts each serial it moves: by the delta of the last step at or below the serial, so
// that numbers moving by different counts move in one statement.
struct SeriesShift
{
    std::vector<std::pair<qint64, qint64>> steps; // from a serial on, the delta; ascending by serial

    static SeriesShift by(qint64 delta) { return {{{std::numeric_limits<qint64>::min(), delta}}}; }
    qint64 of(qint64 serial) const;
    // The shift of the serial in the column given, as SQL, its values added to params.
    QString sql(const QString& column, SqlParams& params) const;
};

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
    // The same for many numbers in one read: those taken, as given. None when the member tests them
    // one at a time only.
    virtual std::optional<QSet<QString>> numbersTaken(Database& db, const SeriesRules& rules,
                                                      const QStringList& numbers) const;
    virtual int takenCode() const = 0;
    // The gap closer's answer for a manual series.
    virtual int manualGapCode(const QString& number) const;
    // Called after a header took a new number, for rows tied to it (ledger lines).
    virtual void renumberLinked(Database& db, const Row& header, const QString& newNumber, qint64 delta,
                                bool plain) const;
    // Called before the headers selected by the condition (a WHERE clause over the series' table and
    // its values) move by the shift of their serial, for the rows tied to them, in a few statements.
    // Whole: every row tied to them is known to bear its header's number (see movesLinkedApart).
    virtual void moveLinked(Database& db, const SeriesRules& rules, const QString& headerWhere,
                            const SqlParams& params, const SeriesShift& shift, bool whole) const;
    // For a draw whose moves wait (see SeriesMoveHold): whether a row bears the number that the moves of
    // the headers selected by the condition (a WHERE clause over the series' table) leave where it is.
    // None when the member cannot tell; the draw then moves the numbers at once.
    virtual std::optional<bool> numberTakenBesides(Database& db, const SeriesRules& rules,
                                                   const QString& number, const QString& movingWhere,
                                                   const SqlParams& params) const;
    // The same for many numbers in one read: those a row bears, case folded. None when the member tests
    // them one at a time only.
    virtual std::optional<QSet<QString>> numbersTakenBesides(Database& db, const SeriesRules& rules,
                                                             const QStringList& numbers,
                                                             const QString& movingWhere,
                                                             const SqlParams& params) const;
    // Whether moving the headers selected moves a row tied to them otherwise than with its header's
    // number; none when the member cannot tell.
    virtual std::optional<bool> movesLinkedApart(Database& db, const SeriesRules& rules,
                                                 const QString& headerWhere, const SqlParams& params) const;
};

// What an automatic draw reads of its series first: whether any number lacks its shadow, the latest
// date and the highest serial.
struct SeriesState
{
    bool unfilled = false;
    QDate latest = {};
    std::optional<qint64> serial = {};
};
// The three reads of the state, each a SELECT of one value of at most one row, for a save that reads
// them with its keys (KeyDraw) under the same lock.
struct SeriesRead
{
    QString sql;
    SqlParams params;
};
std::array<SeriesRead, 3> SeriesStateReads(const SeriesMember& member, const SeriesRules& rules);
// The state from the row that holds the three reads under the names given.
SeriesState SeriesStateOf(const Row& row, const QString& unfilled, const QString& latest,
                          const QString& serial);
// The number an automatic draw dated on the date gives by appending after the series' highest, when
// that is all it does; none when the draw has more to do (fill shadows, take a back-dated place) or
// would pass the series' range.
std::optional<QString> AppendedSeriesNumber(const SeriesRules& rules, const SeriesState& state,
                                            const QDate& date);

// Gives the document its number (manual or automatic, back-dating, duplicate test) inside the
// caller's open transaction, under a lock on the series' table. A typed number, or a draw, beyond the
// series' range gives kNumberOutOfRange and moves nothing. Begins and commits nothing: moves of
// a back-dated call sit in a savepoint, undone when the number is then refused.
NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call);
// The same under rules the caller made (a member's answer for a missing voucher type), and the series'
// state where the caller read it under the lock it still holds.
NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules, const SeriesState* known = nullptr);

// Where a run holds back what it writes until it sends it all together: the moves of its back-dated
// draws wait there too, and are made once for every draw held, before the vouchers that took the places.
// A back-dated draw reads the series as last sent, and counts on from there the places held since.
class SeriesMoveHold
{
public:
    virtual ~SeriesMoveHold() = default;
    // Sends every move and write held, now.
    virtual void sendHeld() = 0;
    // While on, reads send nothing held: they see the series as it was last sent.
    virtual void passReads(bool on) = 0;
    // A draw took the place of the number `place` of the series as last sent: every number of the
    // series from there up to `highest` moves up by one when the moves are sent.
    virtual void holdPlace(const SeriesRules& rules, qint64 place, qint64 highest) = 0;
    // Whether every row tied to a moving number of the rules' series from the serial `from` up bears it,
    // by the check given (of the numbers from a serial up): made once for the run, and again only for a
    // lower serial.
    virtual bool movesWhole(const SeriesRules& rules, qint64 from,
                            const std::function<bool(qint64 from)>& check) = 0;
    // The dates of the documents the run numbers next, where it knows them: a back-dated draw reads where
    // each of them goes with its own, in one read.
    virtual QList<QDate> datesAhead() const { return {}; }
};

// Reads that send nothing the hold keeps, while alive; nothing where there is no hold.
class PassedReads
{
public:
    explicit PassedReads(SeriesMoveHold* hold) : m_hold(hold)
    {
        if (m_hold)
            m_hold->passReads(true);
    }
    ~PassedReads()
    {
        if (m_hold)
            m_hold->passReads(false);
    }
    PassedReads(const PassedReads&) = delete;
    PassedReads& operator=(const PassedReads&) = delete;

private:
    SeriesMoveHold* m_hold;
};

// A run's count of the numbers of one scope (the series' kind): its state read once under the lock,
// then counted on in memory while the caller's transaction goes on, so that a draw need not read
// what the run wrote since. Read again when the transaction moves on (a savepoint rolled back, the
// commit) or another series of the scope draws; the caller forgets it whenever it writes the
// scope's numbers otherwise than through counted draws.
struct SeriesCount
{
    qint64 mark = -1;               // the transaction mark it was read under
    QStringList affixes = {};       // prefix and suffix of the series it counts
    QDate latest = {};              // the latest date of the series' numbers
    std::optional<qint64> top = {}; // the highest serial; none while the series has no number
    qint64 probedFrom = 0;          // serials whose numbers were tested against the lines
    qint64 probedTo = 0;
    QSet<qint64> taken = {}; // of those, the ones some line bears
    // Serials a back-dated draw tested against the rows the held moves leave where they are (those of
    // the numbers below besidesFirst), and of those the ones a row bears: they hold while nothing is
    // sent. Each read tests more of them than the last.
    qint64 besidesFirst = 0;
    qint64 besidesFrom = 0;
    qint64 besidesTo = 0;
    QSet<qint64> takenBesides = {};
    qint64 besidesProbe = 0;

    // Where the run holds its writes, if it does: back-dated draws are then counted on as well.
    SeriesMoveHold* hold = nullptr;
    // Since the series was last sent: the back-dated draws held, the date of the last, the lowest
    // place, and whether anything else of the scope was written (which is sent before the next one).
    int placed = 0;
    QDate placedDate = {};
    qint64 firstPlace = 0;
    bool otherHeld = false;
    // Where a document of each date read since goes in the series as last sent: the lowest number
    // dated after it and the highest that moves (see numberseries.cpp); none where no number is later.
    std::map<QDate, std::optional<std::pair<qint64, qint64>>> placesRead = {};

    void forget() { mark = -1; }
    // Everything held was sent.
    void sent()
    {
        placed = 0;
        placedDate = {};
        firstPlace = 0;
        otherHeld = false;
        placesRead.clear();
        besidesFrom = besidesTo = 0;
        takenBesides.clear();
    }
};

// The moves of back-dated draws held (see SeriesMoveHold), made now: every number of the rules' series
// from the lowest place up to the highest moves up by the count of places at or below it, each once.
// Places are held only in a series whose tied rows bear their numbers (SeriesMoveHold::movesWhole).
void SendSeriesPlaces(Database& db, const SeriesMember& member, const SeriesRules& rules,
                      std::vector<qint64> places, qint64 highest);

// The draw through a run's count: an automatic draw appended after the series' highest number is
// counted on, and so is a back-dated one where the run holds its writes (its moves wait for the send);
// anything else (a typed number, numbers without their shadow, a number some line bears, a series over
// every type, numbers that move otherwise than by their serial) goes the way above and forgets the count.
NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules, SeriesCount& count);

// Lowers by one every number of the series above the given one. Inside the caller's transaction.
int CloseSeriesGap(Database& db, const SeriesMember& member, const SeriesCall& call);
