/*
 * Registers the schemas of the modules whose tables the charts read; a chart that reads another
 * module's tables needs that module's call added here.
 */
#include "charts.h"

#include "billing/billing.h"
#include "charges/charges.h"
#include "codes/codes.h"
#include "kitchen/kitchen.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "stays/stays.h"

void registerChartsSchema()
{
    registerMastersSchema();
    registerGuestsSchema();
    registerStaysSchema();
    registerBillingSchema(); // the bills and their lines, the outlets
    registerCodesSchema();
    registerKitchenSchema();
    registerChargesSchema();
}
