#pragma once

#include "staychangelog.h"
#include "staykind.h"

#include "shell/dayareas.h"

#include <QList>

#include <QString>
#include <QStringList>

// One member of the stay window family: what sets it apart from the others. The reservation window
// is the first; the waiting list, walk-in, check-in, check-out and not-in-use windows are further
// members.
struct StayWindowDescriptor
{
    QString window; // objectName and rights key
    QString caption;
    QString rightsLabel;
    StayKind tag = StayKind::Reservation; // mStayTag
    QString firstNameCaptionPrefix;       // the caption while a first name is typed
    bool hasWaitingBox = false;
    bool hasAdvanceLabel = true;
    // Which chart hand-over values the opening applies (a chart's stay always loads).
    bool appliesChartDates = true;
    bool appliesChartRoom = true;
    // Whether the planned departure is read from the chart (and emptied) at all.
    bool usesChartCheckOutDate = true;
    // Emptying a name box on a new entry clears the guest block.
    bool emptyNameClearsGuest = true;
    // Whether "&Add/Change" of a removed free-limit line brings it back.
    bool freeLimitChangeRestores = true;
    // The stay search's flags and the kinds its typed search keeps to.
    bool searchForCheckIn = false;
    bool searchForCheckOut = false;
    bool searchAnyKind = false; // hands an empty tag
    QStringList typedSearchKinds{};
    // Field blocks (clearing groups) this member's load skips.
    QStringList loadSkipsGroups{};
    // The save: the stored kinds an update re-tags as this member's own, the change log's writer,
    // the day window of the planned arrival and whether booking receipts are taken.
    QList<StayKind> convertsFrom{};
    StayLogWriter logWriter = StayLogWriter::Reservation;
    DayArea plannedArrivalArea = DayArea::Reservation;
    bool hasReceiptsButton = true;
    // The save checks only the bill lock and the planned period, and queues no exchange command.
    bool checksPeriodOnly = false;
    bool queuesExchangeCommands = true;
};

const StayWindowDescriptor& reservationWindowDescriptor();
const StayWindowDescriptor& waitingWindowDescriptor();
