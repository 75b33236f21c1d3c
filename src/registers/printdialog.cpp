/*
 * Lays out one print window from its descriptor, as a period, a numbers or a find dialog, and
 * turns the user's entries into a report preview. The constructor creates just the controls its
 * kind needs and leaves the other pointers null; showPattern and choices test those pointers to
 * know what the dialog holds. print checks the right, passes the choices to buildPrintRequest, and
 * then shows either the refusal or the report.
 */
#include "printdialog.h"

#include "defaultreportperiod.h"
#include "registerstore.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"

#include "common/clock.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

using D = PrintDialogDescriptor;

// Radio buttons with the same parent exclude each other, so the parent passed here decides the
// group a button belongs to.
QRadioButton* option(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(s(name));
    return l;
}

} // namespace

// The dialog keeps a reference to the descriptor, not a copy, so the descriptor must outlive the
// window.
PrintDialog::PrintDialog(const PrintDialogDescriptor& d, QWidget* parent) : QWidget(parent), m_d(d)
{
    setObjectName(d.name);
    setWindowTitle(d.caption);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(d.kind == D::Kind::Find ? d.selectCaption : s("Select date"), this);
    frame->setObjectName(s("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    layout->addWidget(frame);

    if (d.kind == D::Kind::Find) {
        for (size_t i = 0; i < d.columns.size(); ++i)
            m_columns.push_back(option(frame, inner, s("opt_dict(%1)").arg(i), d.columns[i].caption));
        // A find descriptor needs at least one column, since front() on an empty vector is
        // undefined.
        m_columns.front()->setChecked(true);
        auto* criteria = new QGroupBox(s("Criteria"), this);
        criteria->setObjectName(s("Frame2"));
        auto* row = new QVBoxLayout(criteria);
        // The order of these captions must match the matches array in choices, which pairs them by
        // index.
        const char* captions[] = {"Start With", "End With", "All  (Seperated by ; )", "Exact", "Phrase"};
        for (int i = 0; i < 5; ++i)
            m_criteria.push_back(option(criteria, row, s("opt_criteria(%1)").arg(i), s(captions[i])));
        m_criteria.front()->setChecked(true);
        layout->addWidget(criteria);
        m_find = entryBox(this, s("txt_find"));
        layout->addWidget(m_find);
    } else {
        buildDates(frame, inner);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_print = addCommandButton(buttons, this, d.kind == D::Kind::Find ? "Cmd_refresh" : "cmd_print", "",
                               &PrintDialog::print);
    m_print->setText(d.printCaption);
    addCommandButton(buttons, this, "Cmd_close", "E&xit", &QWidget::close);
    layout->addLayout(buttons);

    // A find dialog has no date pickers, so m_from and m_to are null there. In the other kinds
    // both pickers keep today's date when no default period is returned.
    if (d.kind != D::Kind::Find) {
        // The period of the periodic menu item that opened the dialog, read once.
        if (const std::optional<ReportPeriod> p = DefaultReportPeriod(gReportPeriod, Clock::now())) {
            m_from->setDate(p->from);
            m_to->setDate(p->to);
        }
    }
    // A check that yields no result leaves the button disabled, just as a refusal does. print asks
    // again for itself.
    m_print->setEnabled(guardedCall([&] { return CurrentUser::mayPrint(d.name, kStoredRecordsId); }) == true);
}

void PrintDialog::buildDates(QWidget* box, QBoxLayout* layout)
{
    // The clock is read once, so both pickers start on the same day even around midnight.
    const QDate today = Clock::now().date();
    auto* dates = new QGridLayout;
    m_from = new QDateEdit(today, box);
    m_from->setObjectName(s("from_date"));
    m_to = new QDateEdit(today, box);
    m_to->setObjectName(s("to_date"));
    for (QDateEdit* picker : {m_from, m_to}) {
        // The quoted slashes are literal text: 5 March 2024 shows as 05/Mar/2024 with English
        // month names.
        picker->setDisplayFormat(s("dd'/'MMM'/'yyyy"));
        picker->setCalendarPopup(true);
    }
    const bool numbers = m_d.kind == D::Kind::Numbers;
    dates->addWidget(label(box, numbers ? nullptr : "Label2", s("From")), 0, 0);
    dates->addWidget(m_from, 0, 1);
    dates->addWidget(label(box, numbers ? nullptr : "Label1", s("To")), 1, 0);
    dates->addWidget(m_to, 1, 1);

    if (numbers) {
        // Index 0 is the period and index 1 the numbers; showPattern and choices rely on this
        // order.
        m_patterns.push_back(option(box, layout, s("Opt_pattern(0)"), s("Select period")));
        layout->addLayout(dates);
        m_patterns.push_back(option(box, layout, s("Opt_pattern(1)"), m_d.numberOption));
        layout->addWidget(label(box, nullptr, m_d.numberLabel));
        m_numbers = entryBox(box, s("txt_bill_no"));
        EntryIdioms::attachKeyFilter(m_numbers, EntryIdioms::KeyFilter::NumberList);
        layout->addWidget(m_numbers);
        layout->addWidget(label(box, nullptr, m_d.numberHint));
        // Connected before the first button is checked below, so that initial check already sets
        // which entries are enabled.
        for (QRadioButton* b : m_patterns)
            connect(b, &QRadioButton::toggled, this, &PrintDialog::showPattern);
    } else {
        layout->addLayout(dates);
        // Without a consolidated report there is nothing to choose between, and m_patterns stays
        // empty in a period dialog.
        if (!m_d.consolidatedReport.isEmpty()) {
            m_patterns.push_back(option(box, layout, s("Opt_pattern(0)"), s("Detailed Report")));
            m_patterns.push_back(option(box, layout, s("Opt_pattern(1)"), s("Consolidated Report")));
        }
    }
    if (!m_patterns.empty())
        m_patterns.front()->setChecked(true);
    if (m_d.boxes != D::VoucherBoxes::None) {
        const bool paymentFirst = m_d.boxes == D::VoucherBoxes::PaymentFirst;
        auto* first = new QCheckBox(paymentFirst ? s("Payment Vouchers") : s("Receipt Vouchers"), box);
        auto* second = new QCheckBox(paymentFirst ? s("Receipt Vouchers") : s("Payment Vouchers"), box);
        first->setObjectName(s("Chk_recp_vouc(0)"));
        second->setObjectName(s("Chk_recp_vouc(1)"));
        for (QCheckBox* c : {first, second}) {
            c->setChecked(true);
            layout->addWidget(c);
        }
        // The object names follow the position on screen, while these pointers follow the meaning.
        // With ReceiptFirst, "Chk_recp_vouc(0)" is the receipts box, and choices still reads each
        // box correctly.
        m_payments = paymentFirst ? first : second;
        m_receipts = paymentFirst ? second : first;
    }
    if (m_d.modes) {
        layout->addWidget(label(box, "Label5", s("Mode Of Payment")));
        m_modes = new QListWidget(box);
        m_modes->setObjectName(s("cmb_list_of_mode_pay"));
        m_modes->setSelectionMode(QAbstractItemView::MultiSelection);
        m_modes->addItems(paymentModeTexts());
        // The first entry is current, not chosen: an untouched list prints every mode.
        m_modes->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        layout->addWidget(m_modes);
    }
    showPattern();
}

void PrintDialog::showPattern()
{
    if (!m_numbers)
        return;
    // Just one of the two ways to choose is open at a time: either the dates or the number entry.
    const bool period = m_patterns.front()->isChecked();
    m_from->setEnabled(period);
    m_to->setEnabled(period);
    m_numbers->setEnabled(!period);
}

// Fields whose controls this dialog lacks keep the defaults of PrintChoices.
PrintChoices PrintDialog::choices() const
{
    PrintChoices c;
    if (m_from) {
        c.from = m_from->date();
        c.to = m_to->date();
    }
    if (m_numbers) {
        // The second pattern button means "by numbers" when there is a number entry, and
        // "consolidated" in the period dialogs handled below.
        c.byNumbers = m_patterns[1]->isChecked();
        c.numbers = m_numbers->text();
    } else if (m_patterns.size() == 2) {
        c.consolidated = m_patterns[1]->isChecked();
    }
    if (m_payments) {
        c.payments = m_payments->isChecked();
        c.receipts = m_receipts->isChecked();
    }
    // Modes are passed as row positions in paymentModeTexts, so a change in that order changes
    // what the positions mean. With nothing selected the list stays empty.
    if (m_modes)
        for (int i = 0; i < m_modes->count(); ++i)
            if (m_modes->item(i)->isSelected())
                c.modes.push_back(i);
    if (m_find) {
        c.findText = m_find->text();
        // The result is an index into the descriptor's columns, since the buttons were created in
        // that order.
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i]->isChecked())
                c.column = int(i);
        // Parallel to the criteria buttons: the button at index 2, "All  (Seperated by ; )", gives
        // Match::All.
        const ReportFilter::Match matches[] = {ReportFilter::Match::StartWith, ReportFilter::Match::EndWith,
                                               ReportFilter::Match::All, ReportFilter::Match::Exact,
                                               ReportFilter::Match::Phrase};
        for (size_t i = 0; i < m_criteria.size(); ++i)
            if (m_criteria[i]->isChecked())
                c.match = matches[i];
    }
    return c;
}

void PrintDialog::print()
{
    if (guardedCall([&] { return CurrentUser::allowsPrint(m_d.name, kStoredRecordsId); }) != true)
        return;
    // The choices are taken before the find box is cleared below; the other way round the typed
    // text would be lost.
    const PrintRequest request = buildPrintRequest(m_d, choices());
    // Returning here leaves the entries as typed, so the user can correct them and print again.
    if (!request.refusal.isEmpty()) {
        informationBox(request.refusal);
        return;
    }
    if (m_find)
        m_find->clear();
    ReportService::preview(request.report, request.filter, ReportFormulas::company(request.caption));
}
