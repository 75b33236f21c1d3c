#include "aboutwindow.h"

#include "workstationinfo.h"

#include "common/apptitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The project's README: beside the program when installed, else in the source tree it was built from.
QString readmeLocation()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("README.md"));
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(FO_README_PATH);
}

QLabel* linkLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setText(QStringLiteral("<a href=\"readme\">%1</a>").arg(caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated,
                     [] { QDesktopServices::openUrl(QUrl::fromLocalFile(readmeLocation())); });
    return label;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A window that opens where the start-up box stood has its own OK under the pointer that closed the
// box: the rest of a click aimed at the box (the second click of a double click, a click begun as the
// timer ran out) would press it. Mouse buttons reaching that window, or a dialog it opens, within the
// double-click interval are the box's, and are dropped.
class StrayClickGuard : public QObject
{
public:
    explicit StrayClickGuard(QWidget* window) : QObject(window), m_window(window)
    {
        m_since.start();
        qApp->installEventFilter(this);
        QTimer::singleShot(interval(), this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        if (m_since.elapsed() >= interval()) {
            deleteLater();
            return false;
        }
        for (QObject* o = watched; o; o = o->parent())
            if (o == m_window)
                return true;
        return false;
    }

private:
    static int interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    QWidget* m_window;
    QElapsedTimer m_since;
};

} // namespace

AboutWindow::AboutWindow(Kind kind, std::function<void()> next, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_next(std::move(next))
{
    setObjectName(kind == Kind::StartUp ? QStringLiteral("St_Aboutus") : QStringLiteral("St_Aboutus1"));
    setWindowTitle(QStringLiteral("About ") + programTitle());

    auto* layout = new QVBoxLayout(this);
    QLabel* title = label(this, QStringLiteral("lblTitle"), programTitle());
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(label(this, QStringLiteral("lblDevelopers"), QStringLiteral("Developers :")));
    layout->addWidget(
        label(this, QStringLiteral("lblMaker"), QStringLiteral("The Hotel Front Office project")));
    // The caption names the document, never where it lies on the machine the program was built on.
    layout->addWidget(linkLabel(this, QStringLiteral("Label9"), QStringLiteral("The program's README")));
    layout->addWidget(linkLabel(this, QStringLiteral("Label1"), QStringLiteral("Contact: see the README")));
    if (kind == Kind::Menu)
        layout->addWidget(label(this, QStringLiteral("lbl_time"), QString()));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &AboutWindow::ok);

    if (kind == Kind::StartUp) {
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("Timer1"));
        m_timer->setInterval(kTickMs);
        connect(m_timer, &QTimer::timeout, this, &AboutWindow::tick);
        m_timer->start();
    }
}

void AboutWindow::tick()
{
    if (m_ticks < kTicks)
        ++m_ticks;
    else
        ok();
}

void AboutWindow::ok()
{
    if (m_kind == Kind::Menu) {
        accept();
        return;
    }
    handOver();
    close();
}

void AboutWindow::handOver()
{
    if (m_handedOver)
        return;
    m_handedOver = true;
    m_timer->stop();
    LoadWorkstationInfo();
    // The login is shown before this window goes, so the program never stands without a window.
    const QWidgetList shownBefore = QApplication::topLevelWidgets();
    if (m_next)
        m_next();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !shownBefore.contains(window))
            new StrayClickGuard(window);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The start-up window has no Esc handling: it would leave the program without a window.
    if (m_kind == Kind::StartUp && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    // Closed from the title bar at start-up: go on to the login as OK would.
    if (m_kind == Kind::StartUp)
        handOver();
    QDialog::closeEvent(event);
}
