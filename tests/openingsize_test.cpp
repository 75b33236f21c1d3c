#include "common/openingsize.h"
#include "common/session.h"
#include "programareas.h"
#include "shell/windowregistry.h"
#include "support/dbtest.h"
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
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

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
    for (const CataloguedWindow* row : WindowCatalogue::instance().rows()) {
        if (!row->create)
            continue;
        SCOPED_TRACE(row->name.toStdString());
        m_ui.onModal(row->name, [this](QDialog& dialog) {
            inspect(dialog);
            return int(QDialog::Rejected);
        });
        if (QWidget* opened = registry.open(row->name)) {
            inspect(*opened);
            registry.closeAll();
            QApplication::processEvents();
        }
    }
    registry.setMdiArea(nullptr);
    EXPECT_GT(m_inspected, 20);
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
