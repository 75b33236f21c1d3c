/*
 * Turns one code-table descriptor into the setup of a general pick dialog, and writes the key of
 * the picked row back through the descriptor's hand-over pointer. The setup is built before the
 * dialog's own members exist, so its query refers to the descriptor and not to the dialog; the
 * descriptor must outlive both.
 */
#include "codesearchdialog.h"

#include "codetablestore.h"

#include "common/connection.h"

namespace {

std::vector<PickRow> pickRows(const std::vector<CodeListRow>& rows)
{
    std::vector<PickRow> result;
    result.reserve(rows.size());
    for (const CodeListRow& row : rows)
        result.push_back({row.key, {row.code, row.description}});
    return result;
}

PickSetup setupOf(const CodeTableDescriptor& d)
{
    PickSetup setup;
    setup.window = d.searchWindow;
    setup.caption = d.searchCaption;
    setup.gridName = d.gridName;
    setup.columns = pickColumns(d.gridFormat);
    // Runs per query with a fresh store. Entries 0 and 1 are the code and description texts, in
    // the order of searchBoxes below.
    setup.source = [&d](const PickQuery& query) {
        CodeTableStore store(d, gConnection());
        return pickRows(query.search.isEmpty() ? store.list()
                                               : store.search(query.search[0], query.search[1]));
    };
    setup.selectControl = d.selectControl;
    setup.selectCaption = d.selectCaption;
    setup.sorts = d.sorts;
    setup.gridHint = d.gridFocusHint;
    setup.searchBoxes = {
        {d.searchCodeControl, d.searchCodeLabel, {}, 0, d.searchCodeHint},
        {d.searchDescriptionControl, d.searchDescriptionLabel, {}, 0, d.searchDescriptionHint}};
    setup.showsSearch = d.showsSearchFrame;
    setup.emptySearchNotice = d.emptySearchNotice;
    return setup;
}

} // namespace

CodeSearchDialog::CodeSearchDialog(const CodeTableDescriptor& descriptor, QWidget* parent)
    : PickDialog(setupOf(descriptor), parent), m_d(descriptor)
{
}

void CodeSearchDialog::handOver(const PickResult& picked)
{
    // Without a key the hand-over value keeps its earlier text.
    if (const auto key = picked.key())
        *m_d.handOff = QString::number(*key);
}
