#pragma once

#include "codes/codetabledescriptor.h"
#include "common/handover.h"

#include <QString>

// The key the job code search hands back to its master.
inline QString gPickedJobCodeId;
inline const bool kJobCodeHandOffClears = HandOver::onClear([] { gPickedJobCodeId.clear(); });

// The housekeeping job codes: a member of the code-table family with "Save as &New".
const CodeTableDescriptor& houseKeepingJobCodes();
