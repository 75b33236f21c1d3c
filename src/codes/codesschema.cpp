#include "codes.h"

#include "codetables.h"

#include "common/schema.h"
#include "shell/rights.h"

namespace {

// Each member's table follows from its descriptor, so the boxes and the columns cannot drift apart.
TableDef tableOf(const CodeTableDescriptor& d)
{
    TableDef t(d.table);
    if (d.keySource == CodeTableDescriptor::KeySource::Database)
        t.identity(d.keyColumn);
    else
        t.integer(d.keyColumn).primaryKey({d.keyColumn});
    for (const CodeField& f : d.fields) {
        switch (f.kind) {
        case CodeField::Kind::Text:
            t.text(f.column, f.maxLength);
            break;
        case CodeField::Kind::Number:
            t.real(f.column);
            break;
        case CodeField::Kind::Amount:
            t.money(f.column);
            break;
        }
    }
    if (d.audit) {
        t.integer(QStringLiteral("id"))
            .dateTime(QStringLiteral("date_of_add"))
            .integer(QStringLiteral("id1"))
            .dateTime(QStringLiteral("date_of_mod"));
    }
    // Text compares without letter case, so this also refuses "AB" beside "ab".
    t.unique({d.code().column});
    return t;
}

} // namespace

void registerCodesSchema()
{
    registerRightsSchema();
    for (const CodeTableDescriptor& d : codeTables())
        SchemaCatalogue::global().add(tableOf(d));
}
