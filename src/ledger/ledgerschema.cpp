/*
 * Builds the definitions of the accounting tables, with their columns, indexes and first rows, and
 * hands them to the global schema catalogue. One public function does the registering; the helpers
 * before it either return a finished table or add a repeated group of columns to one passed by
 * reference. Rows are inserted through callbacks that receive a database, so registering only
 * describes the tables. The seeded rows refer to each other by literal values, such as voucher
 * types 1 to 3 and accounts #1 to #3, and no foreign key is declared, so a change to one of these
 * values must be carried through every seed that repeats it.
 */
#include "ledgerschema.h"

#include "common/database.h"
#include "common/schema.h"

namespace {

// The numbering columns of a voucher type: plain for ledger vouchers, _I for invoices, material
// documents and sales orders, _C for challans.
void numberingColumns(TableDef& table, const QString& suffix)
{
    // The suffix goes at the end of each name, so "_I" gives v_met_num_I and v_auto_start_num_I,
    // while an empty suffix leaves the plain names. The table is changed in place. The insert in
    // seedVoucherTypes spells out all three sets, so a column renamed here must be renamed there
    // too.
    table.text(QStringLiteral("v_met_num") + suffix, 20)
        .flag(QStringLiteral("v_man_prevent_dup") + suffix)
        .integer(QStringLiteral("v_auto_start_num") + suffix)
        .integer(QStringLiteral("v_auto_width_num") + suffix)
        .flag(QStringLiteral("v_auto_pref_zero") + suffix);
}

// A table of dated prefix, suffix or restart rows of a voucher type.
TableDef datedRows(const QString& table, const QString& key)
{
    // The key column's name is passed in because it differs between the prefix, suffix and restart
    // tables. The index puts the type before the date, so the rows of one type can be read in
    // order of applicable_from without touching other types.
    return TableDef(table)
        .integer(key)
        .integer(QStringLiteral("v_id"))
        .dateTime(QStringLiteral("applicable_from"))
        .text(QStringLiteral("Particulars"), 50)
        .primaryKey({key})
        .index({QStringLiteral("v_id"), QStringLiteral("applicable_from")});
}

// A document table of the accounting side with its number series columns.
TableDef documentTable(const QString& table, const QString& key)
{
    // The indexes that start with trans_type and v_id serve one number series: within it, a range
    // of dates or the highest challanno_num can be read from the index. The single-column ones
    // serve searches that name no series, which could not use those because their leading columns
    // would be unknown.
    return TableDef(table)
        .integer(key)
        .text(QStringLiteral("challanno"), 50)
        .integer(QStringLiteral("challanno_num"))
        .integer(QStringLiteral("challanno_moves"))
        .dateTime(QStringLiteral("sdate"))
        .text(QStringLiteral("trans_type"), 50)
        .integer(QStringLiteral("v_id"))
        .primaryKey({key})
        .index({QStringLiteral("trans_type"), QStringLiteral("v_id"), QStringLiteral("sdate")})
        .index({QStringLiteral("sdate")})
        .index({QStringLiteral("challanno")})
        .index({QStringLiteral("trans_type"), QStringLiteral("v_id"), QStringLiteral("challanno_num")})
        .index({QStringLiteral("challanno_num")});
}

// Adds the nine flag columns shared by the account groups and the chart of accounts, so that both
// tables keep the same set. It returns the table it was given, not a copy, which lets the caller
// go on chaining columns and keys after it.
TableDef& accountFlags(TableDef& table)
{
    // Each flag is a text of one character; the seeded groups hold "Y" or "N" in it, not a number
    // or a boolean.
    for (const char* flag : {"PAYCR", "PAYDR", "RECDR", "RECCR", "SALDR", "SALCR", "PURCR", "PURDR", "CON"})
        table.text(QString::fromLatin1(flag), 1);
    return table;
}

// Inserts the three voucher types that the other seeds rely on: sett_voucher points at 1 and 2,
// and the point-of-sale row at 3. Their ids are fixed here for that reason and must not be
// renumbered alone.
void seedVoucherTypes(Database& db)
{
    // Eight values are bound and the rest are literals. Each of the three numbering sets takes its
    // method from a placeholder, followed by the literals 0, 1, 0, 0 for duplicate prevention,
    // start number, width and zero prefixing, so every series starts at 1.
    const QString sql = QStringLiteral(
        "INSERT INTO Voucher_Type (v_id, v_name, Type, Book, Voucher, v_met_num, v_man_prevent_dup, "
        "v_auto_start_num, v_auto_width_num, v_auto_pref_zero, v_met_num_I, v_man_prevent_dup_I, "
        "v_auto_start_num_I, v_auto_width_num_I, v_auto_pref_zero_I, v_met_num_C, v_man_prevent_dup_C, "
        "v_auto_start_num_C, v_auto_width_num_C, v_auto_pref_zero_C) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, 1, 0, 0, ?, 0, 1, 0, 0, ?, 0, 1, 0, 0)");
    const QString automatic = QStringLiteral("Automatic");
    struct Type
    {
        int id;
        const char* name;
        const char* book;
    };
    // The id is bound twice, as v_id and as Voucher, and the name twice, as v_name and as Type.
    // The second entry thus becomes v_id 2, v_name and Type "Payment", Book "PAYMENT", Voucher 2,
    // with "Automatic" as the method of all three numbering sets.
    for (const Type& t :
         {Type{1, "Receipt", "RECEIPT"}, Type{2, "Payment", "PAYMENT"}, Type{3, "Journal", "JOURNAL"}})
        db.exec(sql, {t.id, QString::fromLatin1(t.name), QString::fromLatin1(t.name),
                      QString::fromLatin1(t.book), t.id, automatic, automatic, automatic});
}

// Inserts the account groups. C01, B01 and L01 are the groups of the three seeded accounts; D31
// has no seeded account yet.
void seedAccountGroups(Database& db)
{
    // The flags are bound by position in the order of this column list, which is also the order in
    // accountFlags. Swapping two names here without swapping the values below would silently give
    // the groups other flags.
    const QString sql =
        QStringLiteral("INSERT INTO ACGROUP (GCODE, PARNAM, PAYCR, PAYDR, RECDR, RECCR, SALDR, "
                       "SALCR, PURCR, PURDR, CON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString y = QStringLiteral("Y");
    const QString n = QStringLiteral("N");
    db.exec(sql, {QStringLiteral("C01"), QStringLiteral("Cash-in-Hand"), y, y, y, y, n, n, n, n, n});
    db.exec(sql, {QStringLiteral("B01"), QStringLiteral("Bank Accounts"), y, y, y, y, n, n, n, n, n});
    db.exec(sql, {QStringLiteral("L01"), QStringLiteral("Advances Received"), y, y, y, y, n, n, n, n, n});
    // The only seeded group that differs from the others: it also has "Y" for SALDR, the fifth
    // flag, and for PURDR, the eighth.
    db.exec(sql, {QStringLiteral("D31"), QStringLiteral("Sundry Debtors"), y, y, y, y, y, n, n, y, n});
}

// Inserts the three accounts that the default postings use. ORDID is the integer key of the row,
// while ORDNO, such as "#1", is the text by which the other tables name an account.
void seedChartOfAccounts(Database& db)
{
    // The table name is a reserved word in SQL, so it has to stay in double quotes wherever it is
    // written in a statement. The account flags are not in the column list and get the column's
    // default, not the flags of the account's group.
    const QString sql = QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, MAILNAM) "
                                       "VALUES (?, ?, ?, ?, ?)");
    db.exec(sql,
            {1, QStringLiteral("#1"), QStringLiteral("C01"), QStringLiteral("Cash"), QStringLiteral("Cash")});
    db.exec(sql,
            {2, QStringLiteral("#2"), QStringLiteral("B01"), QStringLiteral("Bank"), QStringLiteral("Bank")});
    // This account is the target of the "Advance" posting key, which repeats both its number #3
    // and its group L01.
    db.exec(sql, {3, QStringLiteral("#3"), QStringLiteral("L01"), QStringLiteral("Advance from Guests"),
                  QStringLiteral("Advance from Guests")});
}

