/*
 * Runs the masters, guests and stays schema registrations, in that order.
 */
#include "reports.h"

#include "masters/guests.h"
#include "masters/masters.h"
#include "stays/stays.h"

void registerReportsSchema()
{
    registerMastersSchema();
    registerGuestsSchema();
    registerStaysSchema();
}
