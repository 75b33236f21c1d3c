#pragma once

#include "windowkits/masterwindow.h"

// The items of the working outlet (handed in through gActiveChannel...): one window configured as
// the menu item master or the misc item master.
class ItemMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    enum class Kind
    {
        Menu, // dishes of a kitchen outlet, always saved under the working outlet's menu
        Misc, // charge items, saved under the outlet chosen in the list
    };

    explicit ItemMasterWindow(Kind kind, QWidget* parent = nullptr);
    ~ItemMasterWindow() override;

    qint64 workingOutlet() const { return m_outlet; }
    void search() override;

protected:
    bool validate() override;
    void beforeSave(FieldValues& values) override;
    FieldValues blankValues() const override;

private:
    void copyCodeToName();

    Kind m_kind;
    qint64 m_outlet = 0;
};
