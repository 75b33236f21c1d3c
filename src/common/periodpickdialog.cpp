/*
 * Adds a row with two dates and a refresh button to a pick dialog. The dates live in a PickPeriod
 * shared with the caller: the constructor fills the boxes from it, and refreshList() copies the
 * boxes back before it lists again.
 */
#include "periodpickdialog.h"

#include "common/clock.h"
#include "common/formwidgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QDateEdit* dateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

} // namespace

std::shared_ptr<PickPeriod> PickPeriod::aroundToday()
{
    const QDate today = Clock::now().date();
    // With today the 10th, this gives the 6th to the 14th; addDays carries across month and year
    // ends.
    return std::make_shared<PickPeriod>(PickPeriod{today.addDays(-4), today.addDays(4)});
}

PeriodPickDialog::PeriodPickDialog(PickSetup setup, std::shared_ptr<PickPeriod> period, const Labels& labels,
                                   QString* handOff, QWidget* parent, Also also)
    : HandOffPickDialog(std::move(setup), handOff, parent, std::move(also)), m_period(std::move(period))
{
    auto* row = new QHBoxLayout;
    auto* fromLabel = new QLabel(labels.from, this);
    fromLabel->setObjectName(labels.fromControl);
    row->addWidget(fromLabel);
    m_from = dateBox(this, QStringLiteral("DTPfrm"), m_period->from);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To :"), this));
    m_to = dateBox(this, QStringLiteral("DTPto"), m_period->to);
    row->addWidget(m_to);
    row->addStretch();
    body()->insertLayout(0, row);
    addCommandButton(buttonRow(), this, "Cmd_refresh", "&Refresh", &PeriodPickDialog::refreshList);
}

void PeriodPickDialog::refreshList()
{
    // The shared object is changed in place, so every holder of the pointer sees the new days;
    // both must be stored before listAll() runs.
    m_period->from = m_from->date();
    m_period->to = m_to->date();
    listAll();
}
