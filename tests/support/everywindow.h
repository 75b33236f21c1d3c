#pragma once

#include "shell/windowregistry.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

// Every window of the catalogue opened as the desk opens it and handed to the visit: a modal one
// through the scripted UI (modal true), rejected once visited; one the registry shows, closed again
// after the visit.
inline void VisitEveryCataloguedWindow(ScriptedUi& ui, const std::function<void(QWidget&, bool modal)>& visit)
{
    WindowRegistry& registry = WindowRegistry::instance();
    for (const CataloguedWindow* row : WindowCatalogue::instance().rows()) {
        if (!row->create)
            continue;
        SCOPED_TRACE(row->name.toStdString());
        ui.onModal(row->name, [visit](QDialog& dialog) {
            visit(dialog, true);
            return int(QDialog::Rejected);
        });
        if (QWidget* opened = registry.open(row->name)) {
            visit(*opened, false);
            registry.closeAll();
            QApplication::processEvents();
        }
    }
}
