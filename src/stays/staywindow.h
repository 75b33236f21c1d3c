#pragma once

#include "rateproposal.h"
#include "staymemberpanel.h"
#include "staysave.h"
#include "staywindowdescriptor.h"

#include "common/field.h"
#include "stays/lookuplists.h"

#include <QDateTime>
#include <QDialog>

#include <map>
#include <memory>

class ChooseOnlyList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class StayCodeLists;
class StaySideGrids;
class WorkedFigures;
struct StayRecord;

// The one stay window, configured per member by its descriptor. It shows a new entry or a stored
// stay segment; the values come from the stay field list, the SQL from the stay area's stores.
class StayWindow : public QDialog
{
    Q_OBJECT

public:
    explicit StayWindow(const StayWindowDescriptor& descriptor, QWidget* parent = nullptr);

    const StayWindowDescriptor& descriptor() const { return m_d; }
    // The member's own lines; none for most members.
    StayMemberPanel* memberPanel() const { return m_member.get(); }

    // The window's values by the stay field list, as the save would write them.
    FieldValues values() const;

    // The clearing family.
    void ClearGeneralInformation();
    void ClearOtherInformation();
    void ClearPersonalInformation();
    void ClearGuestNotes();
    void ClearCustomFields();
    void ClearDeposits();
    void ClearForeignGuestFields();
    void ClearFields();
    void ClearCheckBoxes();
    // "&Referesh": a new entry.
    void refresh();
    // "&Search": the stay search, then the picked stay.
    void search();
    // Loads the stay whose id is in gPickedStayId (live rows only); the advance and the chain labels
    // are worked out again even when no row is found.
    void LoadStay();
    // Looked up by the typed number, deleted rows included; fills the fields and the to-do grid only.
    // Nothing calls it.
    void FetchRecords();
    void exitWindow();
    // The to-do event editor over this window's to-do grid.
    void openToDoEditor();
    bool CheckClickOnInsert() const { return m_checkClickOnInsert; }
    bool CheckClickOnModify() const { return m_checkClickOnModify; } // nothing sets or reads it
    // The notices of the "Waiting" box.
    void waitingClicked();

    // The room, its rates and the meal plan.
    void FillRoomType();
    void ShowRoomTypeCaption();
    void FillPlan();
    void showPlan();
    // "Company Belongs To": a blank entry, then every firm by code.
    void FillCompany();
    // The guest and the company.
    void FindGuestByName(const QString& typed, const QString& column);
    void LoadPickedGuest();
    void selectGuest();
    void addGuest();
    void selectCompany();
    void ShowCompanyCaption();
    void createCompany();
    void addGroup();

    // "&Save": the checks, then the save in one transaction; true when it committed.
    bool save();
    // "Save as &New": refused for a number any stay holds.
    void saveAsNew();
    // "Save and C&reate Bill": the save, then the stay's bill, saved or not; a new entry's bill once it
    // is saved.
    void saveAndCreateBill();
    // "Re&ceipts": the booking receipt dialog for the stay's guest.
    void receipts();
    // "&Delete": the guards, the question, then the segment leaves its chain; the window is a new
    // entry afterwards.
    void deleteStay();
    // The chain buttons, the room check and the two bill windows; all but the room check need a
    // loaded stay.
    void previousRoom();
    void shiftRoom();
    void verifyRoom();
    void displayBills();
    void printBill();
    // The entry as the save is handed it.
    StayEntry entry() const;
    const PendingReceipt& pendingReceipt() const { return m_pendingReceipt; }
    const QStringList& posSettings() const { return m_posSettings; }

    // The state a load keeps for the later actions.
    QString stayId() const { return m_stayId; }
    QString stayNumber() const { return m_stayNumber; }
    qint64 loadedVersion() const { return m_loadedVersion; }
    bool billed() const { return m_billed; }
    qint64 previousSegment() const { return m_prevSegment; }
    qint64 nextSegment() const { return m_nextSegment; }

private:
    void build();
    void buildFields(std::map<QString, class QGridLayout*>& tabGrids);
    void buildButtons(class QVBoxLayout* layout);
    // The room's caption and its proposed rates, from the room, the planned check-in and the guests.
    void declareRoomFigures();
    void hideAndLock();
    void open();
    void applyHandOver();
    void applyRights();
    void fillCombos();
    void showStatus(bool existing);
    void clearGroup(const QString& group);
    void setValue(const Field& f, const QVariant& value);
    QVariant value(const Field& f) const;
    QWidget* control(const QString& name) const;
    void showStayRecord(const StayRecord& stay);
    bool loads(const Field& f) const; // whether this member's load shows the column
    void showAdvanceAndChain();
    void setServerPickers();
    void setRealPickersEmptyAt(const QDateTime& offered);
    // The server's date and time to the minute.
    static QDateTime serverMinute();
    void nameChanged(bool firstName);
    void clearGuestBlock();
    void showCompanyControls();
    bool stayLoaded() const;
    QString text(const QString& control) const;
    QString labelOf(const QString& control, const QString& usual) const;
    std::optional<EntryIdioms::KeyFilter> keyFilterOf(const Field& f) const;
    QVariant logValue(const Field& f) const;
    void showRefusal(const StaySaveRefusal& refusal);
    // Refused as changed at another desk: the stay as stored, on the clerk's word.
    void offerStayAsItNowStands(const StaySaveRefusal& refusal);
    void clearCompanyAfterSave();
    // The save; the stored stay's id, 0 when nothing was saved.
    qint64 saveEntry();
    void loadPostingSetup();
    void openBillWindow();
    void setText(const QString& control, const QString& text);
    // DTPCheckIn and DTPCheckOut, whether they hold a day or a moment; a day sets them at midnight.
    QDateTime plannedMoment(const char* picker) const;
    void setPlannedDay(const char* picker, const QDate& day);

    const StayWindowDescriptor& m_d;
    QTabWidget* m_tabs = nullptr;
    std::map<QString, QWidget*> m_controls; // by objectName
    StayCodeLists* m_codes = nullptr;
    StaySideGrids* m_grids = nullptr;
    std::unique_ptr<StayMemberPanel> m_member;
    ChooseOnlyList* m_room = nullptr;
    QListWidget* m_plan = nullptr;
    QComboBox* m_company = nullptr; // "Company Belongs To"
    QStringList m_companyIds;       // its ids, the blank entry's first
    QList<MealPlan> m_plans;        // PlanRecords: the blank entry first
    QLabel* m_status = nullptr;
    QCheckBox* m_waiting = nullptr;
    QRadioButton* m_percent = nullptr;
    QRadioButton* m_amount = nullptr;
    bool m_clearingGuest = false;
    bool m_checkClickOnInsert = false;
    bool m_checkClickOnModify = false;

    QString m_stayId;
    QString m_stayNumber;
    qint64 m_loadedVersion = -1;
    StayImage m_loadedImage; // the stay as loaded
    bool m_billed = false;
    QDateTime m_realCheckIn;
    QDateTime m_realCheckOut;
    qint64 m_prevSegment = -1;
    qint64 m_nextSegment = -1;
    PendingReceipt m_pendingReceipt;
    ProposedRateBoxes m_rates;
    WorkedFigures* m_figures = nullptr;
    QStringList m_posSettings; // the user's twelve posting settings
    PostingSetup m_postingSetup;
};
