#pragma once

#include "rateproposal.h"

#include "roomshift.h"

#include <QDialog>

class ChooseOnlyList;
class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class WorkedFigures;

// The room change dialog: the segment handed over in gShiftStayId moves to another guest room from a
// chosen day, in place or as the next segment of its chain.
class RoomChangeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RoomChangeWindow(QWidget* parent = nullptr);

    void FillRoomType();
    // The chosen room and, with "Change Rate with Room selected" ticked, its tariff's rates over the
    // period; unticking it puts the segment's own rates back.
    void ShowRoomTypeCaption();
    // "&Verify": advisory, writes nothing.
    void verify();
    // "Save": the checks, then the shift; the window closes after the commit.
    void save();

    RoomShift shift() const;

private:
    // The planned check-out the period is offered from: the caller's, or the one stored now.
    enum class Departure
    {
        HandedOver,
        Stored,
    };
    void open();
    void fillFromStay(Departure departure);
    void fillPeriodAndSegment(Departure departure);
    void followMoment(const QDate& day);
    void showSegment(const ShiftedSegment& segment);
    void showRefusal(const StaySaveRefusal& refusal);

    // Copied from the hand-over when the window opens.
    QString m_stayId;
    QString m_checkIn;
    QString m_checkOut;
    QString m_kind;
    qint64 m_loadedVersion = -1;
    StayImage m_loaded;

    ChooseOnlyList* m_room = nullptr;
    QLabel* m_roomCaption = nullptr;
    QLabel* m_roomId = nullptr;
    QLabel* m_shiftedRoomId = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QDateTimeEdit* m_moment = nullptr;
    QCheckBox* m_changeRate = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_extraBedRate = nullptr;
    ProposedRateBoxes m_rates;
    RateProposal m_ownRates; // the segment's, as stored
    WorkedFigures* m_figures = nullptr;
    QLineEdit* m_extraBeds = nullptr;
};
