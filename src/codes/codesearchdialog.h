#pragma once

#include "codetabledescriptor.h"

#include "common/pickdialog.h"

// The code-table search dialog of one member: its table listed in code order, narrowed where the
// member shows its search frame; a pick hands the row's key to the member's hand-over value.
class CodeSearchDialog : public PickDialog
{
    Q_OBJECT

public:
    explicit CodeSearchDialog(const CodeTableDescriptor& descriptor, QWidget* parent = nullptr);

protected:
    void handOver(const PickResult& picked) override;

private:
    const CodeTableDescriptor& m_d;
};
