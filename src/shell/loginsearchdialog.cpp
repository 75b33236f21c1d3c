#include "loginsearchdialog.h"

#include "accountstore.h"
#include "common/databasenotice.h"
#include "common/formwidgets.h"
#include "usershandover.h"
#include "common/widgetevents.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kKeyColumn = 3;
const QStringList kHeadings = {QStringLiteral("S. No."), QStringLiteral("Login Id"), QStringLiteral("Name"),
                               QString()};

} // namespace

LoginSearchDialog::LoginSearchDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_LoginSearch"));
    setWindowTitle(QStringLiteral("Login Search"));

    auto* menuBar = new QMenuBar(this);
    QAction* sort = menuBar->addAction(QStringLiteral("&Sort"));
    sort->setObjectName(QStringLiteral("mnuSort"));
    connect(sort, &QAction::triggered, this, &LoginSearchDialog::sortLines);

    m_grid = pickGrid(this, QStringLiteral("MSFlexGrid1"), kKeyColumn + 1);
    for (int c = 0; c <= kKeyColumn; ++c) {
        auto* header = new QTableWidgetItem(kHeadings[c]);
        header->setTextAlignment(Qt::AlignCenter);
        m_grid->setHorizontalHeaderItem(c, header);
    }
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { selectLine(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addCommandButton(buttons, this, "cmdSelect", "&Select", [this] { selectLine(); });
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(480, 380);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    onWidgetEvent(m_grid, QEvent::KeyPress,
                  [this](QEvent* event) { return isEnterKey(event) && selectLine(); });
    onWidgetEvent(m_grid, QEvent::FocusIn, [](QEvent*) {
        StatusHint::set(QStringLiteral("Press enter on a record you want to select"));
        return false;
    });

    fill();
    StatusHint::set(QString());
}

void LoginSearchDialog::fill()
{
    std::vector<Account> accounts;
    try {
        accounts = AccountStore(gConnection()).list();
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
    }
    m_grid->setRowCount(int(accounts.size()));
    for (int r = 0; r < int(accounts.size()); ++r) {
        const Account& a = accounts[size_t(r)];
        const QString cells[] = {QString::number(r + 1), a.loginId, a.name, QString::number(a.logId)};
        for (int c = 0; c <= kKeyColumn; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    setColumnWidths();
}

void LoginSearchDialog::setColumnWidths()
{
    const double width = m_grid->viewport()->width();
    const double parts[] = {15, 15, 26, 26};
    for (int c = 0; c <= kKeyColumn; ++c)
        m_grid->setColumnWidth(c, qRound(width * parts[c] / 60));
}

void LoginSearchDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    setColumnWidths();
}

bool LoginSearchDialog::selectLine()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, kKeyColumn))
        return false;
    gPickedLoginId = m_grid->item(row, kKeyColumn)->text();
    accept();
    return true;
}

void LoginSearchDialog::sortLines()
{
    const int column = m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : 1;
    m_grid->sortItems(column, Qt::AscendingOrder);
}
