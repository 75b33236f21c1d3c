#include "common/entryidioms.h"
#include "common/field.h"
#include "common/money.h"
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

// Amount and number boxes take no more than 99,999,999,999.99 either way; the rest of a key
// filter's rules stay.
TEST(EntryIdioms, AmountAndNumberBoxesTakeNoMoreThanTheEntryRange)
{
    EntryWindow w;
    EntryIdioms::attachKeyFilter(w.first, EntryIdioms::KeyFilter::Amount);
    EntryIdioms::attachKeyFilter(w.second, EntryIdioms::KeyFilter::Numeric);
    const struct
    {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {w.first, "500000000000000", "50000000000"},       {w.first, "99999999999.999", "99999999999.99"},
        {w.first, "-99999999999.99", "-99999999999.99"},   {w.second, "1234567890123", "12345678901"},
        {w.second, "-99999999999.995", "-99999999999.99"}, {w.second, "2.5", "2.5"},
    };
    for (const auto& c : cases) {
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

// An amount past the money range met in a window's arithmetic is said, naming the box the change came
// from; a box's amount is read to the cent.
TEST(EntryIdioms, ArithmeticPastTheRangeIsSaidNamingTheBoxAndBoxesReadToTheCent)
{
    ScriptedUi ui;
    EntryWindow w;
    bool after = false;
    EXPECT_FALSE(EntryIdioms::amountArithmetic(w.second, QStringLiteral("Quantity"), [&] {
        const Money past = Money::fromUnits(Money::MaxUnits) + Money::fromUnits(1);
        after = !past.isZero();
    }));
    EXPECT_FALSE(after);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Quantity: the amount is out of range"));
    EXPECT_TRUE(w.second->hasFocus());

    for (const auto& [typed, read] : {std::pair{"10.005", "10.01"}, std::pair{"-2.005", "-2.01"},
                                      std::pair{"12A", "12.00"}, std::pair{"", "0.00"}}) {
        w.first->setText(QString::fromLatin1(typed));
        EXPECT_EQ(EntryIdioms::typedAmount(w.first).toString00(), QString::fromLatin1(read)) << typed;
    }
    const Field amount{.column = QStringLiteral("a"), .kind = Field::Kind::Amount};
    EXPECT_EQ(amount.fromText(QStringLiteral("1234.565")).value<Money>(),
              Money::fromString(QStringLiteral("1234.57")));
}
