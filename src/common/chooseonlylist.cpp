/*
 * Makes the box editable so that setText can show a text no entry has, while a read-only line edit
 * keeps users from typing one.
 */
#include "chooseonlylist.h"

#include <QKeyEvent>
#include <QLineEdit>

ChooseOnlyList::ChooseOnlyList(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    setCompleter(nullptr);
}

void ChooseOnlyList::setText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    // With no match the index is -1, which empties the edit, so the text goes in last.
    setEditText(text);
}

void ChooseOnlyList::keyPressEvent(QKeyEvent* event)
{
    const bool typed = !event->text().isEmpty() && event->text().at(0).unicode() >= 32;
    if (typed || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
