#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

// The boxes of a to-do line being typed, in the grid's column order. The stay windows' to-do page
// and the to-do event editor each build their own; both clear and read them the same way.
struct ToDoEntry
{
    QComboBox* type = nullptr;
    QComboBox* priority = nullptr;
    QLineEdit* subject = nullptr;
    QDateTimeEdit* date = nullptr;
    QLineEdit* name = nullptr;
    QDateTimeEdit* time = nullptr;
    QLineEdit* details = nullptr;
    QCheckBox* guestEvent = nullptr;
    QLineEdit* adults = nullptr;
    QLineEdit* child = nullptr;
    QLineEdit* infant = nullptr;

    // Empties the texts and the tick; the two pickers keep their moments.
    void clear() const;
    // The grid's columns 1 to 11: the date as a general stamp, the time in the format given.
    QStringList lineTexts(const QString& timeFormat) const;
};

// The form in which a picker's moment goes into the grid.
inline const QString kToDoStamp = QStringLiteral("dd/MMM/yyyy hh:mm:ss");
