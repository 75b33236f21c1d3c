#include "numberseries.h"

#include "common/values.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// How a stored number follows when the series opens or closes a gap before it.
enum Moves
{
    Stays = 0,    // not a number of the series: counts for the largest, never moves
    BySerial = 1, // rewritten from its serial, many in one statement
    ByText = 2,   // a plain number written otherwise ("12.5", " 7"): moved one by one by its text
};

struct Shadow
{
    qint64 value;
    int moves;
};

Shadow shadowOf(const SeriesRules& rules, const QString& number)
{
    const SeriesRules::Serial serial = rules.serialOf(number);
    if (!serial.numeric)
        return {serial.value, Stays};
    if (rules.patterned() || number == QString::number(serial.value))
        return {serial.value, BySerial};
    return {serial.value, ByText};
}

// The conditions that select the numbers of a series from its table.
class SeriesFilter
{
public:
    SeriesFilter(const SeriesTable& table, const SeriesRules& rules, const SqlParams& scope, bool patterned)
    {
        if (!rules.allTypes) {
            for (int i = 0; i < table.scopeColumns.size(); ++i) {
                const SqlValue& value = scope.at(size_t(i));
                if (value.variant().isNull()) {
                    m_conditions << table.scopeColumns[i] + QStringLiteral(" IS NULL");
                } else {
                    m_conditions << table.scopeColumns[i] + QStringLiteral(" = ?");
                    m_params.push_back(value);
                }
            }
        }
        if (patterned) {
            m_conditions << table.numberColumn + QStringLiteral(" LIKE ? ESCAPE '\\'");
            m_params.push_back(rules.likePattern());
        }
    }

    QString where(const QString& extra = QString()) const
    {
        QStringList all = m_conditions;
        if (!extra.isEmpty())
            all << extra;
        return all.isEmpty() ? QString() : QStringLiteral(" WHERE ") + all.join(QStringLiteral(" AND "));
    }

    SqlParams params(const SqlParams& extra = {}) const
    {
        SqlParams all = m_params;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

private:
    QStringList m_conditions;
    SqlParams m_params;
};

class Series
{
public:
    // moves, where given, is where the draw opens a savepoint before it moves later numbers up.
    Series(Database& db, const SeriesMember& member, const SeriesRules& rules,
           std::optional<Transaction>* moves = nullptr)
        : m_savepoint(moves), m_db(db), m_member(member), m_table(member.table()), m_rules(rules),
          m_scope(rules.allTypes ? SqlParams() : member.ownScope(rules)),
          m_filter(m_table, m_rules, m_scope, rules.patterned()), m_num(m_table.shadowColumn()),
          m_moves(m_table.movesColumn())
    {
    }

    // Steps of an automatic draw: append after the highest number, or take the place of the first
    // later-dated document when the date lies before the series' latest. Nothing when the number
    // would pass the series' range. Each step reads an index, whatever the size of the series. The
    // series' state is read here unless the caller read it under the same lock (known).
    std::optional<QString> next(const QDate& date, const SeriesState* known = nullptr)
    {
        SeriesState state = known && !known->unfilled ? *known : read();
        if (state.unfilled) {
            fillShadows();
            state = read();
        }
        if (state.latest.isValid() && date < state.latest)
            return takePlaceOfLater(date, state.latest);
        return AppendedSeriesNumber(m_rules, state, date);
    }

    SeriesState read()
    {
        const auto reads = SeriesStateReads(m_member, m_rules);
        QString sql = QStringLiteral("SELECT ");
        SqlParams params;
        const char* const names[] = {"unfilled", "latest", "serial"};
        for (std::size_t i = 0; i < reads.size(); ++i) {
            sql +=
                QStringLiteral("%1(%2) AS %3")
                    .arg(i ? QStringLiteral(", ") : QString(), reads[i].sql, QString::fromLatin1(names[i]));
            params.insert(params.end(), reads[i].params.begin(), reads[i].params.end());
        }
        const auto found = m_db.first(sql, params);
        return found ? SeriesStateOf(*found, QStringLiteral("unfilled"), QStringLiteral("latest"),
                                     QStringLiteral("serial"))
                     : SeriesState{};
    }

