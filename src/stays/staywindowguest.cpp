// The stay window's room, rates and meal plan, and its guest and company.
#include "rateproposal.h"
#include "roomlist.h"
#include "staycodelists.h"
#include "stayfields.h"
#include "staywindow.h"

#include "common/chooseonlylist.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "masters/guesthandoffs.h"
#include "masters/gueststore.h"
#include "masters/roomstore.h"
#include "masters/tariffs.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The order is a contract with GuestStore::guestParticulars: LoadPickedGuest writes the value at
// index i into the control at index i. Moving a name here without moving the value there would
// put, say, the street into the city box.
const QStringList kGuestBlock{QStringLiteral("txtTitle"),    QStringLiteral("txtFirstName"),
                              QStringLiteral("txtLastName"), QStringLiteral("txtStreet"),
                              QStringLiteral("txtCity"),     QStringLiteral("txtState"),
                              QStringLiteral("txtPin"),      QStringLiteral("txtCountry"),
                              QStringLiteral("txtPhone1"),   QStringLiteral("txtPhone2")};
// Shown and hidden together by showCompanyControls, which uses each without a test, so a member
// that has chkCompany must have all four.
const QStringList kCompanyControls{QStringLiteral("txtCompanyName"), QStringLiteral("cmdCompanyName"),
                                   QStringLiteral("lblCompanyName"), QStringLiteral("cmdCreate")};

} // namespace

void StayWindow::FillRoomType()
{
    // listsEveryRoom wins over roomVenueKind, which is then not looked at.
    if (m_d.listsEveryRoom)
        FillEveryRoomList(m_room);
    else
        FillGuestRoomList(m_room, m_d.roomVenueKind);
}

// Looks up the typed room, writes its type caption and type id, and then proposes rates from the
// tariff of that type on the planned arrival day.
void StayWindow::ShowRoomTypeCaption()
{
    const QString number = asciiTrim(m_room->text());
    const QDate day = plannedMoment("DTPCheckIn").date();
    guardedCall([&] {
        // An empty number is not looked up. It counts as no room, just like a number that is not
        // found, and both blank the caption and the id below.
        const auto room = number.isEmpty()     ? std::nullopt
                          : m_d.listsEveryRoom ? RoomStore::typedRoomByNumber(gConnection(), number)
                                               : RoomStore::roomByNumber(gConnection(), number);
        setText(QStringLiteral("lblRoomTypeCaption"), room ? room->cells.value(1) : QString());
        setText(QStringLiteral("lblRoomTypeId"), room ? QString::number(room->key) : QString());
        // Members without a rate rule get the captions only. The return leaves the lambda, not the
        // method.
        if (m_d.rateRule == RateRule::None)
            return;
        RateInputs in;
        in.rule = m_d.rateRule;
        // Without a room the tariff keeps its default, and a proposal is still worked out.
        if (room)
            in.tariff = TariffOn(gConnection(), room->key, day);
        in.stayLoaded = stayLoaded();
        in.currentRate = leadingNumber(text(QStringLiteral("txt_rateROOM")));
        // The head count is the sum of two boxes: 2 in txtAdults and 1 in txtNights make 3 guests.
        in.guests = leadingNumber(text(QStringLiteral("txtAdults"))) +
                    leadingNumber(text(QStringLiteral("txtNights")));
        // An lblForCheck that is empty or holds only blanks marks a new entry.
        in.newEntry = asciiTrim(text(QStringLiteral("lblForCheck"))).isEmpty();
        m_rates.describe(in);
        m_rates.apply(proposeRates(in));
    });
}

// Fills m_plans and the list box in step, so that row i of the box is always m_plans[i]; setValue
// picks rows by that index. Members without a plan box return at once.
void StayWindow::FillPlan()
{
    if (!m_plan)
        return;
    m_plans.clear();
    m_plan->clear();
    // The blank entry takes row 0 in both lists. Its id of -1 is never offered to setValue's
    // search, which begins at row 1.
    m_plans << MealPlan{-1, QString(), QString(), QString()};
    m_plan->addItem(QString());
    guardedCall([&] {
        // The plans are read in full before the first one is added, so a read that fails leaves
        // just the blank entry in both lists.
        for (const MealPlan& plan : ReadLookupLists(gConnection()).plans) {
            m_plans << plan;
            m_plan->addItem(plan.code);
        }
    });
    m_plan->setCurrentRow(-1);
}

