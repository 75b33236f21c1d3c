#pragma once

#include "common/handoffpickdialog.h"

#include <QDate>

#include <memory>

class QDateEdit;

// The days a period picker lists; its row source reads them at every listing.
struct PickPeriod
{
    QDate from;
    QDate to;

    // Four days either side of the server's day, where the period pickers open.
    static std::shared_ptr<PickPeriod> aroundToday();
};

// A pick dialog over a period: the label, DTPfrm, "To :", DTPto and "&Refresh", which lists again
// with the dates as they stand (changing a date alone does not).
class PeriodPickDialog : public HandOffPickDialog
{
    Q_OBJECT

public:
    struct Labels
    {
        QString from;             // the first date's caption
        QString fromControl = {}; // its objectName, where it has one
    };

    PeriodPickDialog(PickSetup setup, std::shared_ptr<PickPeriod> period, const Labels& labels,
                     QString* handOff, QWidget* parent = nullptr, Also also = {});

    QDateEdit* fromBox() const { return m_from; }
    QDateEdit* toBox() const { return m_to; }
    void refreshList();

private:
    std::shared_ptr<PickPeriod> m_period;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};
