#include "codemasterwindow.h"

CodeMasterWindow::CodeMasterWindow(const CodeTableDescriptor& descriptor, QWidget* parent)
    : MasterWindow(descriptor, parent), m_d(descriptor)
{
}
