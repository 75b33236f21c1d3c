#pragma once

#include "shell/companystore.h"
#include "windowkits/masterwindow.h"

class QLineEdit;

// frm_dask_company: the hotel's own record. Shows the company with the lowest code; a new company
// can be entered only while the table is empty.
class CompanyWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit CompanyWindow(QWidget* parent = nullptr);

    QString code() const;
    // The insert of a new company or the change of the one on show, after the Save button's tests.
    void SaveRecords() override;

protected:
    bool validate() override;
    FieldValues blankValues() const override;

private:
    void arrange();
    void showFirstCompany();
    void saveNew(const CompanyValues& values);
    void saveChange(const CompanyValues& values);
    void focusName();

    QLineEdit* m_name = nullptr;
};
