#include "writtencolumns.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using Reach = WrittenColumn::Reach;

struct Token
{
    enum Kind
    {
        Word,
        Mark, // a placeholder
        Open,
        Close,
        Comma,
        Other,
    };
    Kind kind = Other;
    QString text;  // a word as written, quotes taken off; a name's parts joined by dots
    int mark = -1; // a placeholder's position
    int depth = 0; // parentheses around it (an opening or closing one counts outside itself)
};

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// A word or a quoted name, with the parts that follow it across dots: "s"."t" and s.t both read s.t.
QString nameAt(const QString& sql, qsizetype& at)
{
    QString out;
    while (at < sql.size()) {
        if (sql[at] == u'"') {
            const qsizetype end = sql.indexOf(u'"', at + 1);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(at + 1, stop - at - 1);
            at = stop + 1;
        } else if (wordCharacter(sql[at])) {
            const qsizetype start = at;
            while (at < sql.size() && wordCharacter(sql[at]))
                ++at;
            out += sql.mid(start, at - start);
        } else {
            break;
        }
        if (!out.endsWith(u'.') && (at >= sql.size() || sql[at] != u'.'))
            break;
    }
    return out;
}

// Letters, digits and the underscore: what a name of a placeholder is made of, as the driver layer
// reads one (":k").
bool nameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// The length of a dollar quote's opening ($$ or $tag$) at `at`; 0 when none opens there.
qsizetype dollarQuoteAt(const QString& sql, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < sql.size() && !sql[end].isDigit())
        while (end < sql.size() && nameCharacter(sql[end]))
            ++end;
    return end < sql.size() && sql[end] == u'$' ? end + 1 - at : 0;
}

// The statement's placeholders: "?" and ":name", which the driver layer numbers in the order they
// stand; "$1", which the server numbers by its digits; and the kinds that only SQLite reads ("@name",
// "$name"), which it numbers by their first place.
struct Marks
{
    enum Kind
    {
        InOrder = 1,
        Numbered = 2,
        SqliteNamed = 4,
    };
    int kinds = 0;
    int count = 0;
    QList<int> numbers;  // each numbered placeholder's number, in the order they stand
    bool unsure = false; // the driver layer may count placeholders where the statement has none
};

