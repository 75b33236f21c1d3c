#pragma once

#include "masters/tariffs.h"

#include <QString>

#include <optional>

// How a member's guest count chooses the day rate.
enum class RateRule
{
    Reservation, // one-guest rate, the two-guest rate for more than one guest on a new entry
    ByPersons,   // one guest: one-guest rate; more: two-guest rate; none: the box stays as it is
    SingleOnly,  // the one-guest rate whatever the count; the extra-bed box untouched
    None,        // no rate proposed: the rate boxes are left as they are
};

// What the room and guest counts of a stay window propose for its rate boxes.
struct RateInputs
{
    std::optional<TariffRates> tariff; // the room's tariff on the planned check-in day
    bool stayLoaded = false;           // the window shows a stored stay
    double currentRate = 0;            // the room rate box, by its leading number
    double guests = 0;                 // male plus female guests
    bool newEntry = true;              // no stay id held: the guest count chooses the rate
    RateRule rule = RateRule::Reservation;
};

// New texts for the two boxes; none leaves a box as it is.
struct RateProposal
{
    std::optional<QString> roomRate;
    std::optional<QString> extraBedRate;
};

// A stored stay with a rate above 0 keeps its rates (a negotiated rate is never replaced). Otherwise
// the tariff proposes its one-guest rate (on a new entry the two-guest rate for more than one guest) and its
// extra-bed rate; no tariff empties both boxes.
RateProposal proposeRates(const RateInputs& in);
