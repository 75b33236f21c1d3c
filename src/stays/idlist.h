#pragma once

#include <QList>
#include <QString>

// "1, 2, 3": the form in which stay and charge ids are shown and handed between windows.
QString joinIds(const QList<qint64>& ids);
