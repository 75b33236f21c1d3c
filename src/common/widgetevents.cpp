#include "common/widgetevents.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class WidgetEventFilter : public QObject
{
public:
    WidgetEventFilter(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(widget), m_type(type), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == m_type && m_handler(event); }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

void onWidgetEvent(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    new WidgetEventFilter(widget, type, std::move(handler));
}

bool isEnterKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
