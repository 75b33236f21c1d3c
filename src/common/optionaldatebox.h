#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

// A date (or date and time) box that can hold none: its check box says whether the value counts.
// The display format decides whether the time shows.
class OptionalDateBox : public QWidget
{
    Q_OBJECT

public:
    OptionalDateBox(const QString& name, const QString& displayFormat, QWidget* parent = nullptr);

    // Invalid when the box holds no value.
    QDate date() const;
    QDateTime dateTime() const;
    // An invalid date empties the box and offers today when the user ticks it.
    void setDate(const QDate& date);
    // A valid value ticks the box; an invalid one empties it and keeps the value shown, so that
    // ticking the box again starts from it.
    void setDateTime(const QDateTime& value);
    // The value shown, whether or not the box holds it.
    QDateTime shown() const;
    void setDisplayFormat(const QString& format);
    QDateTimeEdit* editor() const { return m_edit; }
    QCheckBox* holds() const { return m_holds; }

private:
    QCheckBox* m_holds = nullptr;
    QDateTimeEdit* m_edit = nullptr;
};
