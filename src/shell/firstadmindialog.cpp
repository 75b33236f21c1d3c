#include "firstadmindialog.h"

#include "common/formwidgets.h"
#include "loginservice.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/openingsize.h"
#include "common/uiservice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString refusal(LoginService::FirstAdmin result)
{
    switch (result) {
    case LoginService::FirstAdmin::MissingLoginId:
        return QStringLiteral("Enter the administrator's user ID");
    case LoginService::FirstAdmin::MissingPassword:
        return QStringLiteral("Enter the administrator's password");
    case LoginService::FirstAdmin::Mismatch:
        return QStringLiteral("New password mismatch");
    case LoginService::FirstAdmin::AccountsExist:
        return QStringLiteral("A user account exists already. Log in with it.");
    case LoginService::FirstAdmin::Created:
        break;
    }
    return {};
}

} // namespace

FirstAdminDialog::FirstAdminDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FirstAdminDialog"));
    setWindowTitle(QStringLiteral("Create the First Administrator"));

    m_loginId = entryBox(this, QStringLiteral("txtLoginId"), false);
    m_loginId->setMaxLength(20);
    m_password = entryBox(this, QStringLiteral("txtPassword"), true);
    m_again = entryBox(this, QStringLiteral("txtAgain"), true);
    QPushButton* create = commandButton(this, QStringLiteral("cmdCreate"), QStringLiteral("&Create"));
    create->setDefault(true);
    QPushButton* cancel = commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("C&ancel"));
    connect(create, &QPushButton::clicked, this, &FirstAdminDialog::create);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), m_loginId);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Re-Enter Password"), m_again);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("No user account exists yet. Create the administrator's account to log in with."),
        this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    EntryIdioms::enterAsTab(this);
    fitOpeningSize(this);
}

void FirstAdminDialog::create()
{
    const auto result = guardedCall(
        QStringLiteral("The administrator's account could not be written. Please try again."), [&] {
            return LoginService(gConnection())
                .createFirstAdministrator(m_loginId->text(), m_password->text(), m_again->text());
        });
    if (!result)
        return;
    if (*result == LoginService::FirstAdmin::Created) {
        accept();
        return;
    }
    criticalBox(refusal(*result));
    if (*result == LoginService::FirstAdmin::AccountsExist)
        reject();
}

QString FirstAdminDialog::loginId() const
{
    return m_loginId->text();
}
