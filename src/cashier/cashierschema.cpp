#include "cashier.h"

#include "advanceentrystore.h"
#include "pettyexpensestore.h"
#include "receiptnumbers.h"

#include "common/inuselinks.h"
#include "common/schema.h"
#include "ledger/ledgerschema.h"
#include "shell/commandhandover.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// The header columns a voucher and its log copy share.
TableDef& headerColumns(TableDef& t)
{
    return t.integer(s("recpt_pay_id"))
        .integer(s("receipt_No"))
        .integer(s("id"))
        .dateTime(s("date_of_add"))
        .text(s("recpt_pay_char"), 1)
        .dateTime(s("Rdate"))
        .dateTime(s("Rtime"))
        .integer(s("GUEST_NUM"))
        .money(s("total_amt"))
        .text(s("Recd_by"), 100)
        .text(s("Description"), 255)
        .flag(s("against_reser"))
        .integer(s("hotelBill_ID"))
        .integer(s("reservation_ID"));
}

// The amount-line columns a voucher's lines and their log copies share. A card's number is kept as
// its last four digits only.
TableDef& lineColumns(TableDef& t)
{
    return t.integer(s("sno"))
        .money(s("amount_p"))
        .text(s("reason"), 255)
        .text(s("mode_of_pay"), 50)
        .integer(s("mode_of_pay_int"))
        .text(s("instrumentno"), 50)
        .text(s("issue_auth"), 255)
        .text(s("ordno"), 50)
        .text(s("ledgername"), 255)
        .flag(s("AdvFinal"))
        .defaultsTo(0);
}

TableDef voucherTable()
{
    TableDef t(s("receipt_payment"));
    headerColumns(t)
        .integer(s("V_Id"))
        .integer(s("hotelbillno"))
        .integer(s("id1"))
        .dateTime(s("date_of_mod"))
        .versioned()
        .flag(s("ATTACHED_bill"))
        .flag(s("Activate_delete"))
        .defaultsTo(0)
        .flag(s("ADVFinal"))
        .defaultsTo(0)
        .flag(s("Agnsupp"))
        .defaultsTo(0)
        // A booking's advance changed on a later day than it was taken: the money taken or paid back
        // then, a voucher of that day of the booking's stay.
        .flag(s("booking_change"))
        .defaultsTo(0)
        .primaryKey({s("recpt_pay_id")})
        .index({s("reservation_ID")})
        .index({s("Rdate")})
        .index({s("hotelBill_ID")})
        .index({s("hotelBill_ID"), s("Agnsupp")})
        .index({s("hotelbillno")})
        .index({s("recpt_pay_char"), s("ADVFinal"), s("receipt_No")})
        .index({s("GUEST_NUM")})
        .index({s("recpt_pay_char"), s("Rdate")}) // the registers by kind and date
        .index({s("activate_delete"), s("Rdate")})
        // The bills ask for their stays' receipts. Most receipts name no stay: counted by ANALYZE, the
        // index of every row looks like one key of many rows and the planner would scan the table.
        .index(s("ix_receipt_payment_of_stay"), {s("reservation_ID")}, s("reservation_ID IS NOT NULL"))
        .builtInStep(34);
    return t;
}

// A number a voucher held in a series it has since left (a "Final payment" ticked or cleared, a receipt
// made a payment): still given in that series, so no other voucher of it is numbered so.
TableDef numbersLeftTable()
{
    TableDef t(s("receipt_numbers_left"));
    t.integer(s("recpt_pay_id"))
        .text(s("recpt_pay_char"), 1)
        .flag(s("ADVFinal"))
        .integer(s("receipt_No"))
        .index({s("recpt_pay_char"), s("ADVFinal"), s("receipt_No")})
        .index({s("recpt_pay_id")});
    return t;
}

TableDef linesTable()
{
    TableDef t(s("receipt_payment_details"));
    t.integer(s("recpt_pay_id"));
    lineColumns(t).index({s("recpt_pay_id"), s("sno")});
    return t;
}

TableDef voucherLogTable()
{
    TableDef t(s("receipt_payment_log"));
    t.integer(s("recpt_pay_id_log"));
    headerColumns(t).primaryKey({s("recpt_pay_id_log")}).index({s("recpt_pay_id")});
    return t;
}

TableDef linesLogTable()
{
    TableDef t(s("receipt_payment_details_log"));
    t.integer(s("recpt_pay_id_log"));
    lineColumns(t).index({s("recpt_pay_id_log")});
    return t;
}

} // namespace

void registerCashierSchema()
{
    registerLedgerSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(voucherTable());
    catalogue.add(linesTable());
    catalogue.add(numbersLeftTable());
    catalogue.add(voucherLogTable());
    catalogue.add(linesLogTable());
    registerAdvanceEntryTables();
    registerPettyExpenseTables();
    catalogue.step(34, s("index the receipts by their stay"), {});
    catalogue.step(38, s("index the petty expenses and advance entries by their numbers"), {});
    catalogue.step(43, s("keep the numbers the receipts left in the series they moved out of"),
                   KeepReceiptNumbersLeft);
    catalogue.step(53, s("tell the vouchers of a booking's later changes to its advance"), {});
    // A deleted receipt still names its guest: it keeps its history for the bills and registers.
    InUseLinks::global().add({.table = s("receipt_payment"),
                              .column = s("GUEST_NUM"),
                              .masterTable = s("Mast_guest"),
                              .masterColumn = s("GUEST_NUM")});
    InUseLinks::global().add({.table = s("receipt_payment"),
                              .column = s("V_Id"),
                              .masterTable = s("Vendor"),
                              .masterColumn = s("V_Id")});
    InUseLinks::global().add({.table = s("receipt_payment"),
                              .column = s("reservation_ID"),
                              .masterTable = s("RESERVATION_CHECKIN_WALKIN"),
                              .masterColumn = s("reservation_ID")});
    InUseLinks::global().add({.table = s("Advance_entry"),
                              .column = s("GUEST_NUM"),
                              .masterTable = s("Mast_guest"),
                              .masterColumn = s("GUEST_NUM")});
    InUseLinks::global().add({.table = s("Advance_entry"),
                              .column = s("reservation_ID"),
                              .masterTable = s("RESERVATION_CHECKIN_WALKIN"),
                              .masterColumn = s("reservation_ID")});
    // As the voucher windows number them: a payment and a receipt each have their own numbers.
    const InUseName receipt = InUseNames::numbered(s("Receipt No."), s("receipt_No"), s("Rdate"));
    const InUseName payment = InUseNames::numbered(s("Payment No."), s("receipt_No"), s("Rdate"));
    InUseLinks::global().name(
        s("receipt_payment"), [=](Database& db, const Row& row, const InUseLinks& links) {
            const bool paid = row.text(s("recpt_pay_char")) == QString(VoucherKind::PaidOut);
            return (paid ? payment : receipt)(db, row, links);
        });
    InUseLinks::global().name(s("Advance_entry"),
                              InUseNames::numbered(s("Advance No."), s("ADV_id"), s("ADVdate")));
}
