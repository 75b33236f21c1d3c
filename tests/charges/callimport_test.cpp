#include "chargesfixture.h"

#include "charges/callimport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A 63-character call line: date, extensions, line, number, start, end, duration.
QString callLine(const char* date = "03/05", const char* number = "*0441234567890    ",
                 const char* start = "10/15/30", const char* duration = "00/01/32")
{
    const QString line = QString::fromLatin1(date) + u' ' + QStringLiteral("0204") + QStringLiteral("10204") +
                         u' ' + QStringLiteral("01") + u' ' + QString::fromLatin1(number).left(17) + u' ' +
                         QString::fromLatin1(start) + u' ' + QStringLiteral("10:17:02") + u' ' +
                         QString::fromLatin1(duration);
    return line;
}

void writeFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

TEST(CallImport, LinesOfTheRightLengthAreCut)
{
    ASSERT_EQ(callLine().size(), 63);
    const auto call = parseCallLine(callLine(), 2026);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->date, QStringLiteral("05/Mar/2026"));
    EXPECT_EQ(call->ext1, QStringLiteral("0204"));
    EXPECT_EQ(call->ext2, QStringLiteral("10204"));
    EXPECT_EQ(call->outsideLine, QStringLiteral("01"));
    EXPECT_EQ(call->number, QStringLiteral("*0441234567890   "));
    EXPECT_EQ(call->start, QStringLiteral("10:15:30"));
    EXPECT_EQ(call->end, QStringLiteral("10:17:02"));
    EXPECT_EQ(call->duration, QStringLiteral("00:01:32"));
    EXPECT_EQ(callKind(call->number), QStringLiteral("STD/ISD"));
    EXPECT_EQ(shownCallNumber(call->number), QStringLiteral("044123456"));
    EXPECT_EQ(callKind(QStringLiteral("2345678")), QStringLiteral("Local"));
    EXPECT_EQ(shownCallNumber(QStringLiteral("23456789012")), QStringLiteral("234567890"));

    // A 64th character changes nothing; 62 and 65 characters, or a date that is no month, are passed over.
    EXPECT_EQ(parseCallLine(callLine() + u'X', 2026)->duration, call->duration);
    EXPECT_FALSE(parseCallLine(callLine().left(62), 2026));
    EXPECT_FALSE(parseCallLine(callLine() + QStringLiteral("XY"), 2026));
    EXPECT_FALSE(parseCallLine(callLine("13/05"), 2026));
    EXPECT_FALSE(parseCallLine(callLine("ab/05"), 2026));
    EXPECT_EQ(parseCallLine(callLine("12/31"), 2027)->date, QStringLiteral("31/Dec/2027"));
}

TEST(CallImport, EachCallLineIsCheckedFieldByField)
{
    QString withNul = callLine();
    withNul[22] = QChar(0); // inside the number
    QString withTab = callLine();
    withTab[8] = u'\t'; // inside the first extension
    struct Case
    {
        QString line;
        const char* refusal; // empty: accepted
    } cases[] = {
        {callLine("02/28"), ""},
        {callLine("02/29"), "the date \"02/29\" is not a day of 2026"}, // not a leap year
        {callLine("02/30"), "the date \"02/30\" is not a day of 2026"},
        {callLine("02/45"), "the date \"02/45\" is not a day of 2026"},
        {callLine("02/00"), "the date \"02/00\" is not a day of 2026"},
        {callLine("00/05"), "the date \"00/05\" is not a day of 2026"},
        {callLine("13/05"), "the date \"13/05\" is not a day of 2026"},
        {callLine("ab/05"), "the date \"ab/05\" is not a day of 2026"},
        {callLine("0305 "), "the date \"0305 \" is not a day of 2026"},
        {callLine("12/31", "*0441234567890    ", "23/59/59"), ""},
        {callLine("03/05", "*0441234567890    ", "99/99/99"),
         "the start time \"99:99:99\" is not a time of day"},
        {callLine("03/05", "*0441234567890    ", "24:00:00"),
         "the start time \"24:00:00\" is not a time of day"},
        {callLine("03/05", "*0441234567890    ", "10:15:30", "00/01/60"),
         "the duration \"00:01:60\" is not a time of day"},
        {callLine("03/05", "*0441234567890    ", "10:15:30", "        "),
         "the duration \"        \" is not a time of day"},
        {withNul, "the number holds a character that is not text"},
        {withTab, "the first extension holds a character that is not text"},
        {QStringLiteral("CALL RECORD REPORT"), ""}, // not a call line: passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CallLineReading reading = readCallLine(c.line, 2026);
        EXPECT_EQ(reading.refusal, QString::fromLatin1(c.refusal));
        EXPECT_EQ(reading.call.has_value(), c.refusal[0] == 0 && c.line.size() >= 63);
    }
    EXPECT_TRUE(readCallLine(callLine("02/29"), 2028).call);
}

