#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date box that can hold no date: its check box says whether the date counts.
class OptionalDateBox : public QWidget
{
    Q_OBJECT

public:
    OptionalDateBox(const QString& name, const QString& displayFormat, QWidget* parent = nullptr);

    // Invalid when the box holds no date.
    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate& date);
    QDateEdit* editor() const { return m_edit; }

private:
    QCheckBox* m_holds = nullptr;
    QDateEdit* m_edit = nullptr;
};
