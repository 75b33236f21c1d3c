#pragma once

#include "common/pickdialog.h"

#include <functional>

// A pick dialog that hands the picked row's key back as text through one module-level value
// (where given), and its listed texts through the member's own hand-over.
class HandOffPickDialog : public PickDialog
{
    Q_OBJECT

public:
    using Also = std::function<void(qint64 key, const QStringList& cells)>;

    HandOffPickDialog(PickSetup setup, QString* handOff, QWidget* parent = nullptr, Also also = {})
        : PickDialog(std::move(setup), parent), m_handOff(handOff), m_also(std::move(also))
    {
    }

protected:
    void handOver(const PickResult& picked) override
    {
        const auto key = picked.key();
        if (!key)
            return;
        if (m_handOff)
            *m_handOff = QString::number(*key);
        if (m_also)
            m_also(*key, picked.cells());
    }

private:
    QString* m_handOff;
    Also m_also;
};
