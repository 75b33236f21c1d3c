/*
 * Sets up the generic pick dialog for choosing a ledger account and publishes the choice. The
 * source lambda reads the chart from the database on each query, the set-up describes the window
 * around it, and handOver() copies the picked row into the globals its opener reads.
 */
#include "accountpickerdialog.h"

#include "accountpick.h"
#include "chartofaccounts.h"

#include "common/connection.h"

#include <memory>

namespace {

// The chart in name order; "&Search" lists it again in code order when only a code is typed, in
// name order when only a name or nothing is typed, and as it stands when both are typed.
PickSource chartSource()
{
    using Order = ChartOfAccounts::Order;
    // Shared by the lambda and its copies, so the order last chosen survives from one query to the
    // next.
    auto order = std::make_shared<Order>(Order::ByName);
    return [order](const PickQuery& query) {
        if (query.search.size() == 2) {
            const bool code = !query.search[0].isEmpty();
            const bool name = !query.search[1].isEmpty();
            // The typed text only decides the order here; each query returns the whole chart. With
            // a code alone the order becomes ByCode, and typing a name as well on the next search
            // leaves it ByCode.
            if (!(code && name))
                *order = code ? Order::ByCode : Order::ByName;
        }
        std::vector<PickRow> rows;
        for (const ChartOfAccounts::Account& a : ChartOfAccounts(gConnection()).list(*order))
            rows.push_back({a.id, {a.code, a.name}});
        return rows;
    };
}

PickSetup accountSearch()
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_Account");
    setup.caption = QStringLiteral("Account Search");
    setup.gridName = QStringLiteral("MSFlexGridReservation");
    setup.columns = {{QStringLiteral("S. No.")},
                     {QStringLiteral("Account Code")},
                     {QStringLiteral("Account Name")},
                     {QStringLiteral("Id")}};
    setup.source = chartSource();
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.sortControl = QStringLiteral("mnusort");
    setup.searchBoxes = {
        {QStringLiteral("txtCode"), QStringLiteral("Account Code"), QStringLiteral("lblCode"), 50},
        {QStringLiteral("txtDescription"), QStringLiteral("Account Name"), QStringLiteral("lblName"), 255}};
    setup.showsSearch = true;
    return setup;
}

} // namespace

AccountPickerDialog::AccountPickerDialog(QWidget* parent) : PickDialog(accountSearch(), parent) {}

void AccountPickerDialog::handOver(const PickResult& picked)
{
    if (const auto key = picked.key()) {
        // Cells are counted as chartSource() fills them, code then name; the "S. No." column has
        // no cell there.
        gPickedAccountCode = picked.cells().value(0);
        gPickedAccountName = picked.cells().value(1);
        gPickedAccountId = QString::number(*key);
    }
}
