/*
 * Lets the user start the re-posting batch from a button, follow it and read how it ended. run()
 * gives RepostBatch a callback that turns each RepostProgress into the label's text and the
 * progress display. The report that comes back picks the closing message and then fills
 * RepostReportWindow. A refused run ends with a notice and shows no report window.
 */
#include "autovoucherwindow.h"

#include "repostbatch.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "ledger/ledgerposter.h"
#include "shell/administratorgate.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Label1's words for the document being worked on.
QString documentCaption(RepostKind kind, qint64 id)
{
    // Indexed by the kind's integer value, so the order must follow RepostKind and a new kind
    // needs its own entry. Index 0 with id 12 gives " KOT ID 12".
    static const char* const kLeads[] = {" KOT ID ", " Misc ID ", " Receipt Voucher ID ", " Hotel Bill ID "};
    return s(kLeads[int(kind)]) + QString::number(id);
}

QString progressText(const RepostProgress& p)
{
    QStringList lines{s("Documents: %1 of %2").arg(p.done).arg(p.total)};
    for (int k = 0; k < kRepostKindCount; ++k) {
        const RepostTally& t = p.report.tallies[std::size_t(k)];
        lines << s("%1: done %2, skipped %3, failed %4")
                     .arg(repostKindName(RepostKind(k)))
                     .arg(t.posted())
                     .arg(t.skipped)
                     .arg(t.failed);
    }
    // The leads start with a space for the label, which is trimmed here so that the line sits
    // flush with the others.
    lines << documentCaption(p.kind, p.id).trimmed();
    return lines.join(QChar(u'\n'));
}

} // namespace

AutoVoucherWindow::AutoVoucherWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(s("frmAUTOvoucher"));
    setWindowTitle(s("Form1"));
    auto* layout = new QVBoxLayout(this);
    m_run = new QPushButton(s("Create Auto Voucher"), this);
    m_run->setObjectName(s("Command1"));
    m_label = new QLabel(this);
    m_label->setObjectName(s("Label1"));
    layout->addWidget(m_run);
    layout->addWidget(m_label);
    connect(m_run, &QPushButton::clicked, this, &AutoVoucherWindow::run);
}

void AutoVoucherWindow::run()
{
    if (!AdministratorGate::admits())
        return;
    m_run->setEnabled(false);
    const auto report = guardedCall([&] {
        return RepostBatch(gConnection()).run([&](const RepostProgress& p) {
            m_label->setText(documentCaption(p.kind, p.id));
            // The answer goes back to the batch as the callback's result, which is how a cancel
            // reaches it.
            return ui().progress({.title = s("Create Auto Voucher"),
                                  .text = progressText(p),
                                  .done = p.done,
                                  .total = p.total,
                                  .cancellable = true});
        });
    });
    // The progress display and the button are reset before the outcome is examined, so none of the
    // early returns below can leave the button disabled.
    ui().progressDone();
    m_run->setEnabled(true);
    if (!report)
        return;
    if (report->refused) {
        const PostingNotice notice = missingVoucherTypeNotice();
        ui().notice(notice.text, notice.title);
        return;
    }
    if (report->cancelled) {
        // The total is rebuilt from the report: 30 done and 12 left reads "Cancelled after 30 of
        // 42 documents: 12 left".
        const int done = int(report->sum(&RepostTally::done));
        const int left = report->leftCount();
        ui().plain(
            s("Cancelled after %1 of %2 documents: %3 left as they were (%4). Run it again to post them.")
                .arg(done)
                .arg(done + left)
                .arg(left)
                .arg(report->leftText()));
    } else {
        ui().plain(s("Completed"));
    }
    RepostReportWindow window(*report, this);
    ui().showModal(window);
}

RepostReportWindow::RepostReportWindow(const RepostReport& report, QWidget* parent) : QDialog(parent)
{
    setObjectName(s("frmAUTOvoucherReport"));
    setWindowTitle(s("Create Auto Voucher"));
    auto* layout = new QVBoxLayout(this);
    // The lines are copied into the text box here and the report reference is not kept, so the
    // report need not outlive this constructor.
    auto* text = new QPlainTextEdit(report.lines().join(QChar(u'\n')), this);
    text->setObjectName(s("txtReport"));
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in Qt, so the box emits rejected, not accepted, when it is
    // pressed.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}
