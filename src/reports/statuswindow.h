#pragma once

#include "kotmiscdocuments.h"
#include "kotmiscrows.h"
#include "statuswindowdescriptor.h"

#include "common/gridformat.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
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
    // Formats the list afresh and has the member fill it.
    void FillList();
    void print();
    // The hand-over of a row's document to its entry window, then the refresh question.
    void openDocument(int row);

    // What the member reads and shows.
    DocumentSelection selection() const;
    QDate from() const;
    QDate to() const;
    // Shows the rows (the check list: ticks from the member's mark); they stay what prints read.
    void showRows(std::vector<StatusRow> rows);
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

private:
    void buildFrame();
    QWidget* buildPeriod();
    QWidget* buildLegends();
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
    QPushButton* m_show = nullptr;
    QPushButton* m_print = nullptr;
    QTableWidget* m_grid = nullptr;
    QTreeWidget* m_checkList = nullptr;
};
