#pragma once

#include "windowkits/masterwindow.h"

class QLabel;

// The employee master: the department picked by its code, shown with its id and name; the two
// dates stay as they are when the window is cleared.
class EmployeeMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit EmployeeMasterWindow(QWidget* parent = nullptr);

    // Shows the id and name of the department the list shows, or nothing.
    void FindEmployeeDetails();

protected:
    FieldValues blankValues() const override;
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;

private:
    QLabel* m_departmentId = nullptr;
    QLabel* m_departmentName = nullptr;
};
