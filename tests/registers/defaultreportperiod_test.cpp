#include "registers/defaultreportperiod.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int hour = 10)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

TEST(DefaultReportPeriod, PeriodByMenuItem)
{
    struct Case
    {
        const char* period;
        QDateTime now;
        QDate from;
        QDate to;
    };
    const Case cases[] = {
        {"0", at(2026, 12, 15, 23), QDate(2026, 12, 15), QDate(2026, 12, 15)},
        {"", at(2026, 12, 15, 0), QDate(2026, 12, 15), QDate(2026, 12, 15)},
        {"1", at(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"1", at(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {"2", at(2026, 12, 15), QDate(2026, 12, 1), QDate(2027, 11, 30)},
        {"2", at(2028, 3, 1), QDate(2028, 3, 1), QDate(2029, 2, 28)},
    };
    for (const Case& c : cases) {
        const std::optional<ReportPeriod> p = DefaultReportPeriod(QString::fromLatin1(c.period), c.now);
        ASSERT_TRUE(p.has_value()) << c.period;
        EXPECT_EQ(p->from, c.from) << c.period;
        EXPECT_EQ(p->to, c.to) << c.period;
    }
}

TEST(DefaultReportPeriod, UnknownValueLeavesThePickers)
{
    EXPECT_FALSE(DefaultReportPeriod(QStringLiteral("3"), at(2026, 12, 15)).has_value());
    EXPECT_FALSE(DefaultReportPeriod(QStringLiteral("Daily"), at(2026, 12, 15)).has_value());
}

} // namespace
