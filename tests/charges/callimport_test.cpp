#include "chargesfixture.h"

#include "charges/callimport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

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

    // A 64th character changes nothing; 62 and 65 characters, or a date that is no month, give no call.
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
        // Any other length is no call line: a heading, a blank line, a call cut short or run on.
        {QStringLiteral("CALL RECORD REPORT"),
         "the line holds 18 characters, where a call line holds 63 or 64"},
        {QString(), "the line holds 0 characters, where a call line holds 63 or 64"},
        {callLine().left(62), "the line holds 62 characters, where a call line holds 63 or 64"},
        {callLine() + QStringLiteral("XY"), "the line holds 65 characters, where a call line holds 63 or 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CallLineReading reading = readCallLine(c.line, 2026);
        EXPECT_EQ(reading.refusal, QString::fromLatin1(c.refusal));
        EXPECT_EQ(reading.call.has_value(), c.refusal[0] == 0);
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
    // The listed refusals are kept, the others only counted.
    EXPECT_EQ(result.refusedCount, 25);
    ASSERT_EQ(result.refused.size(), 20u);
    EXPECT_EQ(result.refused[0].line, 1);
    EXPECT_EQ(result.refused[1].line, 3);
    EXPECT_EQ(result.refused[19].line, 21);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Telephone_data_imp")).toInt(), 2);
    const QStringList notice = callImportNotice(result, path).split(u'\n');
    ASSERT_EQ(notice.size(), 3 + 20 + 1);
    EXPECT_EQ(notice[0], QStringLiteral("Data import Complete"));
    EXPECT_EQ(notice[1], QStringLiteral("Calls imported: 2"));
    EXPECT_EQ(notice[2], QStringLiteral("Lines refused: 25"));
    EXPECT_EQ(notice[3],
              QStringLiteral("Line 1: the line holds 18 characters, where a call line holds 63 or 64"));
    EXPECT_EQ(notice[4], QStringLiteral("Line 3: the date \"02/30\" is not a day of 2026"));
    EXPECT_EQ(notice[5], QStringLiteral("Line 4: the number holds a character that is not text"));
    EXPECT_EQ(notice.back(), QStringLiteral("... and 5 more"));

    // Nothing to import, and no file to read, are said as such: a call cut short is refused by number.
    writeFile(path, {callLine().left(62), callLine("02/30")});
    const CallFileImport none = ImportCallFile(db(), path, 2026);
    EXPECT_EQ(callImportNotice(none, path),
              QStringLiteral("No call was found in the file; nothing was imported.\nLines refused: 2\n"
                             "Line 1: the line holds 62 characters, where a call line holds 63 or 64\n"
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

// What the process holds in memory at its most since the mark was last set, in kB.
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A line far longer than any call record is refused by its number and read past in pieces: the import
// holds no more of it than of a call line, and the lines after it are read as they come; a blank line
// is passed over without a word.
TEST_P(CallImportTest, ALineOfAHundredMegabytesIsRefusedWithoutBeingHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((callLine() + QStringLiteral("\r\n")).toUtf8());
        const QByteArray megabyte(1 << 20, '7');
        for (int i = 0; i < 100; ++i)
            file.write(megabyte);
        file.write("\r\n");
        // A blank and a short line before a call, and a call closing the file without a line end.
        file.write((QStringLiteral("\n") + callLine().left(40) + QStringLiteral("\r\n") + callLine("03/06") +
                    QStringLiteral("\n") + callLine("03/07"))
                       .toUtf8());
    }
    // The high-water mark starts again from what the process holds now.
    {
        QFile marks(QStringLiteral("/proc/self/clear_refs"));
        ASSERT_TRUE(marks.open(QIODevice::WriteOnly) && marks.write("5") == 1) << "the peak cannot be reset";
    }
    const qint64 before = statusKb("VmHWM:");
    const CallFileImport result = ImportCallFile(db(), path, 2026);
    const qint64 grown = statusKb("VmHWM:") - before;
    ASSERT_GE(before, 0);
    EXPECT_LT(grown, 16 * 1024) << "kB more at the peak of the import";

    EXPECT_EQ(result.imported, 3);
    const std::vector<std::pair<int, QString>> refused = {
        {2, QStringLiteral("the line is longer than any call line")},
        {4, QStringLiteral("the line holds 40 characters, where a call line holds 63 or 64")},
    };
    ASSERT_EQ(result.refused.size(), refused.size());
    EXPECT_EQ(result.refusedCount, 2);
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(result.refused[i].line, refused[i].first);
        EXPECT_EQ(result.refused[i].reason, refused[i].second);
    }
    EXPECT_EQ(CallRecords(db()).find(3)->call.date, QStringLiteral("07/Mar/2026"));
}

// Two million refused lines cost the import no more than the twenty it lists: the peak of the process
// stays where it was, and the notice counts the others.
TEST_P(CallImportTest, AFileOfMillionsOfRefusedLinesKeepsOnlyTheListedOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    constexpr qint64 kLines = 2'000'000;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block = QByteArray("x\n").repeated(100'000);
        for (qint64 i = 0; i < kLines / 100'000; ++i)
            file.write(block);
        file.write((callLine() + u'\n').toUtf8());
    }
    {
        QFile marks(QStringLiteral("/proc/self/clear_refs"));
        ASSERT_TRUE(marks.open(QIODevice::WriteOnly) && marks.write("5") == 1) << "the peak cannot be reset";
    }
    const qint64 before = statusKb("VmHWM:");
    const CallFileImport result = ImportCallFile(db(), path, 2026);
    const qint64 grown = statusKb("VmHWM:") - before;
    ASSERT_GE(before, 0);
    EXPECT_LT(grown, 16 * 1024) << "kB more at the peak of the import";

    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.refusedCount, kLines);
    ASSERT_EQ(result.refused.size(), size_t(kListedCallRefusals));
    EXPECT_EQ(result.refused.back().line, kListedCallRefusals);
    const QStringList notice = callImportNotice(result, path).split(u'\n');
    EXPECT_EQ(notice[2], QStringLiteral("Lines refused: 2000000"));
    EXPECT_EQ(notice.back(), QStringLiteral("... and 1999980 more"));
}

// Each line is read as text of its own: a UTF-8 sequence cut off at a line's end is that line's
// damage, and the call on the next line goes in.
TEST_P(CallImportTest, AnUnfinishedCharacterSpoilsOnlyItsOwnLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A byte-order mark opens the file; the first call's 64th character is cut short (outside every
        // field), the second's duration ends in a cut-off character.
        file.write("\xEF\xBB\xBF" + callLine("03/05").toUtf8() + "\xC3\r\n");
        file.write(callLine("03/06").toUtf8() + "\r\n");
        file.write(callLine("03/07").left(62).toUtf8() + "\xE2\x82\r\n");
        file.write(callLine("03/08").toUtf8() + "\r\n");
    }
    const CallFileImport result = ImportCallFile(db(), path, 2026);
    EXPECT_EQ(result.imported, 3);
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0].line, 3);
    EXPECT_EQ(result.refused[0].reason, QStringLiteral("the duration holds a character that is not text"));
    CallRecords records(db());
    EXPECT_EQ(records.find(1)->call.date, QStringLiteral("05/Mar/2026"));
    EXPECT_EQ(records.find(2)->call.date, QStringLiteral("06/Mar/2026"));
    EXPECT_EQ(records.find(3)->call.date, QStringLiteral("08/Mar/2026"));
}

FO_DB_TEST_SUITE(CallImportTest);

} // namespace
