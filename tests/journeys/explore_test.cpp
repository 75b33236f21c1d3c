/*
 * Opens one window of the program on a seeded hotel and prints what a clerk meets there to stderr:
 * the tab order, the window's size, the first rows of its tables and the messages shown.
 * Environment variables choose the window, the menu path to it, the number of Tab presses and an
 * optional stay or bill beforehand. It sets no expectations of its own about the window.
 */
#include "journeyfixture.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace {
class Explore : public JourneyTest
{
};
// Notes the focused widget before each Tab, so the list starts where the window first puts the
// cursor; "-" stands for no focus.
void dump(Clerk& c, int n)
{
    QStringList seen;
    for (int i = 0; i < n; ++i) {
        QWidget* f = c.focused();
        seen << (f ? f->objectName() + QStringLiteral("(") +
                         QString::fromLatin1(f->metaObject()->className()) + QStringLiteral(")")
                   : QStringLiteral("-"));
        c.tab();
    }
    std::fprintf(stderr, "TABS %s: %s\n", qPrintable(c.window().objectName()),
                 qPrintable(seen.join(QStringLiteral(" > "))));
    std::fprintf(stderr, "SIZE %d x %d\n", c.window().width(), c.window().height());
    // Runs the event loop for a moment, so that queued work can reach the views before they are
    // read.
    QTest::qWait(100);
    for (auto* v : c.window().findChildren<QAbstractItemView*>()) {
        std::fprintf(stderr, "VIEW %s rows %d\n", qPrintable(v->objectName()),
                     v->model() ? v->model()->rowCount() : -1);
        for (int r = 0; v->model() && r < std::min(6, v->model()->rowCount()); ++r) {
            QStringList cells;
            for (int col = 0; col < std::min(10, v->model()->columnCount()); ++col)
                cells << v->model()->index(r, col).data().toString();
            std::fprintf(stderr, "  ROW %d: %s\n", r, qPrintable(cells.join(QStringLiteral(" | "))));
        }
    }
}
} // namespace

TEST_P(Explore, Window)
{
    logInAdministrator();
    seedHotel();
    openMainWindow();
    if (qEnvironmentVariableIsSet("EXPLORE_WALKIN"))
        walkIn(QStringLiteral("101"));
    // This branch does its own walk-in, then bills the stay and moves the clock to the next day at
    // noon.
    if (qEnvironmentVariableIsSet("EXPLORE_BILL")) {
        walkIn(QStringLiteral("101"));
        checkOutAndBill(QStringLiteral("101"), day(11, 0, 1));
        Clock::freeze(day(12, 0, 1));
    }
    const QString name = qEnvironmentVariable("EXPLORE_WINDOW");
    const QStringList menu = qEnvironmentVariable("EXPLORE_MENU").split(QLatin1Char('>'));
    // Set before the menu is used, since a modal window keeps menu() from returning until it is
    // hidden.
    Clerk::onModal(m_ui, qPrintable(name), [&](Clerk& w) {
        dump(w, qEnvironmentVariableIntValue("EXPLORE_TABS"));
        w.window().hide();
    });
    desk().menu(menu);
    // A window that is not modal is still open once menu() returns, and is found here by name.
    if (QWidget* open = WindowRegistry::instance().find(name)) {
        Clerk w(*open);
        dump(w, qEnvironmentVariableIntValue("EXPLORE_TABS"));
    }
    std::fprintf(stderr, "MSGS %s\n", qPrintable(m_ui.texts().join(QStringLiteral(" | "))));
}
FO_DB_TEST_SUITE(Explore);
