/*
 * Lets a bill be built for a guest picked from a room list instead of through the stay search.
 * fillInHouseRoomList keeps m_inHouse and the combo box in step, entry for entry, so an index in
 * one is valid in the other. Choosing a room just empties the window and switches Calculate on or
 * off; calculate then hands the stay to openStayBill through gBillStayId.
 */
#include "billwindow.h"

#include "billhandover.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "shell/commandhandover.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QString BillWindow::labelCaption(const char* roomBillCaption) const
{
    const QString caption = QString::fromLatin1(roomBillCaption);
    // The first matching pair wins; a caption with no pair is returned as it came.
    for (const auto& [room, member] : m_kind.captions)
        if (room == caption)
            return member;
    return caption;
}

QLayout* BillWindow::buildRoomList()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Room No :"), this));
    m_roomList = new QComboBox(this);
    m_roomList->setObjectName(QStringLiteral("CMBrOOMLIST"));
    m_roomList->setEditable(false);
    row->addWidget(m_roomList, 1);
    m_calculate = new QPushButton(QStringLiteral("Calculate"), this);
    m_calculate->setObjectName(QStringLiteral("Cmdcalculate"));
    m_calculate->setEnabled(false);
    row->addWidget(m_calculate);
    row->addStretch(2);
    connect(m_roomList, &QComboBox::activated, this, &BillWindow::roomChosen);
    connect(m_calculate, &QPushButton::clicked, this, &BillWindow::calculate);
    return row;
}

void BillWindow::fillInHouseRoomList()
{
    const auto rooms = guardedCall([&] { return InHouseRoomList(gConnection(), m_handedIds); });
    // Entry 0 is a blank one standing for no room, so the first real room is at index 1. If the
    // read fails, the blank entry is all the list holds.
    m_inHouse = {InHouseRoomEntry{}};
    if (rooms)
        m_inHouse.insert(m_inHouse.end(), rooms->begin(), rooms->end());
    const QSignalBlocker quiet(m_roomList);
    m_roomList->clear();
    for (const InHouseRoomEntry& entry : m_inHouse)
        m_roomList->addItem(entry.roomNo);
    m_roomList->setCurrentIndex(0);
    m_calculate->setEnabled(false);
}

// Another room empties the window at once: a bill built and not saved is dropped.
void BillWindow::roomChosen(int index)
{
    resetBillWindow();
    m_calculate->setEnabled(index > 0);
}

void BillWindow::calculate()
{
    const int index = m_roomList->currentIndex();
    // Index 0 is the blank entry and -1 means no selection; neither has a stay to bill.
    if (index <= 0 || index >= int(m_inHouse.size()))
        return;
    if (const qint64 stay = m_inHouse[size_t(index)].stayId; stay > 0) {
        gBillStayId = stay;
        resetBillWindow();
        openStayBill();
    }
    // The hand-over globals are emptied even when the entry had no stay, so a later opening
    // doesn't pick up this one's values.
    gStaySearchForCheckOut.clear();
    gStaySearchTag.clear();
    gBillStayId = 0;
}
