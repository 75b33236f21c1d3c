#include "writtencolumns.h"

#include <QHash>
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

// The quote that closes a quoted name opening with c; none where c opens none. SQLite (and the driver
// layer, for it) also quotes names in brackets.
QChar nameQuoteClosing(QChar c, PlaceholderNumbering numbering)
{
    if (c == u'"' || c == u'`')
        return c;
    if (c == u'[' && numbering == PlaceholderNumbering::Sqlite)
        return u']';
    return {};
}

// A word or a quoted name, with the parts that follow it across dots: "s"."t", [s].`t` and s.t all
// read s.t.
QString nameAt(const QString& sql, qsizetype& at, PlaceholderNumbering numbering)
{
    QString out;
    while (at < sql.size()) {
        if (const QChar close = nameQuoteClosing(sql[at], numbering); !close.isNull()) {
            const qsizetype end = sql.indexOf(close, at + 1);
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

qsizetype nameEnd(const QString& sql, qsizetype at)
{
    while (at < sql.size() && nameCharacter(sql[at]))
        ++at;
    return at;
}

// The length of a dollar quote's opening ($$ or $tag$) at `at`; 0 when none opens there.
qsizetype dollarQuoteAt(const QString& sql, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < sql.size() && !sql[end].isDigit())
        end = nameEnd(sql, end);
    return end < sql.size() && sql[end] == u'$' ? end + 1 - at : 0;
}

// Whether text the database skips (a comment, a dollar-quoted text) holds what the driver layer reads as
// a quote, or on the server as a placeholder: then the two number the statement's placeholders
// differently. SQLite takes a "?" the driver layer renames in a comment as no placeholder at all.
bool driverReadsInside(QStringView text, PlaceholderNumbering numbering)
{
    const bool server = numbering == PlaceholderNumbering::Server;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'`' || (c == u'[' && !server))
            return true;
        if (server && (c == u'?' || (c == u':' && i + 1 < text.size() && nameCharacter(text[i + 1]))))
            return true;
    }
    return false;
}

// Which value each placeholder takes, as the driver layer hands the statement to the database.
class Marks
{
public:
    explicit Marks(PlaceholderNumbering numbering) : m_numbering(numbering) {}

    // "?", or "?NNN", which the driver layer renames for SQLite and spoils for the server.
    int question(bool numbered)
    {
        if (numbered && m_numbering == PlaceholderNumbering::Server)
            unsure = true;
        return m_next++;
    }
    // ":a": the next value on the server, the first place's on SQLite; `name` as SQLite reads it.
    int colonName(const QString& name)
    {
        return m_numbering == PlaceholderNumbering::Server ? m_next++ : firstPlace(name);
    }
    // "@a", "$a": SQLite's own; the server reads no placeholder there.
    int sqliteName(const QString& name)
    {
        if (m_numbering == PlaceholderNumbering::Server) {
            unsure = true;
            return m_next++;
        }
        return firstPlace(name);
    }
    // "$n": the n-th value on the server; a name on SQLite.
    int dollarNumber(const QString& text, int number)
    {
        if (m_numbering == PlaceholderNumbering::Sqlite)
            return firstPlace(text);
        if (number <= 0)
            unsure = true;
        m_highest = std::max(m_highest, number);
        return number - 1;
    }

    // How many values the statement takes; none where that is not sure.
    std::optional<int> taken() const
    {
        if (unsure)
            return std::nullopt;
        return m_numbering == PlaceholderNumbering::Server ? std::max(m_next, m_highest) : m_next;
    }

    bool unsure = false;

private:
    int firstPlace(const QString& name)
    {
        const auto found = m_names.constFind(name);
        if (found != m_names.cend())
            return *found;
        m_names.insert(name, m_next);
        return m_next++;
    }

    PlaceholderNumbering m_numbering;
    int m_next = 0;
    int m_highest = 0;
    QHash<QString, int> m_names;
};

