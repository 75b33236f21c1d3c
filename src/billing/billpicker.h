#pragma once

#include "common/pickdialog.h"

#include <QDate>

#include <memory>

class QDateEdit;

// frm_teno_HotelBillSearch: the live bills of gBillRoomType dated within the days shown (the
// server's date less and plus four at first); hands the chosen bill's id back in gPickedBillId.
class BillPicker : public PickDialog
{
    Q_OBJECT

public:
    struct Period
    {
        QDate from;
        QDate to;
    };

    BillPicker(std::shared_ptr<Period> period, PickSetup setup, QWidget* parent);

    // "&Refresh": lists again between the dates shown.
    void refreshList();

protected:
    void handOver(const PickResult& picked) override;

private:
    std::shared_ptr<Period> m_period;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

std::unique_ptr<BillPicker> makeBillPicker(QWidget* parent = nullptr);
