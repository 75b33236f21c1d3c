#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QWidget;

// Runs a handler when a widget receives one kind of event; the handler returns true to consume it.
// Hooks installed later run before earlier ones (and before the window-wide Enter and Esc idioms
// when installed after them).
class EventHook : public QObject
{
public:
    static void on(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventHook(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler);

    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};
