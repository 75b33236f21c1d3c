#include "staychain.h"

#include "idlist.h"

#include "common/database.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace {

const QString kLinks = QStringLiteral("SELECT change_room_reser_id, change_room_reser_id_PAR "
                                      "FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?");

// The segments asked for and their neighbours, each read through its own index: a chain of two or three
// comes in one or two reads, however it is walked after.
const QString kNear = QStringLiteral(
    "SELECT reservation_ID, change_room_reser_id, change_room_reser_id_PAR FROM RESERVATION_CHECKIN_WALKIN "
    "WHERE reservation_ID IN (%1) UNION SELECT reservation_ID, change_room_reser_id, "
    "change_room_reser_id_PAR FROM RESERVATION_CHECKIN_WALKIN WHERE change_room_reser_id IN (%1) UNION "
    "SELECT reservation_ID, change_room_reser_id, change_room_reser_id_PAR FROM RESERVATION_CHECKIN_WALKIN "
    "WHERE change_room_reser_id_PAR IN (%1)");

struct Links
{
    bool found = false;
    qint64 next = 0;
    qint64 previous = 0;
};

// The links of the segments met so far. A walk only ever follows a segment's own links; the rows read
// beside the one asked for save the reads of the next steps.
class ChainLinks
{
public:
    explicit ChainLinks(Database& db) : m_db(db) {}

    Links of(qint64 stayId)
    {
        if (!m_links.contains(stayId))
            read(stayId);
        return m_links.value(stayId);
    }

private:
    void read(qint64 stayId)
    {
        // With the one asked for, every segment named by a link read before and not read yet.
        QList<qint64> ids{stayId};
        for (const Links& links : std::as_const(m_links))
            for (qint64 id : {links.next, links.previous})
                if (id > 0 && !m_links.contains(id))
                    ids << id;
        ForIdChunks(ids, [&](const QString& marks, const SqlParams& values) {
            SqlParams params = values;
            params.insert(params.end(), values.begin(), values.end());
            params.insert(params.end(), values.begin(), values.end());
            for (const Row& row : m_db.select(kNear.arg(marks), params))
                m_links.insert(row.integer(QStringLiteral("reservation_ID")),
                               {true, row.integer(QStringLiteral("change_room_reser_id")),
                                row.integer(QStringLiteral("change_room_reser_id_PAR"))});
        });
        for (qint64 id : ids)
            if (!m_links.contains(id))
                m_links.insert(id, {}); // no such stay
    }

    Database& m_db;
    QHash<qint64, Links> m_links;
};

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

qint64 walkToEnd(ChainLinks& chain, qint64 stayId, bool forward)
{
    Walk walk;
    qint64 at = stayId;
    for (;;) {
        walk.visit(at);
        const Links links = chain.of(at);
        const qint64 beyond = forward ? links.next : links.previous;
        if (!links.found || beyond <= 0)
            return at;
        at = beyond;
    }
}

QList<qint64> collectIds(ChainLinks& chain, qint64 firstStayId)
{
    QList<qint64> ids;
    Walk walk;
    qint64 at = firstStayId;
    for (;;) {
        walk.visit(at);
        const Links links = chain.of(at);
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

} // namespace

qint64 FindChainFirst(Database& db, qint64 stayId)
{
    ChainLinks chain(db);
    return walkToEnd(chain, stayId, false);
}

qint64 FindChainLast(Database& db, qint64 stayId)
{
    ChainLinks chain(db);
    return walkToEnd(chain, stayId, true);
}

QList<qint64> CollectChainIds(Database& db, qint64 firstStayId)
{
    ChainLinks chain(db);
    return collectIds(chain, firstStayId);
}

QString StayChain::idList() const
{
    return joinIds(ids);
}

StayChain ChainOfStay(Database& db, qint64 stayId)
{
    // One set of links read for the three walks.
    ChainLinks links(db);
    StayChain chain;
    chain.first = walkToEnd(links, stayId, false);
    chain.last = walkToEnd(links, chain.first, true);
    chain.ids = collectIds(links, chain.first);
    return chain;
}
