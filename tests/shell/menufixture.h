#pragma once

#include "cataloguesnapshot.h"
#include "common/session.h"

#include "shell/commandhandover.h"
#include "shell/mainmenu.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>

#include <functional>
#include <map>

// A bare main window carrying the menu and toolbars, an empty rights table, and fake windows
// registered under the names the commands open.
class MenuFixture : public DbTest
{
protected:
    void registerTables() override { registerRightsSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        WindowRegistry::instance().setMdiArea(&m_area);
        m_menu =
            MainMenu::install(m_window, {[this] { ++m_hooks["exit"]; }, [this] { ++m_hooks["login"]; },
                                         [this] { ++m_hooks["logOut"]; }, [this] { ++m_hooks["about"]; }});
    }

    void TearDown() override
    {
        WindowRegistry::instance().setMdiArea(nullptr);
        clearLoginValues();
        DbTest::TearDown();
    }

    void logIn(qint64 user, const QString& level)
    {
        gLoginId = user;
        gUserLevel = level;
    }

    // One rights row; each right true, false or Null.
    void grant(qint64 user, const QString& key, SqlValue view, SqlValue others = SqlValue(0))
    {
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_rowKey, user, key, others, others, view, others, others});
    }

    // A modal window of that name; when shown, `seen` runs (it may set what the window hands back).
    void registerModal(const QString& name, std::function<void()> seen = {})
    {
        WindowCatalogue::instance().add({.name = name,
                                         .mode = WindowOpenMode::Modal,
                                         .create = [](const WindowArgs&) { return new QDialog; }});
        m_ui.onModal(name, [seen](QDialog&) {
            if (seen)
                seen();
            return int(QDialog::Accepted);
        });
    }

    // A window opened in place; `seen` runs when it is made.
    void registerInPlace(const QString& name, std::function<void()> seen = {})
    {
        WindowCatalogue::instance().add(
            {.name = name, .mode = WindowOpenMode::MdiChild, .create = [seen](const WindowArgs&) {
                 if (seen)
                     seen();
                 return new QWidget;
             }});
    }

    bool shown(const QString& name) const
    {
        for (const QString& n : m_ui.modalsShown())
            if (n == name)
                return true;
        return false;
    }

    bool opened(const QString& name) const { return WindowRegistry::instance().find(name) != nullptr; }

    CatalogueSnapshot m_catalogue;
    ScriptedUi m_ui;
    QMainWindow m_window;
    QMdiArea m_area;
    MainMenu* m_menu = nullptr;
    std::map<QString, int> m_hooks;
    qint64 m_rowKey = 0;
};
