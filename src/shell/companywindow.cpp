/*
 * Shows the hotel's own record and saves it as a new company or as a change. build() makes a
 * control for each field that has one and files it by column name in m_texts or m_dates;
 * showValues and values() then move whole records in and out through those maps. Columns without a
 * control travel in m_kept. save() checks the entries, looks the shown code up and hands over to
 * saveChange or saveNew, and after a successful write the window is filled again from the
 * database.
 */
#include "companywindow.h"

#include "companyfields.h"
#include "companyrecord.h"
#include "common/databasenotice.h"
#include "optionaldatebox.h"
#include "rights.h"
#include "common/formwidgets.h"
#include "common/widgetevents.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves both as the window's object name and as the name under which the user's rights are looked
// up.
const QString kWindow = QStringLiteral("frm_dask_company");
const QColor kEntered(249, 249, 227);

QDate today()
{
    return Clock::now().date();
}

// Yes is the preselected answer, and anything other than Yes counts as a refusal.
bool yes(const QString& question)
{
    return ui().ask({question, programTitle(), UiService::Icon::None, UiService::Buttons::YesNo,
                     UiService::Answer::Yes}) == UiService::Answer::Yes;
}

// Entering a box paints it; leaving it paints it white again.
void paintWhileEntered(QLineEdit* box, bool selectAll)
{
    // Returning false lets the box go on to handle the focus event itself.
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

CompanyWindow::CompanyWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Company Details"));
    OpenDatabaseConnection(ConnectionSourceName());
    // The controls must exist before ClearFields fills them. The defaults go in before the first
    // read, so a failed read leaves a usable blank entry rather than empty maps.
    build();
    ClearFields();
    showFirstCompany();
    try {
        // The button follows the add right alone; saveChange tests the modify right when it saves.
        // If the right cannot be read, saving stays off.
        m_save->setEnabled(CurrentUser::mayAdd(kWindow, 0));
    } catch (const DbError& e) {
        m_save->setEnabled(false);
        showDatabaseRefusal(e);
    }
}

// Creates the control for one field and files it under its column name. A box missing from both
// maps would be neither filled nor read.
QWidget* CompanyWindow::boxFor(const CompanyField& field)
{
    const QString column = QString::fromLatin1(field.column);
    const QString control = QString::fromLatin1(field.control);
    if (field.kind == CompanyField::Kind::RegistrationDate) {
        auto* box = new OptionalDateBox(control, QStringLiteral("dd/MM/yyyy"), this);
        m_dates[column] = box;
        return box;
    }
    QLineEdit* box = entryBox(this, control);
    // A limit of 0 leaves the box at its normal length.
    if (field.limit > 0)
        box->setMaxLength(field.limit);
    if (field.kind != CompanyField::Kind::PrintName) {
        // Only the company name and the four registration numbers select their whole text on
        // entry; the other painted boxes keep the cursor where it lands.
        const bool selects = field.kind == CompanyField::Kind::Text &&
                             (column == u"comp_name" || column == u"st_no" || column == u"cst_no" ||
                              column == u"tin_no" || column == u"pan_no");
        paintWhileEntered(box, selects);
    }
    m_texts[column] = box;
    return box;
}

