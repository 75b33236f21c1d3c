#pragma once

#include "common/recordform.h"

#include <QDialog>

#include <memory>

// The accounting outlet, vendor, employee and raw material masters and their pickers.
const RecordForm& outletMasterForm();
const RecordForm& vendorMasterForm();
const RecordForm& employeeMasterForm();
const RecordForm& rawMaterialForm();
const RecordForm& wasteMasterForm();

std::unique_ptr<QDialog> makeOutletSearch(QWidget* parent = nullptr);
// Hands back the vendor's key, code and name (gPickedVendor...), also to the voucher windows.
std::unique_ptr<QDialog> makeVendorSearch(QWidget* parent = nullptr);
std::unique_ptr<QDialog> makeEmployeeSearch(QWidget* parent = nullptr);
std::unique_ptr<QDialog> makeRawMaterialSearch(QWidget* parent = nullptr);
