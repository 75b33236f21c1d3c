#pragma once

#include <QBrush>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QMenuBar;
class QVBoxLayout;
class PickModel;

// One listed row: its key and the texts shown between the serial number and the key.
struct PickRow
{
    qint64 key = 0;
    QStringList cells;
    bool flagged = false; // painted yellow after its serial number
};

// Keyed rows in their keys' order (equal keys keep their order), without the keys.
template <typename Key> std::vector<PickRow> rowsInKeyOrder(std::vector<std::pair<Key, PickRow>> keyed)
{
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PickRow> out;
    out.reserve(keyed.size());
    for (auto& entry : keyed)
        out.push_back(std::move(entry.second));
    return out;
}

// What the row source is asked for: the search boxes' texts (trimmed, in the boxes' order; empty
// for the full list) and the caller's filter, such as a kind of outlet.
struct PickQuery
{
    QStringList search;
    std::optional<qint64> filter;
};

// Reads the rows through an area's store; the dialog itself holds no SQL.
using PickSource = std::function<std::vector<PickRow>(const PickQuery&)>;

struct PickColumn
{
    QString heading;
    bool centred = true; // heading and cells
};

// Columns from a heading format such as "^S No|^Code|<Desc|": a caret centres a column.
std::vector<PickColumn> pickColumns(const QString& format);

struct PickSearchBox
{
    QString control; // objectName of the box
    QString label;
    QString labelControl{}; // objectName of the label, where it has one
    int maxLength = 0;      // 0: no limit
    QString hint{};         // status hint when the box gets the focus
};

// A row listed before the read rows that stands for a choice of its own ("Deselect Company").
struct PickFixedRow
{
    QStringList cells;
};

// One cell of a pick grid as shown.
class PickCell
{
public:
    PickCell(QString text, QBrush background) : m_text(std::move(text)), m_background(std::move(background))
    {
    }
    const QString& text() const { return m_text; }
    const QBrush& background() const { return m_background; }

private:
    QString m_text;
    QBrush m_background;
};

// The grid of a pick dialog: a view over the listed rows, so a long list is shown without a widget
// item per cell. Rows and columns are addressed as shown (after a sort).
class PickGrid : public QTableView
{
    Q_OBJECT

public:
    PickGrid(PickModel* model, QWidget* parent);

    int rowCount() const;
    int columnCount() const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    // Nothing outside the grid.
    std::optional<PickCell> item(int row, int column) const;

Q_SIGNALS:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
};

// One member of the pick dialogs, and what its caller hands in for one opening.
struct PickSetup
{
    QString window; // objectName
    QString caption;
    QString gridName;
    // Every column: the serial number first and the key last; the key column is hidden.
    std::vector<PickColumn> columns;
    PickSource source;
    std::vector<PickFixedRow> fixedRows{};
    QString selectControl = QStringLiteral("cmd_ok");
    QString selectCaption = QStringLiteral("&Select");
    QString sortControl = QStringLiteral("mnuSort");
    bool sorts = true;       // false: "&Sort" is shown but does nothing
    bool hasSortMenu = true; // false: no "&Sort" menu at all
    QString gridHint{};
    // The search frame: none without boxes; built but hidden unless showsSearch.
    std::vector<PickSearchBox> searchBoxes{};
    bool showsSearch = false;
    // Shown when "&Search" finds every box blank; without it the blank search lists all rows.
    QString emptySearchNotice{};
    // "&Search" lists each row's key in the serial-number column instead of its row number.
    bool searchShowsKeyAsSerial = false;
    // Whether a search with these texts runs at all; one it refuses keeps the listed rows.
    std::function<bool(const QStringList&)> searchRuns{};

    // Per opening.
    std::optional<qint64> filter{};
    std::optional<qint64> current{}; // the caller's current row, marked and made current
};

// What a pick dialog returns: a read row's key, one of the fixed rows, or nothing.
class PickResult
{
public:
    static PickResult ofKey(qint64 key, QStringList cells) { return {Kind::Key, key, -1, std::move(cells)}; }
    static PickResult ofFixedRow(int index, QStringList cells)
    {
        return {Kind::FixedRow, 0, index, std::move(cells)};
    }

    bool isNothing() const { return m_kind == Kind::Nothing; }
    std::optional<qint64> key() const { return m_kind == Kind::Key ? std::optional(m_key) : std::nullopt; }
    std::optional<int> fixedRow() const
    {
        return m_kind == Kind::FixedRow ? std::optional(m_fixedRow) : std::nullopt;
    }
    // The picked row's texts as listed, without its serial number and key.
    const QStringList& cells() const { return m_cells; }

    PickResult() = default;

private:
    enum class Kind
    {
        Nothing,
        Key,
        FixedRow
    };
    PickResult(Kind kind, qint64 key, int fixedRow, QStringList cells)
        : m_kind(kind), m_key(key), m_fixedRow(fixedRow), m_cells(std::move(cells))
    {
    }

    Kind m_kind = Kind::Nothing;
    qint64 m_key = 0;
    int m_fixedRow = -1;
    QStringList m_cells;
};

// The one modal pick dialog: a grid of rows from the member's source, "&Select" (also a double
// click or Enter on the grid), "&Exit" and Esc, "&Sort", and an optional search frame.
class PickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PickDialog(PickSetup setup, QWidget* parent = nullptr);

    PickGrid* grid() const { return m_grid; }
    // Nothing until a row is selected.
    const PickResult& picked() const { return m_picked; }

    // The full list.
    void listAll();
    // "&Search": the rows the boxes' texts ask for.
    void search();
    // Picks the current row and closes; false when no row is current.
    bool selectRow();
    // "&Sort": ascending by the text of the current column, letter case counting; identities
    // travel with their rows.
    void sort();

protected:
    // Members write the hand-over values their callers read, from the picked result.
    virtual void handOver(const PickResult&) {}
    // Where a member adds controls of its own: the menu bar, the column of frames above the buttons
    // and the button row.
    // The menu bar, made on first use where the dialog has no "&Sort" menu.
    QMenuBar* menus();
    QVBoxLayout* body() const { return m_body; }
    QHBoxLayout* buttonRow() const { return m_buttonRow; }
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fill(const PickQuery& query);

    PickSetup m_setup;
    QMenuBar* m_menus = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    PickModel* m_model = nullptr;
    PickGrid* m_grid = nullptr;
    std::vector<QLineEdit*> m_boxes;
    PickResult m_picked;
};