    void closeGap(const QString& number)
    {
        if (!m_rules.patterned()) {
            if (!IsNumericText(number))
                return;
        } else if (!m_rules.belongs(number)) {
            return;
        }
        const qint64 gone = m_rules.serialOf(number).value;
        if (m_rules.patterned() && gone <= 0)
            return;
        fillShadows();
        // Bound above by the highest number that moves, as the moves of a back-dated draw are.
        const auto highest =
            m_db.first(QStringLiteral("SELECT MAX(%1) AS highest FROM %2").arg(m_num, m_table.table) +
                           m_filter.where(m_moves + QStringLiteral(" > 0")),
                       m_filter.params());
        if (!highest || highest->isNull(QStringLiteral("highest")))
            return;
        move(QStringLiteral("%1 > ? AND %1 <= ?").arg(m_num),
             {gone, highest->integer(QStringLiteral("highest"))}, SeriesShift::by(-1));
    }

    // Where a document dated on the date goes: the lowest moving number dated after it, and the highest
    // moving number. None when no moving number is dated after it.
    struct Place
    {
        qint64 lowest = 0;
        qint64 highest = 0;
    };
    std::optional<Place> placeOfLater(const QDate& date, const QDate& latest)
    {
        // Dates are compared as days: "later" is from the next day on, to the end of the series' latest.
        // The range is closed and the lowest is taken of an expression, so that whatever plan the server
        // keeps for the statement it reads the later days through the index of kind, book and date; the
        // lowest number by its own index would walk the series (or every kind) from its first number.
        const QString later = QStringLiteral("%1 >= ? AND %1 < ?").arg(m_table.dateColumn);
        const QString moving = QStringLiteral("%1 > 0").arg(m_moves);
        const QString sql = QStringLiteral("SELECT (SELECT MIN(%1 + 0) FROM %2").arg(m_num, m_table.table) +
                            m_filter.where(later + QStringLiteral(" AND ") + moving) +
                            QStringLiteral(") AS lowest, (SELECT MAX(%1) FROM %2").arg(m_num, m_table.table) +
                            m_filter.where(moving) + QStringLiteral(") AS highest");
        SqlParams params = m_filter.params({date.addDays(1), latest.addDays(1)});
        const SqlParams all = m_filter.params();
        params.insert(params.end(), all.begin(), all.end());
        const auto found = m_db.first(sql, params);
        if (!found || found->isNull(QStringLiteral("lowest")))
            return std::nullopt;
        return Place{found->integer(QStringLiteral("lowest")), found->integer(QStringLiteral("highest"))};
    }

    // The same for many dates in one read, padded to a few lengths so that each is prepared once.
    std::vector<std::optional<Place>> placesOfLater(const std::vector<QDate>& dates, const QDate& latest)
    {
        std::size_t padded = 1;
        while (padded < dates.size())
            padded *= 2;
        const QString later = QStringLiteral("%1 >= ? AND %1 < ?").arg(m_table.dateColumn);
        const QString moving = QStringLiteral("%1 > 0").arg(m_moves);
        QString sql = QStringLiteral("SELECT ");
        SqlParams params;
        for (std::size_t i = 0; i < padded; ++i) {
            sql += QStringLiteral("(SELECT MIN(%1 + 0) FROM %2").arg(m_num, m_table.table) +
                   m_filter.where(later + QStringLiteral(" AND ") + moving) +
                   QStringLiteral(") AS lowest%1, ").arg(i);
            const SqlParams one =
                m_filter.params({dates[std::min(i, dates.size() - 1)].addDays(1), latest.addDays(1)});
            params.insert(params.end(), one.begin(), one.end());
        }
        sql += QStringLiteral("(SELECT MAX(%1) FROM %2").arg(m_num, m_table.table) + m_filter.where(moving) +
               QStringLiteral(") AS highest");
        const SqlParams all = m_filter.params();
        params.insert(params.end(), all.begin(), all.end());
        std::vector<std::optional<Place>> places(dates.size());
        const auto found = m_db.first(sql, params);
        if (!found)
            return places;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const QString lowest = QStringLiteral("lowest%1").arg(i);
            if (!found->isNull(lowest))
                places[i] = Place{found->integer(lowest), found->integer(QStringLiteral("highest"))};
        }
        return places;
    }

