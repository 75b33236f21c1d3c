#pragma once

#include "windowkits/masterwindow.h"

class QComboBox;
class QLabel;

// The waste window: a quantity of a raw material wasted at a date and time. The material is the
// one whose code the list shows, resolved when saved; entries are never deleted.
class WasteMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit WasteMasterWindow(QWidget* parent = nullptr);

    // Shows the name and id of the material whose code the list shows, or nothing.
    void FindRawMaterialDetails();
    void FillRawMaterial();

protected:
    bool validate() override;
    void beforeSave(FieldValues& values) override;
    FieldValues blankValues() const override;
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;

private:
    QComboBox* m_materials = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_id = nullptr;
    qint64 m_material = 0; // resolved by the save's check
};

std::unique_ptr<QDialog> makeWasteSearch(QWidget* parent = nullptr);
