#include "loginsearchdialog.h"

#include "accountstore.h"
#include "usershandover.h"

#include "common/connection.h"

namespace {

PickSetup loginSearch()
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_LoginSearch");
    setup.caption = QStringLiteral("Login Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns = {{QStringLiteral("S. No.")}, {QStringLiteral("Login Id")}, {QStringLiteral("Name")}, {}};
    setup.source = [](const PickQuery&) {
        std::vector<PickRow> rows;
        for (const Account& a : AccountStore(gConnection()).list())
            rows.push_back({a.logId, {a.loginId, a.name}});
        return rows;
    };
    setup.selectControl = QStringLiteral("cmdSelect");
    setup.gridHint = QStringLiteral("Press enter on a record you want to select");
    return setup;
}

} // namespace

LoginSearchDialog::LoginSearchDialog(QWidget* parent) : PickDialog(loginSearch(), parent) {}

void LoginSearchDialog::handOver(const PickResult& picked)
{
    if (const auto key = picked.key())
        gPickedLoginId = QString::number(*key);
}
