#pragma once

#include "printdialogdescriptor.h"
#include "printrequest.h"

#include <QWidget>

#include <vector>

class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The print dialogs by period, by numbers or by find text: one window over a descriptor per member.
class PrintDialog : public QWidget
{
public:
    explicit PrintDialog(const PrintDialogDescriptor& d, QWidget* parent = nullptr);

    const PrintDialogDescriptor& descriptor() const { return m_d; }
    PrintChoices choices() const;
    // "&Print preview": the request's refusal, or the preview of its report.
    void print();

private:
    void buildDates(QWidget* box, QBoxLayout* layout);
    void showPattern();

    const PrintDialogDescriptor& m_d;
    std::vector<QRadioButton*> m_patterns;
    std::vector<QRadioButton*> m_columns;
    std::vector<QRadioButton*> m_criteria;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_numbers = nullptr;
    QLineEdit* m_find = nullptr;
    QCheckBox* m_payments = nullptr;
    QCheckBox* m_receipts = nullptr;
    QListWidget* m_modes = nullptr;
    QPushButton* m_print = nullptr;
};
