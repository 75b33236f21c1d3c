#pragma once

#include "common/recordform.h"
#include "common/recordstore.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

// The one master window: a record of the form's table at a time in the form's controls, saved as
// an insert or an update by the held key, deleted, cleared, or loaded by its typed code or from a
// search dialog. Members differ by their form and by the hooks below where they really differ.
// A plain master needs no subclass: its form, RecordStore::tableOf(form) in its area's schema, the
// in-use links its users register, and `new MasterWindow(form)` in the window registry.
class MasterWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MasterWindow(const RecordForm& form, QWidget* parent = nullptr);

    const RecordForm& form() const { return m_form; }
    // The key of the record on show; 0 for a new entry.
    qint64 heldKey() const { return m_heldKey; }

    void ClearFields();
    // The insert or update, after the Save button's tests.
    virtual void SaveRecords();
    // Loads the record whose code is typed in the code box.
    void FetchRecord();
    // Loads the record whose key the search dialog left in the hand-over value.
    void LoadPickedRecord();

    // The buttons.
    void save();
    // "Save as &New": refused while any row (the one on show included) holds the typed code.
    void saveAsNew();
    void deleteRecord();
    virtual void refresh();
    virtual void search();
    void exitWindow();

    // The values as the window holds them: its controls and the values kept but not shown.
    FieldValues values() const;
    void showValues(const FieldValues& values);
    // The control of a field; nullptr for a value kept but not shown.
    QWidget* control(const QString& column) const;
    QPushButton* button(FormButton::Action action) const;
    // A button of the member's own at the end of the button row.
    QPushButton* addButton(const QString& control, const QString& caption, std::function<void()> action);
    // Fields that in-use links lock on the record on show.
    const QStringList& lockedColumns() const { return m_locked; }
    // Fills a list field's choices again (rows added meanwhile), keeping the entry chosen.
    void refillList(const QString& column);

protected:
    // Checks of the member after the required fields, before the duplicate test; false stops the save.
    virtual bool validate() { return true; }
    // Checks of the member after the duplicate test; false stops the save.
    virtual bool validateLast() { return true; }
    // Checks of the member before the delete question; false (after its own notice) stops the delete.
    virtual bool validateDelete(qint64 key)
    {
        Q_UNUSED(key);
        return true;
    }
    virtual void beforeSave(FieldValues& values) { Q_UNUSED(values); }
    virtual void afterLoad(const StoredRecord& record) { Q_UNUSED(record); }
    virtual void afterClear() {}
    // What a cleared window holds.
    virtual FieldValues blankValues() const;
    // The storage of the record; by default the form's table through RecordStore.
    virtual std::optional<StoredRecord> loadRecord(qint64 key);
    virtual std::optional<StoredRecord> loadRecordByCode(const QString& code);
    // Every record a delete by the code removes; each must be free of uses.
    virtual std::vector<StoredRecord> loadRecordsByCode(const QString& code);
    // Inserts when key <= 0; false when the row to update is gone.
    virtual bool writeRecord(qint64 key, const FieldValues& values);
    virtual void removeRecord(qint64 key, const QString& code);
    virtual bool codeTaken(const QString& code, qint64 exceptKey);

    // The trimmed text of a field's control.
    QString entry(int field) const;
    void focusField(int field);
    RecordStore store() const;
    // Shows a stored record and holds its key.
    void showRecord(const StoredRecord& record);
    // Forgets the record on show, keeping the entries: the next save inserts.
    void forgetRecord() { m_heldKey = 0; }
    QTabWidget* tabs() const { return m_tabs; }
    QGridLayout* fieldGrid() const { return m_top; }
    // A control of the member's own below the fields, next in the Tab order before the buttons.
    void addControlRow(const QString& label, QWidget* control);

private:
    void build();
    void applyRights();
    bool deletable(std::optional<StoredRecord>& target);
    bool mayRun(bool allowed, const QString& refusal);
    // No other row (the one with exceptKey aside) holds the typed code; else says so.
    bool codeFree(qint64 exceptKey);
    void applyLocks();
    void keepLockedValues(FieldValues& entered);

    const RecordForm& m_form;
    std::vector<QWidget*> m_controls; // one per field, nullptr for a kept value
    std::vector<std::pair<FormButton::Action, QPushButton*>> m_buttons;
    QTabWidget* m_tabs = nullptr;
    QGridLayout* m_top = nullptr;
    QWidget* m_lastControl = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QWidget* m_lastButton = nullptr;
    FieldValues m_kept;
    QStringList m_locked;
    qint64 m_heldKey = 0;
};
