#pragma once

#include "codetabledescriptor.h"

#include "windowkits/masterwindow.h"

// A code-table master: the master window over the member's table and search dialog.
class CodeMasterWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit CodeMasterWindow(const CodeTableDescriptor& descriptor, QWidget* parent = nullptr);

    const CodeTableDescriptor& descriptor() const { return m_d; }

private:
    const CodeTableDescriptor& m_d;
};
