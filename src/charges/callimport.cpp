#include "callimport.h"

#include "common/database.h"
#include "common/nextid.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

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

} // namespace

std::optional<ImportedCall> parseCallLine(const QString& line, int year)
{
    if (line.size() != 63 && line.size() != 64)
        return std::nullopt;
    const QStringList date = cut(line, 1, 5).split(u'/');
    if (date.size() != 2)
        return std::nullopt;
    bool monthRead = false;
    bool dayRead = false;
    const int month = date[0].trimmed().toInt(&monthRead);
    date[1].trimmed().toInt(&dayRead);
    if (!monthRead || !dayRead || month < 1 || month > 12)
        return std::nullopt;
    ImportedCall c;
    c.date =
        date[1] + u'/' + QLocale::c().monthName(month, QLocale::ShortFormat) + u'/' + QString::number(year);
    c.ext1 = cut(line, 7, 4);
    c.ext2 = cut(line, 11, 5);
    c.outsideLine = cut(line, 17, 2);
    c.number = cut(line, 20, 17);
    c.start = colons(cut(line, 38, 8));
    c.end = colons(cut(line, 47, 8));
    c.duration = colons(cut(line, 56, 8));
    return c;
}

QString callKind(const QString& number)
{
    return number.startsWith(u'*') ? s("STD/ISD") : s("Local");
}

QString shownCallNumber(const QString& number)
{
    return number.mid(number.startsWith(u'*') ? 1 : 0, 9);
}

int ImportCallFile(Database& db, const QString& path, int year)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream in(&file);
    Transaction tx(db);
    int count = 0;
    while (!in.atEnd()) {
        const auto call = parseCallLine(in.readLine(), year);
        if (!call)
            continue;
        const qint64 id = NextTableId(db, s("Telephone_data_imp"), s("Telephone_record_id"));
        db.exec(kInsert, {id, call->date, call->ext1, call->ext2, call->outsideLine, call->number,
                          call->start, call->end, call->duration});
        ++count;
    }
    tx.commit();
    return count;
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
