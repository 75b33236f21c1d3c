#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;

// frm_teno_Security: grants one user the six rights on one protected window at a time, as a row
// of login_perm_hotel. Opens for administrators only.
class SecurityWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SecurityWindow(QWidget* parent = nullptr);

    QComboBox* userList() const { return m_users; }
    QListWidget* windowList() const { return m_windows; }
    QListWidget* rightsList() const { return m_rights; }
    qint64 chosenUserId() const { return m_userId; }
    qint64 loadedRowId() const { return m_logPerId; }

    void AddUserId();
    void AddUserRights();
    void AddForms();
    void FindUserId();

    // Choosing a user in "User Id".
    void chooseUser();
    // Shows the rights of the selected window for the chosen user.
    void readRights();
    void save();
    void deleteRights();
    void refresh();
    void openAdditionalRights();

private:
    void SaveRecords(int position);
    int selectedLine() const;
    void focusWindowList();

    QComboBox* m_users = nullptr;
    QListWidget* m_windows = nullptr;
    QListWidget* m_rights = nullptr;
    qint64 m_userId = 0;
    qint64 m_logPerId = 0;
    QStringList m_keys;
};
