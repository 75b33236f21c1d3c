#pragma once

#include <QEvent>

#include <functional>

class QWidget;

// Runs a handler when a widget receives one kind of event; the handler returns true to consume
// it. Handlers installed later run first, so one installed after the window-wide Enter and Esc
// idioms sees the key before them.
void onWidgetEvent(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler);
// Enter or Return without Ctrl or Alt.
bool isEnterKey(QEvent* event);
