/*
 * Shows a small form with two dates and a list of raw materials, and previews the stock report for
 * the chosen ones. The constructor builds the controls, opens the connection, loads the list and
 * then presets the dates. print reads the controls, has StockStatus compute the figures and hands
 * both tables to the report service. Database work and rights checks run through guardedCall, and
 * an empty result from it ends the action.
 */
#include "stockstatuswindow.h"

#include "defaultreportperiod.h"
#include "stockstatus.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Serves both as the object name and as the key for the rights checks, so changing it changes
// which rights apply.
const QString kWindow = s("frm_mobel_Consumption");

} // namespace

StockStatusWindow::StockStatusWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(s("MATERIAL STOCK STATUS REPORT"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(s("Select date"), this);
    frame->setObjectName(s("Frame1"));
    auto* grid = new QGridLayout(frame);
    const QDate today = Clock::now().date();
    // Builds one labelled date box per grid row. Both boxes start at today, which remains if no
    // default period is found further down.
    const auto picker = [&](const char* name, const char* labelName, const char* caption, int row) {
        auto* label = new QLabel(s(caption), frame);
        label->setObjectName(s(labelName));
        auto* box = new QDateEdit(today, frame);
        box->setObjectName(s(name));
        // The quotes make the slashes literal text in the Qt date format.
        box->setDisplayFormat(s("dd'/'MMM'/'yyyy"));
        box->setCalendarPopup(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    m_from = picker("from_date", "Label2", "From", 0);
    m_to = picker("to_date", "Label1", "To", 1);
    m_materials = new QListWidget(frame);
    m_materials->setObjectName(s("cmbFoodList"));
    m_materials->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->addWidget(m_materials, 2, 0, 1, 2);
    // The print reads neither option.
    auto* detailed = new QRadioButton(s("Detailed Report"), frame);
    detailed->setObjectName(s("Opt_pattern(0)"));
    detailed->setChecked(true);
    // It has the same parent as the button above, so Qt lets just one of the two be checked.
    auto* consolidated = new QRadioButton(s("Consolidated Report"), frame);
    consolidated->setObjectName(s("Opt_pattern(1)"));
    grid->addWidget(detailed, 3, 0);
    grid->addWidget(consolidated, 3, 1);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdselall", "Select All", [this] { m_materials->selectAll(); });
    addCommandButton(buttons, this, "CmdUnselall", "Unselect All", [this] { m_materials->clearSelection(); });
    m_print = addCommandButton(buttons, this, "cmd_print", "&Print preview", &StockStatusWindow::print);
    addCommandButton(buttons, this, "Cmd_close", "E&xit", [this] { EntryIdioms::closeWindow(this); });
    layout->addLayout(buttons);

    // Must come before AddFoodList, which reads through gConnection.
    OpenDatabaseConnection(ConnectionSourceName());
    // A failure while loading is kept inside guardedCall, so the window still opens, though the
    // list may be empty.
    guardedCall([&] { AddFoodList(); });
    // What the last periodic menu item left: "STOCK REPORT" sets no period of its own.
    if (const std::optional<ReportPeriod> p = DefaultReportPeriod(gReportPeriod, Clock::now())) {
        m_from->setDate(p->from);
        m_to->setDate(p->to);
    }
    // Decided once while the window is built; print asks again at each use.
    m_print->setEnabled(mayPrint());
}

bool StockStatusWindow::mayPrint() const
{
    // The comparison with true also covers an empty result: if the check itself fails, printing
    // counts as not allowed.
    return guardedCall([] { return CurrentUser::mayPrint(kWindow, kStoredRecordsId); }) == true;
}

// m_ids and the list are cleared and filled together, since row i of the list stands for m_ids[i].
// Sorting or removing rows in the list alone would print the wrong materials. Exceptions pass to
// the caller.
void StockStatusWindow::AddFoodList()
{
    m_ids.clear();
    m_materials->clear();
    for (const StockMaterial& m : stockMaterials(gConnection())) {
        m_ids.push_back(m.id);
        m_materials->addItem(m.code);
        // The item must already be in the list to be selected, and the MultiSelection mode is what
        // lets earlier rows stay selected.
        m_materials->item(m_materials->count() - 1)->setSelected(true);
    }
}

void StockStatusWindow::print()
{
    if (guardedCall([] { return CurrentUser::allowsPrint(kWindow, kStoredRecordsId); }) != true)
        return;
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // Equal dates pass and give a report of one day.
    if (to < from) {
        ui().plain(s("selected period is not proper from date must  greater than to date "));
        return;
    }
    // Collected in list order, so the report follows the order by code. With nothing selected the
    // preview still runs, on empty tables.
    std::vector<StockMaterial> chosen;
    for (int i = 0; i < m_materials->count() && i < int(m_ids.size()); ++i)
        if (m_materials->item(i)->isSelected())
            chosen.push_back({m_ids[size_t(i)], m_materials->item(i)->text()});
    const auto stock = guardedCall([&] { return StockStatus(gConnection(), chosen, from, to); });
    if (!stock)
        return;
    // The material table goes in first and the day table is added to it; both come from the same
    // stock, which keeps their sno values in step.
    ReportData data(stockMaterialTable(*stock));
    data.add(stockDayTable(*stock));
    ReportService::preview(s("rpt_stockstatus"), data, ReportFormulas::company(QString()));
}
