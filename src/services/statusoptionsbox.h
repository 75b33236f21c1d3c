#pragma once

#include <QGroupBox>

class QButtonGroup;
class QLineEdit;

// The frame "Status": the nine message options and the Other box beside them, which takes text
// only while "Other" is chosen.
class StatusOptionsBox : public QGroupBox
{
    Q_OBJECT

public:
    // `disablesOther`: the Other box is greyed while not chosen; else only locked.
    explicit StatusOptionsBox(QWidget* parent = nullptr, bool disablesOther = false);

    int option() const;
    QString otherText() const;
    // Chooses the option; "Other" shows the caption in its box.
    void show(int option, const QString& caption = QString());
    QLineEdit* otherBox() const { return m_other; }

private:
    void follow();

    QButtonGroup* m_options;
    QLineEdit* m_other;
    bool m_disablesOther;
};
