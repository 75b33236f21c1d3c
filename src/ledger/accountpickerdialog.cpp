#include "accountpickerdialog.h"

#include "accountpick.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kColumns = 4;
const int kWidthParts[kColumns] = {15, 15, 30, 0}; // of 65 parts of the grid's width

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return commandButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
}
} // namespace

AccountPickerDialog::AccountPickerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_Account"));
    setWindowTitle(QStringLiteral("Account Search"));
    resize(640, 480);

    auto* menu = new QMenuBar(this);
    QAction* sortAction = menu->addAction(QStringLiteral("&Sort"));
    sortAction->setObjectName(QStringLiteral("mnusort"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frameSearch"));
    auto* codeLabel = new QLabel(QStringLiteral("Account Code"), frame);
    codeLabel->setObjectName(QStringLiteral("lblCode"));
    m_code = new QLineEdit(frame);
    m_code->setObjectName(QStringLiteral("txtCode"));
    m_code->setMaxLength(50);
    auto* nameLabel = new QLabel(QStringLiteral("Account Name"), frame);
    nameLabel->setObjectName(QStringLiteral("lblName"));
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("txtDescription"));
    m_name->setMaxLength(255);
    QPushButton* searchButton = button(frame, "cmdSearch", "&Search");
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(codeLabel, 0, 0);
    frameLayout->addWidget(m_code, 0, 1);
    frameLayout->addWidget(nameLabel, 1, 0);
    frameLayout->addWidget(m_name, 1, 1);
    frameLayout->addWidget(searchButton, 1, 2);

    m_grid = pickGrid(this, QStringLiteral("MSFlexGridReservation"), 0);

    QPushButton* selectButton = button(this, "Cmd_ok", "&Select");
    QPushButton* exitButton = button(this, "cmdExit", "&Exit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(selectButton);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(frame);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(searchButton, &QPushButton::clicked, this, &AccountPickerDialog::search);
    connect(selectButton, &QPushButton::clicked, this, &AccountPickerDialog::pick);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &AccountPickerDialog::pick);
    connect(sortAction, &QAction::triggered, this, &AccountPickerDialog::sort);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    // Installed after Enter-as-Tab, so the grid sees its Enter first and picks.
    m_grid->installEventFilter(this);

    FillSearchGrid();
    StatusHint::set(QString());
}

void AccountPickerDialog::FormatSearchGrid()
{
    m_grid->setColumnCount(kColumns);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("S. No."), QStringLiteral("Account Code"),
                                       QStringLiteral("Account Name"), QStringLiteral("Id")});
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sizeColumns();
}

void AccountPickerDialog::sizeColumns()
{
    const double part = m_grid->width() / 65.0;
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, int(std::lround(part * kWidthParts[c])));
    m_grid->setColumnHidden(kColumns - 1, true);
}

void AccountPickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sizeColumns(); // the grid has its real width only now
}

void AccountPickerDialog::FillSearchGrid()
{
    fill(ChartOfAccounts::Order::ByName);
}

void AccountPickerDialog::fill(ChartOfAccounts::Order order)
{
    m_grid->clear();
    m_grid->setRowCount(0);
    FormatSearchGrid();
    std::vector<ChartOfAccounts::Account> accounts;
    try {
        accounts = ChartOfAccounts(gConnection()).list(order);
    } catch (const DbError&) {
        ui().notice(QStringLiteral("The accounts could not be listed"));
        return;
    }
    m_grid->setRowCount(int(accounts.size()));
    for (int r = 0; r < int(accounts.size()); ++r) {
        const ChartOfAccounts::Account& a = accounts[size_t(r)];
        const QString cells[kColumns] = {QString::number(r + 1), a.code, a.name, a.id};
        for (int c = 0; c < kColumns; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void AccountPickerDialog::search()
{
    const bool code = !asciiTrim(m_code->text()).isEmpty();
    const bool name = !asciiTrim(m_name->text()).isEmpty();
    if (code && name)
        return;
    fill(code ? ChartOfAccounts::Order::ByCode : ChartOfAccounts::Order::ByName);
}

void AccountPickerDialog::pick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    auto cell = [&](int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text() : QString();
    };
    gPickedAccountCode = cell(1);
    gPickedAccountName = cell(2);
    gPickedAccountId = cell(3);
    accept();
}

void AccountPickerDialog::sort()
{
    const int column = m_grid->currentColumn();
    m_grid->sortItems(column >= 0 ? column : 0, Qt::AscendingOrder);
}

bool AccountPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
