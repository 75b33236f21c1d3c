#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// What the benchmarks that run desks as processes of their own share: their options, the lines they
// print and the figures made of them.

inline qint64 option(const QStringList& args, const char* name, qint64 fallback)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLongLong() : fallback;
}

inline QString textOption(const QStringList& args, const char* name)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

// A text as one field of a tab-separated line.
inline QString oneLine(QString text)
{
    return text.replace(QChar('\n'), QChar(' ')).replace(QChar('\t'), QChar(' '));
}

// The outcome a desk-work step's words tell: empty when saved, "-" when there was nothing to do.
inline QString outcomeOf(const QString& step)
{
    const QString words = step.section(QStringLiteral(": "), 1);
    const qsizetype refused = words.lastIndexOf(QStringLiteral("refused: "));
    if (refused >= 0) {
        QString text = words.mid(refused + 9);
        if (text.endsWith(QChar(')')) && text.contains(QStringLiteral(" ("))) // a bill's reason
            text.truncate(text.lastIndexOf(QStringLiteral(" (")));
        return text;
    }
    if (words.startsWith(QStringLiteral("no bill for stay")))
        return words.section(QStringLiteral(": "), 1);
    if (words.startsWith(QStringLiteral("no ")) || words.contains(QStringLiteral(" is gone")) ||
        words.contains(QStringLiteral("billed already")) ||
        words.contains(QStringLiteral("no room to move")) || words.endsWith(QStringLiteral("not found")))
        return QStringLiteral("-");
    return {};
}

// The share's percentile of times in microseconds, in ms with one decimal; "-" for none.
inline QString percentile(std::vector<qint64> micros, double share)
{
    if (micros.empty())
        return QStringLiteral("-");
    std::sort(micros.begin(), micros.end());
    const auto at = std::min(micros.size() - 1, std::size_t(share * double(micros.size())));
    return QString::number(double(micros[at]) / 1000.0, 'f', 1);
}