// Finds the plan by the code of the selected row, ignoring case. With no row selected the code is
// empty and matches the blank first entry, whose name and description are empty too.
void StayWindow::showPlan()
{
    setText(QStringLiteral("lblPlannane"), QString());
    setText(QStringLiteral("LblPlandesc"), QString());
    const QString code = m_plan && m_plan->currentItem() ? m_plan->currentItem()->text() : QString();
    for (const MealPlan& plan : m_plans) {
        if (plan.code.compare(code, Qt::CaseInsensitive) == 0) {
            setText(QStringLiteral("lblPlannane"), plan.name);
            setText(QStringLiteral("LblPlandesc"), plan.description);
            break;
        }
    }
}

// Serves both name boxes; the flag tells which one changed. Only the first name can alter the
// window title, and only for members with a prefix.
void StayWindow::nameChanged(bool firstName)
{
    if (firstName && !m_d.firstNameCaptionPrefix.isEmpty())
        setWindowTitle(m_d.firstNameCaptionPrefix + text(QStringLiteral("txtFirstName")));
    const QString name = text(firstName ? QStringLiteral("txtFirstName") : QStringLiteral("txtLastName"));
    // Emptying either name drops the whole guest, but only on an entry with no stay loaded, so a
    // stored stay keeps its address while a name is retyped. m_clearingGuest stops clearGuestBlock
    // from being started again by its own emptying of the name boxes.
    if (m_d.emptyNameClearsGuest && !m_clearingGuest && asciiTrim(name).isEmpty() && !stayLoaded())
        clearGuestBlock();
}

void StayWindow::clearGuestBlock()
{
    m_clearingGuest = true;
    // With the guest code gone, FindGuestByName is free to search again for the next name typed.
    setText(QStringLiteral("lbl_guest_code"), QString());
    for (const QString& name : kGuestBlock)
        setText(name, QString());
    m_clearingGuest = false;
}

// Offers to add a guest or take an existing one after a name is typed. The column says which name
// was typed, and the choice reaches the window through the shared pick variables and
// LoadPickedGuest.
void StayWindow::FindGuestByName(const QString& typed, const QString& column)
{
    // A blank name, or a guest already chosen (a code above 0), asks nothing.
    if (asciiTrim(typed).isEmpty() || leadingNumber(text(QStringLiteral("lbl_guest_code"))) > 0)
        return;
    std::vector<PickRow> matches;
    // A failed search ends here, so it is not mistaken for a search that found nobody.
    if (!guardedCall([&] { matches = GuestStore::guests(gConnection(), column, typed); }))
        return;
    const QString crlf = QStringLiteral("\r\n");
    using A = UiService::Answer;
    using B = UiService::Buttons;
    UiService::Message m{QString(), QString(), UiService::Icon::Information, B::YesNoCancel, A::Yes};
    // With no match there is no Cancel button, and No does nothing, since both later branches need
    // at least one match.
    if (matches.empty()) {
        m = {QStringLiteral("No Matching record found") + crlf +
                 QStringLiteral("Click YES to add new record"),
             QStringLiteral("No record exist"), UiService::Icon::Information, B::YesNo, A::Yes};
    } else if (matches.size() == 1) {
        m.text = QStringLiteral("Matching record found") + crlf +
                 QStringLiteral("Click YES to add new record") + crlf +
                 QStringLiteral("No to select the record");
        m.title = QStringLiteral("Record exist");
    } else {
        m.text = QStringLiteral("Matching record found") + crlf +
                 QStringLiteral("Click YES to add new record") + crlf +
                 QStringLiteral("No to find the record");
        m.title = QStringLiteral("More than one record exist");
    }
    const A answer = ui().ask(m);
    // Yes is the default in all three questions and opens the guest master. Cancel fits no branch
    // and leaves the typed text as it is.
    if (answer == A::Yes) {
        addGuest();
        // The focus returns to the box whose column was searched.
        control(column == QStringLiteral("G_LNAME") ? QStringLiteral("txtLastName")
                                                    : QStringLiteral("txtFirstName"))
            ->setFocus();
    } else if (answer == A::No && matches.size() == 1) {
        // The single match is handed over as if it had been picked in the search window: key 42
        // becomes "42", which LoadPickedGuest turns back into 42. The variable is emptied
        // afterwards so that a later pick does not find it.
        gPickedGuestNum = QString::number(matches.back().key);
        LoadPickedGuest();
        gPickedGuestNum.clear();
    } else if (answer == A::No && matches.size() > 1) {
        // Emptied before the search opens, so that closing it without a choice does not load an
        // earlier pick.
        gPickedGuestNum.clear();
        gGuestSearchText = typed;
        gGuestSearchColumn = column;
        gGuestSearchHighlight =
            QString::number(qint64(leadingNumber(text(QStringLiteral("lbl_guest_code")))));
        WindowRegistry::instance().open(QStringLiteral("frm_teno_GuestMasterSearch"));
        // The pick is read as soon as open() returns, so this relies on open() coming back only
        // once the search window is done.
        LoadPickedGuest();
        gPickedGuestNum.clear();
        gGuestSearchText.clear();
        gGuestSearchHighlight.clear();
    }
}

