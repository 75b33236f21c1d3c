/*
 * Gives window tests a base that clears the session values, registers the shell's windows and
 * offers helpers that drive a window through its child widgets, found by object name. The widget
 * helpers go through control(), which marks the test failed when a widget is missing, and stored()
 * does the same for a database row.
 */
#pragma once

#include "accounttestbase.h"

#include "common/clock.h"
#include "common/session.h"
#include "shell/shellwindows.h"
#include "shell/usershandover.h"
#include "support/scriptedui.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The shell's tables and windows, a scripted UI and helpers to work a window as a user would.
class UserWindowsTest : public AccountTestBase
{
protected:
    void SetUp() override
    {
        // Session values are globals that outlive a test, so they are reset here and again in
        // TearDown, after the base class has finished with them.
        resetSessionValues();
        AccountTestBase::SetUp();
        // A skip or fatal failure in the base only returns from the base's own function, so it has
        // to be tested for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerShellWindows();
        gPickedLoginId.clear();
        gRightsUserId = -1;
        gRightsUserName.clear();
    }
    void TearDown() override
    {
        Clock::unfreeze();
        AccountTestBase::TearDown();
        resetSessionValues();
    }

    static void logInAs(qint64 logId, const char* level)
    {
        gLoginId = logId;
        gUserLevel = QString::fromLatin1(level);
    }

    template <typename W = QWidget> static W* control(QWidget& window, const QString& name)
    {
        // The match is on name and on type W, so a widget of the right name but another class also
        // counts as missing.
        auto* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    static void type(QWidget& window, const QString& box, const QString& text)
    {
        control<QLineEdit>(window, box)->setText(text);
    }

    // Typed key by key, as the change marks of some windows need.
    static void keyIn(QWidget& window, const QString& box, const QString& text)
    {
        // Key events raise textEdited, which setText in type() does not, and they insert at the
        // cursor instead of replacing the text.
        QTest::keyClicks(control<QLineEdit>(window, box), text);
    }

    static void click(QWidget& window, const QString& button)
    {
        control<QAbstractButton>(window, button)->click();
    }
    static void tick(QWidget& window, const QString& box, bool on)
    {
        // setChecked raises toggled but not clicked, so a handler bound to clicked needs click()
        // instead.
        control<QAbstractButton>(window, box)->setChecked(on);
    }
    static bool ticked(QWidget& window, const QString& box)
    {
        return control<QAbstractButton>(window, box)->isChecked();
    }

    Row stored(const QString& sql, const SqlParams& params = {})
    {
        // With no matching row the test is marked failed but goes on with an empty Row.
        const auto row = db().first(sql, params);
        EXPECT_TRUE(row.has_value()) << sql.toStdString();
        return row.value_or(Row());
    }

    ScriptedUi m_ui;
};
