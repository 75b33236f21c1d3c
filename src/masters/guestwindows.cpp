/*
 * Builds the guest and firm profile window and the three pick dialogs that search profiles.
 * ProfileWindow adapts MasterWindow through overrides: writeRecord leaves the saved key in
 * m_written, and SaveRecords reads it after the base save to hand a booking's new guest back. The
 * dialogs take their rows from GuestStore and give the result to a hand-over function, which
 * writes it as text to module-level values. Callers read those values once the dialog has closed.
 */
#include "guestwindows.h"

#include "guestforms.h"
#include "guesthandoffs.h"
#include "gueststore.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "shell/rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

const QString kGridHint = QStringLiteral("Press enter on a record you want to select");

// Column widths as shares of the grid's width.
void shareWidths(QTableView* grid, std::initializer_list<double> shares, double whole)
{
    // A viewport of 100 pixels or less is taken as not laid out yet, and 560 stands in. A share of
    // 3.5 out of 11 then gives 178 pixels, the fraction being cut off.
    const int width = grid->viewport()->width() > 100 ? grid->viewport()->width() : 560;
    int c = 0;
    for (const double share : shares) {
        // A share of 0 leaves that column's width alone but still counts its position, as for a
        // key column at the end.
        if (share > 0)
            grid->setColumnWidth(c, int(width * share / whole));
        ++c;
    }
}

} // namespace

ProfileWindow::ProfileWindow(const RecordForm& form, QWidget* parent) : MasterWindow(form, parent)
{
    if (QTabWidget* pages = tabs())
        connect(pages, &QTabWidget::tabBarClicked, this, &ProfileWindow::focusFirstOfTab);
    // A form that is not a firm's needs at least three tabs, the third laid out by a QGridLayout:
    // the cast below does not check this.
    if (!company()) {
        // The guarantee frame's three small picture buttons, which do nothing.
        auto* stay = static_cast<QGridLayout*>(tabs()->widget(2)->layout());
        auto* pictures = new QHBoxLayout;
        for (int n = 1; n <= 3; ++n) {
            auto* picture = new QPushButton(tabs()->widget(2));
            picture->setObjectName(QStringLiteral("cmdPicture%1").arg(n));
            picture->setFixedSize(24, 24);
            pictures->addWidget(picture);
        }
        pictures->addStretch();
        // rowCount() is one past the last row, so the buttons go below the existing fields, across
        // two columns.
        stay->addLayout(pictures, stay->rowCount(), 0, 1, 2);
    }
    if (company()) {
        auto* name = static_cast<QLineEdit*>(control(QStringLiteral("cGUEST_CODE")));
        onWidgetEvent(name, QEvent::FocusOut, [this](QEvent*) {
            copyNameToPrintName();
            return false;
        });
    }
    // Runs from this constructor because calls made during the base constructor would not reach
    // this class's overrides, such as blankValues().
    ClearFields();
}

bool ProfileWindow::booking() const
{
    return form().window == u"frm_teno_GuestMaster_new";
}

bool ProfileWindow::company() const
{
    return form().table == kCompanyTable;
}

void ProfileWindow::focusFirstOfTab(int page)
{
    // One field per tab, in tab order. Qt reports -1 for a click beside the tabs, which the clamp
    // turns into the first tab. A firm's form goes to its name whatever the page.
    static const char* const first[] = {"G_TITLE", "G_Language", "G_HoldTYPE"};
    QWidget* target = company() ? control(QStringLiteral("cGUEST_CODE"))
                                : control(QString::fromLatin1(first[std::clamp(page, 0, 2)]));
    // The focus is set from the event loop, after the click has been dealt with, so the click
    // cannot take it back. With target as context, the call is dropped if the field is destroyed
    // first.
    if (target)
        QTimer::singleShot(0, target, [target] { target->setFocus(); });
}

void ProfileWindow::copyNameToPrintName()
{
    auto* name = static_cast<QLineEdit*>(control(QStringLiteral("cGUEST_CODE")));
    auto* print = static_cast<QLineEdit*>(control(QStringLiteral("cg_FNAME")));
    // Runs each time the name loses focus, so the print name follows the name even after it was
    // typed over.
    print->setText(name->text());
    // Leaving the name moves on to the street, past the print name just written.
    QTimer::singleShot(0, this, [this, print] {
        if (print->hasFocus())
            control(QStringLiteral("cG_Street"))->setFocus();
    });
}

