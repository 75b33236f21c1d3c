/*
 * Normalises the typed address group by group, giving up at the first group that is out of range.
 */
#include "roomip.h"

#include "common/values.h"

#include <QStringList>

std::optional<QString> storedRoomIp(const QString& masked)
{
    const QStringList parts = masked.split(u'.');
    QStringList groups;
    for (int i = 0; i < 4; ++i) {
        // Past the last part value(i) gives an empty text, so a missing group is stored as 000.
        const QString part = parts.value(i).trimmed();
        qint64 value = 0;
        for (QChar c : part) {
            if (!c.isDigit())
                break;
            value = value * 10 + c.digitValue();
        }
        if (value > 255)
            return std::nullopt;
        groups << QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
    }
    return groups.join(u'.');
}
