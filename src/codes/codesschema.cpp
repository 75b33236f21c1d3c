#include "codes.h"

#include "codetables.h"

#include "common/recordstore.h"
#include "common/schema.h"
#include "shell/rights.h"

void registerCodesSchema()
{
    registerRightsSchema();
    // Each member's table follows from its form, so the boxes and the columns cannot drift apart.
    for (const CodeTableDescriptor& d : codeTables())
        SchemaCatalogue::global().add(RecordStore::tableOf(d));
}
