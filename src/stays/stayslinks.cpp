#include "stays.h"

#include "staykind.h"

#include "common/inuselinks.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// A use of a master's row by its key; deleted stays and tickets still count, since a
// deleted document keeps its history and the bills and registers read it.
void uses(const char* table, const char* column, const char* master, const char* key)
{
    InUseLinks::global().add(
        {.table = s(table), .column = s(column), .masterTable = s(master), .masterColumn = s(key)});
}

void locks(const char* table, const char* column, const char* master, const char* key, const char* locked)
{
    InUseLinks::global().add({.table = s(table),
                              .column = s(column),
                              .masterTable = s(master),
                              .masterColumn = s(key),
                              .effect = InUseLink::Effect::LocksField,
                              .lockedColumn = s(locked)});
}

// The stay as its window saves it, with its room: "Walk In No. 12, room 101".
QString stayName(Database& db, const Row& row, const InUseLinks&)
{
    QString name =
        stayNumbered(row.text(s("tag_reserv_chkin_walkin")), InUseNames::shown(row, s("reservation_NUMBER")));
    const QString room = InUseNames::lookup(db, s("room_number"), s("room_number_ID"),
                                            row.value(s("room_number_ID")), s("room_number_number"));
    if (!room.isEmpty())
        name += s(", room ") + room;
    return name;
}

} // namespace

void registerStaysLinks()
{
    uses("RESERVATION_CHECKIN_WALKIN", "room_number_ID", "room_number", "room_number_ID");
    // A room keeps the category its stays were booked and billed under.
    locks("RESERVATION_CHECKIN_WALKIN", "room_number_ID", "room_number", "room_number_ID",
          "room_number_ConferenceRoom");
    uses("RESERVATION_CHECKIN_WALKIN", "GUEST_NUM", "Mast_guest", "GUEST_NUM");
    uses("RESERVATION_CHECKIN_WALKIN", "CGuest_num", "Company_guest", "CGuest_num");
    uses("RESERVATION_CHECKIN_WALKIN", "Comp_NUM", "Company_guest", "CGuest_num");
    uses("ReservationFreeLimit", "ChannelId", "ChannelMaster", "Channelid");
    uses("RESERVATION_OUTLETBILL", "ChannelId", "ChannelMaster", "Channelid");
    // A ticket or misc bill also keeps its outlet's kind (kitchen or misc).
    uses("KOT", "ChannelID", "ChannelMaster", "Channelid");
    locks("KOT", "ChannelID", "ChannelMaster", "Channelid", "KotMis");
    uses("KOT", "reservation_ID", "RESERVATION_CHECKIN_WALKIN", "reservation_ID");
    uses("KOT", "GUEST_NUM", "Mast_guest", "GUEST_NUM");
    uses("KOT_details", "Food_Id", "menu", "food_ID");
    uses("Misc_exp", "ChannelId", "ChannelMaster", "Channelid");
    locks("Misc_exp", "ChannelId", "ChannelMaster", "Channelid", "KotMis");
    uses("Misc_exp", "reservation_ID", "RESERVATION_CHECKIN_WALKIN", "reservation_ID");
    uses("Misc_exp", "GUEST_NUM", "Mast_guest", "GUEST_NUM");
    uses("Misc_exp_details", "Misc_items_Id", "Misc_items", "Misc_items_ID");

    InUseLinks& links = InUseLinks::global();
    const QString stays = s("RESERVATION_CHECKIN_WALKIN");
    const QString stay = s("reservation_ID");
    links.name(stays, stayName);
    for (const char* side : {"ReservationFreeLimit", "RESERVATION_OUTLETBILL"})
        links.name(s(side), InUseNames::document(stay, stays, stay));
    links.name(s("KOT"), InUseNames::numbered(s("KOT No."), s("Kot_No"), s("Kdate")));
    links.name(s("KOT_details"), InUseNames::document(s("KOT_ID"), s("KOT"), s("KOT_id")));
    links.name(s("Misc_exp"), InUseNames::numbered(s("Misc Bill No."), s("Misc_exp_No"), s("Kdate")));
    links.name(s("Misc_exp_details"),
               InUseNames::document(s("Misc_exp_ID"), s("Misc_exp"), s("Misc_exp_ID")));
}
