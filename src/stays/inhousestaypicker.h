#pragma once

#include "inhousestaystore.h"

#include "common/handover.h"
#include "common/pickdialog.h"

#include <memory>

class QAction;
class QDateEdit;
class QLabel;

// The kitchen ticket's stay picker: handed the ticket's date ("dd/MMM/yyyy") and time ("hh:mm:ss"),
// it hands back the chosen stay's room, guest name (first, two blanks, last), stay id and guest
// number; the caller empties the four before opening.
inline QString gKotPickDate;
inline QString gKotPickTime;
inline QString gKotGuestRoom;
inline QString gKotGuestName;
inline QString gKotGuestStayId;
inline QString gKotGuestId;

inline void clearKotStayHandOver()
{
    for (QString* value :
         {&gKotPickDate, &gKotPickTime, &gKotGuestRoom, &gKotGuestName, &gKotGuestStayId, &gKotGuestId})
        value->clear();
}
inline const bool kKotStayHandOverClears = HandOver::onClear(clearKotStayHandOver);

// The misc bill's stay picker: the same exchange over the bill's date and time.
inline QString gMiscPickDate;
inline QString gMiscPickTime;
inline QString gMiscGuestRoom;
inline QString gMiscGuestName;
inline QString gMiscGuestStayId;
inline QString gMiscGuestId;

// One member of the stay pickers that charges, receipts and vouchers use: how it lists, what it
// shows, and the hand-over values it reads and fills.
struct InHouseStayPickerConfig
{
    QString window; // objectName
    InHouseStayListing listing;
    bool showsSearch = true; // else the search frame is built but hidden
    // Not empty: "&Display" > "&All" lists the period between two dates, "&Refresh" relists,
    // and this labels the first date.
    QString periodLabel{};
    // In: the charge's moment, for the in-house rule.
    const QString* pickDate = nullptr;
    const QString* pickTime = nullptr;
    // Out, written only when a stay is chosen.
    QString* room = nullptr;
    QString* name = nullptr;
    QString* stayId = nullptr;
    qint64* stayKey = nullptr; // the stay id as a number, for callers that keep it so
    QString* guestId = nullptr;
};

// Every member, in the order they were added.
const std::vector<InHouseStayPickerConfig>& inHouseStayPickers();

class InHouseStayPicker : public PickDialog
{
    Q_OBJECT

public:
    struct State;
    InHouseStayPicker(std::shared_ptr<State> state, PickSetup setup, QWidget* parent);

    // "&Refresh": lists again by the period.
    void refreshList();
    // "&Display" > "&All".
    void togglePeriod();

protected:
    void handOver(const PickResult& picked) override;

private:
    std::shared_ptr<State> m_state;
    QAction* m_all = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QList<QWidget*> m_periodControls;
};

// The member named window, opened with the hand-over values as they stand; null for no member.
std::unique_ptr<InHouseStayPicker> inHouseStayPicker(const QString& window, QWidget* parent = nullptr);
// Adds every member to the window catalogue.
void registerInHouseStayPickers();