// The point-of-sale posting settings a user's login names. Row 1, which every account names, books
// cash on the cash account and every other mode on the bank.
TableDef pointOfSaleSettings()
{
    // Built as a named variable because the loops below add columns to it between the chained
    // calls.
    TableDef table(QStringLiteral("pointofSales_Sund_Details"));
    table.integer(QStringLiteral("POSSunddet_id"))
        .text(QStringLiteral("POSType"), 50)
        .integer(QStringLiteral("v_id"))
        .integer(QStringLiteral("Sale_Type_ID"))
        .text(QStringLiteral("GDCODE"), 50)
        .text(QStringLiteral("GCODE"), 50)
        .integer(QStringLiteral("POSCid"))
        .text(QStringLiteral("desc"), 255);
    // Adds four groups of three columns. For i = 1 the names are BS_ID1, BSCapt1 and BS_ID1ACt, so
    // the number sits inside the last name and not at its end.
    for (int i = 1; i <= 4; ++i)
        table.integer(QStringLiteral("BS_ID%1").arg(i))
            .text(QStringLiteral("BSCapt%1").arg(i), 50)
            .text(QStringLiteral("BS_ID%1ACt").arg(i), 50);
    // One column for each payment mode, holding the ORDNO of the account that mode is booked on. A
    // mode added here also needs a column, a placeholder and a value in the seed below.
    for (const char* mode : {"ORDNOcash", "ORDNOCrdCrd", "ORDNOchq", "ORDNOdrft", "ORDNOrewpt",
                             "ORDNOcrdtvch", "ORDNOgft", "ORDNOTC", "ORDNOMT", "ORDNODC", "ORDNOoth"})
        table.text(QString::fromLatin1(mode), 50);
    table.primaryKey({QStringLiteral("POSSunddet_id")}).seed([](Database& db) {
        // Fifteen columns, placeholders and values must stay in step: four describe the row and
        // eleven are the modes, with "#1" for ORDNOcash and "#2" for the other ten. The v_id of 3
        // is the seeded Journal type. The name desc is quoted because it is an SQL keyword. The
        // BS_ID columns are left out, so this row names no bill sundry.
        db.exec(
            QStringLiteral("INSERT INTO pointofSales_Sund_Details (POSSunddet_id, POSType, v_id, \"desc\", "
                           "ORDNOcash, ORDNOCrdCrd, ORDNOchq, ORDNOdrft, ORDNOrewpt, ORDNOcrdtvch, ORDNOgft, "
                           "ORDNOTC, ORDNOMT, ORDNODC, ORDNOoth) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {1, QStringLiteral("Hotel"), 3, QStringLiteral("Hotel"), QStringLiteral("#1"),
             QStringLiteral("#2"), QStringLiteral("#2"), QStringLiteral("#2"), QStringLiteral("#2"),
             QStringLiteral("#2"), QStringLiteral("#2"), QStringLiteral("#2"), QStringLiteral("#2"),
             QStringLiteral("#2"), QStringLiteral("#2")});
    });
    return table;
}

