#pragma once

#include "rateproposal.h"
#include "staychangelog.h"
#include "staychecks.h"
#include "staydelete.h"
#include "staykind.h"
#include "staysave.h"
#include "todogridlayout.h"

#include "common/entryidioms.h"
#include "shell/dayareas.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

// How a member's advance caption adds up the segment's live advance vouchers (final receipts left
// out).
enum class StayAdvanceCaption
{
    None,     // no caption
    Net,      // receipts less payments
    Received, // every voucher's lines, whatever its kind
};

// What a member's LoadStay does differently. The defaults are the walk-in's load, the model of the
// others; each member sets only the points its own load differs in.
struct StayLoadRules
{
    // A missing row ends the load at once: nothing on the window changes, captions included.
    bool missingRowEndsLoad = false;
    bool remembersVersion = true;   // the version of the save's optimistic check
    bool resetsSideLists = true;    // the free-limit grid and separate-bill ticks (else the to-do grid only)
    bool readsSideLists = true;     // the free limits and the separate bill
    bool remembersRealTimes = true; // the loaded real times of the shift guard
    bool showsExisting = true;      // "Existing Entry" and the billed flag
    // An empty reservation date shows the planned check-in.
    bool reservationDateFallsBack = true;
    QStringList skippedGroups{};  // field blocks not read
    QStringList skippedColumns{}; // single columns not read
    // The stored day rate is shown before the code boxes and no proposal is made over it.
    bool rateBeforeCodes = false;
    bool discountAsStored = false; // the discount box shows the stored text unconverted
    StayAdvanceCaption advance = StayAdvanceCaption::Received;
    bool chainCaptions = true; // the room-change captions and the remembered neighbours
};
class StayMemberPanel;
class QWidget;

// One member of the stay window family: what sets it apart from the others. The reservation window
// is the first; the waiting list, walk-in, check-in, check-out and not-in-use windows are further
// members.
struct StayWindowDescriptor
{
    QString window;  // objectName and rights key
    QString caption; // also the whole caption while a first name is typed, when there is no prefix
    QString rightsLabel;
    StayKind tag = StayKind::Reservation; // mStayTag
    QString firstNameCaptionPrefix;       // the caption while a first name is typed; empty: unchanged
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
    StayLoadRules load{};
    // Stay columns this member neither shows nor writes.
    QStringList leftOutColumns{};
    // Labels (by control, or a tab by its usual caption) and key filters (by control) of its own.
    std::vector<std::pair<QString, QString>> labels{};
    std::vector<std::pair<QString, EntryIdioms::KeyFilter>> keyFilters{};
    // The save: the stored kinds an update re-tags as this member's own, the change log's writer,
    // the day window of the planned arrival and whether booking receipts are taken.
    QList<StayKind> convertsFrom{};
    StayLogWriter logWriter = StayLogWriter::Reservation;
    DayArea plannedArrivalArea = DayArea::Reservation;
    bool hasReceiptsButton = true;
    // The save's checks in their order, and the texts of its refusals that differ.
    StayCheckChain checks = reservationChecks();
    QString modifyDenied = QStringLiteral("User don't have permission of Modify records");
    bool queuesExchangeCommands = true;
    // A refused save leaves the chosen company on the window (it is reset after a commit only).
    bool refusalKeepsCompany = false;
    StayDeleteTexts deleteTexts{};

    // The walk-in's ways.
    // The real check-in picker holds a moment from the start: the server's present minute (on a
    // chart's day when opened from a chart; a later day's opens with no arrival); the cleared planned
    // arrival is the workstation's day.
    bool presetsRealCheckIn = false;
    QString refreshFocus = QStringLiteral("DTPCheckIn");
    // "&Referesh" keeps the company chosen with "Select Company".
    bool refreshKeepsCompany = false;
    RateRule rateRule = RateRule::Reservation;
    // "Save as &New" refuses a stay on screen that is stored, rather than a number in use.
    bool saveAsNewById = false;
    // "Save and C&reate Bill" leaves the chosen company's id on the window.
    bool billKeepsCompany = false;
    // The texts of "Shift Room"'s refusals end with a full stop.
    bool shiftRefusalsEndWithStop = false;
    // A company picked with "Select Company" recomputes the advance and room-change captions.
    bool companyPickReloads = false;
    // "Select G&uest..." empties the highlighted guest afterwards.
    bool guestPickClearsHighlight = false;
    // The Insert key on the to-do grid opens the to-do event editor.
    bool insertOpensToDoEditor = false;
    // "Add &Guest..." is enabled by the user's right on the guest master.
    bool addGuestNeedsRight = false;
    QString clearedAdvanceCaption = QStringLiteral("Adv Recpt.:");

