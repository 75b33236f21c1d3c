#pragma once

#include "venuelines.h"

#include <QObject>
#include <QStringList>

class MarkedLineGrid;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class WorkedFigures;

// The service (food) and equipment lines of a venue booking: two panels of entry boxes over their
// grids, and the food picker. Lines change only here; the booking's save writes them.
class VenueLineGrids : public QObject
{
    Q_OBJECT

public:
    // amountsReadOnly: the amount boxes only show quantity times rate (or a clicked line's amount).
    VenueLineGrids(QWidget* window, bool amountsReadOnly);

    QWidget* page() const { return m_page; }
    MarkedLineGrid* servicesGrid() const { return m_services; }
    MarkedLineGrid* equipmentGrid() const { return m_equipment; }

    void FormatServicesGrid();
    void FormatEquipmentGrid();
    void ClearFieldsServ();
    void ClearFieldsEquip();
    // Both date pickers to a moment.
    void setPickers(const QDateTime& at);

    // The food picker: "Search" fills and shows it, Enter or a double click picks the entry at the
    // row (-1 for none), Esc only hides it.
    void AddFoodList();
    void showFoodList();
    void pickFood(int row);

    void addChangeService();
    void newService();
    void removeService();
    void showServiceLine(int line);
    void addChangeEquipment();
    void newEquipment();
    void removeEquipment();
    void showEquipmentLine(int line);

    // The lines not removed, each with its grid line as serial.
    VenueLines lines() const;
    // A stored booking's lines, numbered afresh.
    void showLines(const VenueLines& lines);

private:
    void buildServices(QWidget* parent);
    void buildEquipment(QWidget* parent);
    void writeServiceLine(int line);
    void writeEquipmentLine(int line);

    WorkedFigures* m_figures = nullptr;
    QWidget* m_page = nullptr;
    MarkedLineGrid* m_services = nullptr;
    MarkedLineGrid* m_equipment = nullptr;
    QDateTimeEdit* m_serviceDate = nullptr;
    QLabel* m_foodId = nullptr;
    QLabel* m_foodCaption = nullptr;
    QLineEdit* m_food = nullptr;
    QLineEdit* m_serviceQty = nullptr;
    QLineEdit* m_serviceRate = nullptr;
    QLineEdit* m_serviceAmount = nullptr;
    QLineEdit* m_serviceDetails = nullptr;
    QLineEdit* m_servicePax = nullptr;
    QLabel* m_serviceLine = nullptr;
    QPushButton* m_foodSearch = nullptr;
    QFrame* m_foodFrame = nullptr;
    QListWidget* m_foodList = nullptr;
    QStringList m_foodIds;
    QDateTimeEdit* m_equipmentDate = nullptr;
    QLineEdit* m_equipmentDesc = nullptr;
    QLineEdit* m_equipmentQty = nullptr;
    QLineEdit* m_equipmentRate = nullptr;
    QLineEdit* m_equipmentAmount = nullptr;
    QLineEdit* m_equipmentDetails = nullptr;
    QLineEdit* m_equipmentPax = nullptr;
    QLabel* m_equipmentLine = nullptr;
};
