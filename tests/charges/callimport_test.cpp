#include "chargesfixture.h"

#include "charges/callimport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A 63-character call line: date, extensions, line, number, start, end, duration.
QString callLine(const char* date = "03/05", const char* number = "*0441234567890    ",
                 const char* start = "10/15/30")
{
    const QString line = QString::fromLatin1(date) + u' ' + QStringLiteral("0204") + QStringLiteral("10204") +
                         u' ' + QStringLiteral("01") + u' ' + QString::fromLatin1(number).left(17) + u' ' +
                         QString::fromLatin1(start) + u' ' + QStringLiteral("10:17:02") + u' ' +
                         QStringLiteral("00/01/32");
    return line;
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

class CallImportTest : public ChargesTest
{
};

TEST_P(CallImportTest, FileImportsItsCallLinesUnderNewKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList lines = {QStringLiteral("CALL RECORD REPORT"), callLine(), QString(),
                               callLine("03/06", "2345678          ") + u' ', callLine().left(62)};
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    file.close();

    EXPECT_EQ(ImportCallFile(db(), path, 2026), 2);
    EXPECT_EQ(ImportCallFile(db(), path, 2026), 2);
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
