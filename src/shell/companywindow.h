#pragma once

#include "companystore.h"

#include <QDialog>

#include <map>

class OptionalDateBox;
class QLineEdit;
class QPushButton;
struct CompanyField;

// frm_dask_company: the hotel's own record. Shows the company with the lowest code; a new company
// can be entered only while the table is empty.
class CompanyWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CompanyWindow(QWidget* parent = nullptr);

    // Sets every value to its default (the code box is not touched).
    void ClearFields();
    void save();

    QString code() const;
    // The values as the window holds them: the boxes and the values kept but not shown.
    CompanyValues values() const;

private:
    void build();
    QWidget* boxFor(const CompanyField& field);
    void showValues(const CompanyValues& values);
    void showFirstCompany();
    void saveNew(const CompanyValues& values);
    void saveChange(const CompanyValues& values);
    void focusName();

    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_save = nullptr;
    std::map<QString, QLineEdit*> m_texts;
    std::map<QString, OptionalDateBox*> m_dates;
    CompanyValues m_kept;
};