    // The headers that move with a place at or below the first: every number from it up that moves. As
    // a WHERE clause over the series' table, and its values.
    std::pair<QString, SqlParams> movingFrom(qint64 first) const
    {
        return {m_filter.where(QStringLiteral("%1 >= ? AND %2 > 0").arg(m_num, m_moves)),
                m_filter.params({first})};
    }

    // True when every row tied to a number of the series from the serial up that moves bears that number:
    // the rows a move of those leaves in place are then the rows tied to none of them.
    bool movesWhole(qint64 from)
    {
        const auto [where, params] = movingFrom(from);
        const std::optional<bool> apart = m_member.movesLinkedApart(m_db, m_rules, where, params);
        return apart && !*apart;
    }

    // Moves the numbers from one to another, both included, each by its shift.
    void moveRange(qint64 from, qint64 to, const SeriesShift& shift, bool whole = false)
    {
        move(QStringLiteral("%1 >= ? AND %1 <= ?").arg(m_num), {from, to}, shift, whole);
    }

private:
    std::optional<QString> takePlaceOfLater(const QDate& date, const QDate& latest)
    {
        const std::optional<Place> place = placeOfLater(date, latest);
        if (!place)
            return m_rules.compose(0);
        if (place->highest >= kMaxSeriesSerial)
            return std::nullopt;
        if (m_savepoint)
            m_savepoint->emplace(m_db);
        // Every number from the place on moves up, whatever its date: a document saved again under a
        // later date keeps its number, below those of documents dated before it, and moving by date
        // alone would move it onto one of theirs. Bound above by the highest, so the server counts on
        // the few numbers that move, never on a share of the series.
        moveRange(place->lowest, place->highest, SeriesShift::by(1));
        return m_rules.compose(place->lowest);
    }

