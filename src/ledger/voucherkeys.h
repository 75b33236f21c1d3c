#pragma once

#include <QtGlobal>

class Database;

// Keys and serials of a new ledger voucher, each the largest plus one, drawn inside the caller's save
// transaction under a lock on its table (they throw without a transaction).

// The voucher serial VCSNO that ties a header to its lines. A header stores it twice: as text of
// digits in VCSNO and as the same number in vcsno_num, which makes this draw an index look-up.
// Headers written without vcsno_num (older data) still count, by their text.
qint64 NextVoucherSerial(Database& db);

// gledger_details.Gledg_det_id of a new header.
qint64 NextVoucherHeaderId(Database& db);

// GLEDGER.GLID of a new line.
qint64 NextVoucherLineId(Database& db);
