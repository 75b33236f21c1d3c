#pragma once

// The stay table and its side tables, the lists the stay windows read, the exchange's command queue
// and the columns of the neighbours' tables (tickets, misc bills, receipts, bills) that the stay
// helpers read until those areas own them.
void registerStaysSchema();
