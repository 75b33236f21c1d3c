/*
 * Shows the store entries of one kind, purchases or returns, as a status window with totals, a
 * print and a link to the entry itself. The window member takes its kind from a shared global when
 * it is created, and each fill reads the lines for the chosen days and materials through the
 * namespace functions. Cell positions are the contract between these parts: the totals, the print
 * and the opening of an entry pick their values by index. The same global, with a second one for
 * the entry's key, later hands the chosen entry to the receipt window. The kind is also stored as
 * a property on the window, so that an open register can be found again.
 */
#include "purchaseregister.h"

#include "statuswindow.h"
#include "stockstatus.h"

#include "kitchen/kitchenpicks.h"
#include "kitchen/storeentry.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Written in loaded and read by raiseOpen; both must use this one name.
const char* const kKindProperty = "storeEntryKind";

// The end of the period is exclusive, so entries with a time on the last day are kept: for the 1st
// to the 3rd, rows binds the 1st and the 4th at midnight. The inner joins leave out an entry
// without lines and a line whose material is missing.
const QString kLines =
    s("SELECT r.Receipt_Voucher_iD, r.Receipt_Entry_No, r.Pdate, r.Ptime, d.Raw_material_ID, d.quantity, "
      "d.Price, d.amount, m.I_Code FROM Store_Receipt r INNER JOIN Store_recpt_detail d "
      "ON d.Receipt_Voucher_iD = r.Receipt_Voucher_iD INNER JOIN Raw_Material_kitchen m "
      "ON m.Raw_material_ID = d.Raw_material_ID WHERE r.char_iss_rec = ? AND r.Pdate >= ? AND r.Pdate < ?");

// The number is read back from the formatted text, so what is added up agrees with what is
// displayed.
StatusCell figure(double value)
{
    return {format00(value), leadingNumber(format00(value))};
}

// Keeps its kind for life and clears the global in the constructor, after the member has been
// initialized from it. The last rows read stay in m_shown, so a refused fill can put them back.
class Purchases : public StatusMember
{
public:
    // Taken once: the other kind's menu item opens a window of its own.
    Purchases() : m_kind(storeEntryKind(gStoreEntryKind).kind) { gStoreEntryKind = QChar(); }

    void build(StatusWindow& w, QBoxLayout*, QBoxLayout* below) override
    {
        auto* totals = new QHBoxLayout;
        totals->addStretch();
        for (auto [caption, name, label] : {std::tuple{"Total Qty :", "lblttlQty", &m_quantity},
                                            std::tuple{"Total Amt :", "lblttlAmt", &m_amount}}) {
            totals->addWidget(new QLabel(s(caption), &w));
            *label = new QLabel(&w);
            (*label)->setObjectName(s(name));
            totals->addWidget(*label);
        }
        below->addLayout(totals);
    }

    void loaded(StatusWindow& w) override
    {
        w.setWindowTitle(storeEntryKind(m_kind).caption);
        w.setProperty(kKindProperty, QString(m_kind));
    }

    void fill(StatusWindow& w) override
    {
        // Three cases share this value: unset means every material, a filled list means just
        // those, and an empty list means that nothing was ticked. Finding "All" drops the keys
        // collected so far.
        std::optional<std::vector<qint64>> chosen = std::vector<qint64>{};
        for (const StatusOutlet& o : w.selection().outlets) {
            if (o.id == -1) { // "All"
                chosen.reset();
                break;
            }
            chosen->push_back(o.id);
        }
        // This stops an empty list from reaching rows, where it would produce an IN without
        // values. The totals are left alone, as they still belong to the rows put back here.
        if (chosen && chosen->empty()) {
            ui().plain(s("Select At least one Raw Material"));
            w.showRows(m_shown); // the list stays as it was
            w.mergeFirstColumn();
            return;
        }
        m_shown = PurchaseRegister::rows(gConnection(), m_kind, w.from(), w.to(), chosen);
        w.showRows(m_shown);
        w.mergeFirstColumn();
        // Adds up cells 4 and 6, quantity and amount; the rate in cell 5 is not totalled. Lines of
        // 2 for 20.00 and 3 for 15.00 give 5 and 35.
        double quantity = 0;
        double amount = 0;
        for (const StatusRow& row : m_shown) {
            quantity += row.value(4).toDouble();
            amount += row.value(6).toDouble();
        }
        m_quantity->setText(format00(quantity));
        m_amount->setText(format00(amount));
    }

