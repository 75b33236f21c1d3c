/*
 * Lays out the status options as radio buttons and ties a free-text box to the "Other" one. Every
 * change of option runs follow(), which locks or frees the text box, so the box and the chosen
 * option stay in step whether the user or show() made the change.
 */
#include "statusoptionsbox.h"

#include "messagekinds.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

StatusOptionsBox::StatusOptionsBox(QWidget* parent, bool disablesOther)
    : QGroupBox(QStringLiteral("Status"), parent), m_disablesOther(disablesOther)
{
    setObjectName(QStringLiteral("fraStatus"));
    m_options = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    const QStringList& captions = messageStatusOptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], this);
        option->setObjectName(QStringLiteral("optStatus%1").arg(i));
        // The button's id is its index among the captions, and this is the number option()
        // returns. Index 5 lands in row 2, column 1.
        m_options->addButton(option, i);
        layout->addWidget(option, i / 2, i % 2);
    }
    m_other = new QLineEdit(this);
    m_other->setObjectName(QStringLiteral("txtOther"));
    // As long as the status_caption column of the message tables.
    m_other->setMaxLength(30);
    // Column 1 of this row is free only while "Other" is the last option and has an even index.
    layout->addWidget(m_other, kOtherStatus / 2, 1);
    connect(m_options, &QButtonGroup::idToggled, this, [this](int, bool) { follow(); });
    m_options->button(0)->setChecked(true);
    follow();
}

int StatusOptionsBox::option() const
{
    // checkedId() is -1 when no button is checked; that is reported as option 0.
    const int chosen = m_options->checkedId();
    return chosen < 0 ? 0 : chosen;
}

QString StatusOptionsBox::otherText() const
{
    return m_other->text();
}

void StatusOptionsBox::show(int option, const QString& caption)
{
    // A number with no button leaves the earlier choice standing.
    if (QAbstractButton* button = m_options->button(option))
        button->setChecked(true);
    follow();
    // Set after follow(), which empties the box under any option but "Other".
    m_other->setText(option == kOtherStatus ? caption : QString());
}

void StatusOptionsBox::follow()
{
    const bool other = option() == kOtherStatus;
    m_other->setReadOnly(!other);
    if (m_disablesOther)
        m_other->setEnabled(other);
    // Text typed under "Other" is dropped as soon as another option is chosen.
    if (!other)
        m_other->clear();
}
