/*
 * Writes a screen layout for Qt's offscreen platform and finds its screens again by name. The
 * option from offscreenWithTestScreens() has to be in place before the application object is made,
 * since the platform reads it then; the lookups work only after that and return null for a screen
 * that is not there.
 */
#include "screens.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

namespace {

const QString kDesk = QStringLiteral("Desk");
const QString kSmall = QStringLiteral("Small");

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QJsonObject screen(const QString& name, int x, int width, int height)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), 0},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

} // namespace

QScreen* deskScreen()
{
    return screenNamed(kDesk);
}

QScreen* smallScreen()
{
    return screenNamed(kSmall);
}

QByteArray offscreenWithTestScreens(const QString& folder)
{
    // The small screen starts at x 1366, where the desk's ends, so the two touch without
    // overlapping.
    const QJsonObject configuration{{QStringLiteral("screens"), QJsonArray{screen(kDesk, 0, 1366, 768),
                                                                           screen(kSmall, 1366, 1024, 700)}}};
    const QString path = QDir(folder).filePath(QStringLiteral("screens.json"));
    QFile file(path);
    // If the file cannot be written, the platform runs without this layout.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(configuration).toJson()) < 0)
        return QByteArrayLiteral("offscreen");
    return QByteArrayLiteral("offscreen:configfile=") + path.toLocal8Bit();
}

MouseOnScreen::MouseOnScreen(QScreen* screen) : m_before(QCursor::pos())
{
    // A null screen leaves the mouse where it is.
    if (screen)
        QCursor::setPos(screen->availableGeometry().center());
}

MouseOnScreen::~MouseOnScreen()
{
    QCursor::setPos(m_before);
}
