// The windows shown inside the main window close with their frame, by their own Exit or by Ctrl+F4.
#include "journeyfixture.h"

#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class MdiJourney : public SeededJourneyTest
{
protected:
    static QMdiArea& area() { return *WindowRegistry::instance().mdiArea(); }
};

// The window's own Exit (or Close), found by its caption as the clerk finds it.
QAbstractButton* exitButton(QWidget& window)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (button->isVisible() && (caption.compare(QStringLiteral("Exit"), Qt::CaseInsensitive) == 0 ||
                                    caption.compare(QStringLiteral("Close"), Qt::CaseInsensitive) == 0))
            return button;
    }
    return nullptr;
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

// Every catalogued window shown inside the main window, by its Exit and again by Ctrl+F4. The desk is
// made large enough for the tallest window: its Exit is then in sight.
TEST_P(MdiJourney, EveryWindowInsideTheMainWindowClosesWithItsFrame)
{
    mainWindow().resize(1920, 1200);
    // Windows without a button of their own to close them.
    const QStringList noExit{QStringLiteral("frm_wakeUp")};
    QStringList tried;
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
                if (byKey) {
                    clerk.key(Qt::Key_F4, Qt::ControlModifier);
                } else if (QAbstractButton* exit = exitButton(*window)) {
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
    for (const char* named :
         {"frm_vuk_new_grp_billing", "frm_vuk_consolidate_grp_billing", "frm_vuk_OnlyNonChecRESERVATION"})
        EXPECT_TRUE(tried.contains(QString::fromLatin1(named))) << named;
}

FO_DB_TEST_SUITE(MdiJourney);
