#pragma once

#include <QDialog>

class QTableWidget;

// frm_teno_LoginSearch: lists the accounts and hands the chosen one's log_id back in gPickedLoginId.
class LoginSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginSearchDialog(QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // "&Select", double click and Enter: hands back the current line's log_id and closes; false
    // when no data line is current.
    bool selectLine();
    // "&Sort": the lines ascending by the text of the current column, letter case counting.
    void sortLines();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    void setColumnWidths();

    QTableWidget* m_grid = nullptr;
};
