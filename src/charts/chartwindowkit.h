#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

// What the charts and status grids share as windows.

// Runs onArrive whenever the window's MDI child becomes the active child, and at once when it is
// active already or stands alone. A modal window closing or the program regaining the focus gives
// the same child back, which does not count.
void runOnActivation(QWidget* window, std::function<void()> onArrive);

// The overdue stays' question and update, when a view loads and from "Update All Stayed": once
// stays were moved or left, rebuild (when given) runs before the message of what was done.
void updateOverdueStays(const std::function<void()>& rebuild = {});

// Esc: asks "Do you want to close this form." and closes the window (its MDI child) on Yes.
void askCloseStatusWindow(QWidget* window);

struct OpenEntryButtons
{
    QPushButton* reservation = nullptr;
    QPushButton* walkIn = nullptr;
    QPushButton* notInUse = nullptr;
};

// "Open Reservation", "Open Walk-IN" and "Open Not In Use", each handing its window's name to open.
OpenEntryButtons addOpenEntryButtons(QBoxLayout* row, QWidget* window,
                                     const std::function<void(const QString&)>& open);