class CallImportTest : public ChargesTest
{
};

TEST_P(CallImportTest, RefusedLinesAreListedAndTheGoodOnesGoIn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    QStringList lines{QStringLiteral("CALL RECORD REPORT"), callLine(), callLine("02/30")};
    QString withNul = callLine("03/07");
    withNul[30] = QChar(0);
    lines << withNul;
    for (int i = 0; i < 22; ++i)
        lines << callLine("03/05", "2345678          ", "99/99/99");
    lines << callLine("03/06");
    writeFile(path, lines);

    const CallFileImport result = ImportCallFile(db(), path, 2026);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.imported, 2);
    ASSERT_EQ(result.refused.size(), 24u);
    EXPECT_EQ(result.refused[0].line, 3);
    EXPECT_EQ(result.refused[1].line, 4);
    EXPECT_EQ(result.refused[23].line, 26);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Telephone_data_imp")).toInt(), 2);
    const QStringList notice = callImportNotice(result, path).split(u'\n');
    ASSERT_EQ(notice.size(), 3 + 20 + 1);
    EXPECT_EQ(notice[0], QStringLiteral("Data import Complete"));
    EXPECT_EQ(notice[1], QStringLiteral("Calls imported: 2"));
    EXPECT_EQ(notice[2], QStringLiteral("Lines refused: 24"));
    EXPECT_EQ(notice[3], QStringLiteral("Line 3: the date \"02/30\" is not a day of 2026"));
    EXPECT_EQ(notice[4], QStringLiteral("Line 4: the number holds a character that is not text"));
    EXPECT_EQ(notice.back(), QStringLiteral("... and 4 more"));

    // Nothing to import, and no file to read, are said as such.
    writeFile(path, {callLine().left(62), callLine("02/30")});
    const CallFileImport none = ImportCallFile(db(), path, 2026);
    EXPECT_EQ(callImportNotice(none, path),
              QStringLiteral("No call was found in the file; nothing was imported.\nLines refused: 1\n"
                             "Line 2: the date \"02/30\" is not a day of 2026"));
    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    const CallFileImport unread = ImportCallFile(db(), missing, 2026);
    EXPECT_FALSE(unread.opened);
    EXPECT_EQ(callImportNotice(unread, missing),
              QStringLiteral("The file %1 could not be opened; nothing was imported.").arg(missing));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Telephone_data_imp")).toInt(), 2);
}

TEST_P(CallImportTest, FileImportsItsCallLinesUnderNewKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    writeFile(path, {QStringLiteral("CALL RECORD REPORT"), callLine(), QString(),
                     callLine("03/06", "2345678          ") + u' ', callLine().left(62)});

    EXPECT_EQ(ImportCallFile(db(), path, 2026).imported, 2);
    EXPECT_EQ(ImportCallFile(db(), path, 2026).imported, 2);
    CallRecords records(db());
    EXPECT_EQ(records.first(), 1);
    EXPECT_EQ(records.last(), 4);
    EXPECT_EQ(records.next(0), 1);
    EXPECT_EQ(records.previous(0), 4);
    EXPECT_EQ(records.next(2), 3);
    EXPECT_FALSE(records.next(4));
    EXPECT_FALSE(records.previous(1));
    const auto second = records.find(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->call.date, QStringLiteral("06/Mar/2026"));
    EXPECT_EQ(second->call.number, QStringLiteral("2345678          "));
    EXPECT_FALSE(records.find(9));
}

FO_DB_TEST_SUITE(CallImportTest);

} // namespace
