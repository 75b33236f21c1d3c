#pragma once

#include "kotmiscdocuments.h"
#include "kotmiscrows.h"
#include "salesitems.h"
#include "salesperiods.h"
#include "statuswindowdescriptor.h"

#include "printing/reporttable.h"

#include "common/money.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The sums of the sales windows, worked out from the bills as read; no window needed.
namespace SalesSums {

// One row per period met (outlet by outlet, days ascending), the bills' net totals by time slot;
// a bill of no slot leaves its row without an amount. totals: the five slots' sums at two places.
std::vector<StatusRow> timeSlotRows(const std::vector<KotMiscDocument>& bills,
                                    const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                    const SlotBoxes& boxes, std::array<Money, 5>& totals);

// The item grid's six cells per sale; quantity and amount add into the totals.
std::vector<StatusRow> itemRows(const std::vector<ItemSale>& sales, double& quantity, Money& amount);
// The outlet grid: the bills' Amount per outlet and period, outlet by outlet, periods ascending;
// zero sums make no row.
std::vector<StatusRow> outletPeriodRows(const std::vector<KotMiscDocument>& bills,
                                        const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                        Money& total);

// The net totals per outlet, mode and user for the chosen modes (compared trimmed, letter case
// ignored; the row shows the chosen entry's text), outlet by outlet, modes ascending.
std::vector<StatusRow> modeUserRows(const std::vector<KotMiscDocument>& bills,
                                    const std::vector<StatusOutlet>& outlets, const QStringList& modes);
// Sorts the rows by a column's text, letter case significant; the order read stays among equals.
void sortByColumn(std::vector<StatusRow>& rows, int column);

// One row per outlet, period and mode with a sum other than 0, the sum in the mode's column (2 to
// 6: cash, room service, G/L account, credit card, complementary; an unknown mode is cash).
std::vector<StatusRow> periodModeRows(const std::vector<KotMiscDocument>& bills,
                                      const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                      std::array<Money, 5>& totals);

ReportTable itemPrintTable(const std::vector<StatusRow>& rows);
ReportTable periodModePrintTable(const std::vector<StatusRow>& rows);

} // namespace SalesSums

std::unique_ptr<StatusMember> makeTimeSlotMember();
std::unique_ptr<StatusMember> makeItemSalesMember();
std::unique_ptr<StatusMember> makeModeUserMember();
std::unique_ptr<StatusMember> makePeriodModeMember();
