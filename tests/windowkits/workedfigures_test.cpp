#include "common/money.h"
#include "common/values.h"
#include "windowkits/workedfigures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace {

// A line of a form: amount = quantity × price, VAT = the VAT percent of the amount, and a tick box
// whose changes are told apart from the others'.
struct Line
{
    QWidget form;
    QLineEdit* quantity = new QLineEdit(&form);
    QLineEdit* price = new QLineEdit(&form);
    QLineEdit* amount = new QLineEdit(&form);
    QLineEdit* vatPercent = new QLineEdit(&form);
    QLineEdit* vat = new QLineEdit(&form);
    QCheckBox* tick = new QCheckBox(&form);
    WorkedFigures* figures = new WorkedFigures(&form);
    QWidget* tickWorkedFrom = &form;

    Line()
    {
        auto* row = new QHBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{quantity, price, amount, vatPercent, vat, tick})
            row->addWidget(w);
        figures->declare({amount}, {quantity, price}, [this] {
            amount->setText(Money::fromDouble(leadingNumber(price->text()))
                                .times(leadingNumber(quantity->text()))
                                .roundedTo2()
                                .toString00());
        });
        figures->declare({vat}, {amount, vatPercent}, [this] {
            vat->setText(Money::fromDouble(leadingNumber(amount->text()))
                             .times(leadingNumber(vatPercent->text()) / 100)
                             .roundedTo2()
                             .toString00());
        });
        figures->declare({}, {tick}, [this] { tickWorkedFrom = figures->changed(); });
    }

    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST(WorkedFigures, AFigureFollowsEveryBoxItComesFromAndATypedOneStandsUntilOneChanges)
{
    Line l;
    Line::retype(l.quantity, QStringLiteral("2"));
    Line::retype(l.price, QStringLiteral("50"));
    Line::retype(l.vatPercent, QStringLiteral("10"));
    EXPECT_EQ(l.amount->text(), QStringLiteral("100.00"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("10.00"));

    // A typed amount carries on to its VAT; a typed VAT stands until a box it comes from changes.
    Line::retype(l.amount, QStringLiteral("90"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("9.00"));
    Line::retype(l.vat, QStringLiteral("8"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("8"));
    Line::retype(l.price, QStringLiteral("40"));
    EXPECT_EQ(l.amount->text(), QStringLiteral("80.00"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("8.00"));
    l.vatPercent->setText(QStringLiteral("5")); // filled by the window, as a pick fills it
    EXPECT_EQ(l.vat->text(), QStringLiteral("4.00"));

    // A stored line shown as it was stored.
    {
        const auto filling = l.figures->filling();
        l.quantity->setText(QStringLiteral("3"));
        l.amount->setText(QStringLiteral("125.00"));
    }
    EXPECT_EQ(l.amount->text(), QStringLiteral("125.00"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("4.00"));

    // The work is told which box changed; nothing when every figure is worked out again.
    l.tick->click();
    EXPECT_EQ(l.tickWorkedFrom, l.tick);
    l.figures->rework();
    EXPECT_EQ(l.tickWorkedFrom, nullptr);
    EXPECT_EQ(l.amount->text(), QStringLiteral("120.00"));
}

} // namespace
