#pragma once

#include "common/apptitle.h"
#include "common/uiservice.h"

#include <QLineEdit>
#include <QPushButton>

// Small pieces the shell's windows share.

// Message boxes that carry the program's title.
inline void criticalBox(const QString& text)
{
    ui().ask(
        {text, programTitle(), UiService::Icon::Critical, UiService::Buttons::Ok, UiService::Answer::Ok});
}

inline void informationBox(const QString& text)
{
    ui().ask(
        {text, programTitle(), UiService::Icon::Information, UiService::Buttons::Ok, UiService::Answer::Ok});
}

// An entry box; a secret one shows "*" for each character.
inline QLineEdit* entryBox(QWidget* parent, const QString& name, bool secret = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (secret) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    return box;
}

// A button that Enter does not press: Enter moves to the next control in the shell's windows.
inline QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}
