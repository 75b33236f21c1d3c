#include "common/entryidioms.h"
#include "common/field.h"
#include "common/markedlinegrid.h"
#include "common/money.h"
#include "common/values.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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

namespace {
// Boxes under their captions as the windows lay them out: a form row, a label before the box in a
// row, a label above it in a grid, a buddy label elsewhere, and a name given by the window.
struct CaptionedWindow
{
    QWidget window;
    QLineEdit* rate = new QLineEdit(&window);
    QLineEdit* quantity = new QLineEdit(&window);
    QLineEdit* total = new QLineEdit(&window);
    QLineEdit* discount = new QLineEdit(&window);
    QLineEdit* named = new QLineEdit(&window);
    MarkedLineGrid* grid = new MarkedLineGrid(QStringLiteral("lines"), QStringLiteral("^No|^Amount|"),
                                              {500, 1000, 0}, 2, &window);
    CaptionedWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Rate :"), rate);
        layout->addLayout(form);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Quantity"), &window));
        row->addWidget(quantity);
        row->addWidget(named);
        layout->addLayout(row);
        auto* foot = new QGridLayout;
        foot->addWidget(new QLabel(QStringLiteral("Total Amount"), &window), 0, 0);
        foot->addWidget(total, 1, 0);
        auto* caption = new QLabel(QStringLiteral("&Discount"), &window);
        caption->setBuddy(discount);
        foot->addWidget(caption, 0, 1);
        foot->addWidget(discount, 2, 1);
        layout->addLayout(foot);
        layout->addWidget(grid);
        EntryIdioms::nameBox(named, QStringLiteral("Serv Char(%)"));
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}
} // namespace

