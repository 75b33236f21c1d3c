/*
 * Builds and opens the stay entry window from a descriptor and the stay field list. The
 * constructor creates the controls, registers them by name in m_controls, and only then opens the
 * window: lists are filled, pickers set, a handed-over room, date or stay applied, and buttons
 * enabled by the user's rights. Most later steps reach a control through control(), text() or
 * setText(), so the names in that map tie the parts together. A control the descriptor leaves out
 * is missing from the map, while one it merely hides is still there.
 */
#include "staywindow.h"
#include "todoeventeditor.h"

#include "rateproposal.h"
#include "staycodelists.h"
#include "stayfields.h"
#include "staysearchdialog.h"
#include "staysidegrids.h"
#include "staystore.h"

#include "codes/outletstore.h"
#include "common/chooseonlylist.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/elidedlabel.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/markedlinegrid.h"
#include "common/money.h"
#include "common/optionaldatebox.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "masters/guesthandoffs.h"
#include "masters/gueststore.h"
#include "masters/roomstore.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves both as the display format of the day pickers and as the format in which handed-over
// dates are parsed, so a change here affects both.
const QString kDay = QStringLiteral("dd/MMM/yyyy");
const QString kRealPicker = QStringLiteral("dd/MMM/yyyy hh:mm AP");
const QString kNewEntryColour = QStringLiteral("rgb(108, 173, 208)");
const QString kExistingColour = QStringLiteral("rgb(33, 226, 96)");

// The boxes whose list the user may also type past.
const QStringList kTypedLists{QStringLiteral("txtTitle"), QStringLiteral("txtCity"),
                              QStringLiteral("txtState"), QStringLiteral("txtCountry"),
                              QStringLiteral("txt_national")};
// The pickers with a check box: empty until ticked.
const QStringList kOptionalPickers{QStringLiteral("DTP_R_chk_in"), QStringLiteral("DTP_R_chk_OUT")};
// The position in this list has a meaning: tabCaptions is matched to the tabs by index, and
// registrationTab is an index into it. Reordering the tabs shifts both.
const QStringList& tabs()
{
    static const QStringList all{StayTab::General, StayTab::Other, StayTab::Notes, StayTab::Details,
                                 StayTab::Details1};
    return all;
}
} // namespace

