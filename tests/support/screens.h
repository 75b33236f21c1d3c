#pragma once

#include <QByteArray>
#include <QPoint>

class QScreen;
class QString;

// The tests' offscreen platform has two screens side by side: the desk's usual one of 1366 × 768
// (the first, where windows open unless the mouse is elsewhere) and a small one of 1024 × 700.
QScreen* deskScreen();
QScreen* smallScreen();
// The platform option that sets those screens up, its configuration written into the folder.
QByteArray offscreenWithTestScreens(const QString& folder);

// The mouse rests on the screen while the guard lives: a window that opens on its own opens there.
class MouseOnScreen
{
public:
    explicit MouseOnScreen(QScreen* screen);
    ~MouseOnScreen();
    MouseOnScreen(const MouseOnScreen&) = delete;
    MouseOnScreen& operator=(const MouseOnScreen&) = delete;

private:
    QPoint m_before;
};
