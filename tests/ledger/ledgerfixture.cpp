/*
 * Fills and reads the tables behind the ledger tests. One group of helpers writes voucher types
 * with their dated numbering rows, another writes postings and business documents, and the readers
 * return the numbers in key order so a test can compare them before and after a call. Rows are
 * inserted with plain SQL, so the numbering code under test has no part in the setup.
 */
#include "ledgerfixture.h"

#include "common/database.h"

void LedgerTest::addType(const TypeSetup& t)
{
    const SqlValue start = t.start ? SqlValue(*t.start) : SqlNull;
    // The same five numbering settings go into the general, _I and _C columns, so invoices and
    // challans start out alike. Values are matched by position: a new column needs its place in
    // the column list, the marks and the values. A start that was not given is stored as NULL, not
    // 0.
    db().exec(
        QStringLiteral("INSERT INTO Voucher_Type (v_id, v_name, Type, Book, Voucher, "
                       "v_met_num, v_man_prevent_dup, v_auto_start_num, v_auto_width_num, v_auto_pref_zero, "
                       "v_met_num_I, v_man_prevent_dup_I, v_auto_start_num_I, v_auto_width_num_I, "
                       "v_auto_pref_zero_I, v_met_num_C, v_man_prevent_dup_C, v_auto_start_num_C, "
                       "v_auto_width_num_C, v_auto_pref_zero_C) "
                       "VALUES (?, ?, 'Receipt', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {t.id, t.name, t.book, t.voucher, t.method, t.allTypes, start, t.width, t.zeroFill, t.method,
         t.allTypes, start, t.width, t.zeroFill, t.method, t.allTypes, start, t.width, t.zeroFill});
}

void LedgerTest::addDated(char which, qint64 typeId, const QDate& from, const QString& particulars,
                          const QString& set)
{
    // Every letter other than p and s means restart. The table name is put together from parts:
    // 'p' with the set "Invoice_" gives Voucher_Invoice_Prefix_number.
    const QString kind = which == 'p'   ? QStringLiteral("Prefix_number")
                         : which == 's' ? QStringLiteral("Suffix_number")
                                        : QStringLiteral("Restart_Number");
    const QString key = which == 'p'   ? QStringLiteral("p_id")
                        : which == 's' ? QStringLiteral("s_id")
                                       : QStringLiteral("r_id");
    const QString table = QStringLiteral("Voucher_") + set + kind;
    // The row count plus one is a free id as long as the table is emptied as a whole; deleting
    // single rows could make an id come up twice.
    const qint64 id = db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong() + 1;
    db().exec(QStringLiteral("INSERT INTO %1 (%2, v_id, applicable_from, Particulars) VALUES (?, ?, ?, ?)")
                  .arg(table, key),
              {id, typeId, from, particulars});
}

void LedgerTest::post(qint64 serial, const QString& number, const QDate& date, qint64 voucher,
                      const QString& book, const QString& billdet1, const QString& billdet2)
{
    db().exec(QStringLiteral(
                  "INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, voucher, book, "
                  "billdet1, billdet2, pdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {serial, QString::number(serial), serial, number, voucher, book, billdet1, billdet2, date});
    // Each posting gets a debit and a credit line that repeat the header's number and share its
    // vcsno. Serial 3 gives the line ids 30 and 31, so the ids of different postings do not meet.
    for (int line = 0; line < 2; ++line)
        db().exec(
            QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, billdet1, billdet2, "
                           "cd, pdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {serial * 10 + line, QString::number(serial), number, voucher, book, billdet1, billdet2,
             line == 0 ? QStringLiteral("D") : QStringLiteral("C"), date});
}

QStringList LedgerTest::headerNumbers()
{
    QStringList numbers;
    for (const Row& row :
         db().select(QStringLiteral("SELECT VoucherNo FROM gledger_details ORDER BY Gledg_det_id")))
        numbers << row.text(QStringLiteral("VoucherNo"));
    return numbers;
}

// Finds lines whose number no longer agrees with their header, which happens when one is
// renumbered without the other. An entry "3:5" means that a line of posting 3 carries the number
// 5. The inner join passes over lines without a header, and a NULL number is not reported either,
// because <> is not true for NULL.
QStringList LedgerTest::strayLines()
{
    QStringList stray;
    for (const Row& row : db().select(QStringLiteral("SELECT h.VCSNO, l.VoucherNo FROM GLEDGER l INNER JOIN "
                                                     "gledger_details h ON h.VCSNO = l.vcsno "
                                                     "WHERE l.VoucherNo <> h.VoucherNo ORDER BY l.GLID")))
        stray << row.text(QStringLiteral("VCSNO")) + u':' + row.text(QStringLiteral("VoucherNo"));
    return stray;
}

void LedgerTest::addDocument(const QString& table, const QString& keyColumn, qint64 key,
                             const QString& number, const QDate& date, qint64 typeId,
                             const QString& transType)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text and
    // the values are bound.
    db().exec(QStringLiteral("INSERT INTO %1 (%2, challanno, sdate, trans_type, v_id) VALUES (?, ?, ?, ?, ?)")
                  .arg(table, keyColumn),
              {key, number, date, transType, typeId});
}

QStringList LedgerTest::documentNumbers(const QString& table, const QString& keyColumn)
{
    QStringList numbers;
    // Ordering by key keeps each document at the same place in the list even after its number has
    // changed.
    for (const Row& row :
         db().select(QStringLiteral("SELECT challanno FROM %1 ORDER BY %2").arg(table, keyColumn)))
        numbers << row.text(QStringLiteral("challanno"));
    return numbers;
}
