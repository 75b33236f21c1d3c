// The stay window's values and its clearing family.
#include "staycodelists.h"
#include "stayfields.h"
#include "staysidegrids.h"
#include "staywindow.h"

#include "common/chooseonlylist.h"
#include "common/clock.h"
#include "common/markedlinegrid.h"
#include "common/optionaldatebox.h"
#include "common/values.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// value() answers both this column and RM_TYPE_ID from the same label, and takes the label as a
// room only when its number is above 0.
const QString kRoomId = QStringLiteral("room_number_ID");

} // namespace

// Special controls are picked out by pointer, column or kind before the tests on widget class. The
// company box is itself a combo box, so in the QComboBox branch it would only get its text set and
// never be matched by id.
void StayWindow::setValue(const Field& f, const QVariant& v)
{
    // A field whose control the window does not have is skipped without a word, so callers may
    // pass any field.
    QWidget* w = control(f.control);
    if (!w)
        return;
    // An invalid variant and a null one both count as no value, and most branches below then empty
    // their control.
    const bool none = !v.isValid() || v.isNull();
    if (w == m_company) {
        // m_companyIds runs parallel to the company box's entries, with the ids kept as text. If
        // id 12 stands at position 3, entry 3 is chosen; a null or unknown id falls back to entry
        // 0.
        const qsizetype at = none ? -1 : m_companyIds.indexOf(QString::number(v.toLongLong()));
        m_company->setCurrentIndex(at < 0 ? 0 : int(at));
    } else if (f.column == QStringLiteral("planid")) {
        // The selection is dropped first, so a null or an id not in the list leaves no plan
        // chosen. The search starts at 1 because FillPlan puts a blank entry with id -1 in row 0.
        m_plan->setCurrentRow(-1);
        if (!none)
            for (int i = 1; i < m_plans.size(); ++i)
                if (m_plans[i].id == v.toLongLong()) {
                    m_plan->setCurrentRow(i);
                    break;
                }
        // Called for a null too, so that the name and description of the previous plan do not stay
        // on the window.
        showPlan();
    } else if (f.kind == Field::Kind::Choice) {
        // Qt refuses to uncheck the checked button of an auto-exclusive pair. The exclusivity is
        // lifted for the moment so that a null can leave both buttons off. A value of 0 checks the
        // percent button, any other the amount button.
        m_percent->setAutoExclusive(false);
        m_percent->setChecked(!none && v.toLongLong() == 0);
        m_amount->setChecked(!none && v.toLongLong() != 0);
        m_percent->setAutoExclusive(true);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(none                              ? QString()
                       : f.kind == Field::Kind::CodeList ? QString::number(v.toLongLong())
                                                         : numberText(v.toDouble()));
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setText(f.toText(v));
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // Sets the typed text only; the list's current entry is not moved to match it.
        list->setEditText(none ? QString() : v.toString());
    } else if (auto* picker = qobject_cast<OptionalDateBox*>(w)) {
        // A null arrives here as an invalid QDateTime and is passed on, whereas the two Qt editors
        // below ignore an invalid value and keep what they show.
        picker->setDateTime(v.toDateTime());
    } else if (auto* day = qobject_cast<QDateEdit*>(w)) {
        // QDateEdit derives from QDateTimeEdit, so it has to be tested first or the next branch
        // would catch it. Clearing such a field with a null leaves its day as it was.
        if (v.toDate().isValid())
            day->setDate(v.toDate());
    } else if (auto* moment = qobject_cast<QDateTimeEdit*>(w)) {
        if (v.toDateTime().isValid())
            moment->setDateTime(v.toDateTime());
    } else if (auto* tick = qobject_cast<QCheckBox*>(w)) {
        tick->setChecked(v.toBool());
    }
}

