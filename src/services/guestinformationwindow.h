#pragma once

#include "guesthistory.h"

#include <QWidget>

#include <map>

class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

// The stay history of one guest: the profile, the visits per year and every stay with its figures.
class GuestInformationWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GuestInformationWindow(QWidget* parent = nullptr);

    void FillGuest();
    void FindRecord();
    // Chooses the guest at a list position, as a click does.
    void choose(int position);
    // Shows a stay row's figures in the detail boxes.
    void showStay(int row);

    QTableWidget* yearGrid() const { return m_years; }
    QTableWidget* stayGrid() const { return m_stays; }

private:
    QLineEdit* box(const char* name) const;

    QListWidget* m_list;
    std::vector<GuestChoice> m_guests;
    std::map<QString, QLineEdit*> m_boxes;
    QPlainTextEdit* m_foodPlan;
    QDateTimeEdit* m_checkIn;
    QDateTimeEdit* m_checkOut;
    QTableWidget* m_years;
    QTableWidget* m_stays;
};
