/*
 * Registers the management windows in the window catalogue, each with its name, caption, opening
 * mode, rights label and a factory that makes a new window at each call. The two rent analyses
 * share one window class and differ by the descriptor given to it.
 */
#include "mis.h"

#include "consolidatedbillswindow.h"
#include "miswindow.h"
#include "rentanalysiswindow.h"

#include "shell/windowcatalogue.h"

void registerMisWindows()
{
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_Mis"),
                                     .caption = QStringLiteral("Management Information Service"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new MisWindow; },
                                     .rightsLabel = QStringLiteral("MIS Report")});
    // Each factory captures the pointer d and runs after this function has returned. That works
    // because the descriptors are function statics, which live until the program ends.
    for (const RentAnalysisDescriptor* d : {&averageRentDescriptor(), &occupancyFrequencyDescriptor()})
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new RentAnalysisWindow(*d); },
             .rightsLabel = d->caption});
    WindowCatalogue::instance().add({.name = QStringLiteral("frmConsolodateReport"),
                                     .caption = QStringLiteral("Bill - Consolidated / Classified Report"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new ConsolidatedBillsWindow; },
                                     .rightsLabel = QStringLiteral("Bill Wise Consolidate Report")});
}