// The order matters. The rate boxes can be looked up only after build() has registered them, and
// must be held before open(), because a room handed over there makes the proposed rates follow.
StayWindow::StayWindow(const StayWindowDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_d(descriptor)
{
    setObjectName(m_d.window);
    setWindowTitle(m_d.caption);
    build();
    m_rates = ProposedRateBoxes(qobject_cast<QLineEdit*>(control(QStringLiteral("txt_rateROOM"))),
                                qobject_cast<QLineEdit*>(control(QStringLiteral("txt_xtra_bed"))));
    open();
}

// Gives the descriptor's own label for a control, or the usual one. The first match wins if a name
// is listed twice.
QString StayWindow::labelOf(const QString& name, const QString& usual) const
{
    for (const auto& [control, label] : m_d.labels)
        if (control == name)
            return label;
    return usual;
}

// Decides in three steps: the descriptor's filter for this control, then the amount filter for a
// money field without one of its own, then the field's filter, which may be none. So a box listed
// as Integer stays Integer even if its field holds an amount.
std::optional<EntryIdioms::KeyFilter> StayWindow::keyFilterOf(const Field& f) const
{
    for (const auto& [control, filter] : m_d.keyFilters)
        if (control == f.control)
            return filter;
    // An amount box keeps the typist inside what every database keeps.
    if (!f.keyFilter && (f.kind == Field::Kind::Amount || f.kind == Field::Kind::Money))
        return EntryIdioms::KeyFilter::Amount;
    return f.keyFilter;
}

// Returns null for a name that was never registered, which is normal when a descriptor leaves a
// column out. Callers that use the result directly rely on the control being there in every
// variant.
QWidget* StayWindow::control(const QString& name) const
{
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

// A missing control, or one that is neither a line box, a drop-down list nor a label, reads as
// empty text, so callers cannot tell absent from blank here.
QString StayWindow::text(const QString& name) const
{
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return QString();
}

// The counterpart of text(): writing to a missing control does nothing, since each cast of a null
// pointer gives null. For a drop-down list only the edit text changes, not the selected entry.
void StayWindow::setText(const QString& name, const QString& value)
{
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(value);
    else if (auto* list = qobject_cast<QComboBox*>(w))
        list->setEditText(value);
    else if (auto* elided = qobject_cast<ElidedLabel*>(w))
        elided->setText(value); // its tooltip holds the whole text
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
}

// Creates the whole window in dependent steps. The code lists and side grids come first because
// buildFields() places them, the room figures need the finished controls, and the tabs can be
// judged only after everything to be hidden is hidden.
void StayWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblstatus"));
    m_status->setAutoFillBackground(true);
    top->addWidget(m_status);
    auto* numberLabel =
        new QLabel(labelOf(QStringLiteral("lblReservationNumber"), QStringLiteral("Reservation No")), this);
    numberLabel->setObjectName(QStringLiteral("lblReservationNumber"));
    top->addWidget(numberLabel);
    auto* number = entryBox(this, QStringLiteral("txtReservationNumber"));
    top->addWidget(number);
    // Registered by hand because the number box stands above the tabs and is not placed by
    // buildFields().
    m_controls[number->objectName()] = number;
    m_waiting = new QCheckBox(QStringLiteral("Waiting"), this);
    m_waiting->setObjectName(QStringLiteral("ChkWaiting"));
    m_waiting->setVisible(m_d.hasWaitingBox);
    connect(m_waiting, &QCheckBox::clicked, this, &StayWindow::waitingClicked);
    top->addWidget(m_waiting);
    top->addStretch();
    layout->addLayout(top);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    std::map<QString, QGridLayout*> tabGrids;
    int index = 0;
    for (const QString& tab : tabs()) {
        auto* page = new QWidget(m_tabs);
        tabGrids[tab] = new QGridLayout(page);
        // A caption comes from the descriptor by position; if its list is shorter than the tabs,
        // the remaining tabs use their label override or their own name.
        m_tabs->addTab(page, m_d.tabCaptions.value(index++, labelOf(tab, tab)));
    }
    // Must exist before buildFields(), which looks for the lists' own id labels and would
    // otherwise create second labels under the same names.
    m_codes = new StayCodeLists(this, m_d.groupListHasBlank);
    m_grids = new StaySideGrids(this, m_d.freeLimitChangeRestores, m_d.freeLimitRightAligned,
                                m_d.toDoLayout ? *m_d.toDoLayout : stayToDoLayout());
    buildFields(tabGrids);
    declareRoomFigures();
    if (m_d.memberPanel) {
        m_member = m_d.memberPanel(this);
        // Row 101 lies far below the rows that place() hands out from 0 upwards at three controls
        // a row, so the panel ends up under the fields.
        tabGrids[StayTab::Details]->addWidget(m_member->page(), 101, 0, 1, 6);
    }
    layout->addWidget(m_tabs, 1);
    buildButtons(layout);
    m_grids->freeLimitPage()->setVisible(m_d.hasFreeLimitPage);
    // Has to run before the tab check below, or a tab whose controls are all absent would still be
    // offered.
    hideAndLock();
    // A tab left with nothing to show is not offered.
    for (int i = 0; i < m_tabs->count(); ++i) {
        // Tests isHidden() and not isVisible(): the window is not shown yet, so nothing in it is
        // visible, whereas isHidden() is true only for what was hidden on purpose. Only direct
        // children count, so a hidden grid page is not outweighed by the widgets inside it.
        const auto shown = m_tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        m_tabs->setTabVisible(
            i, std::any_of(shown.begin(), shown.end(), [](QWidget* w) { return !w->isHidden(); }));
    }

    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Walks the field list once and makes one control for each field, then adds the controls that
// belong to no field. Fields with special handling register and place themselves and use continue,
// which skips the common tail of the loop.
void StayWindow::buildFields(std::map<QString, QGridLayout*>& tabGrids)
{
    std::map<QString, int> next;
    // Lays controls out three to a row, each in a label column and a control column. The fifth
    // control of a tab has n = 4, so it goes to row 1 with its label in column 2 and itself in
    // column 3. A control without a label still uses a full place.
    auto place = [&](const QString& tab, const QString& label, QWidget* w) {
        QGridLayout* grid = tabGrids[tab];
        const int n = next[tab]++;
        const int row = n / 3;
        const int column = (n % 3) * 2;
        if (!label.isEmpty()) {
            auto* shown = new QLabel(label, w->parentWidget());
            // The buddy link is more than a keyboard aid: hideAndLock() uses it to find the label
            // that must vanish with its control.
            shown->setBuddy(w);
            grid->addWidget(shown, row, column);
        }
        grid->addWidget(w, row, column + 1);
    };
    QWidget* general = tabGrids[StayTab::General]->parentWidget();

    // The room list and its caption lead the general tab.
    m_room = new ChooseOnlyList(QStringLiteral("cmbRoomType"), general);
    m_controls[m_room->objectName()] = m_room;
    place(StayTab::General, QStringLiteral("Room number"), m_room);
    auto* roomCaption = new QLabel(general);
    roomCaption->setObjectName(QStringLiteral("lblRoomTypeCaption"));
    m_controls[roomCaption->objectName()] = roomCaption;
    place(StayTab::General, QString(), roomCaption);

    for (const Field& f : stayFields()) {
        // A left-out column gets no control at all, so control() returns null for it from here on.
        if (f.control.isEmpty() || m_d.leftOutColumns.contains(f.column))
            continue;
        // A member may keep the registration boxes on a tab of its own.
        const QString tab = m_d.registrationTab >= 0 && f.group == StayGroup::ForeignGuest
                                ? tabs().value(m_d.registrationTab, f.tab)
                                : f.tab;
        QWidget* page = tabGrids[tab]->parentWidget();
        const QString label = labelOf(f.control, f.label);
        QWidget* w = nullptr;
        if (f.hidden) {
            // The code lists keep their own id labels.
            w = findChild<QLabel*>(f.control);
            if (!w)
                w = hiddenLabel(page, f.control);
            m_controls[f.control] = w;
            continue;
        }
        if (f.column == QStringLiteral("planid")) {
            m_plan = new QListWidget(page);
            m_plan->setObjectName(f.control);
            connect(m_plan, &QListWidget::currentRowChanged, this, &StayWindow::showPlan);
            w = m_plan;
            m_controls[f.control] = w;
            place(tab, QStringLiteral("Select Plan"), w);
            for (const char* name : {"lblPlannane", "LblPlandesc"}) {
                auto* label = new QLabel(page);
                label->setObjectName(QString::fromLatin1(name));
                m_controls[label->objectName()] = label;
                place(tab, QString::fromLatin1(name[1] == 'b' ? "Plan Name :" : "Plan Description :"), label);
            }
            continue;
        }
        // The company list exists only if this column is not left out; otherwise m_company stays
        // unset, which FillCompany() checks.
        if (f.column == QStringLiteral("Comp_NUM")) {
            m_company = new QComboBox(page);
            m_company->setObjectName(f.control);
            w = m_company;
            m_controls[f.control] = w;
            place(tab, label, w);
            continue;
        }
        switch (f.kind) {
        case Field::Kind::Date: {
            const bool moment = m_d.plannedMoments && (f.control == QStringLiteral("DTPCheckIn") ||
                                                       f.control == QStringLiteral("DTPCheckOut"));
            // QDateEdit derives from QDateTimeEdit, so one pointer serves both. The choice made
            // here is what plannedMoment() later tests to decide whether the time of day counts.
            auto* edit = moment ? new QDateTimeEdit(page) : new QDateEdit(page);
            edit->setDisplayFormat(moment ? kRealPicker : kDay);
            edit->setCalendarPopup(true);
            w = edit;
            break;
        }
        case Field::Kind::DateTime:
            if (kOptionalPickers.contains(f.control)) {
                // The real arrival and departure need a state for not having happened yet, which a
                // plain date and time box cannot show.
                auto* picker = new OptionalDateBox(f.control, kRealPicker, page);
                // An arrival or a departure is recorded as it happens: a tick offers the present minute.
                connect(picker->holds(), &QCheckBox::clicked, picker, [picker](bool ticked) {
                    if (ticked)
                        picker->setDateTime(serverMinute());
                });
                w = picker;
            } else {
                auto* edit = new QDateTimeEdit(page);
                edit->setDisplayFormat(QStringLiteral("dd/MMM/yyyy hh:mm:ss AP"));
                w = edit;
            }
            break;
        case Field::Kind::Flag:
            w = new QCheckBox(f.label, page);
            break;
        case Field::Kind::Choice: {
            w = new QWidget(page);
            auto* row = new QHBoxLayout(w);
            row->setContentsMargins(0, 0, 0, 0);
            m_percent = new QRadioButton(QStringLiteral("% age"), w);
            m_percent->setObjectName(QStringLiteral("optPer"));
            m_amount = new QRadioButton(QStringLiteral("Amount"), w);
            m_amount->setObjectName(QStringLiteral("optAmount"));
            row->addWidget(m_percent);
            row->addWidget(m_amount);
            // The map holds the container with the two buttons, so showing or enabling the choice
            // through its name acts on both. The buttons themselves are reached through m_percent
            // and m_amount.
            m_controls[f.control] = w;
            place(tab, QString(), w);
            continue;
        }
        default:
            if (!m_d.plainGuestTexts && kTypedLists.contains(f.control)) {
                auto* list = new QComboBox(page);
                list->setEditable(true);
                // Text typed past the list is kept as this stay's value and not added to the
                // entries.
                list->setInsertPolicy(QComboBox::NoInsert);
                if (f.maxLength > 0)
                    list->lineEdit()->setMaxLength(f.maxLength);
                w = list;
            } else {
                QLineEdit* box = entryBox(page, f.control);
                if (f.maxLength > 0)
                    box->setMaxLength(f.maxLength);
                if (const auto filter = keyFilterOf(f))
                    EntryIdioms::attachKeyFilter(box, *filter);
                // A rate, a discount or an advance below zero has no meaning.
                if (f.kind == Field::Kind::Amount || f.kind == Field::Kind::Money)
                    EntryIdioms::holdsMoney(box);
                w = box;
            }
            break;
        }
        w->setObjectName(f.control);
        m_controls[f.control] = w;
        // A flag shows its caption on the check box itself, so a separate label would repeat it.
        place(tab, f.kind == Field::Kind::Flag ? QString() : label, w);
    }

    // The code lists were already created with their captions; here they are only placed and
    // registered, each list directly followed by its caption.
    for (const StayCodeLists::Entry& e : m_codes->entries()) {
        place(e.spec.tab, labelOf(e.spec.list, e.spec.label), e.list);
        place(e.spec.tab, QString(), e.caption);
        m_controls[e.spec.list] = e.list;
        m_controls[e.spec.caption] = e.caption;
    }

    // The guest and company block.
    for (const auto& [name, caption] :
         {std::pair{"cmd_select_guest", "Select G&uest..."}, std::pair{"Cmd_add_Ngst", "Add &Guest..."},
          std::pair{"cmdCompanyName", "Select Company"}, std::pair{"cmdCreate", "Create"},
          std::pair{"Cmd_addgrpcode", "Add Group..."}}) {
        // These buttons are created for every descriptor and hidden later where unwanted, so the
        // connections further down always find them.
        QPushButton* b = commandButton(general, QString::fromLatin1(name), QString::fromLatin1(caption));
        m_controls[b->objectName()] = b;
        place(StayTab::General, QString(), b);
    }
    auto* companyCode = entryBox(general, QStringLiteral("txtCompanyName"));
    m_controls[companyCode->objectName()] = companyCode;
    place(StayTab::General, QString(), companyCode);
    auto* companyName = new QLabel(general);
    companyName->setObjectName(QStringLiteral("lblCompanyName"));
    m_controls[companyName->objectName()] = companyName;
    place(StayTab::General, QString(), companyName);

    // lbl_rec_id holds the id of the loaded stay out of sight; stayLoaded() reads it.
    for (const char* name : {"lbl_rec_id", "lblForCheck"})
        m_controls[QString::fromLatin1(name)] = hiddenLabel(general, QString::fromLatin1(name));
    // The captions a load fills keep the width of their longest usual text from the start, so the
    // controls beside them (the real-time ticks) stand in one place whatever stay is loaded.
    for (const auto& [name, widest] :
         {std::pair{"LblCurRecpt", "Adv Recpt. : 00000000.00"},
          std::pair{"lbl_shift_status", "Shifted To Room number : 00000"},
          std::pair{"lbl_old_shift_status", "Shifted From Room number : 00000"}}) {
        auto* label = new ElidedLabel(general);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)));
        // Only the advance caption depends on the descriptor; the two room-shift captions are
        // shown in every variant.
        label->setVisible(QString::fromLatin1(name) != QStringLiteral("LblCurRecpt") || m_d.hasAdvanceLabel);
        m_controls[label->objectName()] = label;
        place(StayTab::General, QString(), label);
    }
    if (m_d.hasReceiptsButton) {
        // Placed with the chain buttons (buildButtons), in sight on the smallest screen.
        QPushButton* b = commandButton(general, QStringLiteral("Cmd_RECEIPTS"), QStringLiteral("Re&ceipts"));
        // Registered but not placed: buildButtons() fetches it from the map, and finds null there
        // when this block was skipped.
        m_controls[b->objectName()] = b;
        connect(b, &QPushButton::clicked, this, &StayWindow::receipts);
    }
    auto* voucherNo = entryBox(general, QStringLiteral("txt_Voucno"));
    m_controls[voucherNo->objectName()] = voucherNo;
    // Unlike the button, the voucher box always exists and is merely hidden.
    voucherNo->setVisible(m_d.hasReceiptsButton);
    place(StayTab::General, QString(), voucherNo);
    QWidget* notes = tabGrids[StayTab::Notes]->parentWidget();
    auto* account = new QComboBox(notes);
    account->setObjectName(QStringLiteral("cmbAccountCode"));
    account->setEditable(true);
    m_controls[account->objectName()] = account;
    place(StayTab::Notes, QStringLiteral("Account Code"), account);
    // Row 100 puts the grid below the fields of the tab, like the free-limit page on its own tab
    // further down.
    tabGrids[StayTab::Notes]->addWidget(m_grids->toDoPage(), 100, 0, 1, 6);
    if (m_d.insertOpensToDoEditor)
        onWidgetEvent(m_grids->toDoGrid(), QEvent::KeyPress, [this](QEvent* e) {
            // Only Insert is taken; other keys are passed over so that the grid keeps its usual
            // handling.
            if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Insert)
                return false;
            openToDoEditor();
            return true;
        });
    tabGrids[StayTab::Details1]->addWidget(m_grids->freeLimitPage(), 100, 0, 1, 6);

    // The flag tells nameChanged() which box was edited, true for the first name and false for the
    // last.
    connect(qobject_cast<QLineEdit*>(control(QStringLiteral("txtFirstName"))), &QLineEdit::textChanged, this,
            [this] { nameChanged(true); });
    connect(qobject_cast<QLineEdit*>(control(QStringLiteral("txtLastName"))), &QLineEdit::textChanged, this,
            [this] { nameChanged(false); });
    for (const auto& [box, column] :
         {std::pair{"txtFirstName", "G_FNAME"}, std::pair{"txtLastName", "G_LNAME"}}) {
        if (!m_d.findsGuestByName)
            continue;
        // Looked up once and captured with its database column, so leaving either name box
        // searches by the column that belongs to it.
        QWidget* w = control(QString::fromLatin1(box));
        onWidgetEvent(w, QEvent::FocusOut, [this, w, column = QString::fromLatin1(column)](QEvent*) {
            FindGuestByName(static_cast<QLineEdit*>(w)->text(), column);
            return false;
        });
    }
    // The check box may be left out by a descriptor, in which case there is nothing to connect.
    if (auto* company = qobject_cast<QCheckBox*>(control(QStringLiteral("chkCompany"))))
        connect(company, &QCheckBox::toggled, this, &StayWindow::showCompanyControls);
    auto clicked = [this](const char* name, void (StayWindow::*action)()) {
        connect(qobject_cast<QPushButton*>(control(QString::fromLatin1(name))), &QPushButton::clicked, this,
                action);
    };
    clicked("cmd_select_guest", &StayWindow::selectGuest);
    clicked("Cmd_add_Ngst", &StayWindow::addGuest);
    clicked("cmdCompanyName", &StayWindow::selectCompany);
    clicked("cmdCreate", &StayWindow::createCompany);
    clicked("Cmd_addgrpcode", &StayWindow::addGroup);
    // A member that leaves a column out has no control for it.
    for (const auto& [name, shown] : {std::pair{"Cmd_addgrpcode", m_d.hasAddGroupButton},
                                      std::pair{"Chk_charge_frm_day_reserv", m_d.hasChargeFromDayBox},
                                      std::pair{"txt_Voucno", m_d.hasReceiptsButton}})
        if (QWidget* w = control(QString::fromLatin1(name)))
            w->setVisible(shown);
}

