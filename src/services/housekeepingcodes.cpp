/*
 * Describes the housekeeping job code table as data for the shared code-table screens, with no
 * window logic of its own. makeJobCodes fills one descriptor with the record form and the search
 * settings, and houseKeepingJobCodes builds it on first use and hands out that same object from
 * then on. The search dialog is created from the same descriptor, and the form's hand-off points
 * at gPickedJobCodeId.
 */
#include "housekeepingcodes.h"

#include "codes/codesearchdialog.h"

namespace {

// Marks the field as required and pairs it with its own notice, so a column that may stay blank
// can't be built with this helper.
Field box(const char* column, const char* control, const char* label, const char* notice, int maxLength)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .maxLength = maxLength,
                 .required = true,
                 .requiredNotice = QString::fromLatin1(notice)};
}

CodeTableDescriptor makeJobCodes()
{
    using A = FormButton::Action;
    CodeTableDescriptor d{
        RecordForm{
            .window = QStringLiteral("frm_sumel_HouseKeeping_code"),
            .caption = QStringLiteral("HouseKeeping job Code"),
            .table = QStringLiteral("HouseKeepingJob"),
            .keyColumn = QStringLiteral("HouseKeepingJob_code_id"),
            .fields = {box("HouseKeepingJob_code", "txtCode", "House Keeping Job Code",
                           "HouseKeepingJob code should not be blank", 50),
                       box("HouseKeepingJob_code_desc", "txtDescription", "HouseKeepingJob Description",
                           "Description should not be blank", 255)},
            .handOff = &gPickedJobCodeId,
            .deleteRule = RecordForm::DeleteRule::HeldKey,
            .buttons = {{A::Save, QStringLiteral("cmdAdd"), QStringLiteral("&Save")},
                        {A::SaveAsNew, QStringLiteral("cmdSaveAs"), QStringLiteral("Save as &New")},
                        {A::Delete, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")},
                        {A::Search, QStringLiteral("cmdSearch"), QStringLiteral("Searc&h")},
                        {A::Refresh, QStringLiteral("cmdRefresh"), QStringLiteral("&Referesh")},
                        {A::Exit, QStringLiteral("cmdExit"), QStringLiteral("&Exit")}},
        },
        CodeSearchSpec{
            .codeEmptyNotice = QStringLiteral("HouseKeepingJob code should not be blank"),
            .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
            .searchWindow = QStringLiteral("frm_sumel_HouseKeepingJobCodeSearch"),
            .searchCaption = QStringLiteral("HouseKeeping Job Code Search"),
            .gridName = QStringLiteral("MSFlexGrid1"),
            .gridFormat =
                QStringLiteral("^S. No.|^HouseKeepingJob Code|^HouseKeepingJob Desc|HouseKeepingJob Id"),
            .searchCodeLabel = QStringLiteral("House Keeping Job Code"),
            .searchDescriptionLabel = QStringLiteral("HouseKeepingJob Description"),
            .showsSearchFrame = true,
        }};
    // The lambda asks for the descriptor when the dialog is opened, not while it is being built.
    // Calling houseKeepingJobCodes() directly in makeJobCodes would re-enter the initialisation of
    // its static, which is undefined behaviour.
    d.searchDialog = [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<CodeSearchDialog>(houseKeepingJobCodes(), parent);
    };
    return d;
}

} // namespace

const CodeTableDescriptor& houseKeepingJobCodes()
{
    // Built once, on the first call; the returned reference stays valid until the program ends, so
    // callers may keep it.
    static const CodeTableDescriptor d = makeJobCodes();
    return d;
}
