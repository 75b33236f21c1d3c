#pragma once

#include "statuswindowdescriptor.h"

#include <memory>

class StatusWindow;

// The list as shown, on the generic layout under the window's caption.
void previewList(StatusWindow& window);

// The members of the KOT and misc status windows.
std::unique_ptr<StatusMember> makeChargesViewerMember();      // a stay's charges, by handed keys
std::unique_ptr<StatusMember> makeDetailedMember();           // headers with their item lines
std::unique_ptr<StatusMember> makeConsolidatedMember();       // headers only
std::unique_ptr<StatusMember> makeLineMember();               // one row per item line
std::unique_ptr<StatusMember> makeModeColumnMember();         // net totals by mode of bill
std::unique_ptr<StatusMember> makeSalesTaxMember();           // bills, lines and tax rates
std::unique_ptr<StatusMember> makeMarkingMember(bool handed); // the bill marks, by period or handed keys
