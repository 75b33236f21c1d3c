#pragma once

#include "chartroomrecord.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// What differs between the windows that open stays from a room: which rights they ask, where
// venue stays go, and whether they look at every day's bills.
struct RoomActionPolicy
{
    bool venueStaysOpenVenues = true; // else a venue kind on a room opens the reservation window
    bool checksEntryRights = true;    // each entry window only after the user's right to it
    bool gatesBillViewer = true;
    bool walkInKeyBeforeBillStatus = false; // the walk-in right is asked before the bill status too
    bool readsAllBills = true;              // "Display All Bills" counts; else the day's bills only
    bool rebuildsAfterClosing = false;      // the caller rebuilds once a window it opened closes
};

// The room an action works on: the work grid's selected row and the heading of its column.
struct RoomActionTarget
{
    QString roomNumber;
    QString date; // "dd/MMM/yyyy"; empty on the id column
    qint64 roomId = 0;
    ChartRoomRecord record;
};

// A window a room action opens, with the right asked first and the words of a refusal.
struct RoomRoute
{
    QString window;
    QString rightsKey; // empty: none asked
    QString refusal;
};

// Opens, modally through the window registry, the window a chart's room action asks for: the stay's
// entry window, a new booking of the room, or the bill viewer of the stay. It hands the room, the
// day, the stay and its kind over in the stay windows' values and empties them on every way out.
class RoomActionRouter
{
public:
    enum class Outcome
    {
        Nothing,
        Opened,
        Refused,
    };

    explicit RoomActionRouter(RoomActionPolicy policy = {}) : m_policy(policy) {}
    const RoomActionPolicy& policy() const { return m_policy; }

    // The entry window of a record: by its stay's kind, or without a stay by the room's venue kind;
    // nothing for a venue kind no window takes.
    static std::optional<RoomRoute> entryRoute(const ChartRoomRecord& record, const RoomActionPolicy& policy);
    // The new-entry windows the "Open" buttons start, by name.
    static RoomRoute newEntryRoute(const QString& window);
    static RoomRoute billViewerRoute();
    // The windows the grids' "KOT", "MISC." and "Receipt Voucher" buttons open.
    static RoomRoute kotRoute();
    static RoomRoute miscRoute();
    static RoomRoute receiptRoute();

    // The route's right, asked now; a refusal is said.
    bool allowed(const RoomRoute& route) const;

    // A click on a room: the stay's window, a new booking, or with the tick the stay's bills.
    Outcome roomAction(Database& db, const RoomActionTarget& target, bool billStatusOnClick, bool allBills);
    // The KOT and misc bills of a stay on the day's hotel day (every day with allBills); nothing
    // opens when it has none.
    Outcome billStatus(Database& db, qint64 stayId, const QDate& day, bool allBills);
    // A new entry of the window for the target's room and day, whatever stay the room holds.
    Outcome openNew(const QString& window, const RoomActionTarget& target);

private:
    Outcome open(const RoomRoute& route);

    RoomActionPolicy m_policy;
};
