#pragma once

#include "common/picktable.h"
#include "common/recordform.h"

#include <QDialog>

#include <memory>
#include <optional>

// The forms of the sales outlet, accounting outlet, item, employee, vendor, raw material and waste
// masters, and the tables their pickers list.
const RecordForm& channelMasterForm();
const RecordForm& menuMasterForm();
const RecordForm& miscHeadMasterForm();

const PickTable& channelPickTable();

// The outlet picker: lists the outlets of one kind (ChannelMaster.KotMis) or, without a kind, all;
// a pick becomes the working outlet (gActiveChannelId, Code, Name) and, where given, the key text
// in handOff. Closed without a pick it leaves every value as it was.
std::unique_ptr<QDialog> makeChannelPicker(std::optional<qint64> kind, QString* handOff = nullptr,
                                           QWidget* parent = nullptr);

// The menu item picker: the items of the outlet in gKotSearchChannelId (7 read as 5; all for none).
std::unique_ptr<QDialog> makeMenuSearch(QWidget* parent = nullptr);
// The misc item picker: the items of the outlet in gMiscSearchChannelId (all for none); a pick hands
// back the item's id, code, name, price and tax (gPickedItem...).
std::unique_ptr<QDialog> makeMiscSearch(QWidget* parent = nullptr);

// The outlet whose menu an outlet's windows read: the kitchen's dishes are those of room service.
qint64 menuOutletOf(qint64 channelId);

// A list field of the chart of accounts by name, stored by account code; the lists of one window
// share one list.
Field accountList(const char* column, const char* control, const char* label);
