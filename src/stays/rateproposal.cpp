#include "rateproposal.h"

#include "common/money.h"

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
    if (in.rule == RateRule::SingleOnly)
        return {in.tariff ? amount(in.tariff->single) : QString(), std::nullopt};
    if (!in.tariff)
        return {QString(), QString()};
    if (in.rule == RateRule::ByPersons) {
        const std::optional<QString> rate = in.guests == 1  ? std::optional(amount(in.tariff->single))
                                            : in.guests > 1 ? std::optional(amount(in.tariff->twin))
                                                            : std::nullopt;
        return {rate, amount(in.tariff->taxSingle)};
    }
    const double rate = in.newEntry && in.guests > 1 ? in.tariff->twin : in.tariff->single;
    return {amount(rate), amount(in.tariff->taxSingle)};
}