// Applies the descriptor's hidden and read-only lists by object name across the whole window, so
// it also reaches widgets that are not in m_controls. A name that fits nothing is passed over.
void StayWindow::hideAndLock()
{
    // A hidden control takes its label with it.
    for (const QString& name : m_d.absentControls) {
        auto* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        w->setVisible(false);
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == w)
                label->setVisible(false);
    }
    // Only line boxes can be locked this way; any other kind of control named here stays as it
    // was.
    for (const QString& name : m_d.readOnlyControls)
        if (auto* box = findChild<QLineEdit*>(name))
            box->setReadOnly(true);
}

// Lays out the two button rows under the tabs. The command buttons that the rights govern must be
// put into m_controls here, since applyRights() finds them by name.
void StayWindow::buildButtons(QVBoxLayout* layout)
{
    auto* chain = new QHBoxLayout;
    addCommandButton(chain, this, "Cmd_prev_room", "Prev Room", &StayWindow::previousRoom);
    addCommandButton(chain, this, "Cmd_shift_room", "Shift Room", &StayWindow::shiftRoom);
    addCommandButton(chain, this, "Cmd_verify", "Ver&ify", &StayWindow::verifyRoom);
    // Moving the button into this layout gives it a new parent, so it stands outside the tabs
    // although it was created on the general page.
    if (QWidget* receipts = control(QStringLiteral("Cmd_RECEIPTS")))
        chain->addWidget(receipts);
    chain->addStretch();
    layout->addLayout(chain);

    auto* row = new QHBoxLayout;
    // cmdAdd has no caption here because the descriptor's saveCaption is set on it after the loop.
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdAdd", ""},           {"cmdSaveAs", "Save as Ne&w"}, {"Command1", "Save and Create &Bill"},
        {"cmdDelete", "&Delete"}, {"Cmd_prt", "&Print"},         {"Cmd_disp_all", "Display Bills"}};
    for (const auto& [name, caption] : buttons) {
        QPushButton* b = commandButton(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        m_controls[b->objectName()] = b;
        row->addWidget(b);
    }
    static_cast<QPushButton*>(control(QStringLiteral("cmdAdd")))->setText(m_d.saveCaption);
    control(QStringLiteral("Cmd_prt"))->setVisible(m_d.hasPrintButton);
    auto clicked = [this](const char* name, auto action) {
        connect(static_cast<QPushButton*>(control(QString::fromLatin1(name))), &QPushButton::clicked, this,
                action);
    };
    // Wrapped in a lambda so that save() is called without arguments and the checked flag of the
    // clicked signal cannot reach it.
    clicked("cmdAdd", [this] { save(); });
    clicked("cmdSaveAs", &StayWindow::saveAsNew);
    clicked("Command1", &StayWindow::saveAndCreateBill);
    clicked("cmdDelete", &StayWindow::deleteStay);
    clicked("Cmd_prt", &StayWindow::printBill);
    clicked("Cmd_disp_all", &StayWindow::displayBills);
    addCommandButton(row, this, "cmdRefresh", "&Referesh", &StayWindow::refresh);
    // The search button is registered because a right controls it; Refresh and Exit are not looked
    // up in that way.
    m_controls[QStringLiteral("cmdSearch")] =
        addCommandButton(row, this, "cmdSearch", "Searc&h", &StayWindow::search);
    addCommandButton(row, this, "cmdExit", "&Exit", &StayWindow::exitWindow);
    layout->addLayout(row);
}

