#pragma once

#include <QList>
#include <QString>

class Database;

// A stay that changes rooms is a chain of segments: change_room_reser_id names the next one and
// change_room_reser_id_PAR the previous one; Null or 0 or less ends the chain. Deleted segments are
// followed like live ones. A stay that does not exist is its own chain. A chain whose links run in a
// circle stops the walk with a DbError instead of looping.

qint64 FindChainFirst(Database& db, qint64 stayId);
qint64 FindChainLast(Database& db, qint64 stayId);
// From the first segment: each segment's next id (itself at the end) and previous id (itself at the
// start), so A gives A, A and A-B-C gives B, A, C, A, C, B. Every segment appears at least once.
QList<qint64> CollectChainIds(Database& db, qint64 firstStayId);

struct StayChain
{
    qint64 first = 0;
    qint64 last = 0;
    QList<qint64> ids; // as CollectChainIds gives them, repeats included

    QString idList() const; // "B, A, C, A, C, B"
};

// The whole walk a caller needs: first segment, last segment and the segments' ids.
StayChain ChainOfStay(Database& db, qint64 stayId);
