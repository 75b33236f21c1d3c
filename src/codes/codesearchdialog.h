#pragma once

#include "codetabledescriptor.h"
#include "codetablestore.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QTableWidget;

// The one code-table search dialog: lists the member's table, narrows the list where the member
// shows its search frame, sorts it, and hands the chosen row's key to the member's hand-over value.
class CodeSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CodeSearchDialog(const CodeTableDescriptor& descriptor, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

    // The full list, in code order.
    void FillSearchGrid();
    // The search frame's button: rows by code, by description prefix, or by both.
    void searchRecords();
    // Select, double click and Enter on the grid: hands back the current row's key and closes;
    // false when no data row is current.
    bool selectRow();
    // "&Sort": the rows ascending by the text of the current column, letter case counting.
    void sortGrid();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void FormatSearchGrid();
    void setColumnWidths();
    void fill(const std::vector<CodeListRow>& rows);

    const CodeTableDescriptor& m_d;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_description = nullptr;
    std::vector<Qt::Alignment> m_alignments;
};
