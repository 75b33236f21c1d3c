/*
 * Shows and saves the hotel's company record on top of the generic master window. The constructor
 * rearranges the form's controls, clears them and loads the first company. A save passes validate
 * and then SaveRecords, which looks up the code on show and goes on to saveChange when that record
 * exists or to saveNew when it does not. Both ask for the right and a confirmation before writing,
 * then reload the company settings and show the first company again from the table.
 */
#include "companywindow.h"

#include "common/entryidioms.h"
#include "common/optionaldatebox.h"
#include "shell/companyfields.h"
#include "shell/companyrecord.h"
#include "shell/rights.h"
#include "shell/settingsloader.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor kEntered(249, 249, 227);

QDate today()
{
    return Clock::now().date();
}

// Yes is the default button; whatever else comes back counts as a refusal.
bool yes(const QString& question)
{
    return ui().ask({question, programTitle(), UiService::Icon::None, UiService::Buttons::YesNo,
                     UiService::Answer::Yes}) == UiService::Answer::Yes;
}

// Entering a box paints it; leaving it paints it white again.
void paintWhileEntered(QLineEdit* box, bool selectAll)
{
    onWidgetEvent(box, QEvent::FocusIn, [box, selectAll](QEvent*) {
        box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(kEntered.name()));
        if (selectAll)
            box->selectAll();
        return false;
    });
    onWidgetEvent(box, QEvent::FocusOut, [box](QEvent*) {
        box->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        return false;
    });
}

} // namespace

// The boxes are cleared before the load because showFirstCompany leaves them as they are when the
// read fails; the window then opens blank. The name box is looked up first and must be a line
// edit, since the cast is unchecked.
CompanyWindow::CompanyWindow(QWidget* parent) : MasterWindow(companyForm(), parent)
{
    m_name = static_cast<QLineEdit*>(control(QStringLiteral("comp_name")));
    arrange();
    ClearFields();
    showFirstCompany();
}

