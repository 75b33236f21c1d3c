#pragma once

#include <QString>

// The program's title: captions, message boxes without a title of their own, the About box.
inline QString programTitle()
{
    return QStringLiteral("Hotel Front Office");
}
