/*
 * Supplies the parts in which the voucher, stay and telephone registers differ inside a common
 * status window. Each member adds its option boxes where it has them, reads its register with the
 * window's chosen entries and days, and hands the rows back to the window. Opening a row relies on
 * keys kept in the last columns, which a shared helper reads by counting from the end. Printing
 * takes the rows shown in the window and words the caption by the criteria in force at that
 * moment. The functions at the end create the members, and one class serves both stay registers
 * through a flag.
 */
#include "registermembers.h"

#include "billofstay.h"
#include "registerrows.h"
#include "statuswindow.h"

#include "cashier/receipthandover.h"
#include "charges/miscbillpicker.h"
#include "kitchen/kothandover.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A register's caption by the criteria chosen at the moment of printing.
struct CriteriaCaption
{
    QString all;
    QString singleDate;
    QString period;
    QString between;

    QString text(const StatusWindow& w) const
    {
        // The period case leaves the switch and is built below it, so the function also returns a
        // caption for a value that has no case. A single date uses only the from date.
        switch (w.criteria()) {
        case StatusWindow::Criteria::All:
            return all;
        case StatusWindow::Criteria::SingleDate:
            return singleDate + displayDate(w.from());
        case StatusWindow::Criteria::Period:
            break;
        }
        return period + displayDate(w.from()) + between + displayDate(w.to());
    }
};

void preview(const char* report, const ReportTable& table, const QString& caption)
{
    ReportService::preview(s(report), ReportData(table), ReportFormulas::company(caption));
}

// The chosen entries of the mode or extension list; none for "All"; an empty list when nothing is chosen
// (the caller refuses it).
std::optional<QStringList> chosen(const StatusWindow& w)
{
    // Unset and empty are different answers: unset puts no limit on the query, while empty is what
    // nothingChosen turns away.
    if (w.allChosen())
        return std::nullopt;
    return w.chosenEntries();
}

bool nothingChosen(const std::optional<QStringList>& entries, const char* message)
{
    // "All" arrives unset and passes. For an empty list the message is shown and true returned,
    // upon which the fill methods stop before showRows and leave the window's rows untouched.
    if (!entries || !entries->isEmpty())
        return false;
    ui().ask({s(message), programTitle(), UiService::Icon::Information, UiService::Buttons::Ok,
              UiService::Answer::Ok});
    return true;
}

// Reads a key by its distance from the last column, counted from 1: with ten columns, 1 reads cell
// 9 and 2 reads cell 8. A row outside the list gives 0, which the callers here that test the key
// treat as no record. A new column at the end of a format would shift these keys.
qint64 keyAt(const StatusWindow& w, int row, int fromEnd)
{
    if (row < 0 || row >= w.rowCount())
        return 0;
    return qint64(leadingNumber(w.row(row).text(w.format().columnCount() - fromEnd)));
}

