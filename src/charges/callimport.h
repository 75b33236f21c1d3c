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

// What one line of the file gives: its call, or the reason it is refused. Only a line of exactly 63 or
// 64 characters is a call line; any other (a heading, a total, a blank line, a call line cut short) is
// refused by its length, and so is a call line with a date that is no day of the year, a time that is
// no time of day or a character that cannot be printed.
struct CallLineReading
{
    std::optional<ImportedCall> call;
    QString refusal;
};
CallLineReading readCallLine(const QString& line, int year);
// The call of a line, when it is an accepted call line.
std::optional<ImportedCall> parseCallLine(const QString& line, int year);

// The kind and number shown for a stored call: "STD/ISD" and the nine characters after the "*", or
// "Local" and the first nine.
QString callKind(const QString& number);
QString shownCallNumber(const QString& number);

// A refused call line: its number in the file, from 1, and why.
struct RefusedCallLine
{
    qint64 line = 0;
    QString reason;
};

// The closing notice lists this many refused lines; the others are only counted.
inline constexpr int kListedCallRefusals = 20;

struct CallFileImport
{
    bool opened = false;
    int imported = 0;
    // The first kListedCallRefusals refused lines, and how many were refused in all.
    std::vector<RefusedCallLine> refused;
    qint64 refusedCount = 0;
};

// The call file's accepted lines, appended in one transaction under new keys, and every other line
// refused by its number. A line is read at most a call line's length at a time and decoded on its
// own, so a line of any length costs no more memory than a call line, the refusals past the listed
// ones cost nothing, and a damaged line cannot spoil the one after it.
CallFileImport ImportCallFile(Database& db, const QString& path, int year);
// The words that close an import: whether the file could be read and calls went in, and the first
// refused lines with their reasons and how many there were.
QString callImportNotice(const CallFileImport& result, const QString& path);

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
