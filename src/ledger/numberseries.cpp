#include "numberseries.h"

#include "common/values.h"

#include <algorithm>
#include <stdexcept>

namespace {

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
    Series(Database& db, const SeriesMember& member, const SeriesRules& rules)
        : m_db(db), m_member(member), m_table(member.table()), m_rules(rules),
          m_scope(rules.allTypes ? SqlParams() : member.ownScope(rules))
    {
    }

    // Steps of an automatic draw: append after the highest number, or take the place of the first
    // later-dated document when the date lies before the series' latest.
    QString next(const QDate& date)
    {
        const SeriesFilter filter(m_table, m_rules, m_scope, m_rules.patterned());
        const auto latest = m_db.first(
            QStringLiteral("SELECT MAX(%1) AS latest FROM %2").arg(m_table.dateColumn, m_table.table) +
                filter.where(),
            filter.params());
        const QDate latestDate = latest ? latest->date(QStringLiteral("latest")) : QDate();
        if (latestDate.isValid() && date < latestDate)
            return takePlaceOfLater(filter, date);

        const auto numbers = m_db.select(
            QStringLiteral("SELECT %1 AS number FROM %2").arg(m_table.numberColumn, m_table.table) +
                filter.where(),
            filter.params());
        if (numbers.empty())
            return m_rules.compose(m_rules.startNumber);
        qint64 highest = m_rules.startNumber;
        for (const Row& row : numbers)
            highest = std::max(highest, m_rules.serialOf(storedNumber(row)).value);
        return m_rules.compose(highest + 1);
    }

    void closeGap(const QString& number)
    {
        if (!m_rules.patterned()) {
            if (!IsNumericText(number))
                return;
            const qint64 gone = m_rules.plainValue(number);
            const SeriesFilter filter(m_table, m_rules, m_scope, false);
            for (const Row& row : headers(filter)) {
                const SeriesRules::Serial serial = m_rules.serialOf(storedNumber(row));
                if (serial.numeric && serial.value > gone)
                    renumber(row, PlainNumberPlus(storedNumber(row), -1), -1);
            }
            return;
        }
        if (!m_rules.belongs(number))
            return;
        const qint64 gone = m_rules.serialOf(number).value;
        if (gone <= 0)
            return;
        const SeriesFilter filter(m_table, m_rules, m_scope, true);
        for (const Row& row : headers(filter)) {
            const SeriesRules::Serial serial = m_rules.serialOf(storedNumber(row));
            if (serial.numeric && serial.value > gone)
                renumber(row, m_rules.compose(serial.value - 1), -1);
        }
    }

private:
    QString takePlaceOfLater(const SeriesFilter& filter, const QDate& date)
    {
        // Dates are compared as days: "later" is from the next day on.
        const auto later =
            headers(filter, QStringLiteral("%1 >= ?").arg(m_table.dateColumn), {date.addDays(1)});
        std::optional<qint64> lowest;
        for (const Row& row : later) {
            const QString number = storedNumber(row);
            const SeriesRules::Serial serial = m_rules.serialOf(number);
            if (!serial.numeric)
                continue;
            lowest = lowest ? std::min(*lowest, serial.value) : serial.value;
            renumber(row,
                     m_rules.patterned() ? m_rules.compose(serial.value + 1) : PlainNumberPlus(number, 1), 1);
        }
        return m_rules.compose(lowest.value_or(0));
    }

    std::vector<Row> headers(const SeriesFilter& filter, const QString& extra = QString(),
                             const SqlParams& extraParams = {})
    {
        QString columns = m_table.keyColumn + QStringLiteral(" AS series_key, ") + m_table.numberColumn +
                          QStringLiteral(" AS number");
        if (!m_table.linkColumn.isEmpty())
            columns += QStringLiteral(", ") + m_table.linkColumn;
        return m_db.select(
            QStringLiteral("SELECT %1 FROM %2").arg(columns, m_table.table) + filter.where(extra) +
                QStringLiteral(" ORDER BY %1, %2").arg(m_table.numberColumn, m_table.keyColumn),
            filter.params(extraParams));
    }

    void renumber(const Row& header, const QString& newNumber, qint64 delta)
    {
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(m_table.table, m_table.numberColumn, m_table.keyColumn),
                  {newNumber, header.value(QStringLiteral("series_key"))});
        m_member.renumberLinked(m_db, header, newNumber, delta, !m_rules.patterned());
    }

    // A Null number counts as zero.
    static QString storedNumber(const Row& row)
    {
        return row.isNull(QStringLiteral("number")) ? QStringLiteral("0")
                                                    : row.text(QStringLiteral("number"));
    }

    Database& m_db;
    const SeriesMember& m_member;
    const SeriesTable& m_table;
    const SeriesRules& m_rules;
    SqlParams m_scope;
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

int SeriesMember::manualGapCode(const QString& number) const
{
    return blank(number) ? 2 : 0;
}

void SeriesMember::renumberLinked(Database&, const Row&, const QString&, qint64, bool) const {}

NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call)
{
    if (call.skip)
        return {};
    lockSeries(db, member);
    const auto rules = SeriesRules::load(db, member.setup(), call.typeKey, call.keyIsId, call.date);
    return rules ? DrawSeriesNumber(db, member, call, *rules) : member.withoutType(db, call);
}

NumberingResult DrawSeriesNumber(Database& db, const SeriesMember& member, const SeriesCall& call,
                                 const SeriesRules& rules)
{
    lockSeries(db, member);
    QString number = call.number;
    if (blank(number) && rules.manualMethod && !call.forceAutomatic)
        return {2, std::nullopt};

    Transaction moves(db);
    if (blank(number))
        number = Series(db, member, rules).next(call.date);
    if (member.numberTaken(db, rules, number))
        return {member.takenCode(), std::nullopt}; // the moves roll back with the savepoint
    moves.commit();
    return {0, number};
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
