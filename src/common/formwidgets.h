#pragma once

#include "common/apptitle.h"
#include "common/uiservice.h"

#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Small pieces that windows of every area build with.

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
// A label kept out of sight: it holds an id or a flag for the window's handlers.
inline QLabel* hiddenLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

inline QLabel* hiddenLabel(QWidget* parent, const char* name)
{
    return hiddenLabel(parent, QString::fromLatin1(name));
}

// A date and time picker with its calendar.
inline QDateTimeEdit* dateTimePicker(QWidget* parent, const char* name, const QString& format)
{
    auto* edit = new QDateTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(true);
    return edit;
}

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

// A box that shows a key the window keeps, in its own colour; the user cannot type into it.
inline QLineEdit* keyBox(QWidget* parent, const QString& name, const QString& colour)
{
    QLineEdit* box = entryBox(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(colour));
    return box;
}

// A button that Enter does not press: Enter moves to the next control in entry windows.
inline QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A command button at the end of a row of buttons, running the window's action when clicked.
template <typename Window, typename Action>
QPushButton* addCommandButton(QBoxLayout* row, Window* window, const char* name, const char* caption,
                              Action action)
{
    QPushButton* button = commandButton(window, QString::fromLatin1(name), QString::fromLatin1(caption));
    QObject::connect(button, &QPushButton::clicked, window, action);
    row->addWidget(button);
    return button;
}

// A grid of whole lines that the user reads and picks from but does not edit.
inline QTableWidget* pickGrid(QWidget* parent, const QString& name, int columns)
{
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    return grid;
}