    // Numbers written without their shadow (older rows, or a writer that left it Null) get it now.
    void fillShadows()
    {
        for (const Row& row : headers(m_num + QStringLiteral(" IS NULL"), {})) {
            const Shadow s = shadowOf(m_rules, storedNumber(row));
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                          .arg(m_table.table, m_num, m_moves, m_table.keyColumn),
                      {s.value, s.moves, row.value(QStringLiteral("series_key"))});
        }
    }

    // Moves every number of the series under the condition by its shift: those written from their
    // serial in one statement (their linked rows in one more), the others one by one.
    void move(const QString& condition, const SqlParams& conditionParams, const SeriesShift& shift,
              bool whole = false)
    {
        const QString bySerial = condition + QStringLiteral(" AND %1 = %2").arg(m_moves).arg(BySerial);
        m_member.moveLinked(m_db, m_rules, m_filter.where(bySerial), m_filter.params(conditionParams), shift,
                            whole);
        SqlParams params;
        QString text;
        if (m_rules.patterned()) {
            params = {m_rules.affixes()[0]};
            text = QStringLiteral("? || CAST(%1 + %2 AS TEXT) || ?").arg(m_num, shift.sql(m_num, params));
            params.push_back(m_rules.affixes()[1]);
        } else {
            text = QStringLiteral("CAST(%1 + %2 AS TEXT)").arg(m_num, shift.sql(m_num, params));
        }
        const QString shifted = shift.sql(m_num, params);
        const SqlParams where = m_filter.params(conditionParams);
        params.insert(params.end(), where.begin(), where.end());
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %4 + %5")
                          .arg(m_table.table, m_table.numberColumn, text, m_num, shifted) +
                      m_filter.where(bySerial),
                  params);

        const QString byText = condition + QStringLiteral(" AND %1 = %2").arg(m_moves).arg(ByText);
        for (const Row& row : headers(byText, conditionParams)) {
            const qint64 delta = shift.of(row.integer(QStringLiteral("series_num")));
            renumber(row, PlainNumberPlus(storedNumber(row), delta), delta);
        }
    }

    std::vector<Row> headers(const QString& extra, const SqlParams& extraParams)
    {
        QString columns = m_table.keyColumn + QStringLiteral(" AS series_key, ") + m_table.numberColumn +
                          QStringLiteral(" AS number, ") + m_num + QStringLiteral(" AS series_num");
        if (!m_table.linkColumn.isEmpty())
            columns += QStringLiteral(", ") + m_table.linkColumn;
        // Sorted here, not by the query: ordering by the key would have the planner walk the whole
        // table in key order instead of seeking the few rows through the date or serial index.
        std::vector<Row> rows = m_db.select(QStringLiteral("SELECT %1 FROM %2").arg(columns, m_table.table) +
                                                m_filter.where(extra),
                                            m_filter.params(extraParams));
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.integer(QStringLiteral("series_key")) < b.integer(QStringLiteral("series_key"));
        });
        return rows;
    }

    void renumber(const Row& header, const QString& newNumber, qint64 delta)
    {
        const Shadow s = shadowOf(m_rules, newNumber);
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ?")
                      .arg(m_table.table, m_table.numberColumn, m_num, m_moves, m_table.keyColumn),
                  {newNumber, s.value, s.moves, header.value(QStringLiteral("series_key"))});
        m_member.renumberLinked(m_db, header, newNumber, delta, !m_rules.patterned());
    }

    // A Null number counts as zero.
    static QString storedNumber(const Row& row)
    {
        return row.isNull(QStringLiteral("number")) ? QStringLiteral("0")
                                                    : row.text(QStringLiteral("number"));
    }

    std::optional<Transaction>* m_savepoint;
    Database& m_db;
    const SeriesMember& m_member;
    const SeriesTable& m_table;
    const SeriesRules& m_rules;
    SqlParams m_scope;
    SeriesFilter m_filter;
    QString m_num;
    QString m_moves;
};

// The series' table is locked for the rest of the caller's transaction, so two workstations number
// one after the other and never draw the same number.
void lockSeries(Database& db, const SeriesMember& member)
{
    db.lockTable(member.table().table); // refuses outside the saving transaction
}

bool blank(const QString& text)
{
    return asciiTrim(text).isEmpty();
}

} // namespace

qint64 SeriesShift::of(qint64 serial) const
{
    qint64 delta = 0;
    for (const auto& [from, by] : steps)
        if (serial >= from)
            delta = by;
    return delta;
}

QString SeriesShift::sql(const QString& column, SqlParams& params) const
{
    if (steps.size() == 1) {
        params.push_back(steps.front().second);
        return QStringLiteral("?");
    }
    // Typed, as the server gives a bare value in a CASE the type of text.
    QString cases = QStringLiteral("(CASE");
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        cases += QStringLiteral(" WHEN %1 >= ? THEN CAST(? AS BIGINT)").arg(column);
        params.push_back(step->first);
        params.push_back(step->second);
    }
    return cases + QStringLiteral(" ELSE 0 END)");
}

std::optional<SeriesShadow> SeriesShadowOf(const SeriesRules& rules, const QString& number)
{
    if (rules.patterned() && !rules.belongs(number))
        return std::nullopt;
    const Shadow s = shadowOf(rules, number);
    return SeriesShadow{s.value, s.moves};
}

std::array<SeriesRead, 3> SeriesStateReads(const SeriesMember& member, const SeriesRules& rules)
{
    const SeriesTable& table = member.table();
    const SeriesFilter filter(table, rules, rules.allTypes ? SqlParams() : member.ownScope(rules),
                              rules.patterned());
    const QString num = table.shadowColumn();
    return {SeriesRead{QStringLiteral("SELECT %1 FROM %2").arg(table.keyColumn, table.table) +
                           filter.where(num + QStringLiteral(" IS NULL")) + QStringLiteral(" LIMIT 1"),
                       filter.params()},
            SeriesRead{QStringLiteral("SELECT %1 FROM %2").arg(table.dateColumn, table.table) +
                           filter.where(table.dateColumn + QStringLiteral(" IS NOT NULL")) +
                           QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(table.dateColumn),
                       filter.params()},
            SeriesRead{QStringLiteral("SELECT %1 FROM %2").arg(num, table.table) +
                           filter.where(num + QStringLiteral(" IS NOT NULL")) +
                           QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(num),
                       filter.params()}};
}

