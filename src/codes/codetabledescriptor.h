#pragma once

#include <QString>

#include <vector>

// One entry box of a code master and the column it holds.
struct CodeField
{
    enum class Kind
    {
        Text,   // stored trimmed
        Number, // stored as the number the text begins with
        Amount, // the same, as money
    };

    QString column{};
    QString control{}; // objectName of the box
    QString label{};
    int maxLength = 0; // 0: no limit
    Kind kind = Kind::Text;
    bool numericKeys = false; // the box takes only digits, "-", one "." and Backspace
    bool hidden = false;      // never shown, but loaded and saved back
    QString emptyFocusHint{}; // status hint when the box gets the focus while empty
};

// One member of the code-table family: its master window, its search dialog and its table.
struct CodeTableDescriptor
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
    };
    enum class SearchLoad
    {
        ClearFirst,  // the window is cleared, then the picked record loaded
        KeepEntries, // the picked record is loaded over the entries
        Always,      // the hand-over is not emptied first, and the load runs even with nothing picked
    };

    // The master window.
    QString window{}; // objectName and rights key
    QString caption{};
    QString table{};
    QString keyColumn{};
    std::vector<CodeField> fields{}; // [0] the code, [1] the description, then the further boxes
    bool audit = true;               // id/date_of_add on insert, id1/date_of_mod on update
    KeySource keySource = KeySource::Database;
    QString* handOff = nullptr;
    QString codeEmptyNotice{};
    QString descriptionEmptyNotice{};
    QString duplicateNotice = QStringLiteral("Code already exist.");
    QString addRefusedNotice = QStringLiteral("User don't have permission of adding new records");
    QString modifyRefusedNotice = QStringLiteral("User don't have permission of modifying records");
    DeleteRule deleteRule = DeleteRule::CodeAndDescription;
    SearchLoad searchLoad = SearchLoad::ClearFirst;
    bool reopensConnection = false;

    // The search dialog.
    QString searchWindow{};
    QString searchCaption{};
    QString gridName{};
    QString gridFormat{}; // "^S No|^Code|^Desc|": a caret centres a column
    QString searchCodeControl = QStringLiteral("txtCode");
    QString searchCodeLabel{};
    QString searchDescriptionControl = QStringLiteral("txtDescription");
    QString searchDescriptionLabel{};
    QString selectControl = QStringLiteral("cmd_ok");
    QString selectCaption = QStringLiteral("&Select");
    bool sorts = true;
    bool showsSearchFrame = false;
    QString emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    bool descriptionSearchByCode = false; // a description search lists in code order
    QString gridFocusHint{};
    QString searchCodeHint{};
    QString searchDescriptionHint{};

    const CodeField& code() const { return fields[0]; }
    const CodeField& description() const { return fields[1]; }
};
