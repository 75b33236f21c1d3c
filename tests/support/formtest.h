#pragma once

#include "common/pickdialog.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

// Working a window's controls by their names, as a user would.
namespace FormTest {

template <typename W = QWidget> W* find(QWidget& w, const char* name)
{
    auto* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void type(QWidget& w, const char* name, const QString& text)
{
    find<QLineEdit>(w, name)->setText(text);
}

// The pick dialog shown by this name picks the row whose column reads the text, or closes unpicked.
inline void pickOnModal(ScriptedUi& ui, const char* window, const QString& text, int column = 1)
{
    ui.onModal(QString::fromLatin1(window), [text, column](QDialog& dialog) {
        auto* pick = qobject_cast<PickDialog*>(&dialog);
        PickGrid* grid = pick->grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->item(r, column)->text() == text) {
                grid->setCurrentCell(r, 1);
                return pick->selectRow() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
        }
        return int(QDialog::Rejected);
    });
}

} // namespace FormTest
