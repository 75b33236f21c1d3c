#pragma once

#include <QString>

#include <optional>
#include <vector>

class Database;

// One call line of the exchange's file, cut at its fixed positions. Every value is the text of
// the line (blanks included) but the date, which gets the month's name and a year.
struct ImportedCall
{
    QString date; // day "/" month name "/" year
    QString ext1;
    QString ext2;
    QString outsideLine;
    QString number; // a leading "*" marks a trunk call
    QString start;  // "/" in the times reads as ":"
    QString end;
    QString duration;
};

// A line of exactly 63 or 64 characters with a readable month/day date; anything else (headings,
// totals, blank lines, a date that is no month) is passed over.
std::optional<ImportedCall> parseCallLine(const QString& line, int year);

// The kind and number shown for a stored call: "STD/ISD" and the nine characters after the "*", or
// "Local" and the first nine.
QString callKind(const QString& number);
QString shownCallNumber(const QString& number);

// The call file's accepted lines, appended in one transaction under new keys; returns how many.
int ImportCallFile(Database& db, const QString& path, int year);

struct StoredCall
{
    qint64 id = 0;
    ImportedCall call;
};

// The imported calls one at a time, as the record browser steps through them.
class CallRecords
{
public:
    explicit CallRecords(Database& db) : m_db(db) {}

    std::optional<StoredCall> find(qint64 id);
    std::optional<qint64> first();
    std::optional<qint64> last();
    // The next or previous key; from no key (0) the first or the last.
    std::optional<qint64> next(qint64 from);
    std::optional<qint64> previous(qint64 from);

private:
    Database& m_db;
};
