// The windows shown inside the main window close with their frame, by their own Exit or by Ctrl+F4.
#include "journeyfixture.h"

#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class MdiJourney : public SeededJourneyTest
{
protected:
    static QMdiArea& area() { return *WindowRegistry::instance().mdiArea(); }
};

// A button that is a cell of a grid or list, or sits in one.
bool inGrid(const QWidget& button, const QWidget& window)
{
    for (const QWidget* w = button.parentWidget(); w && w != &window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

} // namespace

TEST_P(MdiJourney, ExitClosesTheGroupBillingWindowWithItsFrame)
{
    desk().menu({QStringLiteral("Billing"), QStringLiteral("Group Billing"), QStringLiteral("New Billing")});
    QWidget* picker = WindowRegistry::instance().find(QStringLiteral("frm_vuk_new_grp_billing"));
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(area().subWindowList().size(), 1);
    Clerk(*picker).click("CmdExit");
    QTRY_VERIFY(area().subWindowList().isEmpty());
}

// Every catalogued window shown inside the main window at its opening size of 1024 x 700: each of its
// buttons is in reach once the clerk scrolls to it, and the window closes with its frame by its Exit
// (scrolled to) and again by Ctrl+F4.
TEST_P(MdiJourney, EveryWindowInsideTheMainWindowHasEveryButtonInReachAndClosesWithItsFrame)
{
    mainWindow().resize(1024, 700);
    // Windows without a button of their own to close them.
    const QStringList noExit{QStringLiteral("frm_wakeUp")};
    QStringList tried;
    QStringList scrolled;
    for (const CataloguedWindow* row : WindowCatalogue::instance().rows()) {
        if (row->mode == WindowOpenMode::Modal || !row->create)
            continue;
        SCOPED_TRACE(row->name.toStdString());
        for (const bool byKey : {false, true}) {
            QWidget* window = WindowRegistry::instance().open(row->name);
            if (!window) // refused to open here, and said why
                break;
            m_ui.clear();
            {
                Clerk clerk(*window);
                if (!byKey) {
                    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                        // Shown on the page in front, and not a cell of a grid, which scrolls itself.
                        if (!button->isVisible() || inGrid(*button, *window))
                            continue;
                        if (!clerk.inSight(*button))
                            scrolled << row->name;
                        EXPECT_TRUE(clerk.reach(*button))
                            << button->objectName().toStdString() << " \"" << button->text().toStdString()
                            << "\" is out of reach";
                    }
                }
                if (byKey) {
                    clerk.key(Qt::Key_F4, Qt::ControlModifier);
                } else if (QAbstractButton* exit = exitButtonOf(*window)) {
                    clerk.click(*exit);
                } else {
                    EXPECT_TRUE(noExit.contains(row->name)) << "no Exit";
                    clerk.key(Qt::Key_F4, Qt::ControlModifier);
                }
            }
            EXPECT_TRUE(QTest::qWaitFor([] { return area().subWindowList().isEmpty(); }))
                << (byKey ? "Ctrl+F4" : "Exit") << " left " << area().subWindowList().size() << " frame(s)";
            WindowRegistry::instance().closeAll();
            tried << row->name;
        }
    }
    for (const char* named : {"frm_vuk_new_grp_billing", "frm_vuk_consolidate_grp_billing",
                              "frm_vuk_OnlyNonChecRESERVATION", "frm_vuk_status_MISCKOT"})
        EXPECT_TRUE(tried.contains(QString::fromLatin1(named))) << named;
    // The work area is smaller than the tallest windows: the clerk did scroll to some buttons.
    EXPECT_FALSE(scrolled.isEmpty());
}

FO_DB_TEST_SUITE(MdiJourney);
