#pragma once

#include "todoentry.h"

#include <QDialog>
#include <QPointer>

class MarkedLineGrid;

// "TO DO EVENTS ENTRY": types one to-do line after another into the opening stay window's to-do
// grid. It only adds lines; the stay window keeps, changes and saves them.
class ToDoEventEditor : public QDialog
{
    Q_OBJECT

public:
    // opener: the stay window, whose guest notes get the focus when the editor closes.
    ToDoEventEditor(MarkedLineGrid* grid, QWidget* opener, QWidget* parent = nullptr);

    void ClearFields();
    // "Save": a live line at the end of the grid, unchecked; the fields empty for the next one.
    void saveLine();
    void clearEntry();
    // "Quit" and Esc: asks first.
    void quit();
    void reject() override;

private:
    QPointer<MarkedLineGrid> m_grid;
    QPointer<QWidget> m_opener;
    ToDoEntry m_entry;
};
