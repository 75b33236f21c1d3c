/*
 * Lists the messages of one family in a grid and lets the user open, answer, write or delete them
 * and tick them as read. RestoreData reads the messages into m_listed and fills the grid from it,
 * row for row, so a grid row number is also an index into m_listed. A click stores the row in
 * m_current, which display and reply work on. They put the message into the hand-over values
 * before they open the next window, because that window reads them as it is built. Read ticks and
 * deletions go to MessageStore directly.
 */
#include "messagelistwindow.h"

#include "messageshowwindow.h"
#include "serviceswidgets.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPalette>

namespace {

// The order must match the header labels set in the constructor. Key and Sender are hidden
// columns.
enum Column
{
    Serial,
    For,
    From,
    DateTime,
    Text,
    Key,
    Sender,
    ColumnCount
};

const QString kDeleteQuestion = QStringLiteral("Do you want do to Delete all Read Message");

} // namespace

MessageListWindow::MessageListWindow(const MessageKind& kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(kind.listWindow);
    setWindowTitle(kind.listCaption);
    OpenDatabaseConnection(ConnectionSourceName());
    const QDate today = Clock::now().date();

    auto* layout = new QGridLayout(this);
    if (kind.guests) {
        m_guests = new QListWidget(this);
        m_guests->setObjectName(QStringLiteral("cmb_for"));
        m_guests->setSelectionMode(QAbstractItemView::MultiSelection);
        layout->addWidget(new QLabel(QStringLiteral("For :"), this), 0, 0);
        layout->addWidget(m_guests, 0, 1);
    } else {
        m_hi = new QLabel(this);
        m_hi->setObjectName(QStringLiteral("lbl_hi"));
        layout->addWidget(m_hi, 0, 0, 1, 2);
    }
    auto* dates = new QGroupBox(QStringLiteral("Date "), this);
    auto* datesLayout = new QHBoxLayout(dates);
    // The period starts as four days either side of today: on 10 March it runs from 6 to 14 March.
    m_from = datePicker(dates, QStringLiteral("DTPFrom"), today.addDays(-4));
    m_to = datePicker(dates, QStringLiteral("DTPTo"), today.addDays(4));
    datesLayout->addWidget(new QLabel(QStringLiteral("From"), dates));
    datesLayout->addWidget(m_from);
    datesLayout->addWidget(new QLabel(QStringLiteral("To"), dates));
    datesLayout->addWidget(m_to);
    auto* readFrame =
        new QGroupBox(kind.guests ? QStringLiteral("Read/Unred") : QStringLiteral("Read/Unread"), this);
    auto* readLayout = new QHBoxLayout(readFrame);
    m_read = new QCheckBox(QStringLiteral("Read"), readFrame);
    m_read->setObjectName(QStringLiteral("chkRead"));
    m_read->setChecked(true);
    m_unread = new QCheckBox(QStringLiteral("Unread"), readFrame);
    m_unread->setObjectName(QStringLiteral("chkUnread"));
    m_unread->setChecked(true);
    readLayout->addWidget(m_read);
    readLayout->addWidget(m_unread);
    layout->addWidget(dates, 1, 0);
    layout->addWidget(readFrame, 1, 1);

    m_grid = pickGrid(this, QStringLiteral("flx"), ColumnCount);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Sr.No"), QStringLiteral(" For "),
                                       QStringLiteral("From "), QStringLiteral("Date & Time"),
                                       QStringLiteral(" Read "), QStringLiteral(" id1 "),
                                       QStringLiteral(" id2 ")});
    // The two id columns carry numbers for the code, not for the user.
    m_grid->setColumnHidden(Key, true);
    m_grid->setColumnHidden(Sender, true);
    layout->addWidget(m_grid, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    m_display = addCommandButton(buttons, this, "cmdDisplay", "Dis&play", &MessageListWindow::display);
    QPushButton* composeButton =
        addCommandButton(buttons, this, "cmdCompose", "C&ompose", &MessageListWindow::compose);
    QPushButton* replyButton =
        addCommandButton(buttons, this, "cmdReply", "Rep&ly", &MessageListWindow::reply);
    m_delete = addCommandButton(buttons, this, "cmdDelete", "&Delete", &MessageListWindow::deleteRead);
    if (kind.guests)
        addCommandButton(buttons, this, "cmdRefresh", "Refresh", &MessageListWindow::RestoreData);
    addCommandButton(buttons, this, "cmdClose", "Clos&e", &QWidget::close);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(m_grid, &QTableWidget::cellClicked, this, &MessageListWindow::clickRow);
    // itemChanged also fires for changes made by code. m_filling keeps the filling of the grid
    // from being written back to the database, and the column test drops the changes that
    // highlighting makes in the For column.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == DateTime)
            readBoxChanged(item->row(), item->checkState() == Qt::Checked);
    });

    guardedCall([&] {
        MessageStore store(m_kind, gConnection());
        if (kind.guests) {
            // Row i of m_guests stands for m_receivers[i], and RestoreData looks up guest numbers
            // by that index.
            m_receivers = store.receivers();
            for (const MessageReceiver& guest : m_receivers)
                m_guests->addItem(guest.name);
            // With every guest selected, the first RestoreData below covers the whole house.
            m_guests->selectAll();
        } else {
            // Counted once, at opening.
            const int unread = store.unreadCount(gLoginId);
            QString hi = QStringLiteral("Hi ,Mr. ") + gLoginName;
            if (unread > 0)
                hi += QStringLiteral(" ") + QString::number(unread) + QStringLiteral(" New Message For U");
            m_hi->setText(hi);
        }
    });
    // Comes after the guest list is filled, since it reads the selection, and before the rights,
    // since it may switch Delete off.
    RestoreData();
    const bool rightsRead = guardedCall([&] {
        m_display->setEnabled(CurrentUser::mayView(kind.listWindow, 0));
        // Delete stays off if RestoreData found no messages; setting it from the right alone would
        // switch it on again over an empty list.
        if (m_delete->isEnabled())
            m_delete->setEnabled(CurrentUser::mayDelete(kind.listWindow, 0));
        const bool add = CurrentUser::mayAdd(kind.listWindow, 0);
        composeButton->setEnabled(add);
        replyButton->setEnabled(add);
    });
    // Reading the rights may stop halfway with some buttons already enabled, so a failure disables
    // all four.
    if (!rightsRead)
        for (QPushButton* b : {m_display, m_delete, composeButton, replyButton})
            b->setEnabled(false);
}