void CompanyWindow::arrange()
{
    auto* heading = new QLabel(QStringLiteral("Company Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, heading);

    // The three address lines sit in their own frame, where the first of them was.
    QGridLayout* grid = fieldGrid();
    // Finds a box's label through its buddy and gives null when there is none. The loops below use
    // the result untested, so each box they move needs a label that has it as buddy.
    const auto labelOf = [this](QWidget* box) -> QWidget* {
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == box)
                return l;
        return nullptr;
    };
    // Each "Dtd" box stands beside the number it dates.
    const std::pair<const char*, const char*> dated[] = {
        {"st_no", "s_tax_date"}, {"cst_no", "cs_tax_date"}, {"tin_no", "tin_date"}, {"pan_no", "pan_date"}};
    for (const auto& [number, date] : dated) {
        QWidget* box = control(QString::fromLatin1(date));
        QWidget* label = labelOf(box);
        int row = 0, column = 0, span = 0;
        // Only the row matters here; column and spans are fetched because the call demands them.
        // The date's label and box then go into columns 2 and 3 of the number's row, so s_tax_date
        // ends up beside st_no.
        grid->getItemPosition(grid->indexOf(control(QString::fromLatin1(number))), &row, &column, &span,
                              &span);
        grid->removeWidget(label);
        grid->removeWidget(box);
        grid->addWidget(label, row, 2);
        grid->addWidget(box, row, 3);
    }
    auto* address = new QGroupBox(QStringLiteral("Address"), this);
    address->setObjectName(QStringLiteral("fraAddress"));
    auto* addressGrid = new QGridLayout(address);
    // Negative until the first address line has given its row. That row must be read before the
    // line leaves the grid, as a removed box has no position any more.
    int row = -1;
    for (const char* column : {"addr1", "addr2", "addr3"}) {
        QWidget* box = control(QString::fromLatin1(column));
        QWidget* label = labelOf(box);
        int column0 = 0, span = 0;
        if (row < 0)
            grid->getItemPosition(grid->indexOf(box), &row, &column0, &span, &span);
        for (QWidget* w : {label, box}) {
            grid->removeWidget(w);
            w->setParent(address);
        }
        // Taken once before both adds: adding the label makes the grid longer, and a second call
        // would put the box a row below its label.
        const int line = addressGrid->rowCount();
        addressGrid->addWidget(label, line, 0);
        addressGrid->addWidget(box, line, 1);
    }
    // Spans four columns, the width of a number and its date with their labels.
    grid->addWidget(address, row, 0, 1, 4);

    // Only trimmed text fields held in a line edit are painted. The name and the four registration
    // numbers also select their text on entry, so typing replaces it.
    for (const Field& field : companyFields()) {
        auto* box = qobject_cast<QLineEdit*>(control(field.column));
        if (!box || field.kind != Field::Kind::Text || !field.trims)
            continue;
        const bool selects = field.column == u"comp_name" || field.column == u"st_no" ||
                             field.column == u"cst_no" || field.column == u"tin_no" ||
                             field.column == u"pan_no";
        paintWhileEntered(box, selects);
    }

    // Enter in the date beside a registration number moves on to the next number.
    const std::pair<const char*, const char*> nextNumber[] = {
        {"s_tax_date", "cst_no"}, {"cs_tax_date", "tin_no"}, {"tin_date", "pan_no"}};
    for (const auto& [date, number] : nextNumber) {
        QWidget* target = control(QString::fromLatin1(number));
        // The handler goes on every child of the date box, because the key press reaches whichever
        // part has the focus and not the box around it. Keys other than Enter are passed on.
        for (QWidget* part : control(QString::fromLatin1(date))->findChildren<QWidget*>())
            onWidgetEvent(part, QEvent::KeyPress, [target](QEvent* event) {
                if (!isEnterKey(event))
                    return false;
                target->setFocus();
                return true;
            });
    }
}

QString CompanyWindow::code() const
{
    return values().value(QStringLiteral("comp_id")).toString();
}

FieldValues CompanyWindow::blankValues() const
{
    return CompanyRecord::defaults(today());
}

// Two kinds of nothing are told apart. A failed read gives no row at all and leaves the boxes
// untouched; a read that finds no company gives an empty row and clears them for a new entry.
void CompanyWindow::showFirstCompany()
{
    const auto row = guardedCall([] { return CompanyStore(gConnection()).first(); });
    if (!row)
        return;
    if (!*row) {
        ClearFields();
        return;
    }
    showValues(CompanyRecord::fromRow(**row, today()));
}

void CompanyWindow::focusName()
{
    m_name->setFocus();
    m_name->selectAll();
}

// The focus goes to the name before any test, so it rests there whatever the outcome. A name of
// nothing but spaces is refused like an empty one.
bool CompanyWindow::validate()
{
    focusName();
    if (asciiTrim(m_name->text()).isEmpty()) {
        ui().plain(QStringLiteral("Please Enter Company Name "));
        focusName();
        return false;
    }
    if (!CompanyRecord::isWholeFinancialYear(values())) {
        ui().plain(QStringLiteral("Enter complete financial year"));
        return false;
    }
    return true;
}

// The code on show decides between change and insert. Lookup and save run inside one guarded call,
// so an error at any step skips those after it.
void CompanyWindow::SaveRecords()
{
    const CompanyValues entered = values();
    guardedCall([&] {
        if (CompanyStore(gConnection()).byCode(code()))
            saveChange(entered);
        else
            saveNew(entered);
    });
}

// The right is tested first, then the user is asked, and only after a Yes is the name looked up. A
// taken name ends the save with the entry still in the boxes, ready to be corrected.
void CompanyWindow::saveNew(const CompanyValues& entered)
{
    if (!CurrentUser::mayAdd(form().window, 0)) {
        ui().notice(form().addRefusedNotice);
        return;
    }
    if (!yes(QStringLiteral("Do You want to Save Company Details")))
        return;
    CompanyStore store(gConnection());
    if (store.nameTaken(m_name->text())) {
        criticalBox(QStringLiteral(" Company Name Already Exists . Please Provide Different Company Name "));
        focusName();
        return;
    }
    const QString code = store.insert(entered);
    // Has to follow the insert, so that the settings are loaded from the table with the new
    // company in it.
    SettingsLoader::loadCompanyLines(gConnection(), Clock::now().date());
    ui().plain(QStringLiteral("Company Added successfully & Company Code is ") + code);
    StatusHint::saved(this, QStringLiteral("Company Details:"), code);
    ClearFields();
    showFirstCompany();
}

void CompanyWindow::saveChange(const CompanyValues& entered)
{
    if (!CurrentUser::mayModify(form().window, 0)) {
        ui().notice(form().modifyRefusedNotice);
        return;
    }
    if (!yes(QStringLiteral("Do You Want To Modify Company Details")))
        return;
    // Read once while the record is still on show, so that the update and the status hint name the
    // same company; ClearFields below empties the boxes.
    const QString saved = code();
    CompanyStore(gConnection()).update(saved, entered);
    SettingsLoader::loadCompanyLines(gConnection(), Clock::now().date());
    StatusHint::saved(this, QStringLiteral("Company Details:"), saved);
    ClearFields();
    showFirstCompany();
    ui().plain(QStringLiteral("Company Details Modified successfully"));
    focusName();
}
