#include "common/database.h"
#include "common/money.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <stdexcept>

// The tests run in the program's own application object: an exception that escapes a handler stops
// at the event loop, is said, and the next event is handled as ever.
TEST(ProgramApplication, AnExceptionEscapingAHandlerIsSaidAndTheProgramGoesOn)
{
    ScriptedUi ui;
    QPushButton button;
    int step = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        switch (step++) {
        case 0:
            throw std::runtime_error("a fault no handler reports");
        case 1:
            throw MoneyRangeError();
        case 2:
            throw DbError::refusal(QStringLiteral("Record is not existing"));
        default:
            break;
        }
    });
    button.show();
    const QStringList said[] = {
        {QStringLiteral(
            "The action stopped on an unexpected fault and may not be complete; the details are in "
            "the program's log. The windows keep their entries.")},
        {QStringLiteral("An amount is out of range, nothing was changed.")},
        {QStringLiteral("The database could not complete the action, nothing was changed:\nRecord is not "
                        "existing")},
        {}};
    for (const QStringList& expected : said) {
        ui.clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(ui.texts(), expected);
    }
    EXPECT_EQ(step, 4);
}
