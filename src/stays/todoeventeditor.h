#pragma once

#include <QDialog>
#include <QPointer>

class MarkedLineGrid;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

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
    QComboBox* m_type = nullptr;
    QComboBox* m_priority = nullptr;
    QLineEdit* m_subject = nullptr;
    QDateTimeEdit* m_date = nullptr;
    QLineEdit* m_name = nullptr;
    QDateTimeEdit* m_time = nullptr;
    QLineEdit* m_details = nullptr;
    QCheckBox* m_guestEvent = nullptr;
    QLineEdit* m_adults = nullptr;
    QLineEdit* m_child = nullptr;
    QLineEdit* m_infant = nullptr;
};