// Defines the bill sundries, keyed by BS_ID. The table gets no seed, so it has no rows until some
// are entered.
TableDef billSundries()
{
    return TableDef(QStringLiteral("BillSundry"))
        .integer(QStringLiteral("BS_ID"))
        .text(QStringLiteral("BS_Calc_BAT"), 50)
        .text(QStringLiteral("BS_Type"), 50)
        .text(QStringLiteral("BS_Adj_SA"), 50)
        .text(QStringLiteral("BS_Ledg_Sales"), 50)
        .primaryKey({QStringLiteral("BS_ID")});
}

} // namespace

// Adds every ledger table to the catalogue, after the common ones. Headers and lines are tied by
// the serial, which is a text of 20 characters in both gledger_details and GLEDGER, so a change to
// its width or type has to be made in both.
void registerLedgerSchema()
{
    registerCommonSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();

    // Voucher headers. VCSNO stays text of digits; vcsno_num is its numeric shadow, so the largest
    // serial is read from an index instead of converting every stored text. VoucherNo has its shadow
    // in the same way (see SeriesTable).
    catalogue.add(
        TableDef(QStringLiteral("gledger_details"))
            .integer(QStringLiteral("Gledg_det_id"))
            .text(QStringLiteral("VCSNO"), 20)
            .integer(QStringLiteral("vcsno_num"))
            .text(QStringLiteral("VoucherNo"), 50)
            .integer(QStringLiteral("VoucherNo_num"))
            .integer(QStringLiteral("VoucherNo_moves"))
            .integer(QStringLiteral("voucher"))
            .text(QStringLiteral("book"), 50)
            .integer(QStringLiteral("v_id"))
            .text(QStringLiteral("billdet1"), 50)
            .text(QStringLiteral("billdet2"), 50)
            .dateTime(QStringLiteral("pdate"))
            .dateTime(QStringLiteral("time_Add"))
            .integer(QStringLiteral("UID_ADD"))
            .text(QStringLiteral("UNM_ADD"), 50)
            .dateTime(QStringLiteral("time_mod"))
            .integer(QStringLiteral("UID_MOD"))
            .text(QStringLiteral("UNM_MOD"), 50)
            .primaryKey({QStringLiteral("Gledg_det_id")})
            .index({QStringLiteral("voucher"), QStringLiteral("book"), QStringLiteral("pdate")})
            // By date and by number, each with the kind and book: a range of days or of numbers of one
            // series is read from the index alone, never through the rows of every other series in it.
            .index({QStringLiteral("pdate"), QStringLiteral("voucher"), QStringLiteral("book")})
            .builtInStep(36)
            .index({QStringLiteral("VoucherNo")})
            .index({QStringLiteral("VCSNO")})
            .index({QStringLiteral("vcsno_num")})
            .index({QStringLiteral("voucher"), QStringLiteral("book"), QStringLiteral("VoucherNo_num")})
            .index({QStringLiteral("VoucherNo_num"), QStringLiteral("voucher"), QStringLiteral("book")})
            .builtInStep(36)
            .index({QStringLiteral("billdet1"), QStringLiteral("billdet2")}));
    // They take the place of the indexes of the date alone and of the number alone.
    catalogue.step(36, QStringLiteral("index the vouchers by date and by number with their kind and book"),
                   [](Database& db) {
                       // The new index starts with pdate, so searches by date alone are still
                       // served once this one is gone. IF EXISTS lets the step pass on a database
                       // that does not have the old index.
                       db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_gledger_details_pdate"));
                       db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_gledger_details_voucherno_num"));
                   });

    // Voucher lines, one per debit or credit.
    catalogue.add(TableDef(QStringLiteral("GLEDGER"))
                      .integer(QStringLiteral("GLID"))
                      .text(QStringLiteral("vcsno"), 20)
                      .text(QStringLiteral("VoucherNo"), 50)
                      .integer(QStringLiteral("voucher"))
                      .integer(QStringLiteral("v_id"))
                      .text(QStringLiteral("book"), 50)
                      .text(QStringLiteral("billdet1"), 50)
                      .text(QStringLiteral("billdet2"), 50)
                      .text(QStringLiteral("narration"), 255)
                      .text(QStringLiteral("cd"), 1)
                      .money(QStringLiteral("debit"))
                      .money(QStringLiteral("credit"))
                      .dateTime(QStringLiteral("pdate"))
                      .dateTime(QStringLiteral("Date"))
                      .text(QStringLiteral("ordno"), 50)
                      .text(QStringLiteral("gcode"), 50)
                      .primaryKey({QStringLiteral("GLID")})
                      .index({QStringLiteral("vcsno")})
                      .index({QStringLiteral("VoucherNo")})
                      .index({QStringLiteral("voucher"), QStringLiteral("book"), QStringLiteral("VoucherNo")})
                      .index({QStringLiteral("billdet1"), QStringLiteral("billdet2")}));

    // Kept in a variable because numberingColumns needs an existing table to change and returns
    // nothing to chain on.
    TableDef voucherType(QStringLiteral("Voucher_Type"));
    voucherType.integer(QStringLiteral("v_id"))
        .text(QStringLiteral("v_name"), 50)
        .text(QStringLiteral("Type"), 50)
        .text(QStringLiteral("Book"), 50)
        .integer(QStringLiteral("Voucher"));
    numberingColumns(voucherType, QString());
    numberingColumns(voucherType, QStringLiteral("_I"));
    numberingColumns(voucherType, QStringLiteral("_C"));
    voucherType.primaryKey({QStringLiteral("v_id")}).index({QStringLiteral("v_name")}).seed(seedVoucherTypes);
    catalogue.add(std::move(voucherType));

    // Makes nine tables, three for each numbering set. The empty string gives
    // Voucher_Prefix_number, and "Invoice_" gives Voucher_Invoice_Prefix_number. The sets match
    // the column suffixes of Voucher_Type: none, _I and _C.
    for (const char* set : {"", "Invoice_", "Challan_"}) {
        const QString s = QString::fromLatin1(set);
        catalogue.add(datedRows(QStringLiteral("Voucher_%1Prefix_number").arg(s), QStringLiteral("p_id")));
        catalogue.add(datedRows(QStringLiteral("Voucher_%1Suffix_number").arg(s), QStringLiteral("s_id")));
        catalogue.add(datedRows(QStringLiteral("Voucher_%1Restart_Number").arg(s), QStringLiteral("r_id")));
    }

    // Where receipt and payment vouchers are numbered; one row.
    catalogue.add(TableDef(QStringLiteral("sett_voucher"))
                      .integer(QStringLiteral("sett_voucher"))
                      .integer(QStringLiteral("receipt_voucher"))
                      .integer(QStringLiteral("payment_voucher"))
                      .primaryKey({QStringLiteral("sett_voucher")})
                      .seed([](Database& db) {
                          // Row 1 sends receipts to voucher type 1 and payments to type 2, the ids
                          // given in seedVoucherTypes. The key column has the same name as the
                          // table.
                          db.exec(QStringLiteral("INSERT INTO sett_voucher (sett_voucher, receipt_voucher, "
                                                 "payment_voucher) VALUES (?, ?, ?)"),
                                  {1, 1, 2});
                      }));

    // The chart of accounts.
    TableDef chart(QStringLiteral("order"));
    chart.integer(QStringLiteral("ORDID"))
        .text(QStringLiteral("ORDNO"), 50)
        .text(QStringLiteral("GCODE"), 50)
        .text(QStringLiteral("PARNAM"), 255)
        .text(QStringLiteral("PARCS"), 100)
        .text(QStringLiteral("PARS"), 100)
        .text(QStringLiteral("PARGH"), 100)
        .text(QStringLiteral("PARVH"), 100)
        .text(QStringLiteral("PARADD"), 255)
        .text(QStringLiteral("PARADD1"), 255)
        .text(QStringLiteral("PARADD2"), 255)
        .text(QStringLiteral("MAILNAM"), 255)
        .text(QStringLiteral("PHONE1"), 50)
        .text(QStringLiteral("FAX1"), 50);
    // The flags are added in the middle of the chain, and the calls after it still act on chart
    // because the helper returns the same table.
    accountFlags(chart)
        .text(QStringLiteral("CSTNO"), 50)
        .text(QStringLiteral("STNO"), 50)
        .primaryKey({QStringLiteral("ORDID")})
        .index({QStringLiteral("ORDNO")})
        .index({QStringLiteral("PARNAM")})
        .index({QStringLiteral("PARCS")})
        .index({QStringLiteral("PARS")})
        .index({QStringLiteral("PARGH")})
        .index({QStringLiteral("PARVH")})
        .seed(seedChartOfAccounts);
    catalogue.add(std::move(chart));

    // The default account of each posting key.
    catalogue.add(TableDef(QStringLiteral("STDSETTINGFORLEDGER"))
                      .text(QStringLiteral("typeofentry"), 50)
                      .text(QStringLiteral("ordno"), 50)
                      .text(QStringLiteral("GCODE"), 50)
                      .primaryKey({QStringLiteral("typeofentry")})
                      .seed([](Database& db) {
                          // The posting key is the primary key, so each has at most one default
                          // account. The group is stored beside the account number, not looked up,
                          // so it has to agree with the GCODE of account #3 in the chart.
                          db.exec(
                              QStringLiteral("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) "
                                             "VALUES (?, ?, ?)"),
                              {QStringLiteral("Advance"), QStringLiteral("#3"), QStringLiteral("L01")});
                      }));

    catalogue.add(pointOfSaleSettings());
    catalogue.add(billSundries());

    TableDef groups(QStringLiteral("ACGROUP"));
    groups.text(QStringLiteral("GCODE"), 50).text(QStringLiteral("PARNAM"), 255);
    accountFlags(groups)
        .primaryKey({QStringLiteral("GCODE")})
        .index({QStringLiteral("PARNAM")})
        .seed(seedAccountGroups);
    catalogue.add(std::move(groups));

    // The code is text and is the key. Sales carries a c_code of the same type and width, but
    // nothing declared here stops a sale from naming a customer that does not exist.
    catalogue.add(TableDef(QStringLiteral("Customers"))
                      .text(QStringLiteral("c_code"), 50)
                      .text(QStringLiteral("c_name"), 255)
                      .text(QStringLiteral("addr1"), 255)
                      .text(QStringLiteral("addr2"), 255)
                      .text(QStringLiteral("addr3"), 255)
                      .text(QStringLiteral("phone"), 50)
                      .text(QStringLiteral("fax"), 50)
                      .text(QStringLiteral("stno"), 50)
                      .text(QStringLiteral("cstno"), 50)
                      .integer(QStringLiteral("credit_days"))
                      .primaryKey({QStringLiteral("c_code")}));

    catalogue.add(TableDef(QStringLiteral("Suppliers"))
                      .text(QStringLiteral("s_code"), 50)
                      .text(QStringLiteral("s_name"), 255)
                      .text(QStringLiteral("s_addr1"), 255)
                      .text(QStringLiteral("s_addr2"), 255)
                      .text(QStringLiteral("s_addr3"), 255)
                      .text(QStringLiteral("s_phone"), 50)
                      .text(QStringLiteral("s_fax"), 50)
                      .text(QStringLiteral("lst_no"), 50)
                      .text(QStringLiteral("cst_no"), 50)
                      .integer(QStringLiteral("credit_days"))
                      .primaryKey({QStringLiteral("s_code")}));

    // Starts from the common document columns and then adds the two party codes and the net total,
    // which the other document tables do not have. Both codes are indexed, so the sales of one
    // party can be found without reading the whole table.
    TableDef sales = documentTable(QStringLiteral("Sales"), QStringLiteral("inv_no"));
    sales.text(QStringLiteral("c_code"), 50)
        .text(QStringLiteral("s_code"), 50)
        .money(QStringLiteral("net_tot"))
        .index({QStringLiteral("c_code")})
        .index({QStringLiteral("s_code")});
    catalogue.add(std::move(sales));
    // These three use the common document columns unchanged. Only the key's name varies: inv_no
    // here, as in Sales, then salord_no and Chinv_no.
    catalogue.add(documentTable(QStringLiteral("Material_INOUT"), QStringLiteral("inv_no")));
    catalogue.add(documentTable(QStringLiteral("Sales_order"), QStringLiteral("salord_no")));
    catalogue.add(documentTable(QStringLiteral("challan_sales"), QStringLiteral("Chinv_no")));

    // Adjustments of invoices by payments and receipts.
    catalogue.add(TableDef(QStringLiteral("Pay_rec_Adjust"))
                      .text(QStringLiteral("type_adj"), 50)
                      .text(QStringLiteral("CD"), 2)
                      .integer(QStringLiteral("inv_no"))
                      .money(QStringLiteral("adjusted_amt"))
                      .index({QStringLiteral("inv_no")}));
}