void ProfileWindow::beforeSave(FieldValues& values)
{
    // A new profile's code (a firm's name) is kept in capitals; an edit keeps it as typed.
    const QString code = form().code().column;
    // A held key of 0 or less means a new profile: "Acme" is stored as "ACME".
    if (heldKey() <= 0)
        values[code] = values.value(code).toString().toUpper();
}

bool ProfileWindow::writeRecord(qint64 key, const FieldValues& values)
{
    // m_written is the result SaveRecords() goes by: the new key after an insert, the same key
    // after an update that took effect, 0 after one that did not.
    if (key <= 0) {
        m_written = store().insert(values);
        return true;
    }
    m_written = store().update(key, values) ? key : 0;
    return m_written > 0;
}

bool ProfileWindow::codeTaken(const QString& code, qint64 exceptKey)
{
    // Blank codes may repeat.
    return !code.isEmpty() && MasterWindow::codeTaken(code, exceptKey);
}

FieldValues ProfileWindow::blankValues() const
{
    FieldValues values = MasterWindow::blankValues();
    // The booking guest window's Referesh keeps the firm chosen.
    if (booking())
        values[QStringLiteral("CGuest_num")] = this->values().value(QStringLiteral("CGuest_num"));
    return values;
}

void ProfileWindow::SaveRecords()
{
    if (!booking()) {
        MasterWindow::SaveRecords();
        return;
    }
    // Read before the base save, so the rights check below asks about the state the save starts
    // from: adding without a key, modifying with one.
    const bool inserting = heldKey() <= 0;
    const auto allowed = guardedCall([&] {
        return inserting ? CurrentUser::mayAdd(form().window, 0)
                         : CurrentUser::mayModify(form().window, heldKey());
    });
    // Reset so that the key of an earlier save cannot pass for the result of this one.
    m_written = 0;
    MasterWindow::SaveRecords();
    // A refusal keeps the entries; a commit or a declined update closes the window.
    if (!allowed || !*allowed)
        return;
    // Emptied first, so a save that wrote nothing leaves "" for the caller, while an insert that
    // gave key 57 leaves "57" and savedGuest() returns 57.
    gPickedGuestNum.clear();
    if (m_written > 0) {
        m_returned = m_written;
        gPickedGuestNum = QString::number(m_written);
    }
    accept();
}

// ---- Guest search ----

GuestSearchArgs GuestSearchArgs::takeHandedIn()
{
    GuestSearchArgs args{gGuestSearchText, gGuestSearchColumn, qint64(leadingNumber(gGuestSearchHighlight))};
    // The highlight serves one search only; the text and column stay for the next.
    gGuestSearchHighlight.clear();
    return args;
}

GuestSearchArgs GuestSearchArgs::of(const WindowArgs& args)
{
    if (args.searchText.isEmpty() && args.searchColumn.isEmpty() && args.currentKey <= 0)
        return takeHandedIn();
    // A highlight left over from another caller would otherwise mark a row in a later search that
    // takes the handed-in values.
    gGuestSearchHighlight.clear();
    return GuestSearchArgs{args.searchText, args.searchColumn, args.currentKey};
}

ProfilePickDialog::ProfilePickDialog(PickSetup setup, std::function<void(const PickResult&)> handOver,
                                     QWidget* parent)
    : PickDialog(std::move(setup), parent), m_handOver(std::move(handOver))
{
}

