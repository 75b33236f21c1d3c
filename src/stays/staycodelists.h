#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class ChooseOnlyList;
class QLabel;
class QWidget;

// The eight code lists of a stay window. Each shows codes of one code table; a pick shows the code's
// description beside the list and keeps its id in a hidden label, from which the save takes the
// stay's column (a blank id is Null).
class StayCodeLists : public QObject
{
    Q_OBJECT

public:
    struct Spec
    {
        QString list;       // the list's control
        QString label;      // its caption
        QString caption;    // the control that shows the description
        QString idLabel;    // the hidden label that keeps the id
        QString codeWindow; // the code table's master window
        QString tab;
        bool byKey = false;      // listed in key order (and an empty table keeps the entries)
        bool blankFirst = false; // a blank entry first; the list is refilled even from an empty table
    };
    struct Entry
    {
        Spec spec;
        ChooseOnlyList* list = nullptr;
        QWidget* caption = nullptr;
        QLabel* id = nullptr;
    };

    // groupHasBlank: the group code list starts with a blank entry and is refilled even from an
    // empty table.
    explicit StayCodeLists(QWidget* window, bool groupHasBlank = true);

    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* entry(const QString& list) const;

    // Fills every list from its table (FillTravelAgentCombo ... FillCode).
    void fillAll();
    void fill(const Entry& entry);
    // The caption procedures: description and id from the list's text.
    void showCaption(const Entry& entry);
    void showAllCaptions();
    // A loaded stay's code: the list shows the code of the id (empty when the row is gone).
    void showCodeOf(const Entry& entry, const QVariant& id);
    // Empties a list with its description and id.
    void clear(const Entry& entry);

private:
    std::vector<Entry> m_entries;
};
