#pragma once

#include "staysearchstore.h"

#include "common/pickdialog.h"

#include <memory>

#include <optional>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;

// What the stay search is opened with: the caller's kind and flags, and the kinds its typed search
// keeps to (none: any kind).
struct StaySearchArgs
{
    QString tag;
    bool forCheckIn = false;
    bool forCheckOut = false;
    QStringList typedSearchKinds;
    // The bill windows' member: its own name, the venue kind it bills (none below 0) and a "Select
    // All Reservation" box beside dates that always apply, in place of the "Display" menu.
    QString window = QStringLiteral("frm_teno_ReservationSearch");
    std::optional<int> venueKind = {};
    bool selectAllBox = false;

    // The values a caller left in the hand-over; the typed search keeps to the handed kind and, for
    // a reservation, the waiting list (a waiting entry can still be converted).
    static StaySearchArgs fromHandOver();
};

// frm_teno_ReservationSearch: the stay picker of every stay and venue window, and as
// frm_teno_ReservationSearch_bill the bill windows'. The picked stay's id goes to gPickedStayId.
class StaySearchDialog : public PickDialog
{
    Q_OBJECT

public:
    struct State;
    StaySearchDialog(std::shared_ptr<State> state, PickSetup setup, QWidget* parent);

    // "&Refresh": lists again by the filters.
    void refreshList();
    // "Display" > "All".
    void toggleAll();

protected:
    void handOver(const PickResult& picked) override;

private:
    std::shared_ptr<State> m_state;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QAction* m_all = nullptr;
    QCheckBox* m_selectAll = nullptr;
};

std::unique_ptr<StaySearchDialog> staySearchDialog(const StaySearchArgs& args, QWidget* parent = nullptr);
