#include "common/openingsize.h"
#include "common/session.h"
#include "programareas.h"
#include "shell/windowregistry.h"
#include "support/dbtest.h"
#include "support/everywindow.h"
#include "support/screens.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

class OpeningSizeTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }

    // What a window shows at its opening: nothing larger than the screen, every grid column at
    // least as wide as its heading, the whole caption in the title bar.
    void inspect(QWidget& window)
    {
        const QString name = window.objectName();
        window.show();
        QApplication::processEvents();
        EXPECT_LE(window.width(), kLargestScreen.width()) << name.toStdString();
        EXPECT_LE(window.height(), kLargestScreen.height()) << name.toStdString();
        const int caption = window.fontMetrics().horizontalAdvance(window.windowTitle());
        EXPECT_GE(window.width(), caption) << name.toStdString();
        for (const QTableView* grid : window.findChildren<QTableView*>()) {
            const QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                if (!grid->isColumnHidden(c) && header->sectionSize(c) > 0)
                    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
                        << name.toStdString() << " column " << c << " "
                        << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        // Every command button in sight without scrolling: inside each of its parents at its middle.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(&window))
                continue;
            QPoint p = button->rect().center();
            for (QWidget* w = button; w && w != &window; w = w->parentWidget()) {
                if (!w->rect().contains(p)) {
                    ADD_FAILURE() << name.toStdString() << ": " << button->objectName().toStdString() << " \""
                                  << button->text().toStdString() << "\" needs scrolling";
                    break;
                }
                p = w->mapToParent(p);
            }
        }
        ++m_inspected;
    }

    ScriptedUi m_ui;
    int m_inspected = 0;
};

} // namespace

TEST_P(OpeningSizeTest, NoWindowOpensLargerThanTheScreenOrWithAColumnNarrowerThanItsHeading)
{
    gLoginId = 1;
    gUserLevel = QStringLiteral("admin");
    QMdiArea area;
    area.resize(kLargestScreen);
    WindowRegistry& registry = WindowRegistry::instance();
    registry.setMdiArea(&area);
    VisitEveryCataloguedWindow(m_ui, [this](QWidget& window, bool) { inspect(window); });
    registry.setMdiArea(nullptr);
    EXPECT_GT(m_inspected, 20);
}

// Every catalogued window that opens on its own, made as the registry makes it: at the desk's screen
// it is left as it is (its size, no scroll bars it did not have); at the small screen it is no larger
// than the screen, and no control of it is squeezed below its least size.
TEST_P(OpeningSizeTest, AWindowOfItsOwnIsLeftAsItIsWhereItFitsAndFitsASmallScreen)
{
    gLoginId = 1;
    gUserLevel = QStringLiteral("admin");
    ASSERT_NE(smallScreen(), nullptr) << "the tests' small screen is not set up";
    const QSize smallest = smallScreen()->availableGeometry().size();
    int scrolled = 0;
    for (const CataloguedWindow* row : WindowCatalogue::instance().rows()) {
        if (row->mode != WindowOpenMode::Modal || !row->create)
            continue;
        SCOPED_TRACE(row->name.toStdString());
        std::unique_ptr<QWidget> window(row->create({}));
        if (!window)
            continue;
        window->setObjectName(row->name);
        fitOpeningSize(window.get());
        const QSize opening = window->size();
        const auto areas = window->findChildren<QScrollArea*>().size();
        {
            MouseOnScreen desk(deskScreen());
            fitToScreen(window.get());
        }
        EXPECT_EQ(window->size(), opening);
        EXPECT_EQ(window->findChildren<QScrollArea*>().size(), areas);
        {
            MouseOnScreen small(smallScreen());
            fitToScreen(window.get());
        }
        window->show();
        QApplication::processEvents();
        EXPECT_LE(window->frameGeometry().width(), smallest.width());
        EXPECT_LE(window->frameGeometry().height(), smallest.height());
        const QSize least = window->minimumSizeHint();
        EXPECT_LE(least.width(), window->width());
        EXPECT_LE(least.height(), window->height());
        if (window->findChildren<QScrollArea*>().size() > areas)
            ++scrolled;
        ++m_inspected;
    }
    EXPECT_GT(m_inspected, 20);
    EXPECT_GT(scrolled, 0); // the ticket window at least is wider than the small screen
}

FO_DB_TEST_SUITE(OpeningSizeTest);

TEST(OpeningSize, ADialogTallerThanTheScreenScrollsItsControlsButNotItsCommandRow)
{
    for (const int boxes : {5, 60}) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QLineEdit* last = nullptr;
        for (int i = 0; i < boxes; ++i)
            layout->addWidget(last = new QLineEdit(&dialog));
        auto* commands = new QHBoxLayout;
        auto* save = new QPushButton(QStringLiteral("&Save"), &dialog);
        save->setObjectName(QStringLiteral("cmdSave"));
        commands->addWidget(save);
        commands->addWidget(new QCheckBox(QStringLiteral("Print Preview"), &dialog));
        commands->addStretch();
        layout->addLayout(commands);
        fitOpeningSize(&dialog);
        dialog.show();
        QApplication::processEvents();
        EXPECT_LE(dialog.height(), kLargestScreen.height()) << boxes;
        auto* scroll = dialog.findChild<QScrollArea*>();
        ASSERT_EQ(scroll != nullptr, boxes == 60) << boxes;
        ASSERT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdSave")), save);
        // The command row is in sight at the opening, scrolled or not.
        const QPoint bottom = save->mapTo(&dialog, QPoint(0, save->height()));
        EXPECT_LE(bottom.y(), dialog.height()) << boxes;
        if (!scroll)
            continue;
        EXPECT_FALSE(scroll->widget()->isAncestorOf(save));
        EXPECT_TRUE(scroll->widget()->isAncestorOf(last));
        scroll->ensureWidgetVisible(last);
        QApplication::processEvents();
        EXPECT_LE(last->mapTo(&dialog, QPoint(0, last->height())).y(), dialog.height()); // scrolled into view
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0); // nothing cut at the side
    }
}