SeriesState SeriesStateOf(const Row& row, const QString& unfilled, const QString& latest,
                          const QString& serial)
{
    SeriesState state;
    state.unfilled = !row.isNull(unfilled);
    state.latest = row.date(latest);
    if (!row.isNull(serial))
        state.serial = row.integer(serial);
    return state;
}

std::optional<QString> AppendedSeriesNumber(const SeriesRules& rules, const SeriesState& state,
                                            const QDate& date)
{
    if (state.unfilled || (state.latest.isValid() && date < state.latest))
        return std::nullopt;
    if (!state.serial)
        return rules.compose(rules.startNumber);
    const qint64 top = std::max(rules.startNumber, *state.serial);
    if (top >= kMaxSeriesSerial)
        return std::nullopt;
    return rules.compose(top + 1);
}

std::optional<QSet<QString>> SeriesMember::numbersTaken(Database&, const SeriesRules&,
                                                        const QStringList&) const
{
    return std::nullopt;
}

int SeriesMember::manualGapCode(const QString& number) const
{
    return blank(number) ? 2 : 0;
}

void SeriesMember::renumberLinked(Database&, const Row&, const QString&, qint64, bool) const {}

void SeriesMember::moveLinked(Database&, const SeriesRules&, const QString&, const SqlParams&,
                              const SeriesShift&, bool) const
{
}

std::optional<bool> SeriesMember::numberTakenBesides(Database&, const SeriesRules&, const QString&,
                                                     const QString&, const SqlParams&) const
{
    return std::nullopt;
}

std::optional<QSet<QString>> SeriesMember::numbersTakenBesides(Database&, const SeriesRules&,
                                                               const QStringList&, const QString&,
                                                               const SqlParams&) const
{
    return std::nullopt;
}

std::optional<bool> SeriesMember::movesLinkedApart(Database&, const SeriesRules&, const QString&,
                                                   const SqlParams&) const
{
    return std::nullopt;
}

void SendSeriesPlaces(Database& db, const SeriesMember& member, const SeriesRules& rules,
                      std::vector<qint64> places, qint64 highest)
{
    if (places.empty())
        return;
    std::sort(places.begin(), places.end());
    // Each number from a place up to the next one moves by the count of places at or below it: all of
    // them in one move, so that the statements do not grow with the places.
    SeriesShift shift;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (i + 1 == places.size() || places[i + 1] != places[i])
            shift.steps.emplace_back(places[i], qint64(i + 1));
    if (places.front() <= highest)
        Series(db, member, rules).moveRange(places.front(), highest, shift, true);
}

NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call)
{
    if (call.skip)
        return {};
    lockSeries(db, member);
    const auto rules = SeriesRules::load(db, member.setup(), call.typeKey, call.keyIsId, call.date);
    return rules ? DrawSeriesNumber(db, member, call, *rules) : member.withoutType(db, call);
}

NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules, const SeriesState* known)
{
    lockSeries(db, member);
    QString number = call.number;
    if (blank(number) && rules.manualMethod && !call.forceAutomatic)
        return {2, std::nullopt};
    if (!blank(number) && !rules.withinRange(number))
        return {kNumberOutOfRange, std::nullopt};

    // Opened only when later numbers move, so that a refused number leaves them where they were.
    std::optional<Transaction> moves;
    if (blank(number)) {
        const auto drawn = Series(db, member, rules, &moves).next(call.date, known);
        if (!drawn)
            return {kNumberOutOfRange, std::nullopt}; // nothing moved
        number = *drawn;
    }
    if (member.numberTaken(db, rules, number))
        return {member.takenCode(), std::nullopt}; // the moves roll back with the savepoint
    if (moves)
        moves->commit();
    return {0, number};
}

