/*
 * Declares the form that edits one room's tariffs, and a factory for the matching search dialog,
 * which the caller then owns.
 */
#pragma once

#include "windowkits/masterwindow.h"

class QLabel;
class QComboBox;

// The tariffs of the one room the room window handed over (gTariffRoomId, gTariffRoomNumber).
class RoomTariffMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit RoomTariffMasterWindow(QWidget* parent = nullptr);

    qint64 room() const { return m_roomId; }

protected:
    bool validate() override;
    void beforeSave(FieldValues& values) override;
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;
    FieldValues blankValues() const override;
    bool writeRecord(qint64 key, const FieldValues& values) override;

public:
    void search() override;

private:
    // Set once by the constructor. Zero or less means no room was handed over, and both validate()
    // and search() then stop with a notice.
    qint64 m_roomId = 0;
    QComboBox* m_roomBox = nullptr;
    QLabel* m_roomDescription = nullptr;
};

std::unique_ptr<QDialog> makeRoomTariffSearch(qint64 roomId, QString* handOff, QWidget* parent = nullptr);
