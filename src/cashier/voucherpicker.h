#pragma once

#include <QDialog>

#include <memory>

// frm_teno_PayRecptSearch: the vouchers of gVoucherSearchKind and gVoucherSearchParty dated within a
// period (four days either side of today at opening); the pick goes to gPickedVoucherId.
std::unique_ptr<QDialog> makeVoucherSearch(QWidget* parent);
