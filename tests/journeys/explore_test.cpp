#include "journeyfixture.h"
#include "shell/windowregistry.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

namespace {
class Explore : public JourneyTest
{
};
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
}
} // namespace

TEST_P(Explore, Window)
{
    logInAdministrator();
    seedHotel();
    openMainWindow();
    if (qEnvironmentVariableIsSet("EXPLORE_WALKIN")) {
        walkIn(QStringLiteral("101"));
        std::fprintf(stderr, "MSGS %s\n", qPrintable(m_ui.texts().join(QStringLiteral(" | "))));
        return;
    }
    const QString name = qEnvironmentVariable("EXPLORE_WINDOW");
    const QStringList menu = qEnvironmentVariable("EXPLORE_MENU").split(QLatin1Char('>'));
    Clerk::onModal(m_ui, qPrintable(name), [&](Clerk& w) {
        dump(w, qEnvironmentVariableIntValue("EXPLORE_TABS"));
        w.window().hide();
    });
    desk().menu(menu);
    if (QWidget* open = WindowRegistry::instance().find(name)) {
        Clerk w(*open);
        dump(w, qEnvironmentVariableIntValue("EXPLORE_TABS"));
    }
}
FO_DB_TEST_SUITE(Explore);
