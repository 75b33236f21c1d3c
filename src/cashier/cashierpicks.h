#pragma once

#include "common/handover.h"

#include <QDialog>
#include <QString>

#include <memory>

// The advance entry's and the petty bill's pickers and what they hand back.
inline QString gPickedAdvanceId;  // frm_teno_ADVSearch: the entry's ADV_entry_id
inline QString gPickedPettyExpId; // frm_teno_PESearch1: the bill's PE_exp_ID

inline void clearCashierPicks()
{
    gPickedAdvanceId.clear();
    gPickedPettyExpId.clear();
}
inline const bool kCashierPicksClear = HandOver::onClear(clearCashierPicks);

// Live entries of a period (four days either side of the server's day at opening), or any entry by
// its number from the search frame.
std::unique_ptr<QDialog> makeAdvanceSearch(QWidget* parent = nullptr);
// The expense heads by code; hands back gPickedItemCode, gPickedItemId and gPickedItemName.
std::unique_ptr<QDialog> makePettyHeadSearch(QWidget* parent = nullptr);
// Live petty bills of existing vendors dated within a period.
std::unique_ptr<QDialog> makePettyBillSearch(QWidget* parent = nullptr);
