/*
 * Runs the login accounts window: a master window whose form table describes the id, name and
 * password boxes, with a confirmation box and a level choice added by hand. Because those two lie
 * outside the form's fields, entered gathers them for saving, and afterLoad and afterClear set
 * them when a record is shown or the boxes are emptied. Checks and writes go through
 * AccountService, while loading reads AccountStore. A positive held key means an existing account
 * throughout, anything else a new one.
 */
#include "logincreationwindow.h"

#include "shell/accountstore.h"
#include "shell/loginsearchdialog.h"
#include "shell/loginservice.h"
#include "shell/usershandover.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

const QString kLoginId = QStringLiteral("loginID");
const QString kName = QStringLiteral("name");
const QString kPassword = QStringLiteral("password");
// Not a box of the form: the level travels in the stored record from loadRecord to afterLoad,
// which turns it into a radio button.
const QString kLevel = QStringLiteral("level");

const RecordForm& loginForm()
{
    using A = FormButton::Action;
    // Built on the first call and kept for the life of the program, so every window of this kind
    // can refer to the same description.
    static const RecordForm form{
        .window = QStringLiteral("frm_teno_LoginCreation"),
        .caption = QStringLiteral("Login Creation"),
        .table = QStringLiteral("login"),
        .keyColumn = QStringLiteral("log_id"),
        .fields = {Field{.column = kLoginId,
                         .control = QStringLiteral("txtLoginId"),
                         .label = QStringLiteral("Login Id"),
                         .maxLength = 20,
                         .letterCase = Field::Case::Upper},
                   Field{.column = kName,
                         .control = QStringLiteral("txtLoginName"),
                         .label = QStringLiteral("Login Name"),
                         .maxLength = 30,
                         .letterCase = Field::Case::Upper},
                   Field{.column = kPassword,
                         .control = QStringLiteral("txtPassword"),
                         .label = QStringLiteral("Password"),
                         .secret = true}},
        .audit = false,
        .handOff = &gPickedLoginId,
        .searchDialog = [](QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<LoginSearchDialog>(parent);
        },
        // The account service runs the checks, the duplicate test among them.
        .duplicateNotice = QString(),
        .deleteRule = RecordForm::DeleteRule::HeldKey,
        .buttons = {{A::Save, QStringLiteral("cmdSave"), QStringLiteral("&Save")},
                    {A::Refresh, QStringLiteral("cmdRefresh"), QStringLiteral("&Referesh")},
                    {A::Search, QStringLiteral("cmdSearch"), QStringLiteral("Searc&h")},
                    {A::Delete, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")},
                    {A::Exit, QStringLiteral("cmdExit"), QStringLiteral("&Exit")}},
        // Opening the window is the check: administrators only.
        .checksRights = false,
        // After No the boxes stay, but a second Save treats them as a new account.
        .declinedUpdateForgets = true,
    };
    return form;
}

} // namespace

LoginCreationWindow::LoginCreationWindow(QWidget* parent) : MasterWindow(loginForm(), parent)
{
    // Added after the base has built its boxes from the form. It is no field, so the values of the
    // form do not include it and its text is read directly.
    m_confirmation = entryBox(this, QStringLiteral("txtConfirmPassword"), true);
    addControlRow(QStringLiteral("Confirm Password"), m_confirmation);

    auto* level = new QGroupBox(QStringLiteral("Level"), this);
    level->setObjectName(QStringLiteral("fraLevel"));
    m_userLevel = new QRadioButton(QStringLiteral("User Level"), level);
    m_userLevel->setObjectName(QStringLiteral("optUserLevel"));
    m_adminLevel = new QRadioButton(QStringLiteral("Admin Level"), level);
    m_adminLevel->setObjectName(QStringLiteral("optAdminLevel"));
    auto* levelLayout = new QHBoxLayout(level);
    levelLayout->addWidget(m_userLevel);
    levelLayout->addWidget(m_adminLevel);
    addControlRow(QString(), level);
    m_userLevel->setChecked(true);
}

