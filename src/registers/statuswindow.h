#pragma once

#include "kotmiscdocuments.h"
#include "kotmiscrows.h"
#include "statuswindowdescriptor.h"

#include "common/gridformat.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Formats a status grid, each shown column at least as wide as its heading.
void applyFormat(const GridFormat& format, QTableWidget& grid);

// The status window family: the frame every member shares (outlet list, period, legends, the
// document list, selection buttons, the hand-over to the document's window, rights) over a
// descriptor per member.
class StatusWindow : public QWidget
{
    Q_OBJECT

public:
    explicit StatusWindow(const StatusWindowDescriptor& d, QWidget* parent = nullptr);
    ~StatusWindow() override;

    const StatusWindowDescriptor& descriptor() const { return m_d; }
    const GridFormat& format() const { return m_format; }
    StatusMember& member() { return *m_member; }

    void FillChannelId();
    void FillModeofPay();
    void FillEPABXExtn();
    void FillItemList();
    // Formats the list afresh and has the member fill it.
    void FillList();
    void print();
    // The hand-over of a row's document to its entry window, then the refresh question.
    void openDocument(int row);
    // Opens a KOT or misc document in its entry window after the right; false when it was refused.
    bool openCharge(const QString& kind, qint64 id);

    // What the member reads and shows.
    DocumentSelection selection() const;
    QDate from() const;
    QDate to() const;

    // The criteria options of the registers, as chosen now.
    enum class Criteria
    {
        All,
        SingleDate,
        Period,
    };
    Criteria criteria() const;
    // The days the criteria choose, both ends included; none for "Select All".
    std::optional<std::pair<QDate, QDate>> criteriaDays() const;
    // The mode or extension list: whether "All" is chosen, and the other entries chosen, in list order.
    bool allChosen() const;
    QStringList chosenEntries() const;
    // The list's current row; -1 when none.
    int currentRow() const;
    // Shows the rows (the check list: ticks from the member's mark); they stay what prints read.
    void showRows(std::vector<StatusRow> rows);
    // Spans column 0 of the grid over each run of rows that show the same text there.
    void mergeFirstColumn();
    // The rows in the order shown (the check list sorts).
    std::vector<StatusRow> shownRows() const;
    int rowCount() const { return int(m_rows.size()); }
    const StatusRow& row(int index) const { return m_rows[size_t(index)]; }
    // Ticks of the check list by the shown rows' order.
    void setTick(int shownRow, bool ticked);
    bool ticked(int shownRow) const;
    QTableWidget* grid() const { return m_grid; }
    QTreeWidget* checkList() const { return m_checkList; }
    QPushButton* showButton() const { return m_show; }
    QPushButton* printButton() const { return m_print; }
    // Outlet selections as the user makes them.
    QListWidget* outletList() const { return m_outlets; }
    QLineEdit* searchBox() const { return m_search; }
    QLabel* captionLabel() const { return m_caption; }
    QDateEdit* fromPicker() const { return m_from; }
    QDateEdit* toPicker() const { return m_to; }

    // The search box: the next row whose cell in the current column starts with the text.
    void search();
    // Sorts the rows by a column (0 by number where the cells read as numbers) and names it in lblCaption.
    void sortBy(int column);

private:
    void buildFrame();
    QWidget* buildPeriod();
    QWidget* buildCriteria(QWidget* period);
    QWidget* buildSearch();
    QWidget* buildLegends();
    void fillSelection();
    void showCriteria();
    bool searchKey(int key);
    void paintRows();
    void formatList();
    void applyRights();
    void selectionButton(int which);
    QTreeWidgetItem* shownItem(int shownRow) const;

    const StatusWindowDescriptor& m_d;
    std::unique_ptr<StatusMember> m_member;
    GridFormat m_format;
    std::vector<StatusOutlet> m_outletIds; // parallel to the outlet list
    std::optional<QList<qint64>> m_kotKeys;
    std::optional<QList<qint64>> m_miscKeys;
    std::vector<StatusRow> m_rows;

    QListWidget* m_outlets = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    std::vector<QRadioButton*> m_criteria;
    QLineEdit* m_search = nullptr;
    QLabel* m_caption = nullptr;
    int m_searchColumn = 0; // the cell or heading last clicked
    QPushButton* m_show = nullptr;
    QPushButton* m_print = nullptr;
    QTableWidget* m_grid = nullptr;
    QTreeWidget* m_checkList = nullptr;
};
