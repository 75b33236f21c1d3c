#include "staychain.h"

#include "idlist.h"

#include "common/database.h"

#include <QSet>

namespace {

const QString kLinks = QStringLiteral("SELECT change_room_reser_id, change_room_reser_id_PAR "
                                      "FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?");

struct Links
{
    bool found = false;
    qint64 next = 0;
    qint64 previous = 0;
};

Links linksOf(Database& db, qint64 stayId)
{
    const auto row = db.first(kLinks, {stayId});
    if (!row)
        return {};
    return {true, row->integer(QStringLiteral("change_room_reser_id")),
            row->integer(QStringLiteral("change_room_reser_id_PAR"))};
}

// Remembers the segments walked so far; a segment met twice means the links run in a circle.
class Walk
{
public:
    void visit(qint64 stayId)
    {
        if (m_seen.contains(stayId))
            throw DbError(QStringLiteral("The room changes of stay %1 run in a circle").arg(stayId), kLinks,
                          QStringLiteral("stay %1 met twice").arg(stayId));
        m_seen.insert(stayId);
    }

private:
    QSet<qint64> m_seen;
};

qint64 walkToEnd(Database& db, qint64 stayId, bool forward)
{
    Walk walk;
    qint64 at = stayId;
    for (;;) {
        walk.visit(at);
        const Links links = linksOf(db, at);
        const qint64 beyond = forward ? links.next : links.previous;
        if (!links.found || beyond <= 0)
            return at;
        at = beyond;
    }
}

} // namespace

qint64 FindChainFirst(Database& db, qint64 stayId)
{
    return walkToEnd(db, stayId, false);
}

qint64 FindChainLast(Database& db, qint64 stayId)
{
    return walkToEnd(db, stayId, true);
}

QList<qint64> CollectChainIds(Database& db, qint64 firstStayId)
{
    QList<qint64> ids;
    Walk walk;
    qint64 at = firstStayId;
    for (;;) {
        walk.visit(at);
        const Links links = linksOf(db, at);
        if (!links.found) {
            ids << at;
            return ids;
        }
        ids << (links.next > 0 ? links.next : at) << (links.previous > 0 ? links.previous : at);
        if (links.next <= 0)
            return ids;
        at = links.next;
    }
}

QString StayChain::idList() const
{
    return joinIds(ids);
}

StayChain ChainOfStay(Database& db, qint64 stayId)
{
    StayChain chain;
    chain.first = FindChainFirst(db, stayId);
    chain.last = FindChainLast(db, chain.first);
    chain.ids = CollectChainIds(db, chain.first);
    return chain;
}
