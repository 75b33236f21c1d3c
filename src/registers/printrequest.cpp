/*
 * Turns the choices made in a print dialog into a report name, a filter and a caption, or into a
 * refusal message. The dialog's kind picks the path: a find dialog returns early with at most one
 * text condition, while the others filter by numbers or by dates and then add voucher kind and
 * payment modes. A refusal returns at once with the filter unfinished, so it has to be checked
 * first.
 */
#include "printrequest.h"

#include "numberlist.h"

#include "shell/commandhandover.h"

#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

using D = PrintDialogDescriptor;

} // namespace

PrintRequest buildPrintRequest(const PrintDialogDescriptor& d, const PrintChoices& c)
{
    PrintRequest r;
    r.report = d.kind == D::Kind::Period && c.consolidated && !d.consolidatedReport.isEmpty()
                   ? d.consolidatedReport
                   : d.report;
    if (d.kind == D::Kind::Find) {
        r.caption = d.listCaption;
        const QString value = asciiTrim(c.findText).toLower();
        // An empty find text or a column index outside the list is not refused; the filter just
        // gets no text match.
        if (!value.isEmpty() && c.column >= 0 && c.column < int(d.columns.size()))
            r.filter.text = ReportFilter::TextMatch{d.columns[size_t(c.column)].column, c.match, value};
        return r;
    }

    r.filter.liveOnly = true;
    if (d.kind == D::Kind::Numbers && c.byNumbers) {
        const std::optional<QStringList> numbers = NumberList::parse(c.numbers);
        if (!numbers) {
            r.refusal = s("Enter at most %1 numbers").arg(NumberList::kMaxNumbers);
            return r;
        }
        if (numbers->isEmpty()) {
            r.refusal = s("Enter at least one number");
            return r;
        }
        r.filter.numbers.push_back({d.numberColumn, NumberList::wholeNumbers(*numbers)});
        r.caption = d.numbersCaption + numbers->join(s(", "));
    } else {
        if (c.to < c.from) {
            r.refusal = d.periodMessage;
            return r;
        }
        r.filter.dates = ReportFilter::DateRange{d.dateColumn, c.from, c.to};
        r.caption = d.periodCaption + displayDate(c.from) + s(" to ") + displayDate(c.to);
    }
    // One box alone narrows to its kind; both ticked or both cleared compare equal and add no
    // condition.
    if (d.boxes != D::VoucherBoxes::None && c.payments != c.receipts)
        r.filter.kinds =
            ReportFilter::Kinds{s("receipt_payment.recpt_pay_char"),
                                QString(c.payments ? VoucherKind::PaidOut : VoucherKind::Received)};
    if (d.modes && !c.modes.empty()) {
        std::vector<qint64> positions(c.modes.begin(), c.modes.end());
        r.filter.numbers.push_back({s("receipt_payment_details.mode_of_pay_int"), positions});
    }
    return r;
}
