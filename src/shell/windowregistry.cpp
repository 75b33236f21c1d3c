#include "windowregistry.h"

#include "common/openingsize.h"
#include "common/uiservice.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// The window the row makes, named and titled by its row; nullptr when not built or refused.
QWidget* make(const CataloguedWindow& row, const WindowArgs& args)
{
    if (!row.create)
        return nullptr;
    QWidget* widget = row.create(args);
    if (!widget)
        return nullptr;
    if (widget->objectName().isEmpty())
        widget->setObjectName(row.name);
    if (widget->windowTitle().isEmpty() && !row.caption.isEmpty())
        widget->setWindowTitle(row.caption);
    fitOpeningSize(widget);
    return widget;
}

} // namespace

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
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

QWidget* WindowRegistry::open(const QString& name, const WindowArgs& args)
{
    const CataloguedWindow* row = WindowCatalogue::instance().find(name);
    return row ? open(name, row->mode, args) : nullptr;
}

QWidget* WindowRegistry::open(const QString& name, OpenMode how, const WindowArgs& args)
{
    const CataloguedWindow* row = WindowCatalogue::instance().find(name);
    if (!row || !row->create)
        return nullptr;

    if (how == OpenMode::Modal) {
        std::unique_ptr<QWidget> widget(make(*row, args));
        if (!widget)
            return nullptr;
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
    QWidget* widget = make(*row, args);
    if (!widget)
        return nullptr;
    widget->setAttribute(Qt::WA_DeleteOnClose);
    if (m_area) {
        const QSize opening = widget->size();
        QMdiSubWindow* sub = m_area->addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The sub-window keeps the window's opening size, with its own frame and title bar around it.
        const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->resize(opening + QSize(2 * frame, title + frame));
        // A window that closes itself (its Exit) takes its frame with it; queued, so that a frame
        // already going away is never called.
        QObject::connect(widget, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        // Ctrl+F4 closes the window in use with its frame, also where the platform's close key is
        // another (the frame's own menu answers the platform's key; a second Ctrl+F4 would clash).
        const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
        if (!QKeySequence::keyBindings(QKeySequence::Close).contains(ctrlF4)) {
            auto* closeKey = new QShortcut(ctrlF4, sub);
            closeKey->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(closeKey, &QShortcut::activated, sub, &QWidget::close);
        }
        sub->show();
        m_area->setActiveSubWindow(sub);
    } else {
        fitToScreen(widget);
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
