/*
 * Serves both rent analyses with one window class, where a descriptor sets the names, the kind of
 * bucket and whether the row order can be chosen. refresh gathers the controls into a request,
 * runs RentAnalysis on it and shows the lines in the grid and the figures in read-only boxes. The
 * refresh button and the order options both lead there. A change of dates, basis or the in-house
 * box leaves the earlier results standing until the next run.
 */
#include "rentanalysiswindow.h"

#include "miswindow.h"

#include "shell/rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QLineEdit* figureBox(QWidget* parent, const char* name)
{
    QLineEdit* box = entryBox(parent, s(name));
    box->setReadOnly(true);
    return box;
}

// Radio buttons with the same parent exclude each other, so the basis and the order options each
// need a group box of their own as parent.
QRadioButton* option(QWidget* parent, QLayout* layout, const QString& name, const char* caption)
{
    auto* button = new QRadioButton(s(caption), parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

} // namespace

const RentAnalysisDescriptor& averageRentDescriptor()
{
    static const RentAnalysisDescriptor d{s("frm_Teno_AvgRentAnalysis"), s("Average Rent Analysis"),
                                          RentAnalysis::Bucket::Day, s("Include existing rooms rent also"),
                                          s("Frame6")};
    return d;
}

const RentAnalysisDescriptor& occupancyFrequencyDescriptor()
{
    static const RentAnalysisDescriptor d{s("frm_Teno_OccupancyFrequency"), s("Occupancy Frequency"),
                                          RentAnalysis::Bucket::Room, s("Include existing rooms Also"),
                                          s("Frame4")};
    return d;
}

// The window keeps a reference to d, not a copy, so the descriptor must outlive it, as the two
// function statics above do.
RentAnalysisWindow::RentAnalysisWindow(const RentAnalysisDescriptor& d, QWidget* parent)
    : QWidget(parent), m_d(d)
{
    setObjectName(d.window);
    setWindowTitle(d.caption);
    OpenDatabaseConnection(ConnectionSourceName());
    auto* layout = new QHBoxLayout(this);

    auto* gridFrame = new QGroupBox(this);
    gridFrame->setObjectName(s("Frame1"));
    auto* gridLayout = new QVBoxLayout(gridFrame);
    m_grid = pickGrid(gridFrame, s("MSflx_toDOevents"), 0);
    gridLayout->addWidget(m_grid);
    layout->addWidget(gridFrame, 1);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(d.panel);
    auto* side = new QVBoxLayout(panel);
    side->addWidget(new QLabel(s(" Date From"), panel));
    // Both pickers start at today, so a refresh with the dates untouched covers one day.
    m_from = periodDayPicker(panel, "dtpFrom");
    side->addWidget(m_from);
    side->addWidget(new QLabel(s("DateTo"), panel));
    m_to = periodDayPicker(panel, "dtpTo");
    side->addWidget(m_to);

    auto* basis = new QGroupBox(s("Calculation Basis"), panel);
    auto* basisLayout = new QVBoxLayout(basis);
    m_booking = option(basis, basisLayout, s("opt_bas0"), "Booking");
    m_billing = option(basis, basisLayout, s("opt_bas1"), "Billing");
    m_booking->setChecked(true);
    side->addWidget(basis);
    m_inHouse = new QCheckBox(d.inHouseCaption, panel);
    m_inHouse->setObjectName(s("Chkincexist"));
    side->addWidget(m_inHouse);
    // The clicked signal comes from a user's click and not from setChecked, so basisChosen does
    // not run here. The in-house box starts visible, which fits the Booking default.
    connect(m_booking, &QRadioButton::clicked, this, &RentAnalysisWindow::basisChosen);
    connect(m_billing, &QRadioButton::clicked, this, &RentAnalysisWindow::basisChosen);

    // In the per-day window m_byFrequency stays null, and refresh tests the pointer before using
    // it.
    if (d.bucket == RentAnalysis::Bucket::Room) {
        auto* order = new QGroupBox(panel);
        auto* orderLayout = new QVBoxLayout(order);
        QRadioButton* roomWise = option(order, orderLayout, s("optRoomWise0"), "Room Wise");
        m_byFrequency = option(order, orderLayout, s("optRoomWise1"), "Frequency Wise");
        roomWise->setChecked(true);
        side->addWidget(order);
        // Clicking the option already chosen sends clicked as well, so it runs the analysis again.
        for (QRadioButton* button : {roomWise, m_byFrequency})
            connect(button, &QRadioButton::clicked, this, &RentAnalysisWindow::refresh);
    }

    auto* buttons = new QHBoxLayout;
    m_refresh = addCommandButton(buttons, this, "cmdRefresh", "Refres&h", &RentAnalysisWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QWidget::close);
    side->addLayout(buttons);

    side->addWidget(new QLabel(s("Average occupancy of the period given (Rooms)"), panel));
    m_occupancy = figureBox(panel, "txtOccupancy");
    side->addWidget(m_occupancy);
    auto* percentRow = new QHBoxLayout;
    m_percent = figureBox(panel, "txtRoomPercent");
    QLineEdit* percentSign = figureBox(panel, "Text3");
    percentSign->setText(s("%"));
    percentSign->setMaximumWidth(30);
    percentRow->addWidget(m_percent);
    percentRow->addWidget(percentSign);
    side->addLayout(percentRow);
    side->addWidget(new QLabel(s("Average Rent"), panel));
    m_average = figureBox(panel, "txtAveRent");
    side->addWidget(m_average);
    side->addStretch();
    layout->addWidget(panel);

    // With no lines this sets up only the headings; no analysis runs when the window opens.
    fillGrid(*m_grid, RentAnalysis::format(d.bucket), {}, false);
    guardedCall([&] { m_refresh->setEnabled(CurrentUser::mayView(d.window, 0)); });
}

void RentAnalysisWindow::basisChosen()
{
    // Only the booking basis reads the in-house choice. Hiding the box keeps its tick, which
    // applies again when Booking is chosen.
    m_inHouse->setVisible(m_booking->isChecked());
}

void RentAnalysisWindow::refresh()
{
    guardedCall([&] {
        // The order options run the analysis too: the view right is asked whoever runs it.
        if (!CurrentUser::mayView(m_d.window, 0))
            return;
        RentAnalysis::Request request;
        request.from = m_from->date();
        request.to = m_to->date();
        request.basis = m_billing->isChecked() ? RentAnalysis::Basis::Billing : RentAnalysis::Basis::Booking;
        request.includeInHouse = m_inHouse->isChecked();
        request.byFrequency = m_byFrequency && m_byFrequency->isChecked();
        // The grace times are taken from the globals at each run, so a change to them takes effect
        // at the next refresh.
        request.arrivalGrace = gArrivalGraceTime;
        request.departureGrace = gDepartureGraceTime;
        // The figures are emptied before the run, so a read that fails leaves no figures from an
        // earlier request.
        m_occupancy->clear();
        m_percent->clear();
        m_average->clear();
        const RentAnalysis::Result result = RentAnalysis(m_d.bucket).run(gConnection(), request);
        fillGrid(*m_grid, RentAnalysis::format(m_d.bucket), result.lines, false);
        // A valid period with rooms but no nights shows 0.000 for both occupancy figures and an
        // empty average; a reversed period leaves all three empty.
        m_occupancy->setText(result.occupancy);
        m_percent->setText(result.roomPercent);
        m_average->setText(result.averageRent);
    });
}
