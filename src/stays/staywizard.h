#pragma once

#include "wizardrooms.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QRadioButton;
class QTableWidget;

// One member of the room wizards: which window it is and which stay window it opens on the room.
struct StayWizardDescriptor
{
    QString window; // objectName and rights key
    QString caption;
    bool byType = false; // starts on the type and lists only rooms of that type
    QString target;      // the stay window opened on the chosen room
    QString deniedText;  // shown when the user may not open it
    // The pickers show the time too, and the period is compared to the second, not by days.
    bool withTimes = false;
};

const StayWizardDescriptor& reservationByAvailabilityWizard();
const StayWizardDescriptor& reservationByTypeWizard();
const StayWizardDescriptor& walkInByAvailabilityWizard();
const StayWizardDescriptor& walkInByTypeWizard();

// The wizard: a type, the dates, then the rooms, one step at a time; choosing a room hands it and the
// dates to the stay window, which opens modally.
class StayWizard : public QDialog
{
    Q_OBJECT

public:
    explicit StayWizard(const StayWizardDescriptor& descriptor, QWidget* parent = nullptr);

    // The steps' buttons.
    void typeNext();
    void datesBack();
    void datesNext();
    void roomsBack();
    // Chooses the current room (double click or "Finish"); nothing without one.
    void finish();

    void FillWizardRoomTypes();
    void FormatWizardRoomGrid();
    void ListWizardRooms();

private:
    void showStep(QGroupBox* step);
    WizardDisplay display() const;

    const StayWizardDescriptor& m_d;
    QGroupBox* m_typeStep = nullptr;
    QGroupBox* m_datesStep = nullptr;
    QGroupBox* m_roomsStep = nullptr;
    QComboBox* m_type = nullptr;
    QDateTimeEdit* m_checkIn = nullptr;
    QDateTimeEdit* m_checkOut = nullptr;
    QTableWidget* m_rooms = nullptr;
    QList<QRadioButton*> m_options;
    QList<qint64> m_typeIds; // WizardRoomTypeIds: the id of each entry of the type list
};
