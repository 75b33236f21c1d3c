/*
 * Pairs a check box with a date-time editor so that a form can hold a date or none. The tick alone
 * decides whether date() and dateTime() return the editor's value or an invalid one, while shown()
 * reads the editor either way. The setters set tick, editor and enabled state together; a click by
 * the user reaches the editor through the toggled signal.
 */
#include "optionaldatebox.h"

#include "common/clock.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLocale>

OptionalDateBox::OptionalDateBox(const QString& name, const QString& displayFormat, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    m_holds = new QCheckBox(this);
    m_holds->setObjectName(name + QStringLiteral("_holds"));
    m_edit = new QDateTimeEdit(this);
    m_edit->setObjectName(name + QStringLiteral("_date"));
    m_edit->setLocale(QLocale::c()); // month names in the one display language
    m_edit->setDisplayFormat(displayFormat);
    m_edit->setCalendarPopup(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_holds);
    layout->addWidget(m_edit, 1);
    setFocusProxy(m_holds);
    setTabOrder(m_holds, m_edit);
    connect(m_holds, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
    setDate(QDate());
}

QDate OptionalDateBox::date() const
{
    return m_holds->isChecked() ? m_edit->date() : QDate();
}

QDateTime OptionalDateBox::dateTime() const
{
    return m_holds->isChecked() ? m_edit->dateTime() : QDateTime();
}

void OptionalDateBox::setDate(const QDate& date)
{
    m_holds->setChecked(date.isValid());
    // Not left to toggled, which is silent when the tick stays the same: the constructor's call
    // finds the box already unticked, so this line is what disables the editor.
    m_edit->setEnabled(date.isValid());
    // An empty box offers today when the user ticks it.
    m_edit->setDate(date.isValid() ? date : Clock::now().date());
}

void OptionalDateBox::setDateTime(const QDateTime& value)
{
    m_holds->setChecked(value.isValid());
    m_edit->setEnabled(value.isValid());
    if (value.isValid())
        m_edit->setDateTime(value);
}

QDateTime OptionalDateBox::shown() const
{
    return m_edit->dateTime();
}

void OptionalDateBox::setDisplayFormat(const QString& format)
{
    m_edit->setDisplayFormat(format);
}
