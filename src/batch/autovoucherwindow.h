#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
struct RepostReport;

// frmAUTOvoucher: re-posts the ledger voucher of every live document at the press of its button,
// with a progress that can be cancelled and a report of what was skipped or failed.
class AutoVoucherWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AutoVoucherWindow(QWidget* parent = nullptr);

    // The run, for administrators only (asked again at every press).
    void run();

private:
    QPushButton* m_run = nullptr;
    QLabel* m_label = nullptr;
};

// The run's report: the tallies per kind and one line per skipped or failed document.
class RepostReportWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RepostReportWindow(const RepostReport& report, QWidget* parent = nullptr);
};
