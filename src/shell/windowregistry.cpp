#include "windowregistry.h"

#include "common/uiservice.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& name, OpenMode mode, Factory create)
{
    m_entries[name.toLower()] = Entry{mode, std::move(create)};
}

bool WindowRegistry::has(const QString& name) const
{
    return m_entries.count(name.toLower()) > 0;
}

WindowRegistry::OpenMode WindowRegistry::mode(const QString& name) const
{
    auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? OpenMode::MdiChild : it->second.mode;
}

QWidget* WindowRegistry::find(const QString& name) const
{
    if (!m_area)
        return nullptr;
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return sub->widget();
    return nullptr;
}

QWidget* WindowRegistry::open(const QString& name)
{
    auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? nullptr : open(name, it->second.mode);
}

QWidget* WindowRegistry::open(const QString& name, OpenMode how)
{
    auto it = m_entries.find(name.toLower());
    if (it == m_entries.end())
        return nullptr;
    const Entry& entry = it->second;

    if (how == OpenMode::Modal) {
        std::unique_ptr<QWidget> widget(entry.create());
        if (!widget)
            return nullptr;
        if (widget->objectName().isEmpty())
            widget->setObjectName(name);
        if (auto* dialog = qobject_cast<QDialog*>(widget.get())) {
            ui().showModal(*dialog);
            return nullptr;
        }
        // A plain window shown modally: hosted in a dialog of its own name.
        QDialog host;
        host.setObjectName(widget->objectName());
        host.setWindowTitle(widget->windowTitle());
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* inner = widget.release();
        layout->addWidget(inner);
        // Closing the window ends the modal loop.
        const auto closed = QObject::connect(inner, &QObject::destroyed, &host, &QDialog::reject);
        inner->setAttribute(Qt::WA_DeleteOnClose);
        ui().showModal(host);
        QObject::disconnect(closed);
        return nullptr;
    }
    if (how == OpenMode::MdiChild) {
        if (QWidget* open = find(name)) {
            m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
            return open;
        }
    }
    QWidget* widget = entry.create();
    if (!widget)
        return nullptr;
    if (widget->objectName().isEmpty())
        widget->setObjectName(name);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    if (m_area) {
        QMdiSubWindow* sub = m_area->addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        m_area->setActiveSubWindow(sub);
    } else {
        widget->show();
    }
    return widget;
}

void WindowRegistry::setMdiArea(QMdiArea* area)
{
    m_area = area;
}

void WindowRegistry::closeAll()
{
    if (m_area)
        m_area->closeAllSubWindows();
}
