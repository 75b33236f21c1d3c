#pragma once

#include "windowkits/masterwindow.h"

#include <memory>

class QLabel;

// Frm_vuk_rate_master: rates kept by number; its saves and deletes ask the window's rights.
class RateMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit RateMasterWindow(QWidget* parent = nullptr);

    // "Save as &New": refuses a number in use, else saves the entries as a new rate.
    void saveAsNew();

protected:
    bool validate() override;
    FieldValues blankValues() const override;
    std::optional<StoredRecord> loadRecord(qint64 key) override;
    std::optional<StoredRecord> loadRecordByCode(const QString& code) override;
    bool writeRecord(qint64 key, const FieldValues& values) override;
    void removeRecord(qint64 key, const QString& code) override;
    void afterClear() override;

private:
    std::optional<StoredRecord> asRecord(const std::optional<Row>& row) const;
    void showDescriptions();

    QLabel* m_planDescription = nullptr;
    QLabel* m_typeDescription = nullptr;
};

// frm_teno_RateMasterSearch: leaves the picked RATE_ID in gPickedRateId.
std::unique_ptr<QDialog> makeRateMasterSearch(QWidget* parent = nullptr);
