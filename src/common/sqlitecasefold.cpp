#include "sqlitecasefold.h"
#include "sqlitehandle.h"

#include <QByteArrayView>
#include <QList>
#include <QSqlDatabase>
#include <QStringView>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

int compareFolded(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

int compareFoldedUtf8(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    return compareCaseFoldedUtf8({static_cast<const char*>(left), leftBytes},
                                 {static_cast<const char*>(right), rightBytes});
}

// One pattern element of LIKE: a letter (folded), '_' or '%'.
struct PatternItem
{
    enum Kind
    {
        Letter,
        One,
        Any
    } kind;
    char32_t letter;
};

std::vector<PatternItem> parsePattern(const QList<uint>& pattern, char32_t escape, bool hasEscape)
{
    std::vector<PatternItem> items;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (hasEscape && c == escape && i + 1 < pattern.size())
            items.push_back({PatternItem::Letter, char32_t(pattern[++i])});
        else if (c == U'%')
            items.push_back({PatternItem::Any, 0});
        else if (c == U'_')
            items.push_back({PatternItem::One, 0});
        else
            items.push_back({PatternItem::Letter, c});
    }
    return items;
}

// Wildcard match that goes back to the last '%' on a mismatch: linear in practice, never recursive.
bool likeMatches(const std::vector<PatternItem>& pattern, const QList<uint>& text)
{
    size_t p = 0, t = 0, starP = size_t(-1), starT = 0;
    while (t < size_t(text.size())) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::Any) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p].kind == PatternItem::One ||
                                          pattern[p].letter == char32_t(text[qsizetype(t)]))) {
            ++p;
            ++t;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternItem::Any)
        ++p;
    return p == pattern.size();
}

QString textArgument(sqlite3_value* value)
{
    const void* data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return data ? QString(static_cast<const QChar*>(data), bytes / 2) : QString();
}

// like(pattern, text [, escape]): the LIKE operator with letter case folded as the collation folds it.
void foldedLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QList<uint> e = textArgument(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.front();
    }
    const QList<uint> pattern = textArgument(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = textArgument(argv[1]).toCaseFolded().toUcs4();
    const char32_t foldedEscape = QChar::toCaseFolded(escape);
    sqlite3_result_int(context, likeMatches(parsePattern(pattern, foldedEscape, argc == 3), text) ? 1 : 0);
}

} // namespace

int compareCaseFoldedUtf8(QByteArrayView left, QByteArrayView right)
{
    // ASCII letters fold to their small forms; the first byte outside ASCII hands the rest to the
    // Unicode folding, since some letters beyond it fold into ASCII (the Kelvin sign to "k").
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const uchar a = uchar(left[i]);
        const uchar b = uchar(right[i]);
        if ((a | b) & 0x80) {
            const QString l = QString::fromUtf8(left.sliced(i));
            const QString r = QString::fromUtf8(right.sliced(i));
            return QStringView(l).compare(QStringView(r), Qt::CaseInsensitive);
        }
        const int fa = a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a;
        const int fb = b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b;
        if (fa != fb)
            return fa - fb;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

std::optional<std::pair<QString, QString>> caseFoldPrefixRange(const QString& prefix)
{
    // The collation compares the folded texts unit by unit; a text that begins with the folded
    // prefix lies below the prefix with a unit raised to one whose folding is higher.
    const QString folded = prefix.toCaseFolded();
    for (const QChar c : folded)
        if (c.isSurrogate())
            return std::nullopt;
    for (qsizetype i = folded.size() - 1; i >= 0; --i) {
        const char16_t unit = folded[i].unicode();
        for (char32_t next = char32_t(unit) + 1; next <= 0xFFFF; ++next) {
            if (QChar::isSurrogate(next))
                continue;
            if (QChar::toCaseFolded(next) > unit)
                return std::pair{folded, folded.left(i) + QChar(char16_t(next))};
        }
    }
    return std::pair{folded, QString()};
}

bool registerSqliteCaseFold(const QSqlDatabase& db)
{
    sqlite3* connection = sqliteHandleOf(db);
    if (!connection)
        return false;
    if (sqlite3_create_collation(connection, kSqliteCaseFoldCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                 compareFolded) != SQLITE_OK ||
        // The same order on the file's own text, so SQLite need not copy each value to UTF-16 to
        // compare it.
        sqlite3_create_collation(connection, kSqliteCaseFoldCollation, SQLITE_UTF8, nullptr,
                                 compareFoldedUtf8) != SQLITE_OK)
        return false;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(connection, "like", 2, flags, nullptr, foldedLike, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(connection, "like", 3, flags, nullptr, foldedLike, nullptr, nullptr) ==
               SQLITE_OK;
}
