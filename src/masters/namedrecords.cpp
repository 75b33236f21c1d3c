/*
 * Collects the records a document names and, within its save, reports the first that is gone. The
 * order is fixed: name the records, addTo() a draw, run the draw, then ask missing(); the Database
 * overload does the last three itself.
 */
#include "namedrecords.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/values.h"

namespace {

struct KindText
{
    const char* read; // the row by its key
    const char* named;
    const char* unnamed;
};

// Indexed by Kind's integer, so the entries must keep the enum's order.
const KindText& textOf(int kind)
{
    static const KindText texts[] = {
        {"SELECT room_number_ID FROM room_number WHERE room_number_ID = ?", "Room No. %1", "The room"},
        {"SELECT GUEST_NUM FROM Mast_guest WHERE GUEST_NUM = ?", "Guest %1", "The guest"},
        {"SELECT Channelid FROM ChannelMaster WHERE Channelid = ?", "Outlet %1", "The outlet"},
    };
    return texts[kind];
}

} // namespace

NamedRecords& NamedRecords::add(Kind kind, qint64 id, const QString& shown)
{
    if (id <= 0)
        return *this;
    // The first naming of a record wins; a repeat is dropped, its shown text too.
    for (const Named& n : m_named)
        if (n.kind == kind && n.id == id)
            return *this;
    m_named.push_back({kind, id, asciiTrim(shown), -1});
    return *this;
}

NamedRecords& NamedRecords::room(qint64 id, const QString& shown)
{
    return add(Kind::Room, id, shown);
}

NamedRecords& NamedRecords::guest(qint64 id, const QString& shown)
{
    return add(Kind::Guest, id, shown);
}

NamedRecords& NamedRecords::outlet(qint64 id, const QString& shown)
{
    return add(Kind::Outlet, id, shown);
}

void NamedRecords::addTo(const Database& db, KeyDraw& draw)
{
    // Keeps the position of each look-up in the draw, by which missing() finds its value.
    for (Named& n : m_named)
        n.at =
            draw.read(QString::fromLatin1(textOf(int(n.kind)).read) + db.dialect().keepRowClause(), {n.id});
}

std::optional<QString> NamedRecords::missing(const KeyDraw& draw) const
{
    for (const Named& n : m_named) {
        // -1 means never looked up, which is not reported; a Null value means no row was found.
        if (n.at < 0 || !draw.value(n.at).isNull())
            continue;
        // A room shown as "101" gives "Room No. 101 no longer exists", one without text "The room
        // no longer exists".
        const KindText& text = textOf(int(n.kind));
        const QString record = n.shown.isEmpty() ? QString::fromLatin1(text.unnamed)
                                                 : QString::fromLatin1(text.named).arg(n.shown);
        return record + QStringLiteral(" no longer exists; nothing was saved.");
    }
    return std::nullopt;
}

std::optional<QString> NamedRecords::missing(Database& db)
{
    if (m_named.empty())
        return std::nullopt;
    KeyDraw draw;
    addTo(db, draw);
    draw.run(db);
    return missing(draw);
}
