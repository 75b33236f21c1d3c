/*
 * Puts the rate master window on top of MasterWindow and builds its search dialog. The overridden
 * hooks pass loading, writing and deleting on to RateStore; both ways of loading go through
 * asRecord(), which turns a stored row into entries. Two labels beside the form follow the plan
 * and type lists and are read again whenever a list changes or the form is cleared. The dialog
 * hands its pick over through gPickedRateId, not through a return value.
 */
#include "ratewindow.h"

#include "masterhandoffs.h"
#include "rates.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/handoffpickdialog.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kNumber = QStringLiteral("RATE_NO");
const QString kPlan = QStringLiteral("RATE_PLAN");
const QString kType = QStringLiteral("Rate_type_ID");
const QString kDay = QStringLiteral("DAY");

// Null and invalid both come back invalid, so callers need only isValid(). An id of 0 still counts
// as chosen.
QVariant idOrNone(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant() : QVariant(value.toLongLong());
}

} // namespace

std::unique_ptr<QDialog> makeRateMasterSearch(QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_RateMasterSearch");
    setup.caption = QStringLiteral("Rate Master Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    // The id is the first visible column; the serial number is not shown.
    setup.columns = pickColumns(QStringLiteral("^|^RATE_ID|^RATE_NO|^RATE_DESCR|"));
    // The positions follow the order of searchBoxes below: 0 is the rate number, 1 the room rate.
    // Reordering the boxes means changing these too.
    setup.source = [](const PickQuery& query) {
        return RateStore::search(gConnection(), query.search.value(0), query.search.value(1));
    };
    setup.searchBoxes = {{.control = QStringLiteral("txtRateNumber"),
                          .label = QStringLiteral(" Rate Number"),
                          .hint = QStringLiteral("Please enter valid guest code for search")},
                         {.control = QStringLiteral("txtRoomRate"), .label = QStringLiteral("Room Rate")}};
    setup.showsSearch = true;
    setup.emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    // Emptied before the dialog is built, so that a pick left from an earlier search is not taken
    // for one made in this dialog.
    gPickedRateId.clear();
    auto dialog = std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedRateId, parent);
    PickGrid* grid = dialog->grid();
    grid->setColumnHidden(0, true);
    // Widths are given in twips, 15 to a pixel: 1500 becomes 100 pixels and 2500 becomes 166, the
    // fraction being dropped.
    for (const auto& [column, twips] : {std::pair{1, 1500}, std::pair{2, 1500}, std::pair{3, 2500}})
        grid->setColumnWidth(column, twips / 15);
    // A click picks, as Enter does.
    QObject::connect(grid, &PickGrid::cellClicked, dialog.get(), [d = dialog.get()] { d->selectRow(); });
    return dialog;
}

RateMasterWindow::RateMasterWindow(QWidget* parent) : MasterWindow(rateMasterForm(), parent)
{
    m_planDescription = new QLabel(this);
    m_planDescription->setObjectName(QStringLiteral("lblRatePlanDesc"));
    addControlRow(QStringLiteral("Rate Plan"), m_planDescription);
    m_typeDescription = new QLabel(this);
    m_typeDescription->setObjectName(QStringLiteral("lblRateTypeDesc"));
    addControlRow(QStringLiteral("Rate Type"), m_typeDescription);
    // Connected only after both labels exist, because showDescriptions() writes to them without a
    // test. The cast relies on both columns being code lists shown in combo boxes.
    for (const QString& column : {kPlan, kType}) {
        auto* list = static_cast<QComboBox*>(control(column));
        connect(list, &QComboBox::currentIndexChanged, this, [this] { showDescriptions(); });
    }
    addButton(QStringLiteral("cmdSaveNew"), QStringLiteral("Save as &New"), [this] { saveAsNew(); });

    // The pickers start at today and keep their dates through clearing.
    FieldValues start = values();
    start[QStringLiteral("DATE_FROM")] = Clock::now().date();
    start[QStringLiteral("DATE_TO")] = Clock::now().date();
    showValues(start);
}

