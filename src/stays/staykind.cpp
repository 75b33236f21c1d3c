/*
 * Translates between a stay's kind, its stored one-character tag and its display name, and works
 * out a stay's state from its row. An unknown tag becomes an empty optional rather than an error,
 * and the naming functions turn that into "Stay". The state is derived on each call from the row's
 * columns, the first matching rule winning.
 */
#include "staykind.h"

#include "common/database.h"

QString stayTag(StayKind kind)
{
    return QString(QChar(char16_t(kind)));
}

std::optional<StayKind> stayKindOfTag(const QString& tag)
{
    if (tag.size() != 1)
        return std::nullopt;
    const char16_t code = tag.at(0).unicode();
    // These bounds repeat the enum's values by hand; a new kind has to be added here too, or its
    // own tag reads as unknown.
    if ((code >= 160 && code <= 166) || code == 185)
        return StayKind(code);
    return std::nullopt;
}

QString stayKindName(std::optional<StayKind> kind)
{
    if (!kind)
        return QStringLiteral("Stay");
    switch (*kind) {
    case StayKind::Reservation:
        return QStringLiteral("Reservation");
    case StayKind::WalkIn:
        return QStringLiteral("Walk In");
    case StayKind::NotInUse:
        return QStringLiteral("Room Not In Use");
    case StayKind::Conference:
        return QStringLiteral("Conference Booking");
    case StayKind::Banquet:
        return QStringLiteral("Banquet Booking");
    case StayKind::Lawn:
        return QStringLiteral("Lawn Booking");
    case StayKind::Hall:
        return QStringLiteral("Hall Booking");
    case StayKind::Waiting:
        return QStringLiteral("Waiting");
    }
    return QStringLiteral("Stay");
}

QString stayNumbered(const QString& tag, const QString& number)
{
    // Both parts go in with one arg call, so a percent sign in the number is not taken for a
    // placeholder.
    return QStringLiteral("%1 No. %2").arg(stayKindName(stayKindOfTag(tag)), number);
}

bool isCountedKind(StayKind kind)
{
    return kind != StayKind::Waiting;
}

QString countedKindsCondition(const QString& column)
{
    QStringList marks;
    // One mark for each counted kind. bindCountedKinds must add its tags at the matching place
    // among the parameters, or the later ones shift.
    for (size_t i = 0; i < kCountedStayKinds.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(" AND %1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

void bindCountedKinds(SqlParams& params)
{
    for (StayKind kind : kCountedStayKinds)
        params.push_back(stayTag(kind));
}

StayState stayState(const StayFacts& f)
{
    if (f.deleted)
        return StayState::Deleted;
    if (f.billNo > 0)
        return StayState::Billed;
    if (stayKindOfTag(f.tag) == StayKind::Waiting)
        return StayState::Waiting;
    // Tested before the check-out, so a segment left by a room change is not reported as a
    // departure.
    if (f.nextSegment > 0)
        return StayState::ClosedByRoomChange;
    if (f.realCheckOut)
        return StayState::CheckedOut;
    if (f.realCheckIn)
        return StayState::InHouse;
    return StayState::Expected;
}

StayState stayState(const Row& row)
{
    StayFacts f;
    f.tag = row.text(QStringLiteral("tag_reserv_chkin_walkin"));
    f.realCheckIn = !row.isNull(QStringLiteral("reservation_realCHECKIN"));
    f.realCheckOut = !row.isNull(QStringLiteral("reservation_realCHECKOUT"));
    f.nextSegment = row.integer(QStringLiteral("change_room_reser_id"));
    f.billNo = row.integer(QStringLiteral("hotelbillno"));
    f.deleted = row.integer(QStringLiteral("activate_delete")) != 0;
    return stayState(f);
}
