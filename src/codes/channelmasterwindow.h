#pragma once

#include "windowkits/masterwindow.h"

// The sales outlet master: loads the outlet picked in the unfiltered outlet picker over the
// entries, and leaves no working outlet behind.
class ChannelMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit ChannelMasterWindow(QWidget* parent = nullptr);

    void search() override;
};
