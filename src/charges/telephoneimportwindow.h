#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Imports the exchange's call file into the call records and steps through them.
class TelephoneImportWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TelephoneImportWindow(QWidget* parent = nullptr);

    void import();
    // Shows the record with the key; nothing changes when there is none.
    void telephoneinfo(qint64 id);
    // Blanks the call boxes (not the key).
    void clear();

private:
    void step(const std::function<std::optional<qint64>()>& find);

    QLineEdit* m_id = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_ext1 = nullptr;
    QLineEdit* m_ext2 = nullptr;
    QLineEdit* m_line = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_time = nullptr;
    QLabel* m_kind = nullptr;
};

// The Utilities command "Post Telephone Calls": asks, charges the recorded calls and says how many
// were posted and skipped.
void postTelephoneCallsFromMenu();