namespace {

// A dialog of a row of boxes, each of the width given, above a row of command buttons.
struct BoxesAndCommands
{
    QDialog dialog;
    std::vector<QLineEdit*> boxes;
    std::vector<QPushButton*> commands;

    BoxesAndCommands(int boxCount, int boxWidth, int commandCount)
    {
        dialog.setObjectName(QStringLiteral("frm_boxes"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* row = new QHBoxLayout;
        for (int i = 0; i < boxCount; ++i) {
            boxes.push_back(new QLineEdit(&dialog));
            boxes.back()->setMinimumWidth(boxWidth);
            row->addWidget(boxes.back());
        }
        layout->addLayout(row);
        auto* buttons = new QHBoxLayout;
        for (int i = 0; i < commandCount; ++i) {
            commands.push_back(new QPushButton(QStringLiteral("Command %1").arg(i), &dialog));
            commands.back()->setMinimumWidth(100);
            buttons->addWidget(commands.back());
        }
        layout->addLayout(buttons);
    }
};

} // namespace

// At the small screen (1,024 x 700): a dialog that fits is left as it is; one whose controls fit at
// their least is made smaller without scrolling; one whose controls need more scrolls them, the
// command row staying in sight below where it fits the width and scrolling with the rest where not.
TEST(OpeningSize, AWindowOfItsOwnFitsTheSmallScreenByShrinkingOrScrolling)
{
    ASSERT_NE(smallScreen(), nullptr) << "the tests' small screen is not set up";
    MouseOnScreen small(smallScreen());
    const QSize screen = smallScreen()->availableGeometry().size();
    struct Case
    {
        const char* what;
        int boxes, boxWidth, commands;
        QSize opening;      // the size it had chosen, or none
        bool unchanged;     // left as it is
        bool scrolls;       // its boxes scroll inside it
        bool commandsBelow; // its command row stays below the scrolled boxes
    };
    for (const Case& c : {Case{"fits", 4, 100, 3, {}, true, false, false},
                          Case{"shrinks", 4, 100, 3, {1300, 600}, false, false, false},
                          Case{"scrolls its boxes", 14, 100, 3, {}, false, true, true},
                          Case{"scrolls its commands too", 4, 100, 12, {}, false, true, false}}) {
        SCOPED_TRACE(c.what);
        BoxesAndCommands window(c.boxes, c.boxWidth, c.commands);
        if (c.opening.isValid())
            window.dialog.resize(c.opening);
        window.dialog.ensurePolished();
        window.dialog.layout()->activate();
        const QSize before = c.opening.isValid() ? c.opening : window.dialog.sizeHint();
        fitToScreen(&window.dialog);
        window.dialog.show();
        QApplication::processEvents();
        EXPECT_LE(window.dialog.frameGeometry().width(), screen.width());
        EXPECT_LE(window.dialog.frameGeometry().height(), screen.height());
        if (c.unchanged)
            EXPECT_EQ(window.dialog.size(), before);
        auto* scroll = window.dialog.findChild<QScrollArea*>();
        ASSERT_EQ(scroll != nullptr, c.scrolls);
        if (!scroll)
            continue;
        EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(scroll->widget()->isAncestorOf(window.boxes.back()));
        EXPECT_EQ(scroll->widget()->isAncestorOf(window.commands.back()), !c.commandsBelow);
        // The objectNames the clerk and the tests find controls by are kept.
        EXPECT_EQ(window.dialog.findChild<QLineEdit*>(), window.boxes.front());
        EXPECT_EQ(window.dialog.findChildren<QPushButton*>().size(), qsizetype(c.commands));
    }
}

// In a window that scrolls, the focus the program moves onto a control out of view (after a refusal,
// say) scrolls that control into view; the area itself takes no focus of its own.
TEST(OpeningSize, TheFocusMovedOutOfViewScrollsTheControlIntoView)
{
    MouseOnScreen small(smallScreen());
    BoxesAndCommands window(14, 100, 3);
    fitToScreen(&window.dialog);
    window.dialog.show();
    QApplication::setActiveWindow(&window.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.dialog));
    auto* scroll = window.dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
    QLineEdit* last = window.boxes.back();
    const auto inView = [&](QWidget* box) {
        return scroll->viewport()->rect().contains(box->mapTo(scroll->viewport(), box->rect().center()));
    };
    ASSERT_FALSE(inView(last));
    last->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(inView(last));
    window.boxes.front()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(inView(window.boxes.front()));
}
