/*
 * Builds the dialog's four entry boxes and two buttons, and turns the outcome of a password change
 * into a message. The window checks nothing itself: change() passes the texts as typed to
 * LoginService and switches on the result. Most outcomes end in clearBoxes, while a failed call or
 * a taken login id leaves the entries in place.
 */
#include "changepasswordwindow.h"

#include "accountservice.h"
#include "common/formwidgets.h"
#include "loginservice.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kDatabaseFailed = QStringLiteral("The password could not be changed. Please try again.");

} // namespace

ChangePasswordWindow::ChangePasswordWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("st_ch_password"));
    setWindowTitle(QStringLiteral("Change Password"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each call fills the next grid row through the shared counter, so the order of the calls is
    // the order on screen. The buttons then use the row after the last box.
    auto addBox = [&](const QString& name, const QString& caption, bool secret) {
        QLineEdit* box = entryBox(this, name, secret);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
        return box;
    };
    m_newLoginId =
        addBox(QStringLiteral("text1"), QStringLiteral("Enter Your New User ID (optional)"), false);
    m_existing = addBox(QStringLiteral("Text2"), QStringLiteral("Enter Your Existing Password"), true);
    m_newPassword = addBox(QStringLiteral("text3"), QStringLiteral("Enter Your New Password"), true);
    m_again = addBox(QStringLiteral("text4"), QStringLiteral("Please Re-Enter Your Password"), true);

    m_newLoginId->setMaxLength(20);
    QPushButton* change = commandButton(this, QStringLiteral("Command1"), QStringLiteral("Change Password"));
    change->setDefault(true);
    QPushButton* close = commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Close"));
    grid->addWidget(change, row, 1);
    grid->addWidget(close, row, 2);
    connect(change, &QPushButton::clicked, this, &ChangePasswordWindow::change);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_newLoginId, m_existing);
    setTabOrder(m_existing, m_newPassword);
    setTabOrder(m_newPassword, m_again);
    setTabOrder(m_again, change);
    setTabOrder(change, close);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
}

void ChangePasswordWindow::change()
{
    using Change = LoginService::Change;
    // The result is empty when the guarded call failed, which is told apart from every Change
    // outcome. The boxes then keep their text for another try.
    const auto changed = guardedCall(kDatabaseFailed, [&] {
        return LoginService(gConnection())
            .changePassword(m_newLoginId->text(), m_existing->text(), m_newPassword->text(), m_again->text());
    });
    if (!changed)
        return;
    switch (*changed) {
    // Gives no message, but the boxes are still cleared below.
    case Change::NotLoggedIn:
        break;
    // The focus goes back to the existing password, and the break leads on to clearBoxes, so all
    // four entries are typed again.
    case Change::WrongExisting:
        criticalBox(QStringLiteral("Wrong Existing password entered"));
        m_existing->setFocus();
        break;
    case Change::Mismatch:
        criticalBox(QStringLiteral("New password mismatch"));
        break;
    case Change::LoginIdTaken:
        // Nothing saved; the boxes keep what was typed.
        criticalBox(AccountService::loginIdTakenNotice());
        return;
    case Change::Changed:
        informationBox(QStringLiteral("Changed Successfully"));
        break;
    }
    // Reached by every outcome that breaks out of the switch, so typed passwords do not stay in
    // the boxes after a refusal or a success.
    clearBoxes();
}

void ChangePasswordWindow::clearBoxes()
{
    for (QLineEdit* box : {m_newLoginId, m_existing, m_newPassword, m_again})
        box->clear();
}
