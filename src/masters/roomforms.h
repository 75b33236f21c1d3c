/*
 * Gives access to the two room form descriptions, each shared and read-only.
 */
#pragma once

#include "common/recordform.h"

const RecordForm& roomTypeForm();
const RecordForm& roomNumberForm();