// The reverse of setValue: it reads the control back as the variant for the field's column, and a
// null variant means nothing is entered. Left-out columns are answered before control() is asked.
QVariant StayWindow::value(const Field& f) const
{
    if (m_d.leftOutColumns.contains(f.column)) // no control
        return QVariant();
    // The room type column has no reading of its own: it gives whatever the room id column gives.
    if (f.column == QStringLiteral("RM_TYPE_ID"))
        return value(*stayField(kRoomId));
    QWidget* w = control(f.control);
    if (f.column == QStringLiteral("planid")) {
        // The plan is found by the code shown in the selected row, not by row number. No selection
        // and the blank row both give null, and codes that differ only in case resolve to the
        // first plan in the list.
        const QString code = m_plan->currentItem() ? m_plan->currentItem()->text() : QString();
        if (code.isEmpty())
            return QVariant();
        for (const MealPlan& plan : m_plans)
            if (plan.code.compare(code, Qt::CaseInsensitive) == 0)
                return plan.id;
        return QVariant();
    }
    // The test of w keeps a missing control from matching a company pointer that is null as well.
    // An entry with an empty id, or text that matches no entry, reads as null.
    if (w && w == m_company) {
        // The first entry of the same name stands for it.
        for (int i = 0; i < m_company->count(); ++i)
            if (m_company->itemText(i).compare(m_company->currentText(), Qt::CaseInsensitive) == 0)
                return m_companyIds.value(i).isEmpty() ? QVariant()
                                                       : QVariant(m_companyIds.value(i).toLongLong());
        return QVariant();
    }
    // Gives 0 for percent, 1 for amount and null when neither is checked. A stored 2 is shown as
    // amount and so reads back as 1.
    if (f.kind == Field::Kind::Choice)
        return m_percent->isChecked()  ? QVariant(qint64(0))
               : m_amount->isChecked() ? QVariant(qint64(1))
                                       : QVariant();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label of "12" gives 12, while "0" or a negative number gives null.
        if (f.column == kRoomId) // a room only when its id is above 0
            return leadingNumber(label->text()) > 0 ? QVariant(qint64(leadingNumber(label->text())))
                                                    : QVariant();
        return f.kind == Field::Kind::CodeList ? f.fromText(label->text())
                                               : QVariant(leadingNumber(label->text()));
    }
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return f.fromText(box->text());
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentText();
    if (auto* picker = qobject_cast<OptionalDateBox*>(w))
        return picker->dateTime();
    if (auto* day = qobject_cast<QDateEdit*>(w))
        return day->date();
    if (auto* moment = qobject_cast<QDateTimeEdit*>(w))
        return moment->dateTime();
    if (auto* tick = qobject_cast<QCheckBox*>(w))
        return tick->isChecked();
    // qobject_cast on a null pointer gives null, so a field without a control falls through every
    // test to this answer.
    return QVariant();
}

// Takes a snapshot of the whole window keyed by column. Columns the member leaves out are still
// present, with a null value.
FieldValues StayWindow::values() const
{
    FieldValues all;
    for (const Field& f : stayFields())
        all[f.column] = value(f);
    return all;
}

// Each field supplies its own empty value through cleared(), and setValue writes it, so the side
// effects there, such as refreshing the plan captions, happen here as well.
void StayWindow::clearGroup(const QString& group)
{
    for (const Field& f : stayFields())
        if (f.group == group && !f.control.isEmpty())
            setValue(f, f.cleared());
}

void StayWindow::ClearGeneralInformation()
{
    // The returned object is held in a named local so that it lasts until the method returns,
    // across all the setters below.
    const auto filling = m_figures->filling();
    clearGroup(StayGroup::General);
    setServerPickers();
    // The real moments are offered at the present minute: a walk-in is billed from when it happens.
    const QDateTime now = serverMinute();
    setRealPickersEmptyAt(now);
    // This follows setRealPickersEmptyAt, so the minute written here is what the real check-in
    // ends with. The planned day comes from the workstation's clock, the real moment from the
    // server's.
    if (m_d.presetsRealCheckIn) {
        setPlannedDay("DTPCheckIn", Clock::workstation().date());
        // The cast is unchecked: a member that sets presetsRealCheckIn must have DTP_R_chk_in, and
        // it must be an OptionalDateBox.
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_in")))->setDateTime(now);
    }
    m_realCheckIn = m_realCheckOut = QDateTime();
    m_prevSegment = m_nextSegment = -1;
    for (const char* name : {"lbl_shift_status", "lbl_old_shift_status", "txtReservationNumber", "lbl_rec_id",
                             "txt_Voucno", "lblRoomTypeCaption"})
        setText(QString::fromLatin1(name), QString());
    setText(QStringLiteral("LblCurRecpt"), m_d.clearedAdvanceCaption);
    m_room->setText(QString());
    // entry() is dereferenced without a test here and in the other clearing methods, so each name
    // must be one that m_codes knows.
    for (const char* list : {"cmbDiscount", "cmbRateCode", "cmbRoomChanges"})
        m_codes->clear(*m_codes->entry(QString::fromLatin1(list)));
    // Empties the caption beside each code box except txtAgentName, which gets its own text back.
    for (const StayCodeLists::Entry& e : m_codes->entries())
        setText(e.spec.caption,
                e.spec.caption == QStringLiteral("txtAgentName") ? text(e.spec.caption) : QString());
    m_pendingReceipt = PendingReceipt();
}

