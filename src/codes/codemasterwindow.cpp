#include "codemasterwindow.h"

#include "codesearchdialog.h"

CodeMasterWindow::CodeMasterWindow(const CodeTableDescriptor& descriptor, QWidget* parent)
    : MasterWindow(descriptor, parent), m_d(descriptor)
{
}

std::unique_ptr<QDialog> CodeMasterWindow::searchDialog()
{
    return std::make_unique<CodeSearchDialog>(m_d, this);
}
