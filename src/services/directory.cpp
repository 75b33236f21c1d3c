/*
 * Describes the guest_Directory table as a RecordForm and reads its rows through that description.
 * entries() runs its own SELECT for lists, while work on single records goes through a RecordStore
 * made from the same form. The directory window also builds its boxes from the form's fields, in
 * their order.
 */
#include "directory.h"

#include "common/values.h"

namespace {

Field box(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .maxLength = 255};
}

RecordForm makeForm()
{
    RecordForm f;
    f.window = QStringLiteral("frmGuestDirectory");
    f.caption = QStringLiteral("Telephone Directory");
    f.table = QStringLiteral("guest_Directory");
    f.keyColumn = QStringLiteral("guest_num");
    Field name = box("G_FNAME", "txtName", "Company");
    // The name must stay the first field: the window checks box 0 for the required text.
    name.required = true;
    name.requiredNotice = QStringLiteral("Name should not be blank");
    f.fields = {name,
                box("G_ADDRESS2", "txtAddress", "Address"),
                box("G_CITY", "txtCity", "City"),
                box("G_STATE", "txtState", "State"),
                box("G_COUNTRY", "txtCountry", "Country"),
                box("G_ZIP", "txtPin", "Pin"),
                box("G_PHONE1", "txtPhone1", "Phone 1"),
                box("G_PHONE2", "txtPhone2", "Phone 2"),
                box("G_Email", "txtEmail", "E-Mail Address"),
                box("G_contactPerson", "txtContactPerson", "Contact Person")};
    f.audit = false;
    f.uniqueCode = false; // two entries may share a name
    return f;
}

} // namespace

const RecordForm& directoryForm()
{
    // Built on the first call and kept, so callers may hold the reference.
    static const RecordForm form = makeForm();
    return form;
}

// Without a name the whole table is listed; a name that is present but blank still filters. The
// key in ORDER BY gives entries of the same name a fixed order.
std::vector<StoredRecord> DirectoryStore::entries(const std::optional<QString>& name)
{
    const RecordForm& form = directoryForm();
    const auto rows =
        name ? m_db.select(QStringLiteral("SELECT * FROM guest_Directory WHERE G_FNAME = ? "
                                          "ORDER BY G_FNAME, guest_num"),
                           {asciiTrim(*name)})
             : m_db.select(QStringLiteral("SELECT * FROM guest_Directory ORDER BY G_FNAME, guest_num"));
    std::vector<StoredRecord> result;
    for (const Row& row : rows)
        result.push_back({row.integer(form.keyColumn), loadedValues(form.fields, row)});
    return result;
}
