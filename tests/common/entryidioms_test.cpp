#include "common/entryidioms.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {
struct EntryWindow
{
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    EntryWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus();
    }
};
} // namespace

TEST(EntryIdioms, EnterMovesToTheNextControl)
{
    EntryWindow w;
    EntryIdioms::enterAsTab(&w.window);
    QTest::keyClick(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.second->hasFocus());
}

TEST(EntryIdioms, EscAsksBeforeClosing)
{
    ScriptedUi ui;
    EntryWindow w;
    EntryIdioms::askBeforeClosingOnEsc(&w.window);
    ui.answerNext(UiService::Answer::No);
    QTest::keyClick(w.first, Qt::Key_Escape);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Would you like to close the form"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Confirmation"));
    ui.answerNext(UiService::Answer::Yes);
    QTest::keyClick(w.second, Qt::Key_Escape);
    EXPECT_FALSE(w.window.isVisible());
}

TEST(EntryIdioms, KeyFiltersDropRefusedCharacters)
{
    EntryWindow w;
    EntryIdioms::attachKeyFilter(w.first, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::attachKeyFilter(w.second, EntryIdioms::KeyFilter::Integer);
    QTest::keyClicks(w.first, QStringLiteral("1a2.3.4-"));
    EXPECT_EQ(w.first->text(), QStringLiteral("12.34-"));
    QTest::keyClicks(w.second, QStringLiteral("-1.5x"));
    EXPECT_EQ(w.second->text(), QStringLiteral("-15"));
    QTest::keyClick(w.second, Qt::Key_Backspace);
    EXPECT_EQ(w.second->text(), QStringLiteral("-1"));
}

TEST(StatusHint, ReachesTheSink)
{
    QString seen;
    StatusHint::setSink([&](const QString& t) { seen = t; });
    StatusHint::set(QStringLiteral("Enter the room"));
    EXPECT_EQ(seen, QStringLiteral("Enter the room"));
    StatusHint::setSink(nullptr);
}
