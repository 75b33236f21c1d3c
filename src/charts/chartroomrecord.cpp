/*
 * Composes the guest panel's texts from a room record, labels included; the texts used before a
 * room is chosen are bare labels with empty details.
 */
#include "chartroomrecord.h"

GuestPanelText GuestPanelText::empty()
{
    return {QStringLiteral("Room No"), QStringLiteral("Room Rent"), QStringLiteral("Room Type"), QString()};
}

GuestPanelText guestPanelText(const ChartRoomRecord& r)
{
    GuestPanelText panel;
    panel.roomNo = QStringLiteral("Room No : ") + r.roomNumber;
    // Without a stay both tariffs are shown, such as 900 and 1200 side by side; with one, its own
    // rate alone.
    panel.roomRent = r.stayId <= 0 ? QStringLiteral("Room Rent (S/D): ") + r.rentSingle.toString00() +
                                         QStringLiteral(" / ") + r.rentDouble.toString00()
                                   : QStringLiteral("Room Rent : ") + r.roomRent.toString00();
    panel.roomType = QStringLiteral("Room Type : ") + r.roomTypeName;
    // Empty fields keep their line, so the panel has six lines for a vacant room too.
    const QStringList lines = {
        QStringLiteral("Name : ") + r.guestName,
        QStringLiteral("Address : ") + r.guestStreet + QLatin1Char(' ') + r.guestCity,
        QString(11, QLatin1Char(' ')) + r.guestState + QLatin1Char(' ') + r.guestCountry,
        QStringLiteral("Company : ") + r.companyName,
        QStringLiteral("Phone : ") + r.guestPhones,
        QStringLiteral("Advance : ") + r.advanceAmount.toString00(),
    };
    panel.details = lines.join(QStringLiteral("\r\n"));
    return panel;
}