// Amount and number boxes take no more than 99,999,999,999.99 either way: a key, a paste or a deletion
// that would take one past it is refused with a message naming the box, said once for the keys typed
// on, and the entry stays; a discount box refuses a minus. The rest of a key filter's rules stay.
TEST(EntryIdioms, AKeyPastTheRangeIsRefusedWithAMessageNamingTheBox)
{
    ScriptedUi ui;
    CaptionedWindow w;
    EntryIdioms::attachKeyFilter(w.rate, EntryIdioms::KeyFilter::Amount);
    EntryIdioms::attachKeyFilter(w.quantity, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::attachKeyFilter(w.named, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::attachKeyFilter(w.discount, EntryIdioms::KeyFilter::NonNegative);
    const QString past = QStringLiteral("%1: the amount is out of range");
    const struct
    {
        QLineEdit* box;
        const char* typed;
        const char* kept;
        int refused;
        const char* said;
    } cases[] = {
        {w.rate, "500000000000000", "50000000000", 1, "Rate"},
        {w.rate, "99999999999.999", "99999999999.99", 1, "Rate"},
        {w.rate, "-99999999999.99", "-99999999999.99", 0, ""},
        {w.quantity, "1234567890123", "12345678901", 1, "Quantity"},
        {w.quantity, "-99999999999.995", "-99999999999.99", 1, "Quantity"},
        {w.quantity, "2.5", "2.5", 0, ""},
        {w.named, "123456789012", "12345678901", 1, "Serv Char(%)"},
        {w.discount, "-12-.5", "12.5", 2, "Discount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        typeInto(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept));
        const QString said = c.box == w.discount ? QStringLiteral("%1 cannot be negative").arg(c.said)
                                                 : past.arg(QString::fromLatin1(c.said));
        EXPECT_EQ(ui.texts(), QStringList(c.refused, said));
        EXPECT_TRUE(c.box->hasFocus());
    }

    // A paste, and the point deleted from between the digits.
    ui.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("123456789012"));
    typeInto(w.quantity, QString());
    QTest::keyClick(w.quantity, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.quantity->text(), QString());
    typeInto(w.quantity, QStringLiteral("99999999.9999"));
    w.quantity->setCursorPosition(8);
    QTest::keyClick(w.quantity, Qt::Key_Delete);
    EXPECT_EQ(w.quantity->text(), QStringLiteral("99999999.9999"));
    QGuiApplication::clipboard()->setText(QStringLiteral("-3"));
    typeInto(w.discount, QString());
    QTest::keyClick(w.discount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.discount->text(), QString());
    EXPECT_EQ(ui.texts(),
              (QStringList{past.arg(QStringLiteral("Quantity")), past.arg(QStringLiteral("Quantity")),
                           QStringLiteral("Discount cannot be negative")}));
    // Deleting a digit is a key like any other.
    w.quantity->setCursorPosition(0);
    QTest::keyClick(w.quantity, Qt::Key_Delete);
    EXPECT_EQ(w.quantity->text(), QStringLiteral("9999999.9999"));
}

// A money box keeps two decimals: a key that would give it a third is refused naming the box, wherever
// the cursor stands; a figure shown with more places (a stored one) keeps them while the clerk deletes
// from it, but takes no place back. A box without a decimals rule takes what it is given.
TEST(EntryIdioms, AMoneyBoxRefusesAThirdDecimalAndKeepsTheEntry)
{
    ScriptedUi ui;
    CaptionedWindow w;
    EntryIdioms::attachKeyFilter(w.rate, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::holdsMoney(w.rate);
    EntryIdioms::attachKeyFilter(w.total, EntryIdioms::KeyFilter::Amount);
    EntryIdioms::attachKeyFilter(w.quantity, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::holdsAmount(w.quantity);
    const QString said = QStringLiteral("%1: no more than 2 decimals are kept");

    typeInto(w.rate, QStringLiteral("12.345"));
    EXPECT_EQ(w.rate->text(), QStringLiteral("12.34"));
    w.rate->setCursorPosition(3); // "12.|34"
    QTest::keyClick(w.rate, Qt::Key_9);
    EXPECT_EQ(w.rate->text(), QStringLiteral("12.34"));
    w.rate->setCursorPosition(1); // digits before the point are taken
    QTest::keyClick(w.rate, Qt::Key_9);
    EXPECT_EQ(w.rate->text(), QStringLiteral("192.34"));
    typeInto(w.total, QStringLiteral("7.001"));
    EXPECT_EQ(w.total->text(), QStringLiteral("7.00"));
    EXPECT_EQ(ui.texts(),
              QStringList({said.arg(QStringLiteral("Rate")), said.arg(QStringLiteral("Total Amount"))}));
    // A paste from the context menu, which no key brings, is held to the rule as well.
    QGuiApplication::clipboard()->setText(QStringLiteral("5.678"));
    w.total->selectAll();
    w.total->paste();
    EXPECT_EQ(w.total->text(), QStringLiteral("7.00"));

    ui.clear();
    w.rate->setText(QStringLiteral("1234.5678"));
    w.rate->setFocus();
    w.rate->end(false);
    QTest::keyClick(w.rate, Qt::Key_Backspace);
    EXPECT_EQ(w.rate->text(), QStringLiteral("1234.567"));
    QTest::keyClick(w.rate, Qt::Key_5);
    EXPECT_EQ(w.rate->text(), QStringLiteral("1234.567"));
    EXPECT_EQ(ui.texts(), QStringList{said.arg(QStringLiteral("Rate"))});

    ui.clear();
    typeInto(w.quantity, QStringLiteral("1.125"));
    EXPECT_EQ(w.quantity->text(), QStringLiteral("1.125"));
    EXPECT_TRUE(ui.texts().isEmpty());
}

// A box of any key filter, or none, made an amount box keeps the range and refuses a minus unless
// it takes a sign; a discount above the total or a percentage above 100 is refused where typed. A
// paste is judged whole, and each burst of refused keys is said once.
TEST(EntryIdioms, AmountBoxesHoldTheirSignAndDiscountsStayWithinTheAmount)
{
    ScriptedUi ui;
    CaptionedWindow w;
    EntryIdioms::attachKeyFilter(w.rate, EntryIdioms::KeyFilter::Integer);
    EntryIdioms::holdsAmount(w.rate);
    EntryIdioms::holdsAmount(w.quantity, EntryIdioms::Sign::Allowed);
    EntryIdioms::attachKeyFilter(w.discount, EntryIdioms::KeyFilter::NonNegative);
    EntryIdioms::discountWithin(w.named, w.discount, w.total);
    w.total->setText(QStringLiteral("275.00"));
    const QString more = QStringLiteral("Discount cannot be more than the amount");
    const struct
    {
        QLineEdit* box;
        const char* typed;
        const char* kept;
        QStringList said;
    } cases[] = {
        {w.rate,
         "-999999999999999",
         "99999999999",
         {QStringLiteral("Rate cannot be negative"), QStringLiteral("Rate: the amount is out of range")}},
        {w.quantity, "-2a5", "-2a5", {}},
        {w.quantity,
         "-123456789012",
         "-12345678901",
         {QStringLiteral("Quantity: the amount is out of range")}},
        {w.discount, "275.001", "275.00", {more}},
        {w.discount, "300", "30", {more}},
        {w.named, "100.5", "100.", {more}},
        {w.named, "1015", "10", {more}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        typeInto(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(ui.texts(), c.said);
    }
    // Pasted whole: a text with a minus, or past the range, leaves the box as it was.
    for (const char* pasted : {"-5", "123456789012"}) {
        ui.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        typeInto(w.rate, QStringLiteral("7"));
        QTest::keyClick(w.rate, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.rate->text(), QStringLiteral("7")) << pasted;
        EXPECT_EQ(ui.texts().size(), 1) << pasted;
    }
    // Leaving the box and coming back to it starts a new burst.
    ui.clear();
    w.discount->setText(QStringLiteral("30"));
    for (int i = 0; i < 2; ++i) {
        w.quantity->setFocus(Qt::TabFocusReason);
        w.discount->setFocus(Qt::TabFocusReason);
        w.discount->end(false);
        QTest::keyClicks(w.discount, QStringLiteral("00"));
    }
    EXPECT_EQ(ui.texts(), QStringList(2, more));
    EXPECT_EQ(w.discount->text(), QStringLiteral("30"));
}

// A key whose arithmetic would take a line or a total past the range is taken back: the box keeps its
// entry, the window what it showed, and the message, said once for the keys typed on, names the box
// the key was typed into. Arithmetic
// that is not a key's (a button) puts the boxes and grids back as they were.
TEST(EntryIdioms, ArithmeticPastTheEntryRangeTakesTheKeyBackAndTheWindowStaysAsItWas)
{
    ScriptedUi ui;
    CaptionedWindow w;
    EntryIdioms::attachKeyFilter(w.rate, EntryIdioms::KeyFilter::Amount);
    EntryIdioms::attachKeyFilter(w.quantity, EntryIdioms::KeyFilter::Numeric);
    const auto line = [&] {
        w.total->setText(
            EntryIdioms::typedAmount(w.rate).times(leadingNumber(w.quantity->text())).toString00());
    };
    for (QLineEdit* box : {w.rate, w.quantity})
        EntryIdioms::connectAmounts(box, &QLineEdit::textChanged, &w.window, QString(), line);
    typeInto(w.rate, QStringLiteral("120"));
    typeInto(w.quantity, QStringLiteral("999999999999999"));
    EXPECT_EQ(w.quantity->text(), QStringLiteral("99999999"));
    EXPECT_EQ(w.total->text(), QStringLiteral("11999999880.00"));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Quantity: the amount is out of range")});
    EXPECT_TRUE(w.quantity->hasFocus());

    // Adding a line that takes the total past the range: the grid, the total and the entry stay.
    w.quantity->setText(QStringLiteral("1"));
    w.rate->setText(QStringLiteral("60000000000"));
    ui.clear();
    const auto add = [&] {
        const int n = w.grid->appendLine();
        w.grid->setCell(n, 1, w.total->text());
        Money sum;
        for (int l = 1; l <= w.grid->lineCount(); ++l)
            sum += Money::fromString(w.grid->cell(l, 1));
        w.quantity->clear();
        w.total->setText(sum.toString00());
    };
    EXPECT_TRUE(EntryIdioms::amountArithmetic(w.total, QStringLiteral("Add"), add));
    w.quantity->setText(QStringLiteral("1"));
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.lastText().toStdString();
    EXPECT_FALSE(EntryIdioms::amountArithmetic(w.total, QStringLiteral("Add"), add));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Total Amount: the amount is out of range"));
    EXPECT_EQ(w.grid->lineCount(), 1);
    EXPECT_EQ(w.quantity->text(), QStringLiteral("1"));
    EXPECT_EQ(w.total->text(), QStringLiteral("60000000000.00"));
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
