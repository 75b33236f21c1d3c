#pragma once

#include "common/pickdialog.h"

// A pick dialog that hands the picked row's key back as text through one module-level value.
class HandOffPickDialog : public PickDialog
{
    Q_OBJECT

public:
    HandOffPickDialog(PickSetup setup, QString* handOff, QWidget* parent = nullptr)
        : PickDialog(std::move(setup), parent), m_handOff(handOff)
    {
    }

protected:
    void handOver(const PickResult& picked) override
    {
        if (const auto key = picked.key())
            *m_handOff = QString::number(*key);
    }

private:
    QString* m_handOff;
};
