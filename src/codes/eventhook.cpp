/*
 * Installs itself as an event filter and passes events of the chosen type to the handler; the
 * widget is its parent and so deletes it.
 */
#include "eventhook.h"

#include <QWidget>

EventHook::EventHook(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
    : QObject(widget), m_type(type), m_handler(std::move(handler))
{
    widget->installEventFilter(this);
}

void EventHook::on(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    new EventHook(widget, type, std::move(handler));
}

bool EventHook::eventFilter(QObject*, QEvent* event)
{
    return event->type() == m_type && m_handler(event);
}
