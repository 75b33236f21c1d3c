#pragma once

#include "common/money.h"

#include <QString>

// What a chart keeps per room and a status grid per cell: the room, the stay placed there, its
// tariff, rent, advance, guest and company. A room without a placed stay keeps 0 and empty text in
// the stay's fields; texts read from Null are empty, numbers 0.
struct ChartRoomRecord
{
    qint64 serialNo = 0; // the room's row, from 1
    qint64 roomId = 0;
    qint64 stayId = 0; // 0: no stay placed
    QString stayTag;   // never trimmed: character 160 is a kind
    Money rentSingle;  // the tariff valid on the day, to two places; 0 without one
    Money rentDouble;
    Money roomRent; // the placed stay's rate
    Money advanceAmount;
    QString roomNumber;
    QString roomTypeName;
    QString guestNum;
    QString guestName;
    QString guestStreet;
    QString guestCity;
    QString guestState;
    QString guestPhones;
    QString guestCountry;
    QString companyName;
    QString cellDate;      // grids: the heading of the cell's column
    qint64 prevStayId = 0; // grids: change_room_reser_id_PAR
    qint64 nextStayId = 0; // grids: change_room_reser_id
    QString guestNationality;
    int roomVenueKind = 0;
};

// The panel "Details Of Guest" for a record.
struct GuestPanelText
{
    QString roomNo;   // lblroomno
    QString roomRent; // lblroomrent
    QString roomType; // LblTypeRoom
    QString details;  // txtdetails, six lines joined by CR LF

    // The panel before any room is pointed at.
    static GuestPanelText empty();
};

GuestPanelText guestPanelText(const ChartRoomRecord& record);
