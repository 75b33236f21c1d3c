/*
 * Takes a typed message and hands it to MessageStore as a MessageDraft, for new messages and for
 * answers alike. The two constructors differ in where the addressee comes from: one fills a list
 * from the store, the other takes a name and number from the hand-over values. Both then call
 * build for the shared widgets, and from there on a non-null m_reply marks a reply. send checks
 * the user's right and goes on to sendReply or sendCompose, which test the entry before they pass
 * draft to the store.
 */
#include "messageentrywindow.h"

#include "serviceswidgets.h"
#include "statusoptionsbox.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace {

const QString kSent = QStringLiteral("Your message has been send to following recipient ");
const QString kNoMessage = QStringLiteral("You have not entered any message");

} // namespace

MessageEntryWindow::MessageEntryWindow(const MessageKind& kind, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    m_for = new QListWidget(this);
    m_for->setObjectName(QStringLiteral("cmb_for"));
    m_for->setSelectionMode(QAbstractItemView::MultiSelection);
    // build lays out whichever of m_for and m_forName is set, so the list has to exist by now.
    build(kind.composeWindow, kind.composeCaption);
    guardedCall([this] {
        m_receivers = MessageStore(m_kind, gConnection()).receivers();
        // List row i and m_receivers[i] are the same receiver. sendCompose picks by that index, so
        // the list must not be sorted or filtered on its own.
        for (const MessageReceiver& receiver : m_receivers)
            m_for->addItem(receiver.name);
    });
}

// The window keeps the address of reply and a reference to its kind, so both must outlive it, as
// the static entries of replyKinds do. The hand-over values are read once, here: a later change to
// them does not redirect a reply already open.
MessageEntryWindow::MessageEntryWindow(const ReplyKind& reply, QWidget* parent)
    : QWidget(parent), m_kind(*reply.kind), m_reply(&reply)
{
    m_forName = new QLineEdit(gMsgSenderName, this);
    m_forName->setObjectName(QStringLiteral("txtFor"));
    m_forName->setReadOnly(true);
    m_addressee = qint64(leadingNumber(gMsgSenderId));
    if (reply.writesReplyTo)
        m_answered = qint64(leadingNumber(gMsgId));
    build(reply.window, reply.caption);
}

