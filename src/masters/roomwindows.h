#pragma once

#include "windowkits/masterwindow.h"

class QLabel;

// The room type master: the form's fields, with the type's room group shown by its code.
class RoomTypeMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit RoomTypeMasterWindow(QWidget* parent = nullptr);

protected:
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;

private:
    QLabel* m_groupCaption = nullptr;
};

// The room master: rooms and venues on three tabs, the address check, the category lock (by the
// in-use links of the stay areas) and the way to the room's tariffs.
class RoomNumberMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit RoomNumberMasterWindow(QWidget* parent = nullptr);

    void refresh() override;
    // "Click here to enter Room Tarrif".
    void openTariffs();
    // "Add Room Type".
    void addRoomType();

protected:
    bool validateLast() override;
    void beforeSave(FieldValues& values) override;
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;
    // A cleared window offers what a fresh one does: two adults.
    FieldValues blankValues() const override;

private:
    void showTypeDescription();

    QLabel* m_typeDescription = nullptr;
    qint64 m_tariffRoomId = 0; // the room last loaded through the search; forgotten by "&Referesh"
};

// The search dialogs.
std::unique_ptr<QDialog> makeRoomTypeSearch(QWidget* parent = nullptr);
std::unique_ptr<QDialog> makeRoomNumberSearch(QWidget* parent = nullptr);
