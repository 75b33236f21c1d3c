#include "rateproposal.h"

#include "common/money.h"
#include "common/values.h"

#include <QLineEdit>

namespace {

QString amount(double value)
{
    return Money::fromDouble(value).toString00();
}

} // namespace

RateProposal proposeRates(const RateInputs& in)
{
    if (in.rule == RateRule::None || (in.stayLoaded && in.currentRate > 0))
        return {};
    // A box the clerk typed into, or one holding a stored figure, is not the proposal's to change; a
    // stored stay without a rate takes it as an empty box does.
    const auto ifProposed = [&in](bool proposed, std::optional<QString> figure) {
        return proposed || in.stayLoaded ? figure : std::nullopt;
    };
    const std::optional<QString> nothing = QString();
    if (in.rule == RateRule::SingleOnly)
        return {ifProposed(in.roomRateProposed, in.tariff ? amount(in.tariff->single) : nothing),
                std::nullopt};
    if (!in.tariff)
        return {ifProposed(in.roomRateProposed, nothing), ifProposed(in.extraBedRateProposed, nothing)};
    const std::optional<QString> extraBed = ifProposed(in.extraBedRateProposed, amount(in.tariff->taxSingle));
    if (in.rule == RateRule::ByPersons) {
        // No guest counted yet: nothing to propose, and a figure proposed for another room or day goes.
        const std::optional<QString> rate = in.guests == 1  ? amount(in.tariff->single)
                                            : in.guests > 1 ? amount(in.tariff->twin)
                                                            : nothing;
        return {ifProposed(in.roomRateProposed, rate), extraBed};
    }
    const double rate = in.newEntry && in.guests > 1 ? in.tariff->twin : in.tariff->single;
    return {ifProposed(in.roomRateProposed, amount(rate)), extraBed};
}

namespace {

// The box holds nothing, or what the proposal wrote there last.
bool holdsProposal(const QLineEdit* box, const QString& proposed)
{
    const QString text = asciiTrim(box->text());
    return text.isEmpty() || text == proposed;
}

} // namespace

void ProposedRateBoxes::describe(RateInputs& in) const
{
    if (m_room)
        in.roomRateProposed = holdsProposal(m_room, m_proposedRoom);
    if (m_extraBed)
        in.extraBedRateProposed = holdsProposal(m_extraBed, m_proposedExtraBed);
}

void ProposedRateBoxes::apply(const RateProposal& proposal)
{
    if (proposal.roomRate && m_room) {
        m_room->setText(*proposal.roomRate);
        m_proposedRoom = *proposal.roomRate;
    }
    if (proposal.extraBedRate && m_extraBed) {
        m_extraBed->setText(*proposal.extraBedRate);
        m_proposedExtraBed = *proposal.extraBedRate;
    }
}