// The object name carries an index in brackets, such as "OptAdvance(2)"; parent owns the button,
// and buttons under the same parent exclude each other.
QRadioButton* option(QWidget* parent, QBoxLayout* layout, const QString& name, const char* caption)
{
    auto* button = new QRadioButton(s(caption), parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

// Ctrl alone with Enter opens the bill of the stay one before the last column; any other Enter acts as the
// double-click.
bool enterOpensRowOrBill(StatusMember& member, StatusWindow& w, int row, Qt::KeyboardModifiers modifiers)
{
    // Tests for equality, not for a flag, so Ctrl together with Shift goes to activate like a
    // plain Enter.
    if (modifiers == Qt::KeyboardModifiers(Qt::ControlModifier))
        OpenBillOfStay(keyAt(w, row, 2));
    else
        member.activate(w, row);
    return true;
}

// The same register serves any voucher kind: the kind goes into the query, while the title passed
// in only shapes the printed caption. For a single day that reads as the title, " as on " and the
// date.
class VoucherRegisterMember : public StatusMember
{
public:
    VoucherRegisterMember(QChar kind, const QString& title)
        : m_kind(kind), m_caption{title + s(" "), title + s(" as on "), title + s(" "), s("   To   ")}
    {
    }

    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout*) override
    {
        auto* box = new QGroupBox(s("For Type"), &w);
        box->setObjectName(s("FramLevel"));
        auto* row = new QHBoxLayout(box);
        // The order must match the types array in fill, because a button's index there selects the
        // query's type.
        const char* captions[] = {"Advance", "Pay Seperate", "Final Bill Payment", "All"};
        for (int i = 0; i < 4; ++i)
            m_types.push_back(option(box, row, s("OptAdvance(%1)").arg(i), captions[i]));
        // Ticks the last button, "All", so that a type is set before the first fill.
        m_types.back()->setChecked(true);
        above->addWidget(box);
    }

    void fill(StatusWindow& w) override
    {
        const std::optional<QStringList> modes = chosen(w);
        if (nothingChosen(modes, "Select At least one Mode of payment"))
            return;
        const VoucherQuery::Type types[] = {VoucherQuery::Type::Advance, VoucherQuery::Type::Separate,
                                            VoucherQuery::Type::Final, VoucherQuery::Type::All};
        VoucherQuery q{.kind = m_kind, .modes = modes, .days = w.criteriaDays()};
        // The buttons exclude each other, so at most one index matches and sets the type.
        for (size_t i = 0; i < m_types.size(); ++i)
            if (m_types[i]->isChecked())
                q.type = types[i];
        w.showRows(voucherRegisterRows(VoucherRegister::read(gConnection(), q)));
    }

    void activate(StatusWindow& w, int row) override
    {
        const qint64 id = keyAt(w, row, 1);
        if (id <= 0)
            return;
        // The kind is read from the database by key instead of from the row's text. A failed read
        // or an empty answer ends the call without opening anything, and this test must stay ahead
        // of at(0), which needs at least one character.
        const std::optional<QString> kind =
            guardedCall([&] { return VoucherRegister::kindOf(gConnection(), id); });
        if (!kind || kind->isEmpty())
            return;
        // Asked after the voucher is known to have a kind, so a row that cannot be opened does not
        // lead to a rights check.
        if (!mayOpenLinked(s("frm_teno_payment")))
            return;
        OpenGuestVoucher(id, kind->at(0));
    }

    bool enter(StatusWindow& w, int row, Qt::KeyboardModifiers modifiers) override
    {
        return enterOpensRowOrBill(*this, w, row, modifiers);
    }

    void print(StatusWindow& w) override
    {
        preview("rpt_teno_AdvanceReceiptRegister", registerPrintTable(w.shownRows(), RegisterPrint::Vouchers),
                m_caption.text(w));
    }

private:
    QChar m_kind;
    CriteriaCaption m_caption;
    std::vector<QRadioButton*> m_types;
};

// Form 2 and the guest register: the stays by hotel day and the modes that settled their bills.
class StayRegisterMember : public StatusMember
{
public:
    explicit StayRegisterMember(bool form2) : m_form2(form2) {}

    void fill(StatusWindow& w) override
    {
        const std::optional<QStringList> modes = chosen(w);
        if (nothingChosen(modes, "Select At least one Mode of payment"))
            return;
        // The flag decides here whether only the last segments of the stays are read, and below
        // how the rows are laid out.
        const StayQuery q{.lastSegmentsOnly = m_form2, .modes = modes, .days = w.criteriaDays()};
        std::vector<StayRegisterRow> stays = StayRegister::read(gConnection(), q);
        if (!m_form2)
            return w.showRows(guestRegisterRows(stays));
        // The stays are given away by move, which is allowed because nothing uses them afterwards;
        // the guest register has already returned by then.
        w.showRows(form2Rows(std::move(stays)));
        w.captionLabel()->setText(s("Entry No"));
    }

    void activate(StatusWindow& w, int row) override { OpenBillOfStay(keyAt(w, row, 1)); }

    // Modifiers are ignored because the double-click already opens the bill. In this register the
    // stay's key is in the last column, not in the one before it.
    bool enter(StatusWindow& w, int row, Qt::KeyboardModifiers) override
    {
        activate(w, row);
        return true;
    }

    void print(StatusWindow& w) override
    {
        // Each layout has its own report, columns and captions; these have to be changed as a set,
        // since registerPrintTable shapes the rows for the report named beside it.
        if (m_form2) {
            const CriteriaCaption caption{s("Luxury Tax Report "), s("Luxury Tax Report as on "),
                                          s("Luxury Tax Report From Period "), s(" To ")};
            return preview("rpt_teno_Form2", registerPrintTable(w.shownRows(), RegisterPrint::Form2),
                           caption.text(w));
        }
        const CriteriaCaption caption{s("Guest Register Report "), s("Guest Register Report as on    "),
                                      s("Guest Register Report as on    "), s("   To   ")};
        preview("rpt_teno_Register", registerPrintTable(w.shownRows(), RegisterPrint::GuestRegister),
                caption.text(w));
    }

private:
    bool m_form2 = false;
};

// The calls of the chosen extensions with their total. A row ends with the key of its misc charge,
// preceded by the key of the stay, which Ctrl with Enter uses.
class TelephoneMember : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        auto* box = new QGroupBox(s("Options"), &w);
        box->setObjectName(s("Frame3"));
        auto* row = new QHBoxLayout(box);
        m_all = option(box, row, s("Opt_crit(2)"), "All");
        m_unaccounted = option(box, row, s("Opt_crit(1)"), "UnAccounted");
        m_unbilled = option(box, row, s("Opt_crit(0)"), "Unbilled");
        m_all->setChecked(true);
        above->addWidget(box);

        auto* totals = new QHBoxLayout;
        totals->addStretch();
        totals->addWidget(new QLabel(s("Total Amt :"), &w));
        m_total = new QLabel(&w);
        m_total->setObjectName(s("lblttlAmt"));
        totals->addWidget(m_total);
        below->addLayout(totals);
    }

    void fill(StatusWindow& w) override
    {
        const std::optional<QStringList> extensions = chosen(w);
        if (nothingChosen(extensions, "Select At least one Extension Number"))
            return;
        CallQuery q{.extensions = extensions, .days = w.criteriaDays()};
        // "All" is the fallback when neither of the other two is ticked, so m_all itself is never
        // asked.
        q.calls = m_unbilled->isChecked()      ? CallQuery::Calls::Unbilled
                  : m_unaccounted->isChecked() ? CallQuery::Calls::Unaccounted
                                               : CallQuery::Calls::All;
        std::vector<StatusRow> rows = callRegisterRows(CallRegister::read(gConnection(), q));
        // The total has to be taken before the next line, which moves the rows away.
        m_total->setText(callTotal(rows).toString00());
        w.showRows(std::move(rows));
    }

    // The call's misc charge, without the refresh question.
    void activate(StatusWindow& w, int row) override
    {
        // Both shared ids are emptied before and after the charge is opened, so no pick is carried
        // in or left behind. A call without a charge has no key above 0 and opens nothing.
        gStatusKotId.clear();
        gStatusMiscId.clear();
        const qint64 charge = keyAt(w, row, 1);
        if (charge > 0)
            w.openCharge(s("Misc"), charge);
        gStatusKotId.clear();
        gStatusMiscId.clear();
    }

    bool enter(StatusWindow& w, int row, Qt::KeyboardModifiers modifiers) override
    {
        return enterOpensRowOrBill(*this, w, row, modifiers);
    }

    void print(StatusWindow& w) override
    {
        const CriteriaCaption caption{s("Telephone Call Summary Report "),
                                      s("Telephone Call Summary Report as on "),
                                      s("Telephone Call Summary Report "), s("   To   ")};
        preview("rpt_teno_telecall", registerPrintTable(w.shownRows(), RegisterPrint::Calls),
                caption.text(w));
    }

private:
    // These pointers stay null until build has run, so fill must not be called before it; the
    // widgets belong to the window's object tree.
    QRadioButton* m_all = nullptr;
    QRadioButton* m_unaccounted = nullptr;
    QRadioButton* m_unbilled = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace

std::unique_ptr<StatusMember> makeVoucherRegisterMember(QChar kind, const QString& reportTitle)
{
    return std::make_unique<VoucherRegisterMember>(kind, reportTitle);
}

// True selects the last segments, the Form 2 rows and the luxury tax print; false, in the next
// function, gives the guest register.
std::unique_ptr<StatusMember> makeForm2Member()
{
    return std::make_unique<StayRegisterMember>(true);
}

std::unique_ptr<StatusMember> makeGuestRegisterMember()
{
    return std::make_unique<StayRegisterMember>(false);
}

std::unique_ptr<StatusMember> makeTelephoneMember()
{
    return std::make_unique<TelephoneMember>();
}
