#include "writtencolumns.h"

#include <QStringList>

namespace {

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
    QString text;  // a word as written, quotes taken off
    int mark = -1; // a placeholder's position
    int depth = 0; // parentheses around it (an opening or closing one counts outside itself)
};

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> out;
    int depth = 0;
    int marks = 0;
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        const QStringView two = QStringView(sql).mid(at, 2);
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
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', at + 1);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out.push_back({Token::Word, sql.mid(at + 1, stop - at - 1), -1, depth});
            at = stop + 1;
        } else if (c == u'?') {
            out.push_back({Token::Mark, QString(), marks++, depth});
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
        } else if (wordCharacter(c)) {
            const qsizetype start = at;
            while (at < sql.size() && wordCharacter(sql[at]))
                ++at;
            out.push_back({Token::Word, sql.mid(start, at - start), -1, depth});
        } else {
            out.push_back({Token::Other, QString(c), -1, depth});
            ++at;
        }
    }
    return out;
}

bool isWord(const std::vector<Token>& t, size_t i, const char* word)
{
    return i < t.size() && t[i].kind == Token::Word &&
           t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A column as named in a list or an assignment: "t.Amount" names Amount.
QString columnName(const QString& word)
{
    return word.mid(word.lastIndexOf(u'.') + 1);
}

// The items of a list at one depth, from `from` up to where the list ends (a closing parenthesis
// below that depth, or a stop word at it): each item's first token and its end.
std::vector<std::pair<size_t, size_t>> items(const std::vector<Token>& t, size_t from, int depth,
                                             const QStringList& stopWords, size_t* end = nullptr)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = from;
    size_t i = from;
    for (; i < t.size(); ++i) {
        if (t[i].kind == Token::Close && t[i].depth < depth)
            break;
        if (t[i].depth == depth && t[i].kind == Token::Word &&
            stopWords.contains(t[i].text, Qt::CaseInsensitive))
            break;
        if (t[i].kind == Token::Comma && t[i].depth == depth) {
            out.emplace_back(start, i);
            start = i + 1;
        }
    }
    if (start < i)
        out.emplace_back(start, i);
    if (end)
        *end = i;
    return out;
}

void marksInto(std::vector<WrittenColumn>& out, const std::vector<Token>& t, std::pair<size_t, size_t> item,
               const QString& table, const QString& column)
{
    for (size_t i = item.first; i < item.second; ++i)
        if (t[i].kind == Token::Mark)
            out.push_back({t[i].mark, table, column});
}

void insertColumns(std::vector<WrittenColumn>& out, const std::vector<Token>& t)
{
    size_t i = 1;
    if (isWord(t, i, "OR")) // INSERT OR REPLACE, OR IGNORE
        i += 2;
    if (!isWord(t, i, "INTO") || i + 2 >= t.size() || t[i + 1].kind != Token::Word)
        return;
    const QString table = t[i + 1].text;
    i += 2;
    if (isWord(t, i, "AS"))
        i += 2;
    if (i >= t.size() || t[i].kind != Token::Open)
        return;
    QStringList columns;
    size_t end = 0;
    for (const auto& [first, last] : items(t, i + 1, 1, {}, &end)) {
        if (last != first + 1 || t[first].kind != Token::Word)
            return; // not a plain list of columns
        columns << columnName(t[first].text);
    }
    i = end + 1;
    const QStringList stops{QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("UNION"),
                            QStringLiteral("ON"), QStringLiteral("RETURNING")};
    if (isWord(t, i, "SELECT")) {
        const auto values = items(t, i + 1, 0, stops);
        for (size_t k = 0; k < values.size() && k < size_t(columns.size()); ++k)
            marksInto(out, t, values[k], table, columns[qsizetype(k)]);
        return;
    }
    if (!isWord(t, i, "VALUES"))
        return;
    for (++i; i < t.size() && t[i].kind == Token::Open && t[i].depth == 0;) {
        size_t close = 0;
        const auto values = items(t, i + 1, 1, {}, &close);
        for (size_t k = 0; k < values.size() && k < size_t(columns.size()); ++k)
            marksInto(out, t, values[k], table, columns[qsizetype(k)]);
        i = close + 1;
        if (i < t.size() && t[i].kind == Token::Comma && t[i].depth == 0)
            ++i;
        else
            break;
    }
}

void updateColumns(std::vector<WrittenColumn>& out, const std::vector<Token>& t)
{
    size_t i = 1;
    if (isWord(t, i, "OR"))
        i += 2;
    if (i >= t.size() || t[i].kind != Token::Word)
        return;
    const QString table = t[i].text;
    ++i;
    if (isWord(t, i, "AS"))
        i += 2;
    else if (!isWord(t, i, "SET"))
        ++i; // an alias
    if (!isWord(t, i, "SET"))
        return;
    const QStringList stops{QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")};
    for (const auto& item : items(t, i + 1, 0, stops)) {
        // column = expression; a list of columns set from a row is not read
        if (item.second < item.first + 2 || t[item.first].kind != Token::Word ||
            t[item.first + 1].kind != Token::Other || t[item.first + 1].text != u"=")
            continue;
        marksInto(out, t, {item.first + 2, item.second}, table, columnName(t[item.first].text));
    }
}

} // namespace

std::vector<WrittenColumn> writtenColumns(const QString& sql)
{
    std::vector<WrittenColumn> out;
    const std::vector<Token> t = tokens(sql);
    if (isWord(t, 0, "INSERT") || isWord(t, 0, "REPLACE"))
        insertColumns(out, t);
    else if (isWord(t, 0, "UPDATE"))
        updateColumns(out, t);
    return out;
}
