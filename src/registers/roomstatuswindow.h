#pragma once

#include "roomstatusreport.h"

#include <QWidget>

#include <vector>

class QDateEdit;
class QListWidget;
class QPushButton;

// frm_nolvia_checkin: the status of chosen rooms day by day, previewed through the scratch tables.
class RoomStatusWindow : public QWidget
{
public:
    explicit RoomStatusWindow(QWidget* parent = nullptr);

    // "&Print preview".
    void preview();

private:
    std::vector<RoomStatusReport::Room> m_rooms; // parallel to the list
    QListWidget* m_list = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_preview = nullptr;
};
