#pragma once

#include "staychecks.h"

#include "common/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class Row;

// A stay as a desk saw it when it loaded it (or worked a bill out from it): what a refusal of a save
// over another desk's change compares with the stay as it now stands.
struct StayImage
{
    qint64 id = 0;
    qint64 version = 0; // RowVersion
    bool live = true;
    QString roomNo;
    Money rent; // the stay windows' day rate; the bills' day rent with its extra beds
    QDateTime plannedIn;
    QDateTime plannedOut;
    QDateTime realIn; // invalid: none
    QDateTime realOut;
    double males = 0;
    double females = 0;
    double children = 0;
    qint64 next = 0;    // the next segment of its room-change chain; 0 for none
    QString nextRoomNo; // that segment's room, when a reader looked it up
};

// What a reader of the images compares; the rest it leaves alone.
struct StayAspects
{
    bool deleted = false;
    bool room = false;
    bool movedOn = false; // a room change opened a next segment
    bool plannedDays = false;
    bool persons = false;
    bool checkIn = false;
    bool checkOut = false;
    bool rent = false;

    static StayAspects all() { return {true, true, true, true, true, true, true, true}; }
};

// What another desk changed between the two images of one stay, a sentence each, each beginning
// in lower case ("its rent changed from 2500.00 to 2700.00 at another desk."); empty when none of the
// aspects differ.
QStringList StayChangeLines(const StayImage& before, const StayImage& now, StayAspects aspects);

// What a refusal says of a stay saved again with nothing it compares changed.
QString StaySavedAgainLine(); // "the stay was saved again at another desk."

// The lines as a refusal shows them: after "Room <number>: " of the stay as the desk saw it, or
// capitalised for a stay without a room.
QStringList RoomStayLines(const QString& roomNo, const QStringList& lines);

// A stay row (its own columns and room_number_number) as an image.
StayImage StayImageOfRow(const Row& row);

// Whether a refused save may offer the stay as it now stands: only where saving it can succeed.
enum class StayOffer
{
    WhileLive,           // the stay windows: any live stay
    WhileInHouseUnmoved, // the room change: a live segment in house that no room change moved on
};

// The refusal of a save over a stay another desk saved since the desk loaded it: "Cant Modify Record,
// Someone has changes record", then what changed, a line each ("saved again" when nothing the
// refusal compares did), with the offer of the stay as it now stands where saving that can succeed.
// loaded.id 0: the desk kept no image, and only a deletion is told apart. Reads the stay by its key.
StaySaveRefusal StayChangedRefusal(Database& db, qint64 stayId, const StayImage& loaded,
                                   StayOffer offer = StayOffer::WhileLive);

// For a refusal that offers it, whether the clerk answers Yes to seeing the stay as it now stands.
bool WantsStayAsItNowStands(const StaySaveRefusal& refusal);