void RateMasterWindow::showDescriptions()
{
    // ShowRatePlanCaption, ShowRateTypeCaption
    const FieldValues v = values();
    const QVariant plan = idOrNone(v.value(kPlan));
    const QVariant type = idOrNone(v.value(kType));
    // Cleared before the reads, so a failed read leaves a label blank and not showing the previous
    // choice. One guarded call covers both: if the plan's read fails, the type's is not made.
    m_planDescription->clear();
    m_typeDescription->clear();
    guardedCall([&] {
        if (plan.isValid())
            m_planDescription->setText(RateStore::planDescription(gConnection(), plan.toLongLong()));
        if (type.isValid())
            m_typeDescription->setText(RateStore::typeDescription(gConnection(), type.toLongLong()));
    });
}

bool RateMasterWindow::validate()
{
    const FieldValues v = values();
    // Plan is tested before type although the type comes first in the form. The first one missing
    // is reported, gets the focus and ends the test.
    const std::pair<QString, QString> lists[] = {{kPlan, QStringLiteral("Rate plan should not be blank")},
                                                 {kType, QStringLiteral("Rate type should not be blank")}};
    for (const auto& [column, notice] : lists) {
        if (idOrNone(v.value(column)).isValid())
            continue;
        ui().notice(notice);
        const auto& fields = form().fields;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].column == column)
                focusField(int(i));
        return false;
    }
    return true;
}

// Reads the dates from the entries on show, so it has to run before they are emptied.
FieldValues RateMasterWindow::blankValues() const
{
    FieldValues blank = MasterWindow::blankValues();
    const FieldValues shown = values();
    for (const QString& date : {QStringLiteral("DATE_FROM"), QStringLiteral("DATE_TO")})
        blank[date] = shown.value(date);
    return blank;
}

void RateMasterWindow::afterClear()
{
    // A combo box signals only a change of index, so the labels are refreshed here whatever the
    // lists did.
    showDescriptions();
}

std::optional<StoredRecord> RateMasterWindow::asRecord(const std::optional<Row>& row) const
{
    if (!row)
        return std::nullopt;
    // loadedValues() fills every field, then number, plan and day are replaced because they are
    // stored in another shape. This mirrors boundValue() in rates.cpp: plan "7" becomes 7, and day
    // 3 becomes choice 2, Wednesday.
    StoredRecord record{row->integer(QStringLiteral("RATE_ID")), loadedValues(form().fields, *row)};
    FieldValues& v = record.values;
    v[kNumber] = row->isNull(kNumber) ? QString() : numberText(row->real(kNumber));
    // A plan kept as text that is empty or not a number shows no plan.
    bool isId = false;
    const qint64 plan = asciiTrim(row->text(kPlan)).toLongLong(&isId);
    v[kPlan] = isId ? QVariant(plan) : QVariant();
    // A day other than 1 to 7 leaves the day list as it is.
    const qint64 day = row->isNull(kDay) ? 0 : row->integer(kDay);
    v[kDay] = day >= 1 && day <= 7 ? QVariant(day - 1) : values().value(kDay);
    return record;
}

std::optional<StoredRecord> RateMasterWindow::loadRecord(qint64 key)
{
    return asRecord(RateStore::byId(gConnection(), key));
}

std::optional<StoredRecord> RateMasterWindow::loadRecordByCode(const QString& code)
{
    return asRecord(RateStore::firstOfNumber(gConnection(), RateStore::rateNumber(code)));
}

bool RateMasterWindow::writeRecord(qint64 key, const FieldValues& values)
{
    return RateStore::write(gConnection(), key, values);
}

// The key is ignored: every rate with this number goes, not just the one on show.
void RateMasterWindow::removeRecord(qint64, const QString& code)
{
    RateStore::removeNumber(gConnection(), RateStore::rateNumber(code));
}

void RateMasterWindow::saveAsNew()
{
    // Entry 0 is the rate number, the first field of the form. When it is empty the duplicate test
    // is skipped and save() deals with the missing number.
    const QString number = entry(0);
    if (!number.isEmpty()) {
        const auto taken =
            guardedCall([&] { return RateStore::numberTaken(gConnection(), RateStore::rateNumber(number)); });
        // No value means the query failed, which is different from a value of false; without an
        // answer nothing is saved.
        if (!taken)
            return;
        if (*taken) {
            ui().notice(QStringLiteral("Code already exist."));
            focusField(0);
            return;
        }
    }
    // Has to come before save(), which would otherwise update the loaded rate instead of adding
    // one.
    forgetRecord();
    save();
}
