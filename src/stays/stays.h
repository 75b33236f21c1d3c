#pragma once

// The stay table and its side tables, the lists the stay windows read, the exchange's command queue
// and the columns of the neighbours' tables (tickets, misc bills, bills) that the stay
// helpers read until those areas own them.
// Also registers the in-use links of those tables.
void registerStaysSchema();

class TableDef;
// The columns a bill header and its log copy share, from Bill_No to totalminibar.
TableDef& hotelBillColumns(TableDef& table);

// What the stay, ticket and misc rows hold of the masters: a room, guest, company or outlet
// they name cannot be deleted, a room keeps its category and an outlet named by a ticket or misc
// bill its kind.
void registerStaysLinks();

// The stay windows and the stay search, into the window catalogue.
void registerStaysWindows();

class TableDef;
// The amount columns of a ticket line, which its log copies repeat.
void addKotLineAmounts(TableDef& table);