void CompanyWindow::build()
{
    auto* heading = new QLabel(QStringLiteral("Company Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    m_code = keyBox(this, QStringLiteral("dcmbCode"), QStringLiteral("#E0E0E0"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Comp. Code:"), this), 0, 0);
    grid->addWidget(m_code, 0, 1);
    auto* address = new QGroupBox(QStringLiteral("Address"), this);
    address->setObjectName(QStringLiteral("fraAddress"));
    auto* addressGrid = new QGridLayout(address);

    QWidget* previous = nullptr;
    // Row 0 already holds the company code.
    int row = 1;
    int addressRow = 0;
    for (const CompanyField& field : companyFields()) {
        // A field without a control gets no box; its value stays in m_kept.
        if (!field.control)
            continue;
        QWidget* box = boxFor(field);
        const QString column = QString::fromLatin1(field.column);
        auto* label = new QLabel(QString::fromLatin1(field.label), this);
        // Address lines go into the group box with a row count of their own. The prefix is matched
        // by case and from the start, so a name like Works_addr1 would not qualify.
        if (column.startsWith(u"addr")) {
            box->setParent(address);
            label->setParent(address);
            addressGrid->addWidget(label, addressRow, 0);
            addressGrid->addWidget(box, addressRow++, 1);
            // True only after the first address line, so the group box takes one row of the main
            // grid: addr1 places it, addr2 and addr3 only fill it.
            if (addressRow == 1)
                grid->addWidget(address, row++, 0, 1, 2);
        } else {
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row++, 1);
        }
        // Chains the boxes in the order of the field list, which makes that list the Tab order.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    // at() throws if the field list shows no comp_name, so that field has to keep its control.
    m_name = m_texts.at(QStringLiteral("comp_name"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = addCommandButton(buttons, this, "cmdOK", "&Save", &CompanyWindow::save);
    QPushButton* close = addCommandButton(buttons, this, "cmdClose", "C&lose", &QDialog::reject);
    setTabOrder(previous, m_save);
    setTabOrder(m_save, close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    // Enter in the date beside a registration number moves on to the next number.
    const std::pair<const char*, const char*> nextNumber[] = {
        {"s_tax_date", "cst_no"}, {"cs_tax_date", "tin_no"}, {"tin_date", "pan_no"}};
    for (const auto& [date, number] : nextNumber) {
        QLineEdit* target = m_texts.at(QString::fromLatin1(number));
        OptionalDateBox* box = m_dates.at(QString::fromLatin1(date));
        // The date box is made of several widgets and any of them may have the focus, so each one
        // is watched.
        for (QWidget* part : box->findChildren<QWidget*>())
            onWidgetEvent(part, QEvent::KeyPress, [target](QEvent* event) {
                // Other keys pass through. Enter is reported as handled once the focus has moved.
                if (!isEnterKey(event))
                    return false;
                target->setFocus();
                return true;
            });
    }
}

QString CompanyWindow::code() const
{
    return m_code->text();
}

CompanyValues CompanyWindow::values() const
{
    // Starts from the kept values because an update rewrites the columns without a control too.
    // Without them, saving a new phone number would blank Works_addr1, for example.
    CompanyValues values = m_kept;
    for (const auto& [column, box] : m_texts)
        values[column] = box->text();
    for (const auto& [column, box] : m_dates)
        values[column] = box->date();
    return values;
}

void CompanyWindow::showValues(const CompanyValues& values)
{
    // Replaces the whole kept record, so nothing of the company shown before can slip into the
    // next save.
    m_kept = values;
    for (const auto& [column, box] : m_texts)
        box->setText(values.value(column).toString());
    for (const auto& [column, box] : m_dates)
        box->setDate(values.value(column).toDate());
}

void CompanyWindow::ClearFields()
{
    showValues(CompanyRecord::defaults(today()));
}

void CompanyWindow::showFirstCompany()
{
    std::optional<Row> row;
    try {
        // Only the read is guarded; after a failure the window stays as it was.
        row = CompanyStore(gConnection()).first();
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
        return;
    }
    if (!row) {
        // An empty code is what later sends save() to saveNew.
        m_code->clear();
        ClearFields();
        return;
    }
    m_code->setText(row->text(QStringLiteral("comp_id")));
    showValues(CompanyRecord::fromRow(*row, today()));
}

void CompanyWindow::focusName()
{
    m_name->setFocus();
    m_name->selectAll();
}

void CompanyWindow::save()
{
    focusName();
    const CompanyValues entered = values();
    if (asciiTrim(m_name->text()).isEmpty()) {
        ui().plain(QStringLiteral("Please Enter Company Name "));
        focusName();
        return;
    }
    // The year has no boxes of its own, so this tests the dates loaded from the row or set as
    // defaults.
    if (!CompanyRecord::isWholeFinancialYear(entered)) {
        ui().plain(QStringLiteral("Enter complete financial year"));
        return;
    }
    try {
        // The database decides, not the window: a code that no longer has a row is saved as a new
        // company. The catch below also covers the statements run inside both save methods.
        if (CompanyStore(gConnection()).byCode(m_code->text()))
            saveChange(entered);
        else
            saveNew(entered);
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
    }
}

void CompanyWindow::saveNew(const CompanyValues& entered)
{
    // Tested again at the moment of saving, before the user is asked anything.
    if (!CurrentUser::mayAdd(kWindow, 0)) {
        ui().notice(QStringLiteral("User don't have permission of adding new records"));
        return;
    }
    if (!yes(QStringLiteral("Do You want to Save Company Details")))
        return;
    CompanyStore store(gConnection());
    // Tested only after the user has said yes. A taken name leaves all entries in place and
    // returns to the name box.
    if (store.nameTaken(m_name->text())) {
        criticalBox(QStringLiteral(" Company Name Already Exists . Please Provide Different Company Name "));
        focusName();
        return;
    }
    const QString code = store.insert(entered);
    ui().plain(QStringLiteral("Company Added successfully & Company Code is ") + code);
    m_code->clear();
    ClearFields();
    // Shows the company with the lowest code, which need not be the one just added.
    showFirstCompany();
}

void CompanyWindow::saveChange(const CompanyValues& entered)
{
    if (!CurrentUser::mayModify(kWindow, 0)) {
        ui().notice(QStringLiteral("User don't have permission of modifying records"));
        return;
    }
    if (!yes(QStringLiteral("Do You Want To Modify Company Details")))
        return;
    CompanyStore(gConnection()).update(m_code->text(), entered);
    m_code->clear();
    ClearFields();
    // Reading the row again shows what was really stored: texts trimmed, and a registration date
    // gone if its number was blank.
    showFirstCompany();
    ui().plain(QStringLiteral("Company Details Modified successfully"));
    focusName();
}