void StayWindow::ClearOtherInformation()
{
    clearGroup(StayGroup::Other);
    for (const char* list : {"cmbHoldType", "cmbTravelAgent"})
        m_codes->clear(*m_codes->entry(QString::fromLatin1(list)));
}

void StayWindow::ClearPersonalInformation()
{
    clearGroup(StayGroup::Personal);
    m_codes->clear(*m_codes->entry(QStringLiteral("cmbGroupCode")));
}

void StayWindow::ClearGuestNotes()
{
    clearGroup(StayGroup::GuestNotes);
    MarkedLineGrid* grid = m_grids->toDoGrid();
    if (m_grids->toDoLayout().clearingEmptiesGrid)
        m_grids->FormatToDoGrid();
    for (int line = 1; line <= grid->lineCount(); ++line)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setCell(line, c, QString());
    // The deposits go with the notes. refresh() clears them again on its own, which changes
    // nothing further.
    ClearDeposits();
}

void StayWindow::ClearCustomFields()
{
    clearGroup(StayGroup::Custom);
    for (const char* list : {"cmbMarketCode", "cmbAirportPickup"})
        m_codes->clear(*m_codes->entry(QString::fromLatin1(list)));
}

void StayWindow::ClearDeposits()
{
    clearGroup(StayGroup::Deposits);
    setText(QStringLiteral("cmbAccountCode"), QString());
}

void StayWindow::ClearForeignGuestFields()
{
    clearGroup(StayGroup::ForeignGuest);
    m_pendingReceipt = PendingReceipt();
}

void StayWindow::ClearFields()
{
    m_grids->ClearFields();
}

void StayWindow::ClearCheckBoxes()
{
    m_grids->ClearCheckBoxes();
}

// Works in three stages: remember the company texts, clear every group and forget the loaded stay,
// then put the remembered texts back for members that keep the company.
void StayWindow::refresh()
{
    // What "&Referesh" leaves as it was on members that keep the chosen company.
    const QStringList kept{QStringLiteral("lblCompanySearchid"), QStringLiteral("txtCompanyName"),
                           QStringLiteral("lblCompanyName"), QStringLiteral("lblForCheck")};
    QStringList keptTexts;
    // The texts must be read before the first clearing call, since those calls empty the labels
    // they come from.
    for (const QString& name : kept)
        keptTexts << text(name);
    auto* freeLimitBox = findChild<QLineEdit*>(QStringLiteral("txtFreeLimit"));
    const QString freeLimit = freeLimitBox ? freeLimitBox->text() : QString();
    ClearGeneralInformation();
    ClearOtherInformation();
    ClearPersonalInformation();
    ClearGuestNotes();
    ClearCustomFields();
    ClearDeposits();
    ClearForeignGuestFields();
    // From here the loaded stay is forgotten: -1 stands for no version, and the stored image goes
    // back to its default.
    m_loadedVersion = -1;
    m_loadedImage = StayImage();
    m_billed = false;
    m_realCheckIn = m_realCheckOut = QDateTime();
    m_prevSegment = m_nextSegment = -1;
    m_waiting->setEnabled(true);
    m_waiting->setChecked(false);
    m_grids->setAppointment(Clock::now());
    showStatus(false);
    setText(QStringLiteral("LblCurRecpt"), m_d.clearedAdvanceCaption);
    ClearFields();
    // The GR number, the discount and its kind, the tax boxes, the company and the plan.
    clearGroup(StayGroup::Refresh);
    m_stayNumber.clear();
    m_stayId.clear();
    // The control is used without a test, so refreshFocus must name one that the member really
    // has.
    control(m_d.refreshFocus)->setFocus();
    m_grids->FormatFreeLimitGrid();
    m_grids->FormatToDoGrid();
    // Only members with lines of their own have a panel; for the others the pointer is null.
    if (m_member)
        m_member->clear(Clock::now());
    if (!m_d.refreshKeepsCompanyCaptions) {
        for (const char* name : {"lblForCheck", "txtCompanyName", "lblCompanyName"})
            setText(QString::fromLatin1(name), QString());
        m_grids->newFreeLimit();
    }
    // Comes after the groups are cleared, so that the company controls follow the tick box's new
    // state.
    showCompanyControls();
    ClearCheckBoxes();
    setText(QStringLiteral("lblPlannane"), QString());
    setText(QStringLiteral("LblPlandesc"), QString());
    // Has to stay last, because any clearing after it would wipe the restored texts. Both lists
    // are in the same order, so index i pairs a control with its text.
    if (m_d.refreshKeepsCompany) {
        for (int i = 0; i < kept.size(); ++i)
            setText(kept[i], keptTexts[i]);
        if (freeLimitBox)
            freeLimitBox->setText(freeLimit);
    }
}
