#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;

// frm_dask_newuser: the older user list (table password), apart from the login accounts. Opens only
// for a logged-in user whose log_id is an id of the list with the privilege "Full".
class NewUserWindow : public QDialog
{
    Q_OBJECT

public:
    explicit NewUserWindow(QWidget* parent = nullptr);

    // The gate: true when the logged-in user may open the window; otherwise says why.
    static bool admits();

    QTableWidget* grid() const { return m_grid; }

    void RestoreData();
    void ClearFields();
    // A click on a grid line.
    void selectLine(int row);
    void save();
    void deleteUser();
    void getPassword();

private:
    void showUser();
    void markChanged() { m_changed = true; }
    void unpaintSelectedCell();
    QString chosenPrivilege() const;

    QLineEdit* m_id = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QListWidget* m_privileges = nullptr;
    QTableWidget* m_grid = nullptr;
    QTableWidgetItem* m_paintedCell = nullptr;
    bool m_changed = false;
};
