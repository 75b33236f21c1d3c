#pragma once

#include <QString>

// A stay's check-in and check-out as the grids and charts take them: the real moment where there is
// one, else the planned one. The stay table's indexes on them serve only the queries that spell them
// the same way, so every query takes them from here; a non-empty alias names the table in the query.
inline QString effectiveCheckIn(const QString& alias = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("COALESCE(%1reservation_realCHECKIN, %1reservation_CHECKIN)").arg(a);
}

inline QString effectiveCheckOut(const QString& alias = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("COALESCE(%1reservation_realCHECKOUT, %1reservation_CHKOUT)").arg(a);
}
