/*
 * Tax is worked out on the base already rounded to cents, then rounded itself.
 */
#include "lineamount.h"

LineAmount lineAmount(Money price, double quantity, double taxPercent)
{
    const Money base = price.times(quantity).roundedTo2();
    const Money tax = base.times(taxPercent / 100.0).roundedTo2();
    return {tax, base + tax};
}
