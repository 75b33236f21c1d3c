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
    const auto emptiedIf = [](bool proposed) { return proposed ? std::optional(QString()) : std::nullopt; };
    if (in.rule == RateRule::SingleOnly)
        return {in.tariff ? std::optional(amount(in.tariff->single)) : emptiedIf(in.roomRateProposed),
                std::nullopt};
    if (!in.tariff)
        return {emptiedIf(in.roomRateProposed), emptiedIf(in.extraBedRateProposed)};
    if (in.rule == RateRule::ByPersons) {
        const std::optional<QString> rate = in.guests == 1  ? std::optional(amount(in.tariff->single))
                                            : in.guests > 1 ? std::optional(amount(in.tariff->twin))
                                                            : std::nullopt;
        return {rate, amount(in.tariff->taxSingle)};
    }
    const double rate = in.newEntry && in.guests > 1 ? in.tariff->twin : in.tariff->single;
    return {amount(rate), amount(in.tariff->taxSingle)};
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
