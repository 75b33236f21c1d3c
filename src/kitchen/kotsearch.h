#pragma once

#include "common/periodpickdialog.h"
#include "kothandover.h"

#include <QString>

// The KOT search: the live tickets of the outlet in gKotSearchChannelId over a period (tickets
// without an outlet when it is empty), or tickets of any outlet by their running number. A pick
// hands the ticket's id back in gPickedKotId.
class KotSearch : public PeriodPickDialog
{
    Q_OBJECT

public:
    explicit KotSearch(QWidget* parent = nullptr);

private:
    KotSearch(std::shared_ptr<PickPeriod> period, QWidget* parent);
};
