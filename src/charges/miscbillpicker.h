#pragma once

#include "common/handoffpickdialog.h"
#include "stays/inhousestaypicker.h"

#include <QDate>

#include <memory>

class QDateEdit;

// The misc bill picker: the outlet's live bills of a date range (the server's day four days either
// side when it opens), or bills of any outlet by their number from the hidden search frame. A pick
// hands the bill's id back in gPickedMiscId.
class MiscBillPicker : public HandOffPickDialog
{
    Q_OBJECT

public:
    struct Range
    {
        QDate from;
        QDate to;
    };

    explicit MiscBillPicker(qint64 outletId, QWidget* parent = nullptr);

    QDateEdit* fromBox() const { return m_from; }
    QDateEdit* toBox() const { return m_to; }

private:
    MiscBillPicker(qint64 outletId, std::shared_ptr<Range> range, QWidget* parent);

    std::shared_ptr<Range> m_range;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

// The picked bill's id; emptied by the picker when it opens.
inline QString gPickedMiscId;
// The bill the status registers hand to the misc bill window.
inline QString gStatusMiscId;
