/*
 * Edits one user's day windows, with a group of controls for each entry of kDayAreas. The
 * constructor copies the handed-over user, builds the groups and then loads the stored settings
 * into them; save collects the controls through shown() and writes them back. Controls and
 * settings are matched by position alone, so m_areas must keep the order of kDayAreas. Visibility
 * follows the check box and the options, but hidden controls keep their values and are still
 * saved.
 */
#include "usersaddlpropwindow.h"

#include "administratorgate.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "usershandover.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The texts come before the parent, as Qt's constructors expect; with no text the call becomes
// W(parent), which is how the line edits are made.
template <typename W, typename... Text> W* child(QWidget* parent, const QString& name, const Text&... text)
{
    auto* w = new W(text..., parent);
    w->setObjectName(name);
    return w;
}

qint64 dayCount(const QLineEdit* box)
{
    return toWholeHalfEven(leadingNumber(box->text()));
}

} // namespace

UsersAddlPropWindow::UsersAddlPropWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_vuk_usersAddl_prop"));
    OpenDatabaseConnection(ConnectionSourceName());
    // Copied because the hand-over globals can be cleared or set for another user while the window
    // is open; load and save use the copy.
    m_userId = gRightsUserId;
    m_loginId = gRightsUserName;
    setWindowTitle(QStringLiteral("Users Additional Properties ") + m_loginId.toUpper());

    // Two columns of areas, so the window stays within a laptop's screen with Save in sight.
    auto* layout = new QVBoxLayout(this);
    auto* areas = new QGridLayout;
    int index = 0;
    for (const DayAreaInfo& info : kDayAreas) {
        // Fills downwards, four areas to a column: index 5 lands in row 1, column 1.
        areas->addWidget(buildArea(info), index % 4, index / 4);
        ++index;
    }
    layout->addLayout(areas);
    auto* hint = new QLabel(QStringLiteral("For Same Day 'No. of days' Should be Zero or blank"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addCommandButton(buttons, this, "cmdSave", "&Save", &UsersAddlPropWindow::save)->setDefault(true);
    addCommandButton(buttons, this, "cmdClose", "C&lose", &QDialog::reject);
    layout->addLayout(buttons);

    // Comes last, since it needs the user id, the connection and the filled m_areas.
    load();
}

// Builds one area's controls inside a frame that owns them, names each by its kind plus the area's
// prefix, and appends their pointers to m_areas. The area starts as not allowed with "All Days"
// chosen, which is what a user without stored settings sees.
QWidget* UsersAddlPropWindow::buildArea(const DayAreaInfo& info)
{
    const QString p = QString::fromLatin1(info.prefix);
    auto* frame = new QGroupBox(QString::fromLatin1(info.frame), this);
    frame->setObjectName(QStringLiteral("fra") + p);
    auto name = [&p](const char* control) { return QString::fromLatin1(control) + p; };
    AreaControls c{};
    c.allow = child<QCheckBox>(frame, name("chkAllow"), QString::fromLatin1(info.allowCaption));
    c.allDays = child<QRadioButton>(frame, name("optAllDays"), QStringLiteral("All Days"));
    c.limitedDays = child<QRadioButton>(frame, name("optLimitedDays"), QStringLiteral("Limited Days"));
    // The explicit group is what showSetting reaches through group() to clear both options.
    auto* options = new QButtonGroup(frame);
    options->addButton(c.allDays);
    options->addButton(c.limitedDays);
    // Each count stands beside the check box of the direction it bounds.
    c.previousLabel = child<QLabel>(frame, name("lblPreviousDays"), QStringLiteral("No. of days"));
    c.previousDays = child<QLineEdit>(frame, name("txtPreviousDays"));
    c.previous = child<QCheckBox>(frame, name("chkPrevious"), QStringLiteral("Previous"));
    c.laterLabel = child<QLabel>(frame, name("lblLaterDays"), QStringLiteral("No. of days"));
    c.laterDays = child<QLineEdit>(frame, name("txtLaterDays"));
    c.later = child<QCheckBox>(frame, name("chkLater"), QStringLiteral("Later"));
    for (QLineEdit* days : {c.previousDays, c.laterDays}) {
        if (info.integerBoxes)
            EntryIdioms::attachKeyFilter(days, EntryIdioms::KeyFilter::Integer);
        // A count of days: 0 to 9999, nothing negative, nothing that does not fit.
        days->setValidator(new QIntValidator(0, 9999, days));
        // An empty box counts as unfinished rather than invalid, so it may stay blank, and shown()
        // reads it as it is.
        days->setMaxLength(4);
    }

    auto* grid = new QGridLayout(frame);
    grid->addWidget(c.allow, 0, 0);
    grid->addWidget(c.allDays, 0, 1);
    grid->addWidget(c.limitedDays, 0, 2);
    grid->addWidget(c.previousLabel, 1, 0);
    grid->addWidget(c.previousDays, 1, 1);
    grid->addWidget(c.previous, 1, 2);
    grid->addWidget(c.laterLabel, 2, 0);
    grid->addWidget(c.laterDays, 2, 1);
    grid->addWidget(c.later, 2, 2);

    m_areas.push_back(c);
    c.allDays->setChecked(true);
    // The lambda copies the struct of pointers: the local c ends with this call, and a reference
    // into m_areas would dangle when the vector grows. The signal clicked comes from the user's
    // action and not from setChecked, so code that sets the boxes must call applyVisibility
    // itself.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{c.allow, c.allDays, c.limitedDays})
        connect(button, &QAbstractButton::clicked, this, [c] { applyVisibility(c); });
    applyVisibility(c);
    return frame;
}

// Works from the checked states, never from what is visible. With Allow unticked, the options and
// the counts all disappear, yet a chosen "Limited Days" with a count of 3 stays in place and
// returns when Allow is ticked again.
void UsersAddlPropWindow::applyVisibility(const AreaControls& c)
{
    const bool allowed = c.allow->isChecked();
    const bool limited = allowed && c.limitedDays->isChecked();
    c.allDays->setVisible(allowed);
    c.limitedDays->setVisible(allowed);
    for (QWidget* w : std::initializer_list<QWidget*>{c.previousLabel, c.previousDays, c.previous,
                                                      c.laterLabel, c.laterDays, c.later})
        w->setVisible(limited);
}

void UsersAddlPropWindow::load()
{
    // Two levels of optional: the outer is guardedCall's, the inner the store's. If either is
    // empty, the controls stay as buildArea left them.
    const auto loaded = guardedCall([&] { return DayWindowStore(gConnection()).load(m_userId); });
    const std::optional<DayWindowSettings> stored = loaded ? *loaded : std::nullopt;
    if (!stored)
        return; // every area as it opens: not allowed, "All Days"
    for (size_t i = 0; i < m_areas.size(); ++i)
        showSetting(m_areas[i], (*stored)[i]);
}

void UsersAddlPropWindow::showSetting(AreaControls& c, const DayAreaSetting& s)
{
    using Option = DayAreaSetting::Option;
    c.allow->setChecked(s.allow);
    // Neither option may be chosen: the group lets go of its choice for a moment.
    QButtonGroup* group = c.allDays->group();
    // An exclusive group ignores unchecking its chosen button. For a stored None, "All Days" from
    // buildArea would stay checked, and the next save would turn None into AllDays. Switching
    // exclusivity back on does not force a choice.
    group->setExclusive(false);
    c.allDays->setChecked(s.option == Option::AllDays);
    c.limitedDays->setChecked(s.option == Option::LimitedDays);
    group->setExclusive(true);
    c.previousDays->setText(QString::number(s.previousDays));
    c.laterDays->setText(QString::number(s.laterDays));
    c.previous->setChecked(s.boundPrevious);
    c.later->setChecked(s.boundLater);
    applyVisibility(c);
}

// The reverse of showSetting, reading hidden controls as well, so an area that is not allowed
// still hands back its option, counts and bounds.
DayWindowSettings UsersAddlPropWindow::shown() const
{
    using Option = DayAreaSetting::Option;
    DayWindowSettings settings;
    for (size_t i = 0; i < m_areas.size(); ++i) {
        const AreaControls& c = m_areas[i];
        DayAreaSetting& s = settings[i];
        s.allow = c.allow->isChecked();
        // With neither button checked the result is None, so a setting loaded without a choice is
        // saved the same way.
        s.option = c.allDays->isChecked()       ? Option::AllDays
                   : c.limitedDays->isChecked() ? Option::LimitedDays
                                                : Option::None;
        s.previousDays = dayCount(c.previousDays);
        s.laterDays = dayCount(c.laterDays);
        s.boundPrevious = c.previous->isChecked();
        s.boundLater = c.later->isChecked();
    }
    return settings;
}

// Closes the window only after a successful save; on every other path it stays open with the
// entries untouched, so the user can try again.
void UsersAddlPropWindow::save()
{
    // Asked again here, apart from the check at opening, because the window can stay open for long
    // and save is public.
    if (!AdministratorGate::admits())
        return;
    const auto saved = guardedCall([&] { return DayWindowStore(gConnection()).save(m_userId, shown()); });
    if (!saved)
        return;
    // An empty result ended above without a message from here; false means the store ran but wrote
    // nothing.
    if (!*saved) {
        ui().notice(QStringLiteral("The edit flag of the database could not be set, so nothing was saved. "
                                   "Please try again."));
        return;
    }
    ui().plain(QStringLiteral(" Users additional details for ") + m_loginId +
               QStringLiteral(" saved successfully"));
    accept();
}
