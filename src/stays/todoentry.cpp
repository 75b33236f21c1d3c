#include "todoentry.h"

#include "common/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

void ToDoEntry::clear() const
{
    for (QComboBox* list : {type, priority})
        list->setEditText(QString());
    for (QLineEdit* box : {subject, name, details, adults, child, infant})
        box->clear();
    guestEvent->setChecked(false);
}

QStringList ToDoEntry::lineTexts(const QString& timeFormat) const
{
    return {type->currentText(), priority->currentText(),
            subject->text(),     formatC(date->dateTime(), kToDoStamp),
            name->text(),        formatC(time->dateTime(), timeFormat),
            details->text(),     guestEvent->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
            adults->text(),      child->text(),
            infant->text()};
}
