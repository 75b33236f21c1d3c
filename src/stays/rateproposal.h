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
    // Whether each box holds what the proposal itself last wrote there (or nothing): a rate the
    // clerk typed, or a stored one, is not the proposal's to take away.
    bool roomRateProposed = true;
    bool extraBedRateProposed = true;
};

// New texts for the two boxes; none leaves a box as it is.
struct RateProposal
{
    std::optional<QString> roomRate;
    std::optional<QString> extraBedRate;
};

// A stored stay with a rate above 0 keeps its rates (a negotiated rate is never replaced). Otherwise
// the tariff proposes its one-guest rate (on a new entry the two-guest rate for more than one guest) and its
// extra-bed rate, into the boxes that still hold the proposal's own figures: a rate the clerk typed stays.
// Without a tariff there is nothing to propose: a box the proposal filled is emptied. The one rule of
// every stay and venue window, run whenever the room, the planned check-in or a guest count it reads
// changes.
RateProposal proposeRates(const RateInputs& in);

class QLineEdit;

// The room-rate and extra-bed boxes of a stay window, with what the proposal last wrote into each,
// so the proposal can tell its own figures from the clerk's.
class ProposedRateBoxes
{
public:
    ProposedRateBoxes() = default;
    ProposedRateBoxes(QLineEdit* roomRate, QLineEdit* extraBedRate)
        : m_room(roomRate), m_extraBed(extraBedRate)
    {
    }

    // Says which boxes hold the proposal's own figures.
    void describe(RateInputs& in) const;
    // Writes the proposal and remembers it.
    void apply(const RateProposal& proposal);

private:
    QLineEdit* m_room = nullptr;
    QLineEdit* m_extraBed = nullptr;
    QString m_proposedRoom;
    QString m_proposedExtraBed;
};