// Empties the grid, the list and the current row before it reads. If the read fails, the window
// therefore shows no rows rather than old ones, and m_current does not point at a row that has
// gone.
void MessageListWindow::RestoreData()
{
    // Has to be set before the first cell changes: setting a check state below would otherwise
    // call readBoxChanged and run an UPDATE for the row.
    m_filling = true;
    m_grid->setRowCount(0);
    m_listed.clear();
    m_current = -1;
    guardedCall([this] {
        MessageStore store(m_kind, gConnection());
        if (!m_kind.guests) {
            // The staff inbox is read by user number alone; the dates and the read boxes take no
            // part.
            m_listed = store.forUser(gLoginId);
            return;
        }
        std::vector<qint64> guests;
        // A guest in house can lack a number. Such a receiver has no id to search by and is passed
        // over.
        for (int i = 0; i < m_guests->count(); ++i)
            if (m_guests->item(i)->isSelected() && m_receivers[size_t(i)].id)
                guests.push_back(*m_receivers[size_t(i)].id);
        // Equal boxes mean no filter, so both ticked and both empty give Any. Read ticked alone
        // gives Read, Unread ticked alone gives Unread.
        const ReadFilter filter = m_read->isChecked() == m_unread->isChecked()
                                      ? ReadFilter::Any
                                      : (m_read->isChecked() ? ReadFilter::Read : ReadFilter::Unread);
        m_listed = store.forGuests(guests, m_from->date(), m_to->date(), filter);
    });
    if (m_listed.empty())
        m_delete->setEnabled(false);
    m_grid->setRowCount(int(m_listed.size()));
    for (int r = 0; r < int(m_listed.size()); ++r) {
        const StoredMessage& m = m_listed[size_t(r)];
        setCell(m_grid, r, Serial, QString::number(r + 1));
        setCell(m_grid, r, For, m.forName);
        setCell(m_grid, r, From, m.body.from);
        setCell(m_grid, r, DateTime,
                displayDate(m.body.date) + QStringLiteral(" ") +
                    QLocale::c().toString(m.body.time, QStringLiteral("HH:mm:ss")));
        // setCell has to come first, as item() returns null for a cell that has no item yet.
        m_grid->item(r, DateTime)->setFlags(m_grid->item(r, DateTime)->flags() | Qt::ItemIsUserCheckable);
        m_grid->item(r, DateTime)->setCheckState(m.read ? Qt::Checked : Qt::Unchecked);
        setCell(m_grid, r, Text, m.body.text);
        setCell(m_grid, r, Key, QString::number(m.key));
        // For guests the column holds the receiving guest's number, empty if the row has none; for
        // staff it holds the sender's.
        setCell(m_grid, r, Sender,
                m_kind.guests ? (m.receiver ? QString::number(*m.receiver) : QString())
                              : QString::number(m.body.sender));
        // A quarter taller than the default, in whole pixels: 30 becomes 150 / 4 = 37.
        m_grid->setRowHeight(r, m_grid->verticalHeader()->defaultSectionSize() * 5 / 4);
    }
    m_filling = false;
}

