#include "callimport.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/values.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Positions count from 1, as the exchange's file describes them.
QString cut(const QString& line, int start, int length)
{
    return line.mid(start - 1, length);
}

QString colons(QString time)
{
    return time.replace(u'/', u':');
}

const QString kInsert = s("INSERT INTO Telephone_data_imp (Telephone_record_id, Date_of_call, Ext1, Ext2, "
                          "Outsideline, Telephone_no, Time_of_call_start, Time_of_call_end, Time) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

// What the exchange writes is plain text; a control character (a NUL above all) is a damaged line.
bool printable(const QString& text)
{
    for (const QChar c : text)
        if (!c.isPrint() || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

// "h:mm:ss" or "hh:mm:ss", blanks around it allowed, inside one day.
bool timeOfDay(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^ *([0-9]{1,2}):([0-9]{2}):([0-9]{2}) *$"));
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() &&
           QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

// A call line's 64 characters take at most three bytes each in UTF-8 (one outside the basic plane
// counts as two of them in four bytes), and the line end two more: a line longer than that is no call
// line whatever it holds.
constexpr qint64 kLongestLineBytes = 64 * 3 + 2;

// One line of the file without its line end, read at most kLongestLineBytes + 1 bytes at a time: a
// line longer than any call line is read past in such pieces and never held whole.
struct FileLine
{
    QByteArray text;
    bool tooLong = false;
};

FileLine nextLine(QFile& file)
{
    char piece[kLongestLineBytes + 2]; // and the end mark readLine writes
    const auto nextPiece = [&] {
        return QByteArray(piece, std::max<qint64>(0, file.readLine(piece, sizeof piece)));
    };
    FileLine line{nextPiece()};
    // A piece that fills the whole length without ending the line belongs to a longer one.
    while (line.text.size() > kLongestLineBytes && !line.text.endsWith('\n')) {
        line.tooLong = true;
        line.text = nextPiece();
    }
    if (line.tooLong)
        return {{}, true};
    if (line.text.endsWith('\n'))
        line.text.chop(line.text.endsWith("\r\n") ? 2 : 1);
    return line;
}

} // namespace

CallLineReading readCallLine(const QString& line, int year)
{
    if (line.size() != 63 && line.size() != 64)
        return {std::nullopt,
                s("the line holds %1 characters, where a call line holds 63 or 64").arg(line.size())};
    const QString dateField = cut(line, 1, 5);
    ImportedCall c;
    c.ext1 = cut(line, 7, 4);
    c.ext2 = cut(line, 11, 5);
    c.outsideLine = cut(line, 17, 2);
    c.number = cut(line, 20, 17);
    c.start = colons(cut(line, 38, 8));
    c.end = colons(cut(line, 47, 8));
    c.duration = colons(cut(line, 56, 8));
    const std::pair<const char*, const QString*> fields[] = {
        {"date", &dateField},          {"first extension", &c.ext1},
        {"second extension", &c.ext2}, {"outside line", &c.outsideLine},
        {"number", &c.number},         {"start time", &c.start},
        {"end time", &c.end},          {"duration", &c.duration}};
    for (const auto& [name, value] : fields)
        if (!printable(*value))
            return {std::nullopt, s("the %1 holds a character that is not text").arg(s(name))};

    const QStringList date = dateField.split(u'/');
    bool monthRead = false;
    bool dayRead = false;
    const int month = date.size() == 2 ? date[0].trimmed().toInt(&monthRead) : 0;
    const int day = date.size() == 2 ? date[1].trimmed().toInt(&dayRead) : 0;
    if (!monthRead || !dayRead || !QDate(year, month, day).isValid())
        return {std::nullopt, s("the date \"%1\" is not a day of %2").arg(dateField).arg(year)};
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const QString*>>{
             {"start time", &c.start}, {"end time", &c.end}, {"duration", &c.duration}})
        if (!timeOfDay(*value))
            return {std::nullopt, s("the %1 \"%2\" is not a time of day").arg(s(name), *value)};
    c.date =
        date[1] + u'/' + QLocale::c().monthName(month, QLocale::ShortFormat) + u'/' + QString::number(year);
    return {c, QString()};
}

std::optional<ImportedCall> parseCallLine(const QString& line, int year)
{
    return readCallLine(line, year).call;
}

QString callKind(const QString& number)
{
    return number.startsWith(u'*') ? s("STD/ISD") : s("Local");
}

QString shownCallNumber(const QString& number)
{
    return number.mid(number.startsWith(u'*') ? 1 : 0, 9);
}

CallFileImport ImportCallFile(Database& db, const QString& path, int year)
{
    CallFileImport result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.opened = true;
    Transaction tx(db);
    for (qint64 number = 1; !file.atEnd(); ++number) {
        const FileLine line = nextLine(file);
        // Each line as UTF-8 text of its own: a sequence a line leaves unfinished is that line's fault
        // alone. Only the file's first line may open with a byte-order mark.
        QByteArray bytes = line.text;
        if (number == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = line.tooLong ? QString() : QString(utf8(bytes));
        // A blank line holds nothing that could be a call; any other line not taken is said by number,
        // for a heading cannot be told from a call line cut short.
        if (!line.tooLong && asciiTrim(text).isEmpty())
            continue;
        const CallLineReading reading =
            line.tooLong ? CallLineReading{std::nullopt, s("the line is longer than any call line")}
                         : readCallLine(text, year);
        if (!reading.call) {
            if (result.refused.size() < size_t(kListedCallRefusals))
                result.refused.push_back({number, reading.refusal});
            ++result.refusedCount;
            continue;
        }
        const ImportedCall& call = *reading.call;
        const qint64 id = NextTableId(db, s("Telephone_data_imp"), s("Telephone_record_id"));
        db.exec(kInsert, {id, call.date, call.ext1, call.ext2, call.outsideLine, call.number, call.start,
                          call.end, call.duration});
        ++result.imported;
    }
    tx.commit();
    return result;
}

QString callImportNotice(const CallFileImport& result, const QString& path)
{
    if (!result.opened)
        return s("The file %1 could not be opened; nothing was imported.").arg(path);
    QStringList lines{result.imported > 0 ? s("Data import Complete")
                                          : s("No call was found in the file; nothing was imported.")};
    if (result.imported > 0 && result.refusedCount > 0)
        lines << s("Calls imported: %1").arg(result.imported);
    if (result.refusedCount > 0) {
        lines << s("Lines refused: %1").arg(result.refusedCount);
        for (const RefusedCallLine& refused : result.refused)
            lines << s("Line %1: %2").arg(refused.line).arg(refused.reason);
        if (result.refusedCount > qint64(result.refused.size()))
            lines << s("... and %1 more").arg(result.refusedCount - qint64(result.refused.size()));
    }
    return lines.join(u'\n');
}

std::optional<StoredCall> CallRecords::find(qint64 id)
{
    const auto row = m_db.first(s("SELECT * FROM Telephone_data_imp WHERE Telephone_record_id = ?"), {id});
    if (!row)
        return std::nullopt;
    return StoredCall{id,
                      {row->text(s("Date_of_call")), row->text(s("Ext1")), row->text(s("Ext2")),
                       row->text(s("Outsideline")), row->text(s("Telephone_no")),
                       row->text(s("Time_of_call_start")), row->text(s("Time_of_call_end")),
                       row->text(s("Time"))}};
}

namespace {

std::optional<qint64> keyOf(const std::optional<Row>& row)
{
    return row ? std::optional(row->integer(s("Telephone_record_id"))) : std::nullopt;
}

} // namespace

std::optional<qint64> CallRecords::first()
{
    return keyOf(m_db.first(
        s("SELECT Telephone_record_id FROM Telephone_data_imp ORDER BY Telephone_record_id ASC LIMIT 1")));
}

std::optional<qint64> CallRecords::last()
{
    return keyOf(m_db.first(
        s("SELECT Telephone_record_id FROM Telephone_data_imp ORDER BY Telephone_record_id DESC LIMIT 1")));
}

std::optional<qint64> CallRecords::next(qint64 from)
{
    if (from == 0)
        return first();
    return keyOf(
        m_db.first(s("SELECT Telephone_record_id FROM Telephone_data_imp WHERE Telephone_record_id > ? "
                     "ORDER BY Telephone_record_id ASC LIMIT 1"),
                   {from}));
}

std::optional<qint64> CallRecords::previous(qint64 from)
{
    if (from == 0)
        return last();
    return keyOf(
        m_db.first(s("SELECT Telephone_record_id FROM Telephone_data_imp WHERE Telephone_record_id < ? "
                     "ORDER BY Telephone_record_id DESC LIMIT 1"),
                   {from}));
}
