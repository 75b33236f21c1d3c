#pragma once

#include "common/periodpickdialog.h"
#include "stays/inhousestaypicker.h"

#include <memory>

// The misc bill picker: the outlet's live bills of a date range (the server's day four days either
// side when it opens), or bills of any outlet by their number from the hidden search frame. A pick
// hands the bill's id back in gPickedMiscId.
class MiscBillPicker : public PeriodPickDialog
{
    Q_OBJECT

public:
    explicit MiscBillPicker(qint64 outletId, QWidget* parent = nullptr);

private:
    MiscBillPicker(qint64 outletId, std::shared_ptr<PickPeriod> period, QWidget* parent);
};

// The picked bill's id; emptied by the picker when it opens.
inline QString gPickedMiscId;
// The bill the status registers hand to the misc bill window.
inline QString gStatusMiscId;
