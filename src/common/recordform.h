#pragma once

#include "common/field.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

// One button of a master's row: what it does, its control name and caption.
struct FormButton
{
    enum class Action
    {
        Save,
        SaveAsNew, // saves the entries as a new record under a code no row holds
        Refresh,
        Search,
        Delete,
        Exit,  // asks before closing
        Close, // closes at once
        Inert, // shown, and switched by the delete right, but does nothing
    };
    Action action;
    QString control;
    QString caption;
};

// The row most masters show: "&Save", "&Referesh", "&Search", "&Delete", "&Exit".
std::vector<FormButton> standardButtons();

// A master: one table kept one record at a time through one window. The table, the window's
// controls and the save, load and delete rules all follow from this description.
struct RecordForm
{
    enum class KeySource
    {
        Database,       // identity column
        LargestPlusOne, // NextTableId inside the saving transaction
    };
    enum class DeleteRule
    {
        CodeAndDescription,       // by the typed code; both boxes must hold text
        CodeOnly,                 // by the typed code; only the code box is tested
        HeldKey,                  // by the loaded record's key
        CodeWithoutExistenceTest, // by the typed code, asking at once
        LoadedCode,               // by the typed code, only while a record is loaded
    };
    enum class SearchLoad
    {
        ClearFirst,  // the window is cleared, then the picked record loaded
        KeepEntries, // the picked record is loaded over the entries
        Always,      // the hand-over is not emptied first, and the load runs even with nothing picked
    };

    QString window{}; // objectName and rights key
    QString caption{};
    QString rightsLabel{}; // its line in the permissions list; empty when the list does not show it
    QString table{};
    QString keyColumn{};
    std::vector<Field> fields{}; // [0] the code, [1] the description, then the further fields
    bool audit = true;           // id/date_of_add on insert, id1/date_of_mod on update
    bool uniqueCode = true;      // false: blank codes may repeat; the window tests the others
    KeySource keySource = KeySource::Database;
    // LargestPlusOne: the new key is also above every key the in-use links' referring columns
    // hold, so a deleted record's key never names a new one.
    bool keyAboveUses = false;
    QString* handOff = nullptr; // the key the search dialog hands back, as text
    // The search dialog, shown modally by "&Search"; it leaves the picked key in handOff.
    std::function<std::unique_ptr<QDialog>(QWidget* parent)> searchDialog{};
    QString duplicateNotice = QStringLiteral("Code already exist.");
    QString addRefusedNotice = QStringLiteral("User don't have permission of adding new records");
    QString modifyRefusedNotice = QStringLiteral("User don't have permission of modifying records");
    DeleteRule deleteRule = DeleteRule::CodeAndDescription;
    SearchLoad searchLoad = SearchLoad::ClearFirst;
    bool reopensConnection = false;
    QString tabsControl{}; // objectName of the tab control, when fields name tabs
    std::vector<FormButton> buttons = standardButtons();
    bool checksRights = true; // by the rights key `window`; false where opening the window is the check
    bool escAsks = true;      // Esc asks before closing; false: Esc closes at once
    bool declinedUpdateForgets = false; // No to the update question forgets the loaded record
    QString updateQuestion = QStringLiteral("Record already exist, Would you like to update the record");

    const Field& code() const { return fields[0]; }
    const Field& description() const { return fields[1]; }
    const Field* field(const QString& column) const;
};