    // The check-in and check-out members: they only record an arrival or a departure on a loaded
    // stay, and leave out much of the reservation's layout and handlers.
    bool savesMovementOnly = false; // an update of the loaded stay's real time and arrival details
    QString saveCaption = QStringLiteral("&Save");
    // What a save that leaves the member's real time empty says it saved ("Check In No. 7 saved, not
    // checked out"), so that it is never taken for the movement; empty: the member's own words.
    QString unmovedSavedLabel;
    QString unmovedSavedNote;
    bool readsChartHandOver = true;
    bool plainGuestTexts = false; // title, city, state, country and nationality without lists
    bool findsGuestByName = true;
    bool hasPrintButton = true;
    bool hasAddGroupButton = true;
    bool hasChargeFromDayBox = true;
    bool printReloads = true;
    bool verifyChecksPeriod = true;
    bool selectGuestHandsCurrentGuest = true;
    bool shiftHandsStoredKind = false; // the loaded segment's own kind, for a member without one
    bool freeLimitRightAligned = false;
    bool opensWithPercent = false;
    bool refreshKeepsCompanyCaptions = false; // also lblForCheck and the free-limit box
    // The room list: guest rooms (0) or the venues of a kind; a venue member's save checks the
    // venue's day windows (columns of dayWindowPrefix) and its planned moments instead of the
    // lodger's details and the room's dates.
    int roomVenueKind = 0;
    QString dayWindowPrefix{};
    // The bill window "Save and C&reate Bill" and "&Print" open, and the advance voucher's words.
    QString billWindow = QStringLiteral("frm_mobelz_bill");
    QString advanceNarration{};
    // Captions of the five tabs where the member's differ; empty keeps the shared ones.
    QStringList tabCaptions{};
    // The member's own lines, built with the window; none for most members.
    std::function<std::unique_ptr<StayMemberPanel>(QWidget* window)> memberPanel{};

    // The not-in-use member's ways.
    // The planned arrival and the entry date open on the workstation's day (the departure on the
    // server's).
    bool opensOnWorkstationDay = false;
    // The room list holds every room and venue, and a room is found only with its room type.
    bool listsEveryRoom = false;
    bool groupListHasBlank = true; // the group code list starts with a blank entry
    // A save that passed its checks first says the room is free, then writes.
    bool announcesFreeRoom = false;
    bool writesChangeLog = true;
    bool noGuestIsNull = false;       // no guest chosen is stored as Null rather than 0
    bool searchRefreshesFirst = true; // "&Search" clears the window before the picked stay loads
    // "Select G&uest..." empties the guest search's text and column before it opens.
    bool selectGuestClearsSearch = true;
    bool hasFreeLimitPage = true; // the free limits and the separate bill
    // Controls of the shared layout the member does not show (columns left out have none at all).
    QStringList absentControls{};
    // The to-do grid's layout where it differs from the reservation's.
    const ToDoGridLayout* toDoLayout = nullptr;
    // The planned pickers hold a time of day too, at midnight when set from a day.
    bool plannedMoments = false;
    // The tab of the registration boxes where it differs from the field list's (by index).
    int registrationTab = -1;
    // Boxes the member shows locked.
    QStringList readOnlyControls{};
    // FetchRecords, the by-number loader nothing calls: the columns it leaves as they are, and
    // whether the room box shows the code of the row's room type, with the events filled in the
    // reservation's to-do order (the venue members').
    QStringList fetchSkippedColumns{};
    bool fetchShowsRoomType = false;
};

// A member's entry before anything is typed: its rules as its save reads them.
StayEntry memberEntry(const StayWindowDescriptor& d);

const StayWindowDescriptor& reservationWindowDescriptor();
const StayWindowDescriptor& waitingWindowDescriptor();
const StayWindowDescriptor& walkInWindowDescriptor();
const StayWindowDescriptor& checkInWindowDescriptor();
const StayWindowDescriptor& checkOutWindowDescriptor();
const StayWindowDescriptor& notInUseWindowDescriptor();
// A member into the window catalogue (modal, a new window each time).
void addStayWindow(const StayWindowDescriptor& d);