void StayWindow::LoadPickedGuest()
{
    const qint64 guest = qint64(leadingNumber(gPickedGuestNum));
    std::optional<QStringList> particulars;
    guardedCall([&] { particulars = GuestStore::guestParticulars(gConnection(), guest); });
    // Both an unknown guest and a failed read end here, with the window's present guest untouched.
    if (!particulars)
        return;
    setText(QStringLiteral("lbl_guest_code"), QString::number(guest));
    // value(i) gives an empty string past the end of the list, so a short answer empties the
    // remaining boxes.
    for (int i = 0; i < kGuestBlock.size(); ++i)
        setText(kGuestBlock[i], particulars->value(i));
}

void StayWindow::selectGuest()
{
    gPickedGuestNum.clear();
    // Members that hand over the current guest have the search highlight it. The others leave the
    // search text, column and highlight as they stand.
    if (m_d.selectGuestHandsCurrentGuest) {
        if (m_d.selectGuestClearsSearch) {
            gGuestSearchText.clear();
            gGuestSearchColumn.clear();
        }
        gGuestSearchHighlight =
            QString::number(qint64(leadingNumber(text(QStringLiteral("lbl_guest_code")))));
    }
    WindowRegistry::instance().open(QStringLiteral("frm_teno_GuestMasterSearch"));
    LoadPickedGuest();
    gPickedGuestNum.clear();
    if (m_d.guestPickClearsHighlight)
        gGuestSearchHighlight.clear();
}

// The pick is emptied before and after, as in selectGuest, so only a guest handed over by this
// opening is loaded.
void StayWindow::addGuest()
{
    gPickedGuestNum.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_GuestMaster_new"));
    LoadPickedGuest();
    gPickedGuestNum.clear();
}

void StayWindow::showCompanyControls()
{
    auto* company = qobject_cast<QCheckBox*>(control(QStringLiteral("chkCompany")));
    if (!company) // a member without a company
        return;
    const bool on = company->isChecked();
    for (const QString& name : kCompanyControls)
        control(name)->setVisible(on);
}

// The picked id decides among three outcomes: 7 sets company 7, -1 takes the company off the stay,
// and 0 or an empty pick leaves everything as it was.
void StayWindow::selectCompany()
{
    gPickedCompanyId.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_CompanySearch"));
    const qint64 picked = qint64(leadingNumber(gPickedCompanyId));
    if (picked > 0) {
        setText(QStringLiteral("txtCompanyName"), gPickedCompanyCode);
        // The id has to be on the window before ShowCompanyCaption runs, because that method reads
        // it from this label.
        setText(QStringLiteral("lblCompanySearchid"), gPickedCompanyId);
        ShowCompanyCaption();
        // Only the captions are worked out again: the stay hand-over is empty here.
        if (m_d.companyPickReloads)
            LoadStay();
    } else if (picked < 0) {
        // "Deselect Company" takes the company off the stay.
        for (const char* name : {"txtCompanyName", "lblCompanySearchid", "lblCompanyName"})
            setText(QString::fromLatin1(name), QString());
    }
    gPickedCompanyId.clear();
    gPickedCompanyCode.clear();
}

void StayWindow::ShowCompanyCaption()
{
    const QString id = asciiTrim(text(QStringLiteral("lblCompanySearchid")));
    // Without an id the captions stay as they are; this method does not empty them.
    if (id.isEmpty())
        return;
    guardedCall([&] {
        // A company that is not found changes nothing, so the code written by selectCompany then
        // remains on show.
        if (const auto company = GuestStore::companyCaption(gConnection(), qint64(leadingNumber(id)))) {
            setText(QStringLiteral("txtCompanyName"), company->first);
            setText(QStringLiteral("lblCompanyName"), company->second);
        }
    });
}

void StayWindow::createCompany()
{
    WindowRegistry::instance().open(QStringLiteral("frm_teno_CompanyGuestMaster"));
}

void StayWindow::addGroup()
{
    WindowRegistry::instance().open(QStringLiteral("frm_teno_group_code"));
    // The list is filled again after the group window returns, so that a group added there can be
    // chosen here.
    m_codes->fill(*m_codes->entry(QStringLiteral("cmbGroupCode")));
}
