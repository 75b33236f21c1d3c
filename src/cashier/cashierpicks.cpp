/*
 * Builds three search dialogs, each from a PickSetup (captions, columns, control names) and a
 * source function that reads the rows through a store on gConnection(). The chosen row's id comes
 * back through the global whose address the dialog is given, so a caller reads it after the dialog
 * closes. The advance and petty bill searches also share a period between dialog and source.
 */
#include "cashierpicks.h"

#include "advanceentrystore.h"
#include "pettyexpensestore.h"

#include "codes/handoffs.h"
#include "common/connection.h"
#include "common/periodpickdialog.h"

namespace {

// A period picker's grid: every column but the serial number reads from the left.
PickSetup periodSetup(const char* window, const char* caption, const char* format)
{
    PickSetup setup;
    setup.window = QString::fromLatin1(window);
    setup.caption = QString::fromLatin1(caption);
    setup.gridName = QStringLiteral("MSFlexGridMisc");
    setup.columns = pickColumns(QString::fromLatin1(format));
    // Starts at 1 so the serial number keeps the alignment its format gave it. This overrides a
    // "^" on later columns too: "^KOT Id" ends up uncentred.
    for (size_t c = 1; c < setup.columns.size(); ++c)
        setup.columns[c].centred = false;
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.sortControl = QStringLiteral("mnusort");
    return setup;
}

} // namespace

std::unique_ptr<QDialog> makeAdvanceSearch(QWidget* parent)
{
    auto period = PickPeriod::aroundToday();
    PickSetup setup = periodSetup(
        "frm_teno_ADVSearch", "Advance Search",
        "^S. No.|ROOM NO|Guest Name|check-in|check-out|KOT NO.|KOT DATE|KOT TIME|KOT Amount|^KOT Id");
    setup.selectCaption = QStringLiteral("Select");
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Advance Number")}};
    setup.showsSearch = true;
    // Runs after this function has returned, so it holds its own copy of the period pointer; the
    // dialog gets the same one, and dates changed there are the dates read here.
    setup.source = [period](const PickQuery& query) {
        AdvanceEntryStore store(gConnection());
        // A typed number wins over the period: the entry is looked up whatever its date.
        if (!query.search.value(0).isEmpty())
            return store.byNumber(query.search.value(0));
        return store.inPeriod(period->from, period->to);
    };
    return std::make_unique<PeriodPickDialog>(std::move(setup), period,
                                              PeriodPickDialog::Labels{QStringLiteral("For Advances From :")},
                                              &gPickedAdvanceId, parent);
}

std::unique_ptr<QDialog> makePettyHeadSearch(QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_PESearch");
    setup.caption = QStringLiteral("Petty Expense Head Search");
    setup.gridName = QStringLiteral("MSFlexGridMisc");
    setup.columns = pickColumns(QStringLiteral("^S. No.|^PE Code|^PE Desc.|PE Id "));
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.sortControl = QStringLiteral("mnusort");
    setup.source = [](const PickQuery&) { return PettyExpenseStore(gConnection()).heads(); };
    return std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedItemId, parent,
                                               [](qint64, const QStringList& cells) {
                                                   // The cells are counted without the serial number,
                                                   // so 0 is PE Code and 1 is PE Desc. The id needs no
                                                   // handling here, as it goes through gPickedItemId.
                                                   gPickedItemCode = cells.value(0);
                                                   gPickedItemName = cells.value(1);
                                               });
}

std::unique_ptr<QDialog> makePettyBillSearch(QWidget* parent)
{
    // Emptied before the dialog exists, so an earlier pick cannot be taken for this one's.
    gPickedPettyExpId.clear();
    auto period = PickPeriod::aroundToday();
    PickSetup setup =
        periodSetup("frm_teno_PESearch1", "Petty Expenses Search",
                    "^S. No.|Vendor Code|Vendor Name|Address|Phone|PE NO.|PE DATE|PE TIME|PE Amount|^PE Id");
    // The query is ignored because this window sets up no search box: only the period narrows the
    // list.
    setup.source = [period](const PickQuery&) {
        return PettyExpenseStore(gConnection()).inPeriod(period->from, period->to);
    };
    return std::make_unique<PeriodPickDialog>(
        std::move(setup), period, PeriodPickDialog::Labels{QStringLiteral("For Petty Expenses From :")},
        &gPickedPettyExpId, parent);
}
