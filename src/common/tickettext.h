#pragma once

#include <QString>

// Fixed-width text of printed tickets.
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);
QString CenterText(const QString& text, int width);
