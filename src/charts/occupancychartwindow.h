#pragma once

#include "occupancychartdescriptor.h"
#include "occupancysnapshot.h"
#include "roomactionrouter.h"

#include <QDateTime>
#include <QWidget>

#include <map>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The occupancy charts and the daily status view: one window over a descriptor per member. Each
// refresh rebuilds everything shown from the database; the moment lives as long as the window.
class OccupancyChartWindow : public QWidget
{
    Q_OBJECT

public:
    explicit OccupancyChartWindow(const OccupancyChartDescriptor& d, QWidget* parent = nullptr);

    // "Refresh", a change of the moment and each activation; a user refused the view sees nothing.
    void refresh();
    void print();
    QDateTime moment() const { return m_moment; }
    const OccupancySnapshot& snapshot() const { return m_snapshot; }
    int refreshCount() const { return m_refreshes; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildBody();
    void buildDaily();
    void setMoment(const QDateTime& moment);
    void moveDays(int days);
    void formatGrids();
    void fill();
    void fillRoomButtons();
    void showGuest(int record);
    void roomClicked(int record);
    void occupiedDoubleClicked(int row);
    void openNew(const QString& window);
    void updateAllStayed();
    void openChart();
    void askClose();
    RoomActionTarget currentTarget() const;
    void watchActivation();

    const OccupancyChartDescriptor& m_d;
    RoomActionRouter m_router;
    QDateTime m_moment;
    OccupancySnapshot m_snapshot;
    std::vector<QStringList> m_occupiedCells; // the occupied list as the last refresh left it
    QStringList m_printRooms;
    int m_refreshes = 0;
    bool m_shown = false;

    QLabel* m_captionLine = nullptr;
    QDateTimeEdit* m_picker = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_print = nullptr;
    QLineEdit* m_occupiedCount = nullptr;
    QLineEdit* m_reservedCount = nullptr;
    QLineEdit* m_vacantCount = nullptr;
    QTableWidget* m_occupied = nullptr;
    QTableWidget* m_vacant = nullptr;
    QTableWidget* m_reserved = nullptr;
    QWidget* m_roomPanel = nullptr;
    std::vector<QPushButton*> m_rooms; // pooled: a refresh reuses them
    std::map<OccupancyState, QLabel*> m_legend;
    QLabel* m_roomNo = nullptr;
    QLabel* m_roomRent = nullptr;
    QLabel* m_roomType = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QCheckBox* m_billStatus = nullptr;
    QCheckBox* m_allBills = nullptr;
    QPushButton* m_openReservation = nullptr;
    QPushButton* m_openWalkIn = nullptr;
    QPushButton* m_openNotInUse = nullptr;
    QPushButton* m_chart = nullptr;
};
