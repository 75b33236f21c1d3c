#pragma once

#include "common/database.h"
#include "common/pickdialog.h"
#include "common/recordform.h"

#include <QDate>

#include <optional>
#include <vector>

const RecordForm& roomTariffForm();

// The rates of the tariff that holds a day, as the stay, booking, chart and bill windows read them.
struct TariffRates
{
    qint64 tariffId = 0;
    qint64 roomId = 0;
    QDate from;
    QDate to;
    double single = 0;       // Room_tarrif_amt_1_adult_wd: one person
    double twin = 0;         // Room_tarrif_amt_2_adult_wd: more than one person
    double taxSingle = 0;    // Room_tarrif_amt_1_adult_we: luxury-tax tariff, one guest; extra bed default
    double taxTwin = 0;      // Room_tarrif_amt_2_adult_we
    double extraAdult = 0;   // Room_tarrif_amt_xa_adult_wd
    double extraChild = 0;   // Room_tarrif_amt_xc_adult_wd
    double freeChildren = 0; // Room_tarrif_amt_no_of_chld
};

// The tariff of the room whose range holds the day (the earliest by its first day), if any.
std::optional<TariffRates> TariffOn(Database& db, qint64 roomId, const QDate& day);
// The room's tariff whose range shares a day with from..to, ends included (the earliest first day).
std::optional<TariffRates> TariffOverlapping(Database& db, qint64 roomId, const QDate& from, const QDate& to);

namespace TariffStore {

// Whether a range of the room shares a day with from..to, ends included; exceptTariff is left out.
bool overlaps(Database& db, qint64 roomId, const QDate& from, const QDate& to, qint64 exceptTariff);
// The words of a refused overlap, in the window and under the save's lock alike.
inline const QString kOverlapNotice =
    QStringLiteral("Room tarrif is already existing against this room number");
// Saves the tariff the values describe: a new one (key 0, its code drawn) or the loaded one. Under a
// lock on the tariffs the overlap is checked again, since another desk may have saved a tariff of
// the room after the window's check: refused then with kOverlapNotice. False when the loaded tariff
// was deleted meanwhile.
bool save(Database& db, qint64 key, const FieldValues& values);
// The room's tariffs by first day: code, description, from, to.
std::vector<PickRow> tariffRows(Database& db, qint64 roomId);
// The room's number and description; empty texts when the room is gone.
std::pair<QString, QString> room(Database& db, qint64 roomId);

} // namespace TariffStore