std::unique_ptr<ProfilePickDialog> guestSearchDialog(const GuestSearchArgs& args, QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_GuestMasterSearch");
    setup.caption = QStringLiteral("Guest Type Search");
    setup.gridName = QStringLiteral("MSFlexGridGuestMaster");
    setup.columns = pickColumns(
        QStringLiteral("^Serial No.|^Guest Code|^Guest Name|^Address|^Country|^Phone No|^Guest_id"));
    // Captured by value, because the source is called after this function has returned. The
    // PickQuery is not used: only the arguments narrow the list.
    setup.source = [args](const PickQuery&) {
        return GuestStore::guests(gConnection(), args.column, args.text);
    };
    setup.gridHint = kGridHint;
    if (args.highlight > 0)
        setup.current = args.highlight;
    // Emptied when the dialog is built, so closing it without a pick leaves "". A caller must read
    // an earlier result before building another search.
    gPickedGuestNum.clear();
    auto dialog = std::make_unique<ProfilePickDialog>(
        std::move(setup),
        [](const PickResult& picked) {
            if (const auto key = picked.key())
                gPickedGuestNum = QString::number(*key);
        },
        parent);
    PickGrid* grid = dialog->grid();
    // One share for each of the seven headings. They add up to 10.5 of 11, which leaves a little
    // of the width free.
    shareWidths(grid, {1, 1, 2, 3.5, 1.5, 1.5, 0}, 11);
    // Any character key picks the current row; Enter with none current closes with no guest.
    onWidgetEvent(grid, QEvent::KeyPress, [d = dialog.get()](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isEnterKey(event);
        // Arrow keys carry no text and Escape a control character, so both pass on to the grid.
        // Enter is tested first because its text is not printable either.
        if (!enter && (key->text().isEmpty() || !key->text().at(0).isPrint()))
            return false;
        // With no current row, a character key is swallowed without effect and only Enter closes
        // the dialog.
        if (!d->selectRow() && enter)
            d->reject();
        return true;
    });
    return dialog;
}

// ---- Company picker ----

namespace {

PickSetup companyPickSetup()
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_CompanySearch");
    setup.caption = QStringLiteral("Company Guest Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns = pickColumns(QStringLiteral("^S. No.|^Guest Code|^Guest Name|^Guest Address|Guest Id"));
    setup.source = [](const PickQuery&) { return GuestStore::companies(gConnection()); };
    // A fixed row has no key, which is how the hand-over below tells it from a firm.
    setup.fixedRows = {PickFixedRow{{QString(), QStringLiteral("Deselect Company"), QString()}}};
    setup.gridHint = kGridHint;
    return setup;
}

PickSetup companyProfileSearchSetup()
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_CompanyGuestMasterSearch");
    setup.caption = QStringLiteral("Company Guest Master Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns =
        pickColumns(QStringLiteral("^S. No.|^Company Guest Code|^Company Guest Name|Company Guest Id"));
    setup.source = [](const PickQuery&) { return GuestStore::companiesByCode(gConnection()); };
    setup.sorts = false;
    setup.gridHint = kGridHint;
    return setup;
}

} // namespace

std::unique_ptr<ProfilePickDialog> companyPickDialog(QWidget* parent)
{
    auto dialog = std::make_unique<ProfilePickDialog>(
        companyPickSetup(),
        [](const PickResult& picked) {
            // Three outcomes: a firm gives its key and code, the fixed row "-1" and an empty code,
            // and a close without a pick leaves both values as they were.
            if (const auto key = picked.key()) {
                gPickedCompanyId = QString::number(*key);
                gPickedCompanyCode = picked.cells().value(0);
            } else if (picked.fixedRow()) {
                gPickedCompanyId = QStringLiteral("-1");
                gPickedCompanyCode.clear();
            }
        },
        parent);
    // The key stays visible, and the grid scrolls sideways.
    dialog->grid()->setColumnHidden(4, false);
    // The shares add up to 125 of 90, so the columns are wider than the grid on purpose: at 560
    // pixels they take 775.
    shareWidths(dialog->grid(), {10, 10, 35, 35, 35}, 90);
    return dialog;
}

std::unique_ptr<ProfilePickDialog> companyProfileSearchDialog(QWidget* parent)
{
    auto dialog = std::make_unique<ProfilePickDialog>(
        companyProfileSearchSetup(),
        [](const PickResult& picked) {
            // Nothing in this function empties the value first, so a caller that has to tell a
            // cancel from a pick clears it beforehand.
            if (const auto key = picked.key())
                gPickedCompanyGuestId = QString::number(*key);
        },
        parent);
    shareWidths(dialog->grid(), {15, 15, 25, 0}, 60);
    return dialog;
}
