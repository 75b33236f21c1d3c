#pragma once

#include "roomactionrouter.h"
#include "statusgriddescriptor.h"
#include "statusgridmodel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The status grids: rooms against days, hour slots or tariffs, one window over a descriptor per
// member. Each build replaces the whole grid; a failed one keeps the grid shown.
class StatusGridWindow : public QWidget
{
    Q_OBJECT

public:
    explicit StatusGridWindow(const StatusGridDescriptor& d, QWidget* parent = nullptr);

    void refresh();
    void print();
    // -1 once a build has completed, 0 before and while one runs.
    int loaded() const { return m_loaded; }
    int buildCount() const { return m_builds; }
    const StatusGrid& grid() const { return m_model.grid(); }
    QTableView* view() const { return m_view; }
    // The cell a double-click or Enter would open, as the user leaves it current.
    void setCurrentCell(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildBottom();
    void layOut();
    void applySpans();
    void showGuest();
    void resetGuest();
    void openCell(bool doubleClick);
    void openNew(const QString& window);
    void openForOutlet(int kotMis, const RoomRoute& route);
    void openReceipt();
    void openChart();
    void updateAllStayed();
    void afterWindow();
    void restorePosition(int row, int column);
    RoomActionTarget target(int row, int column) const;
    StatusGridConfig config() const;

    const StatusGridDescriptor& m_d;
    RoomActionRouter m_router;
    StatusGridModel m_model;
    int m_loaded = 0;
    int m_builds = 0;
    bool m_building = false;
    bool m_shown = false;

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_interval = nullptr;
    QCheckBox* m_period = nullptr;
    QCheckBox* m_merge = nullptr;
    QCheckBox* m_billStatus = nullptr;
    QCheckBox* m_allBills = nullptr;
    QRadioButton* m_rack = nullptr;
    QRadioButton* m_luxury = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_roomNo = nullptr;
    QLabel* m_roomRent = nullptr;
    QLabel* m_roomType = nullptr;
    QLabel* m_dated = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_kot = nullptr;
    QPushButton* m_misc = nullptr;
    QPushButton* m_receipt = nullptr;
    QPushButton* m_chart = nullptr;
    QPushButton* m_openReservation = nullptr;
    QPushButton* m_openWalkIn = nullptr;
    QPushButton* m_openNotInUse = nullptr;
};
