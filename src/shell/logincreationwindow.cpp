#include "logincreationwindow.h"

#include "accountservice.h"
#include "accountstore.h"
#include "common/databasenotice.h"
#include "loginsearchdialog.h"
#include "loginservice.h"
#include "common/formwidgets.h"
#include "usershandover.h"
#include "common/widgetevents.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/uiservice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void upperCaseOnLeaving(QLineEdit* box)
{
    onWidgetEvent(box, QEvent::FocusOut, [box](QEvent*) {
        box->setText(box->text().toUpper());
        return false;
    });
}

} // namespace

LoginCreationWindow::LoginCreationWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_LoginCreation"));
    setWindowTitle(QStringLiteral("Login Creation"));

    m_loginId = entryBox(this, QStringLiteral("txtLoginId"));
    m_loginId->setMaxLength(20);
    m_name = entryBox(this, QStringLiteral("txtLoginName"));
    m_name->setMaxLength(30);
    m_password = entryBox(this, QStringLiteral("txtPassword"), true);
    m_password->setMaxLength(10);
    m_confirmation = entryBox(this, QStringLiteral("txtConfirmPassword"), true);
    upperCaseOnLeaving(m_loginId);
    upperCaseOnLeaving(m_name);

    auto* level = new QGroupBox(QStringLiteral("Level"), this);
    level->setObjectName(QStringLiteral("fraLevel"));
    m_userLevel = new QRadioButton(QStringLiteral("User Level"), level);
    m_userLevel->setObjectName(QStringLiteral("optUserLevel"));
    m_adminLevel = new QRadioButton(QStringLiteral("Admin Level"), level);
    m_adminLevel->setObjectName(QStringLiteral("optAdminLevel"));
    auto* levelLayout = new QHBoxLayout(level);
    levelLayout->addWidget(m_userLevel);
    levelLayout->addWidget(m_adminLevel);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Login Id", m_loginId},
                                                        {"Login Name", m_name},
                                                        {"Password", m_password},
                                                        {"Confirm Password", m_confirmation}};
    int row = 0;
    for (const auto& [caption, box] : boxes) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(level, row, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdSave", "&Save", &LoginCreationWindow::save);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &LoginCreationWindow::refresh);
    addCommandButton(buttons, this, "cmdSearch", "Searc&h", &LoginCreationWindow::search);
    addCommandButton(buttons, this, "cmdDelete", "&Delete", &LoginCreationWindow::deleteAccount);
    addCommandButton(buttons, this, "cmdExit", "&Exit", [this] {
        if (EntryIdioms::confirmClose())
            EntryIdioms::closeWindow(this);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
    m_userLevel->setChecked(true);
}

void LoginCreationWindow::ClearFields()
{
    for (QLineEdit* box : {m_loginId, m_name, m_password, m_confirmation})
        box->clear();
    m_userLevel->setChecked(true);
    m_loadedLogId = 0;
}

AccountEntry LoginCreationWindow::entry() const
{
    return {m_loginId->text(), m_name->text(), m_password->text(), m_confirmation->text(),
            m_adminLevel->isChecked()};
}

void LoginCreationWindow::save()
{
    AccountService::Check check;
    try {
        check = AccountService(gConnection()).check(entry(), m_loadedLogId);
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
        return;
    }
    switch (check) {
    case AccountService::Check::Blank:
        ui().notice(QStringLiteral("Login id and Login Name can not be blank"));
        m_loginId->setFocus();
        return;
    case AccountService::Check::Mismatch:
        ui().notice(QStringLiteral("User password and Confirm Password is not matching"));
        m_confirmation->setFocus();
        return;
    case AccountService::Check::Duplicate:
        ui().notice(QStringLiteral("Code already exist."));
        m_loginId->setFocus();
        return;
    case AccountService::Check::Ok:
        break;
    }
    SaveRecords();
}

void LoginCreationWindow::SaveRecords()
{
    AccountService service(gConnection());
    try {
        if (m_loadedLogId <= 0) {
            service.create(entry());
            ClearFields();
        } else if (ui().question(
                       QStringLiteral("Record already exist, Would you like to update the record"))) {
            service.update(m_loadedLogId, entry());
            ClearFields();
            gPickedLoginId.clear();
        }
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
    }
    // After No the boxes stay, but a second Save treats them as a new account.
    m_loadedLogId = 0;
    m_loginId->setFocus();
}

void LoginCreationWindow::search()
{
    gPickedLoginId.clear();
    LoginSearchDialog picker(this);
    ui().showModal(picker);
    const QString picked = gPickedLoginId;
    if (!picked.isEmpty()) {
        refresh();
        load(picked.toLongLong());
    }
    gPickedLoginId.clear();
    m_loginId->setFocus();
}

void LoginCreationWindow::load(qint64 logId)
{
    m_loadedLogId = logId;
    std::optional<Account> account;
    try {
        account = AccountStore(gConnection()).byLogId(logId);
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
        return;
    }
    if (!account)
        return;
    m_loginId->setText(account->loginId);
    m_name->setText(account->name);
    // The password boxes stay empty: no stored password is ever shown, and empty boxes keep it.
    (LoginService::isAdministrator(account->level) ? m_adminLevel : m_userLevel)->setChecked(true);
}

void LoginCreationWindow::refresh()
{
    ClearFields();
    m_loginId->setFocus();
}

void LoginCreationWindow::deleteAccount()
{
    if (m_loadedLogId <= 0) {
        ui().notice(QStringLiteral("Please select a record to delete"));
    } else if (ui().question(QStringLiteral("Would you like to delete this record"))) {
        try {
            AccountService(gConnection()).remove(m_loadedLogId);
            ClearFields();
        } catch (const DbError& e) {
            showDatabaseRefusal(e);
        }
    }
    m_loginId->setFocus();
}