// Does no range check: the caller must pass a row that RestoreData filled. Sorting the grid would
// break the match with m_listed.
qint64 MessageListWindow::keyOf(int row) const
{
    return m_listed[size_t(row)].key;
}

// Writes the tick to the database only. The read flag in m_listed keeps its value from the last
// RestoreData, so code that needs the present state has to ask the table.
void MessageListWindow::readBoxChanged(int row, bool ticked)
{
    guardedCall([&] { MessageStore(m_kind, gConnection()).setRead(keyOf(row), ticked); });
}

void MessageListWindow::clickRow(int row, int column)
{
    if (row < 0 || row >= int(m_listed.size()))
        return;
    // In the guest list a click on the serial number leaves the current row as it was.
    if (m_kind.guests && column == Serial)
        return;
    // Takes the highlight off the previous row. The bounds matter because m_current is -1 until a
    // row has been clicked.
    if (m_current >= 0 && m_current < m_grid->rowCount())
        m_grid->item(m_current, For)->setBackground(Qt::white);
    m_current = row;
    m_grid->setCurrentCell(row, For);
    m_grid->item(row, For)->setBackground(palette().color(QPalette::Highlight));
    m_display->setEnabled(true);
}

void MessageListWindow::display()
{
    if (m_current < 0)
        return;
    // Set before the window opens, because MessageShowWindow loads the message named by gMsgId in
    // its constructor.
    gMsgId = QString::number(keyOf(m_current));
    if (m_kind.guests) {
        WindowRegistry::instance().open(m_kind.showWindow, WindowOpenMode::Modal);
    } else {
        // A show window already open shows the newly picked message.
        if (auto* shown =
                qobject_cast<MessageShowWindow*>(WindowRegistry::instance().open(m_kind.showWindow)))
            shown->load();
        m_display->setEnabled(false);
    }
    // Only the highlight goes. m_current keeps its value, so Reply still answers the message just
    // shown.
    m_grid->item(m_current, For)->setBackground(Qt::white);
}

void MessageListWindow::reply()
{
    if (m_current < 0)
        return;
    // The staff reply window takes its addressee from these three values, so they must be in place
    // before it opens. Guest messages use the compose window, where the receivers are picked by
    // hand.
    if (!m_kind.guests) {
        const StoredMessage& m = m_listed[size_t(m_current)];
        gMsgId = QString::number(m.key);
        gMsgSenderId = QString::number(m.body.sender);
        gMsgSenderName = m.body.from;
    }
    WindowRegistry::instance().open(m_kind.replyWindow);
}

void MessageListWindow::compose()
{
    WindowRegistry::instance().open(m_kind.composeWindow);
}

void MessageListWindow::deleteRead()
{
    guardedCall([this] {
        if (!permitted(CurrentUser::mayDelete(m_kind.listWindow, 0), kDeleteRefused))
            return;
        // Yes is both the preset answer and the only one that goes on to delete.
        if (ui().ask({kDeleteQuestion, QString(), UiService::Icon::Question, UiService::Buttons::YesNo,
                      UiService::Answer::Yes}) != UiService::Answer::Yes)
            return;
        MessageStore store(m_kind, gConnection());
        if (m_kind.guests) {
            // Only the read rows among those listed: the table holds no account of the desk.
            std::vector<qint64> keys;
            // The keys of unread rows go along too; the store's own Isread = 1 condition leaves
            // those rows in place. This also catches boxes ticked since the list was read, which
            // m_listed does not know about.
            for (const StoredMessage& m : m_listed)
                keys.push_back(m.key);
            store.deleteRead(keys);
        } else {
            // Deletes by user number, not by the rows on display.
            store.deleteReadOf(gLoginId);
        }
        // Reads the list again so that deleted rows disappear. If the delete throws, this is not
        // reached and the grid stays as it was.
        RestoreData();
    });
}
