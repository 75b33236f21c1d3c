#include "channelmasterwindow.h"

#include "outletforms.h"

#include "shell/commandhandover.h"

ChannelMasterWindow::ChannelMasterWindow(QWidget* parent) : MasterWindow(channelMasterForm(), parent) {}

void ChannelMasterWindow::search()
{
    gActiveChannelId = 0;
    MasterWindow::search();
    gActiveChannelId = 0;
}
