#pragma once

#include "masters/venuekind.h"
#include "stays/staykind.h"

#include <QString>
#include <QStringList>

#include <vector>

// Which booking fields a venue's window shows; hidden ones are still filled, cleared, loaded and
// saved like shown ones.
enum class VenueProfile
{
    AllShown,
    Hall,
};

// One venue kind's values, booking side and bill side. The booking and bill windows, the charts and
// the registers read a venue's values from here and nowhere else.
struct VenueConfig
{
    VenueKind kind;
    StayKind tag;
    QString name; // "Banquet", as the charts' refusals name the window

    // Booking window: objectName, rights key and catalogue caption.
    QString bookingWindow;
    QString bookingCaption;
    QString bookingRightsLabel;
    QString bookMenuItem;
    QString firstNameCaptionPrefix; // the caption while a first name is typed
    QString lumpSumCaption;         // the Amtconsolidated box
    QString companyNullText;        // what a Null part of a company name shows
    VenueProfile profile = VenueProfile::AllShown;
    int registrationTab = 3; // the tab that holds the registration frame
    QString dayWindowPrefix; // login_perm_Hotel_extra's columns for the planned start
    QString advanceNarration;
    QString billRightsKey;       // "Save and C&reate Bill" and "&Print" are enabled by it
    QString billViewerRightsKey; // "Display Bills"

    // Bill window: objectName, rights key and caption; billroomtype is the venue kind.
    QString billWindow;
    QString billCaption;
    QString billRightsLabel;
    QString billMenuItem;
    QString billReport;
    QString separateBillReport;
    QStringList hiddenBillBoxes;        // held and saved, never shown
    bool printPreviewAtOpening = false; // "Print Preview" ticked when the window opens
    QStringList lockedBillEditorBoxes;
    QString refusedModifyText;

    int billRoomType() const { return static_cast<int>(kind); }
};

// Conference, banquet, lawn, hall.
const std::vector<VenueConfig>& venueConfigs();

const VenueConfig* venueConfigOfKind(VenueKind kind);
const VenueConfig* venueConfigOfKind(int kind); // billroomtype or room_number_ConferenceRoom
const VenueConfig* venueConfigOfTag(StayKind tag);
// By its booking or its bill window's name, without regard to letter case.
const VenueConfig* venueConfigOfWindow(const QString& window);

// The booking tabs of every venue window.
const QStringList& venueBookingTabs();