std::vector<Token> tokens(const QString& sql, PlaceholderNumbering numbering, Marks& marks)
{
    const bool sqlite = numbering == PlaceholderNumbering::Sqlite;
    std::vector<Token> out;
    int depth = 0;
    qsizetype at = 0;
    const auto mark = [&](int position) { out.push_back({Token::Mark, QString(), position, depth}); };
    // A name as SQLite reads it from `from`: ":a::b" is one name, so is one that goes on in characters
    // the driver layer does not count as a name's (then not sure).
    const auto nameAsSqliteReads = [&](qsizetype from, qsizetype end) {
        while (sqlite && QStringView(sql).mid(end, 2) == u"::" && end + 2 < sql.size() &&
               nameCharacter(sql[end + 2]))
            end = nameEnd(sql, end + 2);
        if (sqlite && end < sql.size() &&
            (sql[end] == u'$' || sql[end] == u'(' || sql[end].unicode() >= 0x80))
            marks.unsure = true;
        return sql.mid(from, end - from);
    };
    while (at < sql.size()) {
        const QChar c = sql[at];
        const QStringView two = QStringView(sql).mid(at, 2);
        const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
        if (c.isSpace()) {
            ++at;
        } else if (two == u"--" || two == u"/*") {
            const qsizetype end =
                two == u"--" ? sql.indexOf(u'\n', at) : sql.indexOf(QStringLiteral("*/"), at + 2);
            const qsizetype stop = end < 0 ? sql.size() : end;
            if (driverReadsInside(QStringView(sql).mid(at + 2, stop - at - 2), numbering))
                marks.unsure = true;
            at = end < 0 ? sql.size() : stop + (two == u"--" ? 1 : 2);
        } else if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', at + 1);
            // The server reads E'\'' as one text; the driver layer ends it at the escaped quote.
            if (!sqlite && at > 0 && (sql[at - 1] == u'E' || sql[at - 1] == u'e') &&
                sql.indexOf(u'\\', at + 1) >= 0)
                marks.unsure = true;
            at = end < 0 ? sql.size() : end + 1; // a doubled quote reads as two texts in a row
            out.push_back({Token::Other, QString(), -1, depth});
        } else if (c == u'$' && next.isDigit()) {
            qsizetype end = at + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            const QString text = nameAsSqliteReads(at, end);
            mark(marks.dollarNumber(text, sql.mid(at + 1, end - at - 1).toInt()));
            at = end;
        } else if (const qsizetype open = c == u'$' ? dollarQuoteAt(sql, at) : 0; open > 0) {
            // Text in dollar quotes, as the server reads it (SQLite reads a name there). The driver
            // layer does not know them: a quote or a placeholder inside may be read there as one, which
            // would shift the count.
            const QString quote = sql.mid(at, open);
            const qsizetype close = sql.indexOf(quote, at + open);
            const qsizetype end = close < 0 ? sql.size() : close + open;
            if (sqlite || driverReadsInside(QStringView(sql).mid(at + open, end - at - open), numbering))
                marks.unsure = true;
            out.push_back({Token::Other, QString(), -1, depth});
            at = end;
        } else if ((c == u'$' || c == u'@') && nameCharacter(next)) {
            const qsizetype end = nameEnd(sql, at + 1);
            mark(marks.sqliteName(nameAsSqliteReads(at, end)));
            at = end;
        } else if (c == u':' && nameCharacter(next) && (at == 0 || sql[at - 1] != u':')) {
            qsizetype end = nameEnd(sql, at + 1);
            const QString name = nameAsSqliteReads(at, end);
            // The driver layer takes a "?" right after the name as the name's; SQLite reads another
            // placeholder there.
            if (end < sql.size() && sql[end] == u'?') {
                ++end;
                if (sqlite)
                    marks.unsure = true;
            }
            mark(marks.colonName(name));
            at = end;
        } else if (!nameQuoteClosing(c, numbering).isNull() || wordCharacter(c)) {
            out.push_back({Token::Word, nameAt(sql, at, numbering), -1, depth});
        } else if (c == u'?') {
            qsizetype end = at + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            mark(marks.question(end > at + 1));
            at = end;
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
        else if (isWord(0, "WITH") && with())
            return;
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
        const bool signedMark = to > from + 1 && (isOther(from, u'-') || isOther(from, u'+'));
        if (const auto mark = bareMark({signedMark ? from + 1 : from, to})) {
            add(*mark, column, plain ? Reach::Value : Reach::Unread);
            return;
        }
        if (const auto cast = castOf(r)) {
            expression(cast->first, column, plain && cast->second);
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

    // Where a "::type" that opens at i ends (a type's words, its arguments and array marks); i when
    // none opens there.
    size_t castType(size_t i) const
    {
        if (!isOther(i, u':') || !isOther(i + 1, u':') || i + 2 >= t.size() || t[i + 2].kind != Token::Word)
            return i;
        const int depth = t[i].depth;
        size_t end = i + 2;
        while (end < t.size() && t[end].depth == depth && t[end].kind == Token::Word && !isKeyword(end))
            ++end;
        if (end < t.size() && t[end].kind == Token::Open && t[end].depth == depth)
            end = std::min(closing(end), t.size() - 1) + 1;
        while (isOther(end, u'[') || isOther(end, u']'))
            ++end;
        return end;
    }

    // Words that end a type's name rather than go on with it.
    bool isKeyword(size_t i) const
    {
        for (const char* w :
             {"AND",   "OR",    "NOT",   "IS",    "IN",     "LIKE",      "BETWEEN", "WHEN",    "THEN",
              "ELSE",  "END",   "FROM",  "WHERE", "AS",     "RETURNING", "ON",      "COLLATE", "SET",
              "ORDER", "GROUP", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "DO",      "ISNULL",  "NOTNULL"})
            if (isWord(i, w))
                return true;
        return false;
    }

    // Whether a cast to the type (its tokens) stores the value as it stands: a number type that keeps
    // fractions, or text without a length.
    bool keepsValue(Range type) const
    {
        QStringList words;
        bool arguments = false;
        for (size_t i = type.first; i < type.second; ++i) {
            if (t[i].kind == Token::Word && t[i].depth == t[type.first].depth)
                words << lastPart(t[i].text).toUpper();
            else if (t[i].kind == Token::Open)
                arguments = true;
            else if (t[i].depth == t[type.first].depth && t[i].kind != Token::Close)
                return false; // an array
        }
        const QString name = words.join(u' ');
        static const QStringList numbers{QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"),
                                         QStringLiteral("REAL"),    QStringLiteral("DOUBLE PRECISION"),
                                         QStringLiteral("DOUBLE"),  QStringLiteral("FLOAT"),
                                         QStringLiteral("FLOAT4"),  QStringLiteral("FLOAT8")};
        static const QStringList texts{QStringLiteral("TEXT"), QStringLiteral("VARCHAR"),
                                       QStringLiteral("CHARACTER VARYING")};
        return numbers.contains(name) || (texts.contains(name) && !arguments);
    }

    // x::type or CAST(x AS type) standing for the whole of r: x, and whether the cast keeps its value.
    std::optional<std::pair<Range, bool>> castOf(Range r) const
    {
        const auto [from, to] = r;
        const int depth = t[from].depth;
        if (isWord(from, "CAST") && from + 1 < to && t[from + 1].kind == Token::Open &&
            closing(from + 1) == to - 1) {
            size_t as = to - 1;
            for (size_t i = from + 2; i < to - 1; ++i)
                if (t[i].depth == depth + 1 && isWord(i, "AS"))
                    as = i;
            if (as == to - 1 || as == from + 2)
                return std::nullopt;
            return std::pair{Range{from + 2, as}, keepsValue({as + 1, to - 1})};
        }
        // The last "::" at the expression's own depth whose type runs to its end: it binds tightest,
        // but a cast that keeps the value keeps every part of what it casts as it was.
        for (size_t i = to; i-- > from + 1;)
            if (t[i].depth == depth && isOther(i, u':') && isOther(i - 1, u':')) {
                if (i - 1 == from || castType(i - 1) != to)
                    return std::nullopt;
                return std::pair{Range{from, i - 1}, keepsValue({i + 1, to})};
            }
        return std::nullopt;
    }

    // The placeholder that r is, seen through parentheses and casts that keep its value.
    std::optional<size_t> bareMark(Range r) const
    {
        while (r.second > r.first) {
            if (r.second == r.first + 1)
                return t[r.first].kind == Token::Mark ? std::optional(r.first) : std::nullopt;
            if (t[r.first].kind == Token::Open && closing(r.first) == r.second - 1) {
                r = {r.first + 1, r.second - 1};
                continue;
            }
            const auto cast = castOf(r);
            if (!cast || !cast->second)
                return std::nullopt;
            r = cast->first;
        }
        return std::nullopt;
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
            } else if (const size_t type = castType(i); type > i) {
                i = type - 1; // x::numeric
            } else if (t[i].kind == Token::Other || isWord(i, "CASE")) {
                return false;
            }
        }
        if (terms.empty())
            return false;
        terms.emplace_back(start, r.second);
        for (const Range& term : terms) {
            if (const auto mark = bareMark(term))
                add(*mark, column, Reach::Addend);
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

    // WITH …: each named query and the statement after them read as statements of their own. What a
    // query among them selects, and what a write hands on through RETURNING, may reach every table that
    // another part writes. False when the shape is not read.
    bool with()
    {
        const bool recursive = isWord(1, "RECURSIVE");
        size_t i = recursive ? 2 : 1;
        std::vector<Range> parts;
        for (;;) {
            if (i >= t.size() || t[i].kind != Token::Word)
                return false;
            ++i;
            if (i < t.size() && t[i].kind == Token::Open) // the column names
                i = closing(i) + 1;
            if (!isWord(i++, "AS"))
                return false;
            if (isWord(i, "NOT") && isWord(i + 1, "MATERIALIZED"))
                i += 2;
            else if (isWord(i, "MATERIALIZED"))
                ++i;
            if (i >= t.size() || t[i].kind != Token::Open || closing(i) >= t.size())
                return false;
            parts.emplace_back(i + 1, closing(i));
            i = closing(i) + 1;
            if (i >= t.size() || t[i].kind != Token::Comma)
                break;
            ++i;
        }
        parts.emplace_back(i, t.size());

        struct Part
        {
            std::vector<Token> tokens;
            std::vector<WrittenColumn> written;
            std::optional<QString> table; // of a part that stores values; empty for one not read
        };
        std::vector<Part> read(parts.size());
        for (size_t p = 0; p < parts.size(); ++p) {
            Part& part = read[p];
            const auto [from, to] = parts[p];
            if (from >= to)
                return false;
            part.tokens.assign(t.begin() + qsizetype(from), t.begin() + qsizetype(to));
            for (Token& token : part.tokens)
                token.depth -= t[from].depth;
            Reader reader(part.tokens, part.written);
            reader.statement();
            if (reader.isWord(0, "INSERT") || reader.isWord(0, "REPLACE") || reader.isWord(0, "UPDATE"))
                part.table = reader.table;
        }
        for (size_t p = 0; p < read.size(); ++p) {
            Part& part = read[p];
            out.insert(out.end(), part.written.begin(), part.written.end());
            if (p + 1 == read.size())
                break; // the statement itself hands nothing to the parts before it
            Reader reader(part.tokens, out);
            // Only a later part reads an earlier one, unless they are recursive.
            for (size_t q = recursive ? 0 : p + 1; q < read.size(); ++q) {
                if (q == p || !read[q].table)
                    continue;
                reader.table = *read[q].table;
                reader.handedOn(part.written);
            }
        }
        return true;
    }

    // What this part of a WITH hands on to a table another part writes (table): a query's values, a
    // write's values of the columns its RETURNING names; each reaches it in a shape not read.
    void handedOn(const std::vector<WrittenColumn>& written)
    {
        const Range all{0, t.size()};
        if (startsQuery(0)) {
            subquery(all, QString());
            return;
        }
        const size_t returning = find(0, t.size(), 0, {"RETURNING"});
        if (returning == t.size())
            return;
        QStringList columns;
        bool every = false;
        for (const auto& [first, last] : items({returning + 1, t.size()}, 0)) {
            if (last == first + 1 && t[first].kind == Token::Word)
                columns << lastPart(t[first].text);
            else
                every = true; // *, or a value worked out of them
        }
        unread({returning + 1, t.size()});
        for (const WrittenColumn& w : written)
            if (every || w.column.isEmpty() || columns.contains(w.column, Qt::CaseInsensitive))
                out.push_back({w.placeholder, table, QString(), Reach::Unread});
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

std::vector<WrittenColumn> writtenColumns(const QString& sql, PlaceholderNumbering numbering, int* valueCount)
{
    std::vector<WrittenColumn> out;
    Marks marks(numbering);
    const std::vector<Token> t = tokens(sql, numbering, marks);
    Reader(t, out).statement();
    const std::optional<int> taken = marks.taken();
    if (valueCount)
        *valueCount = taken.value_or(-1);
    // Which value lands where is not sure: each may reach any column a placeholder stands in.
    if (!taken)
        for (WrittenColumn& w : out)
            w.reach = Reach::Unread;
    return out;
}