// Brings the new window to its starting state. Defaults come first and the hand-over after them,
// so a handed-over room, day or stay replaces a default and not the reverse.
void StayWindow::open()
{
    m_grids->FormatToDoGrid();
    m_grids->FormatFreeLimitGrid();
    // The member panel is optional; when present it starts cleared at the current time.
    if (m_member)
        m_member->clear(Clock::now());
    guardedCall([&] {
        m_grids->FillOutlet(OutletStore::channelCodeChoices(gConnection()));
        m_grids->FillChannelId(OutletStore::channelNamesByKey(gConnection()));
    });
    FillCompany();
    // Plain text boxes have no entries to fill, and the casts in fillCombos() would give null for
    // them.
    if (!m_d.plainGuestTexts)
        fillCombos();
    FillPlan();
    showStatus(false);
    setServerPickers();
    const QDateTime nowToMinute = serverMinute();
    // Replaces the server's day, set just above, by the workstation's for the arrival and the
    // reservation date; the planned departure keeps the server's day.
    if (m_d.opensOnWorkstationDay) {
        const QDate today = Clock::workstation().date();
        for (const char* name : {"DTPCheckIn", "DTP_dt_of_res"})
            qobject_cast<QDateEdit*>(control(QString::fromLatin1(name)))->setDate(today);
    }
    // Must come before the preset below, which would otherwise be emptied again.
    setRealPickersEmptyAt(nowToMinute);
    if (m_d.presetsRealCheckIn)
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_in")))->setDateTime(nowToMinute);
    if (m_d.opensWithPercent)
        m_percent->setChecked(true);
    // The code and room lists are filled before the hand-over, so that a room or stay written
    // there meets complete lists.
    m_codes->fillAll();
    FillRoomType();
    if (m_d.readsChartHandOver)
        applyHandOver();
    if (m_d.hasReceiptsButton)
        loadPostingSetup();
    // Runs last, so the user's rights have the final word on the buttons after a stay may have
    // been loaded.
    applyRights();
}

