#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A typed list of document numbers such as "1-3,6": items at every comma (an empty item is 0), each a
// number read from its leading digits or a range of whole numbers from the first bound up to the second
// (halves to even; a descending range gives nothing; text after a second "-" is ignored). Order and
// repeats are kept.
class NumberList
{
public:
    static constexpr int kMaxNumbers = 10000;

    // The numbers in their shortest decimal text; none when the list holds more than kMaxNumbers.
    static std::optional<QStringList> parse(const QString& text);
    // The whole numbers among them, for a numeric key.
    static std::vector<qint64> wholeNumbers(const QStringList& numbers);
};