namespace {

// Serials tested against the lines in one read.
constexpr qint64 kProbedNumbers = 64;

// Whether the number of the serial is taken, through the count's read of the next few serials.
bool countedTaken(Database& db, const SeriesMember& member, const SeriesRules& rules, SeriesCount& count,
                  qint64 serial)
{
    if (serial >= count.probedFrom && serial < count.probedTo)
        return count.taken.contains(serial);
    QStringList numbers;
    for (qint64 s = serial; s < serial + kProbedNumbers && s <= kMaxSeriesSerial; ++s)
        numbers << rules.compose(s);
    const auto taken = member.numbersTaken(db, rules, numbers);
    if (!taken)
        return member.numberTaken(db, rules, rules.compose(serial));
    count.taken.clear();
    for (qint64 s = serial; s < serial + numbers.size(); ++s)
        if (taken->contains(numbers[s - serial].toCaseFolded()))
            count.taken.insert(s);
    count.probedFrom = serial;
    count.probedTo = serial + numbers.size();
    return count.taken.contains(serial);
}

} // namespace

namespace {

// Serials a read of the rows beside the moving ones tests at first, and at most.
constexpr qint64 kProbedBesides = 64;
constexpr qint64 kMostProbedBesides = 512;

// Whether a row the held moves leave in place bears the serial's number: through the count's read of the
// serials from it on, while nothing is sent and the moves are those of the same first place.
std::optional<bool> takenBesides(Database& db, const SeriesMember& member, const SeriesRules& rules,
                                 SeriesCount& count, qint64 serial, qint64 first, const QString& moving,
                                 const SqlParams& params)
{
    if (count.besidesFirst == first && serial >= count.besidesFrom && serial < count.besidesTo)
        return count.takenBesides.contains(serial);
    count.besidesProbe = std::min(kMostProbedBesides, std::max(kProbedBesides, 2 * count.besidesProbe));
    QStringList numbers;
    for (qint64 s = serial; s < serial + count.besidesProbe && s <= kMaxSeriesSerial; ++s)
        numbers << rules.compose(s);
    const auto taken = member.numbersTakenBesides(db, rules, numbers, moving, params);
    if (!taken)
        return member.numberTakenBesides(db, rules, rules.compose(serial), moving, params);
    count.takenBesides.clear();
    for (qint64 s = serial; s < serial + numbers.size(); ++s)
        if (taken->contains(numbers[s - serial].toCaseFolded()))
            count.takenBesides.insert(s);
    count.besidesFirst = first;
    count.besidesFrom = serial;
    count.besidesTo = serial + numbers.size();
    return count.takenBesides.contains(serial);
}

// Dates whose places one read finds at most.
constexpr std::size_t kPlacesReadTogether = 64;

// A back-dated draw counted on where the run holds its writes: the number it takes is the one a draw
// would take once the moves held before it were made, read from the series as last sent; its own moves
// are held with it. None where that cannot be told without moving (the caller then draws from the
// series, which sends what is held first).
std::optional<NumberingResult> heldPlace(Database& db, const SeriesMember& member, const SeriesRules& rules,
                                         SeriesCount& count, const QDate& date)
{
    SeriesMoveHold& hold = *count.hold;
    // The places held count on the series as last sent: anything else of the scope written since, or a
    // document dated before the last place, is sent first.
    if (count.otherHeld || (count.placed > 0 && date < count.placedDate))
        hold.sendHeld();
    const PassedReads passed(&hold);
    Series series(db, member, rules);
    // Read once a date until the series is sent: the documents of a chunk are of a few days.
    // Read for the dates the run numbers next with it, so that the reads do not grow with its days.
    auto read = count.placesRead.find(date);
    if (read == count.placesRead.end()) {
        std::vector<QDate> dates{date};
        for (const QDate& ahead : hold.datesAhead())
            if (dates.size() < kPlacesReadTogether && ahead.isValid() && ahead < count.latest &&
                !count.placesRead.contains(ahead) &&
                std::find(dates.begin(), dates.end(), ahead) == dates.end())
                dates.push_back(ahead);
        const auto places = series.placesOfLater(dates, count.latest);
        for (std::size_t i = 0; i < dates.size(); ++i) {
            std::optional<std::pair<qint64, qint64>> found;
            if (places[i])
                found = std::pair{places[i]->lowest, places[i]->highest};
            count.placesRead.emplace(dates[i], found);
        }
        read = count.placesRead.find(date);
    }
    if (!read->second)
        return std::nullopt;
    const auto [lowest, highest] = *read->second;
    const qint64 held = count.placed;
    if (highest + held >= kMaxSeriesSerial)
        return std::nullopt;
    const qint64 first = held > 0 ? count.firstPlace : lowest;
    // The run's own writes and moves keep the rows tied to a number with it: once a series is found so,
    // it stays so for the run.
    if (!hold.movesWhole(rules, first, [&series](qint64 from) { return series.movesWhole(from); }))
        return std::nullopt;
    const QString number = rules.compose(lowest + held);
    const auto [moving, params] = series.movingFrom(first);
    const std::optional<bool> taken =
        takenBesides(db, member, rules, count, lowest + held, first, moving, params);
    if (!taken || *taken)
        return std::nullopt;
    hold.holdPlace(rules, lowest, highest);
    ++count.placed;
    count.placedDate = date;
    count.firstPlace = first;
    count.top = std::max(count.top.value_or(highest), highest + held + 1);
    // Numbers tested against the lines before may have moved onto others.
    count.probedFrom = count.probedTo = 0;
    count.taken.clear();
    return NumberingResult{0, number};
}

} // namespace

NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules, SeriesCount& count)
{
    if (blank(call.number) && rules.manualMethod && !call.forceAutomatic)
        return {2, std::nullopt}; // refused before anything is read or moved
    const auto uncounted = [&] {
        count.forget();
        const NumberingResult result = DrawSeriesNumber(db, member, call, rules);
        count.forget(); // whatever it moved or wrote is read again
        return result;
    };
    if (!blank(call.number) || rules.allTypes || !call.date.isValid())
        return uncounted();
    lockSeries(db, member);
    const QStringList affixes{rules.prefix, rules.suffix};
    if (count.mark != db.transactionMark() || count.affixes != affixes) {
        const auto state = Series(db, member, rules).read();
        if (state.unfilled)
            return uncounted();
        SeriesMoveHold* const hold = count.hold;
        count = SeriesCount{.mark = db.transactionMark(),
                            .affixes = affixes,
                            .latest = state.latest,
                            .top = state.serial,
                            .hold = hold};
    }
    if (count.latest.isValid() && call.date < count.latest) {
        if (count.hold)
            if (const auto placed = heldPlace(db, member, rules, count, call.date))
                return *placed;
        return uncounted();
    }
    qint64 serial = rules.startNumber;
    if (count.top) {
        const qint64 top = std::max(rules.startNumber, *count.top);
        if (top >= kMaxSeriesSerial)
            return {kNumberOutOfRange, std::nullopt};
        serial = top + 1;
    }
    if (countedTaken(db, member, rules, count, serial))
        return uncounted();
    count.top = serial;
    count.latest = std::max(count.latest, call.date);
    count.otherHeld = true;
    return {0, rules.compose(serial)};
}

int CloseSeriesGap(Database& db, const SeriesMember& member, const SeriesCall& call)
{
    if (call.skip)
        return 0;
    lockSeries(db, member);
    const auto rules = SeriesRules::load(db, member.setup(), call.typeKey, call.keyIsId, call.date);
    if (!rules)
        return 0;
    if (rules->manualMethod && !call.forceAutomatic)
        return member.manualGapCode(call.number);
    if (blank(call.number))
        return 0;
    Series(db, member, *rules).closeGap(call.number);
    return 0;
}
