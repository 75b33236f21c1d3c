#include "tickettext.h"

#include <cmath>

QString PadRight(const QString& text, int width)
{
    if (width <= 0)
        return text;
    if (text.size() < width)
        return text + QString(width - text.size(), u' ');
    return text.left(width);
}

QString PadLeft(const QString& text, int width)
{
    if (width <= 0)
        return text;
    if (text.size() < width)
        return QString(width - text.size(), u' ') + text;
    return text.left(width);
}

QString CenterText(const QString& text, int width)
{
    if (width <= 0)
        return text;
    if (text.size() >= width)
        return text.left(width);
    const int d = width - int(text.size());
    const int left = int(std::nearbyint(d / 2.0));
    return QString(left, u' ') + text + QString(d - left, u' ');
}
