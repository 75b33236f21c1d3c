/*
 * Runs the registration calls of all program areas in one fixed sequence. Where an area has both a
 * schema and a windows call, the schema comes first. A new area belongs after those it builds on,
 * and needs its include above as well as its calls here.
 */
#pragma once

#include "administration/administration.h"
#include "batch/batch.h"
#include "batch/batchschema.h"
#include "billing/billing.h"
#include "cashier/cashier.h"
#include "charges/charges.h"
#include "charts/charts.h"
#include "codes/codes.h"
#include "kitchen/kitchen.h"
#include "ledger/ledgerschema.h"
#include "ledger/ledgerwindows.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "mis/mis.h"
#include "registers/registers.h"
#include "services/services.h"
#include "shell/shellschema.h"
#include "shell/shellwindows.h"
#include "stays/stays.h"
#include "venues/venues.h"

// Every area's tables and windows, the areas in the order they build on each other. The program
// and the catalogue test register the same.
inline void registerProgramAreas()
{
    registerShellSchema();
    registerShellWindows();
    // Administration registers windows only; it has no schema call in this sequence.
    registerAdministrationWindows();
    registerCodesSchema();
    registerCodesWindows();
    registerGuestsSchema();
    registerGuestsWindows();
    registerMastersSchema();
    registerMastersWindows();
    registerLedgerSchema();
    registerLedgerWindows();
    registerCashierSchema();
    registerCashierWindows();
    registerStaysSchema();
    registerStaysWindows();
    registerKitchenSchema();
    registerKitchenWindows();
    registerChargesSchema();
    registerChargesWindows();
    registerBillingSchema();
    registerBillingWindows();
    registerVenuesSchema();
    registerVenuesWindows();
    registerChartsSchema();
    registerChartsWindows();
    // These two areas also add windows without a schema call of their own.
    registerMisWindows();
    registerRegistersWindows();
    registerServicesSchema();
    registerServicesWindows();
    registerBatchSchema();
    registerBatchWindows();
}