std::vector<Token> tokens(const QString& sql, Marks& marks)
{
    std::vector<Token> out;
    int depth = 0;
    qsizetype at = 0;
    const auto mark = [&](int kind, int position) {
        marks.kinds |= kind;
        out.push_back({Token::Mark, QString(), position, depth});
    };
    while (at < sql.size()) {
        const QChar c = sql[at];
        const QStringView two = QStringView(sql).mid(at, 2);
        const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
        if (c.isSpace()) {
            ++at;
        } else if (two == u"--") {
            const qsizetype end = sql.indexOf(u'\n', at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (two == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', at + 1);
            at = end < 0 ? sql.size() : end + 1; // a doubled quote reads as two texts in a row
            out.push_back({Token::Other, QString(), -1, depth});
        } else if (c == u'$' && next.isDigit()) {
            qsizetype end = at + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            const int number = sql.mid(at + 1, end - at - 1).toInt();
            marks.numbers << number;
            mark(Marks::Numbered, number - 1);
            at = end;
        } else if (const qsizetype open = c == u'$' ? dollarQuoteAt(sql, at) : 0; open > 0) {
            // Text in dollar quotes, as the server reads it. The driver layer does not know them: a
            // quote or a placeholder inside may be read there as one, which would shift the count.
            const QString quote = sql.mid(at, open);
            const qsizetype close = sql.indexOf(quote, at + open);
            const qsizetype end = close < 0 ? sql.size() : close + open;
            const QStringView body = QStringView(sql).mid(at + open, end - at - open);
            for (const QChar b : body)
                if (b == u'?' || b == u':' || b == u'\'' || b == u'"' || b == u'`')
                    marks.unsure = true;
            out.push_back({Token::Other, QString(), -1, depth});
            at = end;
        } else if ((c == u'$' || c == u'@') && nameCharacter(next)) {
            qsizetype end = at + 1;
            while (end < sql.size() && nameCharacter(sql[end]))
                ++end;
            mark(Marks::SqliteNamed, marks.count++);
            at = end;
        } else if (c == u':' && nameCharacter(next) && (at == 0 || sql[at - 1] != u':')) {
            qsizetype end = at + 1;
            while (end < sql.size() && nameCharacter(sql[end]))
                ++end;
            // The driver layer takes a "?" right after the name as the name's.
            if (end < sql.size() && sql[end] == u'?')
                ++end;
            mark(Marks::InOrder, marks.count++);
            at = end;
        } else if (c == u'"' || wordCharacter(c)) {
            out.push_back({Token::Word, nameAt(sql, at), -1, depth});
        } else if (c == u'?') {
            mark(Marks::InOrder, marks.count++);
            ++at;
        } else if (c == u'(') {
            out.push_back({Token::Open, QString(), -1, depth++});
            ++at;
        } else if (c == u')') {
            out.push_back({Token::Close, QString(), -1, --depth});
            ++at;
        } else if (c == u',') {
            out.push_back({Token::Comma, QString(), -1, depth});
            ++at;
        } else {
            out.push_back({Token::Other, QString(c), -1, depth});
            ++at;
        }
    }
    return out;
}

// How many values the statement takes, as both databases number them; none when they may differ
// (kinds of placeholders mixed, numbers first met out of order, a kind only SQLite reads).
std::optional<int> valuesTaken(const Marks& marks)
{
    if (marks.unsure)
        return std::nullopt;
    switch (marks.kinds) {
    case 0:
        return 0;
    case Marks::InOrder:
        return marks.count;
    case Marks::Numbered: {
        // SQLite numbers "$n" by where each is first met, the server by n: they agree when 1, 2, …
        // are first met in that order.
        int next = 1;
        for (const int number : marks.numbers) {
            if (number == next)
                ++next;
            else if (number <= 0 || number > next)
                return std::nullopt;
        }
        return next - 1;
    }
    default:
        return std::nullopt;
    }
}

// The last part of a name: "t.Amount" names Amount, "s.t" the table t.
QString lastPart(const QString& name)
{
    return name.mid(name.lastIndexOf(u'.') + 1);
}

using Range = std::pair<size_t, size_t>; // tokens from first up to (not with) second

class Reader
{
public:
    Reader(const std::vector<Token>& t, std::vector<WrittenColumn>& out) : t(t), out(out) {}

    void statement()
    {
        if (isWord(0, "INSERT") || isWord(0, "REPLACE"))
            insert(1);
        else if (isWord(0, "UPDATE"))
            update(1);
        else if (isWord(0, "WITH") || isWord(0, "MERGE"))
            notFollowed();
    }

private:
    const std::vector<Token>& t;
    std::vector<WrittenColumn>& out;
    QString table;

    bool isWord(size_t i, const char* word) const
    {
        return i < t.size() && t[i].kind == Token::Word &&
               t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool isOther(size_t i, char16_t c) const
    {
        return i < t.size() && t[i].kind == Token::Other && t[i].text == QChar(c);
    }

    bool startsQuery(size_t i) const
    {
        return isWord(i, "SELECT") || isWord(i, "WITH") || isWord(i, "VALUES");
    }

    // The first token from `from` up to `to` at the depth that is one of the words; `to` when none is.
    size_t find(size_t from, size_t to, int depth, std::initializer_list<const char*> words) const
    {
        for (size_t i = from; i < to; ++i)
            if (t[i].depth == depth &&
                std::any_of(words.begin(), words.end(), [&](const char* w) { return isWord(i, w); }))
                return i;
        return to;
    }

    // Where an upsert's ON CONFLICT or the RETURNING list begins; the end when neither does.
    size_t conflictOrReturning(size_t from) const
    {
        for (size_t i = from; i < t.size(); ++i)
            if (t[i].depth == 0 && (isWord(i, "RETURNING") || (isWord(i, "ON") && isWord(i + 1, "CONFLICT"))))
                return i;
        return t.size();
    }

    size_t closing(size_t open) const
    {
        for (size_t i = open + 1; i < t.size(); ++i)
            if (t[i].kind == Token::Close && t[i].depth == t[open].depth)
                return i;
        return t.size();
    }

    size_t caseEnd(size_t at) const
    {
        int nested = 0;
        for (size_t i = at; i < t.size(); ++i) {
            if (t[i].depth != t[at].depth)
                continue;
            if (isWord(i, "CASE"))
                ++nested;
            else if (isWord(i, "END") && --nested == 0)
                return i;
        }
        return t.size();
    }

    bool hasMark(Range r) const
    {
        for (size_t i = r.first; i < r.second; ++i)
            if (t[i].kind == Token::Mark)
                return true;
        return false;
    }

    // The items of a list at one depth, split at its commas.
    std::vector<Range> items(Range r, int depth) const
    {
        std::vector<Range> list;
        size_t start = r.first;
        for (size_t i = r.first; i < r.second; ++i)
            if (t[i].kind == Token::Comma && t[i].depth == depth) {
                list.emplace_back(start, i);
                start = i + 1;
            }
        if (start < r.second)
            list.emplace_back(start, r.second);
        return list;
    }

    void add(size_t i, const QString& column, Reach reach)
    {
        out.push_back({t[i].mark, table, column, reach});
    }

    void unread(Range r, const QString& column = QString())
    {
        for (size_t i = r.first; i < r.second; ++i)
            if (t[i].kind == Token::Mark)
                add(i, column, Reach::Unread);
    }

    // What an expression puts in the column; plain when the expression is the column's value itself.
    void expression(Range r, const QString& column, bool plain)
    {
        if (!hasMark(r))
            return;
        const auto [from, to] = r;
        // ? or -?: the stored value is the bound one, or as far from zero
        const bool signedMark = to == from + 2 && (isOther(from, u'-') || isOther(from, u'+'));
        if ((to == from + 1 || signedMark) && t[to - 1].kind == Token::Mark) {
            add(to - 1, column, plain ? Reach::Value : Reach::Unread);
            return;
        }
        if (t[from].kind == Token::Open && closing(from) == to - 1) {
            if (startsQuery(from + 1))
                subquery({from + 1, to - 1}, column);
            else
                expression({from + 1, to - 1}, column, plain);
            return;
        }
        if (isWord(from, "CASE") && caseEnd(from) == to - 1) {
            caseExpression({from, to - 1}, column, plain);
            return;
        }
        if (plain && sum(r, column))
            return;
        // Any other shape: what it stores is not read, though a part of it may still only decide.
        for (size_t i = from; i < to; ++i) {
            if (t[i].kind == Token::Open && startsQuery(i + 1)) {
                const size_t close = std::min(closing(i), to);
                subquery({i + 1, close}, column);
                i = close;
            } else if (isWord(i, "CASE")) {
                const size_t end = std::min(caseEnd(i), to);
                caseExpression({i, end}, column, false);
                i = end;
            } else if (t[i].kind == Token::Mark) {
                add(i, column, Reach::Unread);
            }
        }
    }

    // a + ? - b: each placeholder standing alone between the signs is an addend. False when the
    // expression is not a sum.
    bool sum(Range r, const QString& column)
    {
        const int depth = t[r.first].depth;
        std::vector<Range> terms;
        size_t start = r.first;
        for (size_t i = r.first; i < r.second; ++i) {
            if (t[i].depth != depth)
                continue;
            if (isOther(i, u'+') || isOther(i, u'-')) {
                terms.emplace_back(start, i);
                start = i + 1;
            } else if (t[i].kind == Token::Other || isWord(i, "CASE")) {
                return false;
            }
        }
        if (terms.empty())
            return false;
        terms.emplace_back(start, r.second);
        for (const Range& term : terms) {
            if (term.second == term.first + 1 && t[term.first].kind == Token::Mark)
                add(term.first, column, Reach::Addend);
            else
                expression(term, column, false);
        }
        return true;
    }

    // CASE … END (r ends at its END): what it compares and tests only decides; what a branch gives is
    // the value.
    void caseExpression(Range r, const QString& column, bool plain)
    {
        const int depth = t[r.first].depth;
        int nested = 0;
        bool result = false;
        size_t start = r.first + 1;
        for (size_t i = r.first + 1; i < r.second; ++i) {
            if (t[i].depth != depth)
                continue;
            if (isWord(i, "CASE")) {
                ++nested;
                continue;
            }
            if (nested > 0) {
                if (isWord(i, "END"))
                    --nested;
                continue;
            }
            const bool when = isWord(i, "WHEN");
            const bool then = isWord(i, "THEN") || isWord(i, "ELSE");
            if (!when && !then)
                continue;
            if (result)
                expression({start, i}, column, plain);
            result = then;
            start = i + 1;
        }
        if (result)
            expression({start, r.second}, column, plain);
    }

    // A SELECT (r) whose list of items begins at `start`: where the list ends, and its FROM, which may
    // hold values (empty without one); what follows only decides. None for a set of queries (UNION…).
    struct SelectParts
    {
        size_t listEnd;
        Range from;
    };
    std::optional<SelectParts> selectParts(Range r, size_t start, int depth) const
    {
        if (find(r.first, r.second, depth, {"UNION", "INTERSECT", "EXCEPT"}) < r.second)
            return std::nullopt;
        const std::initializer_list<const char*> clauses{"FROM",   "WHERE", "GROUP", "HAVING",
                                                         "WINDOW", "ORDER", "LIMIT", "OFFSET"};
        const size_t listEnd = find(start, r.second, depth, clauses);
        const size_t fromEnd =
            isWord(listEnd, "FROM") ? find(listEnd + 1, r.second, depth, clauses) : listEnd;
        return SelectParts{listEnd, {listEnd, fromEnd}};
    }

    // A query inside a value: what it selects is not read; what it reads from may hold values.
    void subquery(Range r, const QString& column)
    {
        const auto parts =
            isWord(r.first, "SELECT") ? selectParts(r, r.first + 1, t[r.first].depth) : std::nullopt;
        if (!parts) {
            unread(r, column);
            return;
        }
        expression({r.first + 1, parts->listEnd}, column, false);
        unread(parts->from, column);
    }

    // a = …, (a, b) = (…, …): each column's expression.
    void assignments(Range r)
    {
        for (const auto& [first, last] : items(r, 0)) {
            if (t[first].kind == Token::Word && isOther(first + 1, u'=')) {
                expression({first + 2, last}, lastPart(t[first].text), true);
                continue;
            }
            if (t[first].kind != Token::Open) {
                unread({first, last});
                continue;
            }
            const size_t close = closing(first);
            QStringList columns;
            for (const auto& [a, b] : items({first + 1, std::min(close, last)}, 1))
                columns << (b == a + 1 && t[a].kind == Token::Word ? lastPart(t[a].text) : QString());
            if (columns.contains(QString()) || !isOther(close + 1, u'=')) {
                unread({first, last});
                continue;
            }
            const Range row{close + 2, last};
            if (t[row.first].kind == Token::Open && closing(row.first) == last - 1 &&
                !startsQuery(row.first + 1)) {
                const std::vector<Range> values = items({row.first + 1, last - 1}, 1);
                if (values.size() == size_t(columns.size())) {
                    for (size_t k = 0; k < values.size(); ++k)
                        expression(values[k], columns[qsizetype(k)], true);
                    continue;
                }
            }
            for (const QString& column : columns) // a row from a query: which value goes where is not read
                expression(row, column, false);
        }
    }

    void insert(size_t i)
    {
        if (isWord(i, "OR")) // INSERT OR REPLACE, OR IGNORE
            i += 2;
        if (!isWord(i, "INTO") || i + 1 >= t.size() || t[i + 1].kind != Token::Word) {
            unread({0, t.size()});
            return;
        }
        table = lastPart(t[i + 1].text);
        i += 2;
        if (isWord(i, "AS"))
            i += 2;
        if (i >= t.size() || t[i].kind != Token::Open) { // columns in the table's own order are not read
            unread({i, t.size()});
            return;
        }
        const size_t close = closing(i);
        QStringList columns;
        for (const auto& [first, last] : items({i + 1, close}, 1)) {
            if (last != first + 1 || t[first].kind != Token::Word) {
                unread({i, t.size()});
                return;
            }
            columns << lastPart(t[first].text);
        }
        i = close + 1;
        const size_t end = conflictOrReturning(i);
        if (isWord(i, "VALUES")) {
            for (++i; i < end && t[i].kind == Token::Open && t[i].depth == 0;) {
                const size_t rowEnd = closing(i);
                const std::vector<Range> values = items({i + 1, rowEnd}, 1);
                for (size_t k = 0; k < values.size(); ++k)
                    value(values[k], columns, k);
                i = rowEnd + 1;
                if (i < end && t[i].kind == Token::Comma && t[i].depth == 0)
                    ++i;
                else
                    break;
            }
            unread({i, end});
        } else if (isWord(i, "SELECT")) {
            selectInto({i, end}, columns);
        } else {
            unread({i, end});
        }
        upserts(end);
    }

    // The k-th value of an inserted row; one past the list of columns fills none that is known.
    void value(Range r, const QStringList& columns, size_t k)
    {
        if (k < size_t(columns.size()))
            expression(r, columns[qsizetype(k)], true);
        else
            unread(r);
    }

    // INSERT … SELECT: each item of the list fills its column; what the rows come from may hold values.
    void selectInto(Range r, const QStringList& columns)
    {
        size_t start = r.first + 1;
        if (isWord(start, "DISTINCT") || isWord(start, "ALL"))
            ++start;
        const auto parts = selectParts(r, start, 0);
        if (!parts) {
            unread(r);
            return;
        }
        const std::vector<Range> values = items({start, parts->listEnd}, 0);
        for (size_t k = 0; k < values.size(); ++k) {
            Range item = values[k];
            if (item.second >= item.first + 3 && isWord(item.second - 2, "AS"))
                item.second -= 2;
            value(item, columns, k);
        }
        unread(parts->from);
    }

    // ON CONFLICT … DO NOTHING or DO UPDATE SET …, as often as they come, up to RETURNING.
    void upserts(size_t i)
    {
        while (i < t.size() && isWord(i, "ON")) {
            const size_t act = find(i, t.size(), 0, {"DO"}); // the target and its WHERE only decide
            if (isWord(act + 1, "NOTHING")) {
                i = act + 2;
                continue;
            }
            if (!isWord(act + 1, "UPDATE") || !isWord(act + 2, "SET")) {
                unread({act, t.size()});
                return;
            }
            const size_t next = conflictOrReturning(act + 3);
            assignments({act + 3, find(act + 3, next, 0, {"WHERE"})});
            i = next;
        }
    }

    void update(size_t i)
    {
        if (isWord(i, "OR"))
            i += 2;
        if (isWord(i, "ONLY"))
            ++i;
        if (i >= t.size() || t[i].kind != Token::Word) {
            unread({0, t.size()});
            return;
        }
        table = lastPart(t[i].text);
        ++i;
        if (isWord(i, "AS"))
            i += 2;
        else if (!isWord(i, "SET"))
            ++i; // an alias
        if (!isWord(i, "SET")) {
            unread({i, t.size()});
            return;
        }
        const size_t end = find(i + 1, t.size(), 0, {"WHERE", "FROM", "RETURNING"});
        assignments({i + 1, end});
        if (isWord(end, "FROM")) // the rows it joins may hold values; the WHERE only decides
            unread({end, find(end + 1, t.size(), 0, {"WHERE", "RETURNING"})});
    }

    // A statement whose values the reader does not follow: each table it writes may take any of them.
    void notFollowed()
    {
        QStringList written;
        for (size_t i = 0; i < t.size(); ++i) {
            size_t name = i + 1;
            if (isWord(i, "INSERT") || isWord(i, "REPLACE") || isWord(i, "MERGE")) {
                name += isWord(name, "OR") ? 2 : 0;
                if (!isWord(name++, "INTO"))
                    continue; // REPLACE(…) the function
            } else if (isWord(i, "UPDATE") && !isWord(i - 1, "FOR") && !isWord(i - 1, "DO")) {
                // FOR UPDATE only locks; an upsert's DO UPDATE writes the table its INSERT names
                name += isWord(name, "OR") ? 2 : 0;
                name += isWord(name, "ONLY") ? 1 : 0;
            } else {
                continue;
            }
            written << (name < t.size() && t[name].kind == Token::Word ? lastPart(t[name].text) : QString());
        }
        for (const QString& w : written) {
            table = w;
            unread({0, t.size()});
        }
    }
};

} // namespace

std::vector<WrittenColumn> writtenColumns(const QString& sql, int* valueCount)
{
    std::vector<WrittenColumn> out;
    Marks marks;
    const std::vector<Token> t = tokens(sql, marks);
    Reader(t, out).statement();
    const std::optional<int> taken = valuesTaken(marks);
    if (valueCount)
        *valueCount = taken.value_or(-1);
    // Which value lands where is not sure: each may reach any column a placeholder stands in.
    if (!taken)
        for (WrittenColumn& w : out)
            w.reach = Reach::Unread;
    return out;
}