void MessageEntryWindow::build(const QString& window, const QString& caption)
{
    setObjectName(window);
    setWindowTitle(caption);
    m_from = new QLineEdit(gLoginName, this);
    m_from->setObjectName(QStringLiteral("txtFrom"));
    m_from->setMaxLength(30);
    m_from->setReadOnly(true);
    m_date = datePicker(this, QStringLiteral("DTPDate"), Clock::now().date());
    m_time = timePicker(this, QStringLiteral("DTPTime"), QStringLiteral("hh:mm:ss AP"));
    // The workstation's time of day, the reply's too.
    m_time->setTime(QTime::currentTime());
    // A compose window has no m_reply and passes false; a reply passes its own flag. m_reply is
    // set in the constructor's initialiser list, so it is ready here.
    m_status = new StatusOptionsBox(this, m_reply && m_reply->disablesOther);
    auto* messageFrame = new QGroupBox(QStringLiteral("Message"), this);
    m_message = new QPlainTextEdit(messageFrame);
    m_message->setObjectName(QStringLiteral("txtMessage"));
    (new QVBoxLayout(messageFrame))->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    m_send = addCommandButton(buttons, this, "cmdSend", "&Send", &MessageEntryWindow::send);
    QPushButton* cancel = addCommandButton(buttons, this, "cmdCancel", "&Cancel", [this] {
        if (!m_reply)
            clearEntry();
    });
    Q_UNUSED(cancel);
    QPushButton* print = commandButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    buttons->addWidget(print);
    addCommandButton(buttons, this, "cmdClose", "Clos&e", &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("For :"), this), 0, 0);
    // The cast gives both branches the common type QWidget*, since the list and the line edit do
    // not convert to each other.
    layout->addWidget(m_for ? static_cast<QWidget*>(m_for) : m_forName, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("From :"), this), 1, 0);
    layout->addWidget(m_from, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Date :"), this), 2, 0);
    layout->addWidget(m_date, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Time :"), this), 3, 0);
    layout->addWidget(m_time, 3, 1);
    layout->addWidget(m_status, 0, 2, 4, 1);
    layout->addWidget(messageFrame, 4, 0, 1, 3);
    layout->addLayout(buttons, 5, 0, 1, 3);

    const bool rightsRead = guardedCall([&] {
        m_send->setEnabled(CurrentUser::mayAdd(window, 0));
        print->setEnabled(CurrentUser::mayPrint(window, 0));
    });
    // A failure can come between the two reads, with Send already enabled, so both buttons are
    // switched off here.
    if (!rightsRead) {
        m_send->setEnabled(false);
        print->setEnabled(false);
    }
}

MessageDraft MessageEntryWindow::draft() const
{
    MessageDraft d;
    d.from = asciiTrim(m_from->text());
    d.date = m_date->date();
    d.time = m_time->time();
    d.text = m_message->toPlainText();
    // Status and caption are taken as one pair, so a corrected option number arrives with the
    // caption that belongs to it.
    std::tie(d.status, d.statusCaption) = messageStatus(m_status->option(), m_status->otherText());
    d.sender = gLoginId;
    d.replyTo = m_answered;
    return d;
}

void MessageEntryWindow::send()
{
    guardedCall([this] {
        // The right is asked again at the press, under the object name that build set. Renaming
        // the widget would therefore ask for another right.
        if (!permitted(CurrentUser::mayAdd(objectName(), 0), kAddRefused))
            return;
        if (m_reply)
            sendReply();
        else
            sendCompose();
    });
}

void MessageEntryWindow::sendCompose()
{
    std::vector<MessageReceiver> chosen;
    for (int i = 0; i < m_for->count(); ++i)
        if (m_for->item(i)->isSelected())
            chosen.push_back(m_receivers[size_t(i)]);
    if (chosen.empty()) {
        ui().plain(QStringLiteral("Please select Receiver"));
        m_for->setFocus();
        return;
    }
    if (asciiTrim(m_from->text()).isEmpty()) {
        ui().plain(QStringLiteral("Please give name who has given massage"));
        return;
    }
    if (asciiTrim(m_message->toPlainText()).isEmpty()) {
        ui().plain(kNoMessage);
        m_message->setFocus();
        return;
    }
    // The true asks the store to check guest receivers first. A returned text means nothing was
    // inserted, so the entry stays as typed for another try.
    if (const auto gone = MessageStore(m_kind, gConnection()).send(draft(), chosen, true)) {
        ui().plain(*gone);
        return;
    }
    clearEntry();
    const QString current = m_for->currentItem() ? m_for->currentItem()->text() : QString();
    ui().plain(kSent + current);
    m_from->setText(gLoginName);
}

void MessageEntryWindow::sendReply()
{
    if (asciiTrim(m_message->toPlainText()).isEmpty()) {
        ui().plain(kNoMessage);
        m_message->setFocus();
        return;
    }
    // One receiver: the name on display, trimmed, with the number taken when the window was built.
    MessageStore(m_kind, gConnection()).send(draft(), {{asciiTrim(m_forName->text()), m_addressee}});
    ui().plain(kSent + m_forName->text());
    m_from->setText(gLoginName);
    // Closing comes last, after the confirmation. A reply kind without this flag stays open, and
    // its text is not cleared.
    if (m_reply->closesAfterSend)
        close();
}

// Date and time move on to the present and the status returns to option 0. The receivers selected
// in m_for are left alone, so a further message can go to the same people.
void MessageEntryWindow::clearEntry()
{
    m_date->setDate(Clock::now().date());
    m_time->setTime(QTime::currentTime());
    m_message->clear();
    m_status->show(0);
    m_from->setText(gLoginName);
}