// A rate the proposal wrote follows the room, the planned check-in and, where the member's rule counts
// them, the guests; one the clerk typed stays (proposeRates).
void StayWindow::declareRoomFigures()
{
    // Drops the names that have no control in this variant, so the lists handed to the figures
    // never hold a null pointer.
    const auto present = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> found;
        for (const char* name : names)
            if (QWidget* w = control(QString::fromLatin1(name)))
                found << w;
        return found;
    };
    QList<QWidget*> from = QList<QWidget*>{m_room} + present({"DTPCheckIn"});
    // Only these two rules count the guests and nights; under any other rule a change in those
    // boxes leaves the proposed rates alone.
    if (m_d.rateRule == RateRule::Reservation || m_d.rateRule == RateRule::ByPersons)
        from += present({"txtAdults", "txtNights"});
    m_figures = new WorkedFigures(this);
    // Takes the boxes that are written, then the boxes they depend on, then the work that refills
    // them. A box added to what ShowRoomTypeCaption() writes belongs in the first list.
    m_figures->declare(present({"lblRoomTypeCaption", "lblRoomTypeId", "txt_rateROOM", "txt_xtra_bed"}), from,
                       [this] { ShowRoomTypeCaption(); });
}

void StayWindow::FillCompany()
{
    // No list was built because the company column is left out.
    if (!m_company)
        return;
    m_company->clear();
    // m_companyIds runs parallel to the rows of the list: row 0 is the blank entry with an empty
    // id, and the first firm stands at row 1 in both. Whatever adds to or clears one must do the
    // same to the other.
    m_companyIds = {QString()};
    m_company->addItem(QString());
    guardedCall([&] {
        for (const ListChoice& firm : GuestStore::companyNamesByCode(gConnection())) {
            m_company->addItem(firm.text);
            m_companyIds << firm.key.toString();
        }
    });
}