    void activate(StatusWindow& w, int row) override
    {
        // The globals are cleared first and again after the modal window, so that neither an
        // earlier pick nor this one reaches a window opened later. The refresh question follows in
        // every case, even if no entry was opened.
        gPickedStoreEntryId.clear();
        // Cell 8 holds the entry's key; a row outside the list gives 0, which opens nothing.
        const qint64 id = row >= 0 && row < w.rowCount() ? qint64(leadingNumber(w.row(row).text(8))) : 0;
        if (id > 0) {
            const QString key = storeEntryKind(m_kind).rightsKey;
            // Comparing with true makes a check that failed to give an answer count as a refusal.
            if (guardedCall([&] { return CurrentUser::mayOpen(key); }) == true) {
                gStoreEntryKind = m_kind;
                gPickedStoreEntryId = QString::number(id);
                WindowRegistry::instance().open(s("frm_teno_StoreReceipt"), WindowOpenMode::Modal);
            } else {
                ui().notice(s("Your are not Authorised person to view this link"), s("Error"));
            }
        }
        gStoreEntryKind = QChar();
        gPickedStoreEntryId.clear();
        if (ui().question(s("Do you want to refresh data"), s("Confirm refresh")))
            w.FillList();
    }

    void print(StatusWindow& w) override
    {
        ReportService::preview(
            s("rpt_teno_RawmaterialPurch"), ReportData(PurchaseRegister::printTable(w.shownRows())),
            ReportFormulas::company(PurchaseRegister::printCaption(m_kind, w.from(), w.to())));
    }

private:
    QChar m_kind;
    std::vector<StatusRow> m_shown;
    QLabel* m_quantity = nullptr;
    QLabel* m_amount = nullptr;
};

} // namespace

namespace PurchaseRegister {

std::vector<StatusOutlet> materials(Database& db)
{
    // The key -1 is the mark that fill looks for to drop the material condition, so both places
    // must change together.
    std::vector<StatusOutlet> all{{-1, s("All")}};
    for (const StockMaterial& m : stockMaterials(db))
        all.push_back({m.id, m.code});
    return all;
}

std::vector<StatusRow> rows(Database& db, QChar kind, const QDate& from, const QDate& to,
                            const std::optional<std::vector<qint64>>& materials)
{
    QString sql = kLines;
    SqlParams params{QString(kind), QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
    // A list that is set must not be empty. Its keys are bound after the kind and the two dates,
    // in the order of their marks.
    if (materials) {
        QStringList marks;
        for (qint64 id : *materials) {
            marks << s("?");
            params.push_back(id);
        }
        sql += s(" AND d.Raw_material_ID IN (") + marks.join(u',') + u')';
    }
    sql += s(" ORDER BY r.Receipt_Voucher_iD, d.serialrecord");
    std::vector<StatusRow> out;
    for (const Row& r : db.select(sql, params)) {
        StatusRow row;
        const QTime time = r.isNull(s("Ptime")) ? QTime() : r.time(s("Ptime"));
        const QString date = r.isNull(s("Pdate")) ? QString() : displayDate(r.date(s("Pdate")));
        // The order is fixed by the users of these rows: fill adds 4 and 6, activate reads 8, and
        // printTable takes 0 to 6.
        row.cells = {textCell(r.text(s("Receipt_Entry_No"))),
                     textCell(date),
                     textCell(time.isValid() ? time.toString(s("hh:mm:ss")) : QString()),
                     textCell(r.isNull(s("I_Code")) ? s("0") : r.text(s("I_Code"))),
                     figure(r.real(s("quantity"))),
                     figure(r.money(s("Price")).toDouble()),
                     figure(r.money(s("amount")).toDouble()),
                     textCell(r.text(s("Raw_material_ID"))),
                     textCell(r.text(s("Receipt_Voucher_iD")))};
        row.painted = false;
        out.push_back(std::move(row));
    }
    return out;
}

ReportTable printTable(const std::vector<StatusRow>& rows)
{
    ReportTable table(s("tempc"), {s("sno"), s("tempc_1"), s("tempd_1"), s("tempd_2"), s("tempc_2"),
                                   s("tempF_1"), s("tempF_2"), s("tempF_3")});
    // The serial number comes from the rows already in the table, so it runs 1, 2, 3; the two key
    // cells are not printed.
    for (const StatusRow& row : rows)
        table.addRow({qint64(table.rowCount() + 1), row.text(0), row.text(1), row.text(2), row.text(3),
                      row.value(4), row.value(5), row.value(6)});
    return table;
}

QString printCaption(QChar kind, const QDate& from, const QDate& to)
{
    const QString title = kind == StoreEntryKind::Return ? s("Material returned Detailed Report ")
                                                         : s("Material Purchase Detailed Report ");
    return title + periodText(from, s("   To   "), to);
}

QWidget* raiseOpen(QChar kind)
{
    QMdiArea* area = WindowRegistry::instance().mdiArea();
    if (!area)
        return nullptr;
    // Goes through the same lookup as the constructor, so the kind compares equal to the one
    // stored on the window.
    const QString wanted(storeEntryKind(kind).kind);
    for (QMdiSubWindow* sub : area->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w->objectName() == QLatin1String("frm_vuk_status_Purchase") &&
            w->property(kKindProperty).toString() == wanted) {
            area->setActiveSubWindow(sub);
            return w;
        }
    }
    return nullptr;
}

} // namespace PurchaseRegister

std::unique_ptr<StatusMember> makePurchaseMember()
{
    return std::make_unique<Purchases>();
}