// Joins the three form fields with the confirmation and the chosen level. Both validate and
// writeRecord call it, so what is checked and what is written are put together in the same way.
AccountEntry LoginCreationWindow::entered() const
{
    const FieldValues v = values();
    return {v.value(kLoginId).toString(), v.value(kName).toString(), v.value(kPassword).toString(),
            m_confirmation->text(), m_adminLevel->isChecked()};
}

// The entry is checked first and the permission second, so a mismatch is reported before any
// refusal by the guard. When the check itself fails to run, the save is refused too.
bool LoginCreationWindow::validate()
{
    const auto check =
        guardedCall([this] { return AccountService(gConnection()).check(entered(), heldKey()); });
    if (!check)
        return false;
    // Each refusal puts the focus where the correction starts. A blank name also leads to the
    // login id, as one notice covers both boxes.
    switch (*check) {
    case AccountService::Check::Blank:
        ui().notice(QStringLiteral("Login id and Login Name can not be blank"));
        focusField(0);
        return false;
    case AccountService::Check::Mismatch:
        ui().notice(QStringLiteral("User password and Confirm Password is not matching"));
        m_confirmation->setFocus();
        return false;
    case AccountService::Check::Duplicate:
        ui().notice(AccountService::loginIdTakenNotice());
        focusField(0);
        return false;
    case AccountService::Check::Ok:
        break;
    }
    // A change is tested together with the level now chosen, since a save may move the account
    // from one level to the other.
    if (heldKey() > 0)
        return guarded([&](AccountService& s) { return s.mayUpdate(heldKey(), m_adminLevel->isChecked()); });
    return guarded([](AccountService& s) { return s.mayCreate(); });
}

bool LoginCreationWindow::validateDelete(qint64 logId)
{
    return guarded([&](AccountService& s) { return s.mayRemove(logId); });
}

// Runs one permission test on a service that lives just for the call. A failed call and a refusal
// both give false, so neither lets the save or delete go on; the notice here belongs to the
// refusal.
bool LoginCreationWindow::guarded(const std::function<AccountService::Guard(AccountService&)>& check)
{
    const auto guard = guardedCall([&] {
        AccountService service(gConnection());
        return check(service);
    });
    if (!guard)
        return false;
    if (*guard == AccountService::Guard::Ok)
        return true;
    ui().notice(AccountService::guardNotice(*guard));
    focusField(0);
    return false;
}

std::optional<StoredRecord> LoginCreationWindow::loadRecord(qint64 logId)
{
    const std::optional<Account> account = AccountStore(gConnection()).byLogId(logId);
    if (!account)
        return std::nullopt;
    // The password boxes stay empty: no stored password is ever shown, and empty boxes keep it.
    return StoredRecord{logId,
                        {{kLoginId, account->loginId},
                         {kName, account->name},
                         {kPassword, QString()},
                         {kLevel, account->level}}};
}

// The confirmation is emptied to match the empty password box; text left from an earlier entry
// would count as a mismatch. Checking one radio button unchecks the other, as they share a parent.
void LoginCreationWindow::afterLoad(const StoredRecord& record)
{
    m_confirmation->clear();
    const bool admin = LoginService::isAdministrator(record.values.value(kLevel).toString());
    (admin ? m_adminLevel : m_userLevel)->setChecked(true);
}

void LoginCreationWindow::afterClear()
{
    m_confirmation->clear();
    m_userLevel->setChecked(true);
}

// Takes the entry from entered and not from the field values passed in, because those lack the
// confirmation and the level. A key of 0 or below creates an account, the same split as in
// validate.
bool LoginCreationWindow::writeRecord(qint64 logId, const FieldValues&)
{
    AccountService service(gConnection());
    if (logId <= 0)
        service.create(entered());
    else
        service.update(logId, entered());
    return true;
}

void LoginCreationWindow::removeRecord(qint64 logId, const QString&)
{
    AccountService(gConnection()).remove(logId);
}