void StayWindow::fillCombos()
{
    guardedCall([&] {
        const LookupLists lists = ReadLookupLists(gConnection());
        const std::pair<const char*, const QStringList*> fills[] = {{"txtCity", &lists.cities},
                                                                    {"txtCountry", &lists.countries},
                                                                    {"txt_national", &lists.nationalities},
                                                                    {"txtState", &lists.states},
                                                                    {"txtTitle", &lists.titles}};
        for (const auto& [name, entries] : fills) {
            auto* list = qobject_cast<QComboBox*>(control(QString::fromLatin1(name)));
            list->addItems(*entries);
            // Adding entries to an empty QComboBox selects the first one, which would give a new
            // guest a title or city nobody chose; clearing the text undoes that.
            list->setEditText(QString());
        }
    });
}

// Sets the planned arrival, the planned departure and the reservation date to one and the same
// day. The clock is read once, so a call around midnight cannot split them over two days.
void StayWindow::setServerPickers()
{
    const QDateTime now = Clock::now();
    m_grids->setAppointment(now);
    for (const char* name : {"DTPCheckOut", "DTPCheckIn", "DTP_dt_of_res"})
        if (control(QString::fromLatin1(name)))
            setPlannedDay(name, now.date());
}

// Cuts the seconds off: 14:35:52 becomes 14:35:00. The clock is read once, so date and time belong
// to the same moment.
QDateTime StayWindow::serverMinute()
{
    const QDateTime now = Clock::now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

// The second call is what leaves each picker empty, so the two must stay in this order.
void StayWindow::setRealPickersEmptyAt(const QDateTime& offered)
{
    for (const QString& name : kOptionalPickers) {
        auto* box = static_cast<OptionalDateBox*>(control(name));
        box->setDateTime(offered);
        box->setDateTime(QDateTime());
    }
}

// Uses up the values another window left in the globals. A stay id of 1 or more loads that stay
// and ignores room and dates; otherwise the room and dates prefill a new entry. Room and arrival
// date are cleared in both cases, so they do not carry over to the next window.
void StayWindow::applyHandOver()
{
    if (gChartStayId < 1) {
        // The C locale expects English month names whatever the workstation's language. Empty or
        // unreadable text gives an invalid date, which the checks below skip.
        const QDate day = QLocale::c().toDate(asciiTrim(gChartDate), kDay);
        const QDate leaving = QLocale::c().toDate(asciiTrim(gChartCheckOutDate), kDay);
        if (m_d.appliesChartDates && day.isValid()) {
            if (m_d.presetsRealCheckIn) {
                // An arrival is never recorded ahead of the clock: a later day is booked, its arrival
                // left to be ticked, at the present minute, when the guest comes.
                const QDateTime now = serverMinute();
                // At 14:35 today, a handed-over day of tomorrow leaves the arrival empty, while
                // today or an earlier day is recorded as that day at 14:35.
                if (day > now.date())
                    setRealPickersEmptyAt(now);
                else
                    static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_in")))
                        ->setDateTime(QDateTime(day, now.time()));
            }
            setPlannedDay("DTPCheckIn", day);
            // The departure first falls on the arrival day, so it is not left on an older date; a
            // valid leaving date then replaces it.
            setPlannedDay("DTPCheckOut", day);
        }
        if (m_d.appliesChartDates && m_d.usesChartCheckOutDate && leaving.isValid())
            setPlannedDay("DTPCheckOut", leaving);
        if (m_d.appliesChartRoom && !asciiTrim(gChartRoomNumber).isEmpty())
            m_room->setText(gChartRoomNumber); // its caption and rates follow
    } else {
        // The id is put into gPickedStayId around the load, and both globals are reset afterwards
        // so that the stay is not picked up a second time.
        gPickedStayId = QString::number(gChartStayId);
        LoadStay();
        gChartStayId = -1;
        gPickedStayId.clear();
    }
    gChartRoomNumber.clear();
    gChartDate.clear();
    if (m_d.usesChartCheckOutDate)
        gChartCheckOutDate.clear();
}

// Each check answers whether something is denied, so 0 means allowed. Save, delete, search and
// print use this window's own rights, while the two bill buttons depend on the right to the window
// they open.
void StayWindow::applyRights()
{
    guardedCall([&] {
        const qint64 user = gLoginId;
        const QString& level = gUserLevel;
        const std::pair<const char*, bool> buttons[] = {
            {"cmdAdd", IsAddDenied(user, m_d.window, 0, level) == 0},
            {"cmdDelete", IsDeleteDenied(user, m_d.window, 0, level) == 0},
            {"cmdSearch", IsViewDenied(user, m_d.window, 0, level) == 0},
            {"Cmd_prt", IsPrintDenied(user, m_d.window, kStoredRecordsId, level) == 0}, // a stored stay's
            {"Command1", IsFormDenied(user, QStringLiteral("frm_mobelz_bill"), 0, level) == 0},
            {"Cmd_disp_all",
             IsFormDenied(user, QStringLiteral("frm_vuk_status_MISCKOTdetailedDISP"), 0, level) == 0}};
        // There is no null check, so each name in the table must have been registered by
        // buildButtons(), even for a button the descriptor hides.
        for (const auto& [name, allowed] : buttons)
            control(QString::fromLatin1(name))->setEnabled(allowed);
        if (m_d.addGuestNeedsRight)
            control(QStringLiteral("Cmd_add_Ngst"))
                ->setEnabled(IsFormDenied(user, QStringLiteral("frm_teno_GuestMaster_new"), 0, level) == 0);
    });
}

void StayWindow::showStatus(bool existing)
{
    m_status->setText(existing ? QStringLiteral("Existing Entry") : QStringLiteral("New Entry"));
    m_status->setStyleSheet(
        QStringLiteral("QLabel { background: %1; }").arg(existing ? kExistingColour : kNewEntryColour));
    // Paints at once instead of waiting for the event loop, so the new status shows even if longer
    // work follows.
    m_status->repaint();
}

// A day-only picker counts as midnight, whatever time the widget holds inside; a picker that shows
// a time gives its full moment. Comparisons between planned dates are thus free of hidden times.
QDateTime StayWindow::plannedMoment(const char* picker) const
{
    const auto* edit = qobject_cast<QDateTimeEdit*>(control(QString::fromLatin1(picker)));
    return qobject_cast<const QDateEdit*>(edit) ? QDateTime(edit->date(), QTime(0, 0)) : edit->dateTime();
}

// Works for both kinds of planned picker through their common base class and sets the time to
// midnight. The picker must exist, so setServerPickers() checks for it first.
void StayWindow::setPlannedDay(const char* picker, const QDate& day)
{
    qobject_cast<QDateTimeEdit*>(control(QString::fromLatin1(picker)))
        ->setDateTime(QDateTime(day, QTime(0, 0)));
}

// The hidden id label decides, not the status caption: only a number above zero counts as a loaded
// stay.
bool StayWindow::stayLoaded() const
{
    return leadingNumber(text(QStringLiteral("lbl_rec_id"))) > 0;
}

void StayWindow::openToDoEditor()
{
    m_checkClickOnInsert = true;
    // The editor works directly on the grid of this window and lives on the stack, so it is gone
    // when this method returns.
    ToDoEventEditor editor(m_grids->toDoGrid(), this, this);
    ui().showModal(editor);
}

void StayWindow::exitWindow()
{
    // Nothing is closed unless the user confirms.
    if (EntryIdioms::confirmClose())
        EntryIdioms::closeWindow(this);
}
