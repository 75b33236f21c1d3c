/*
 * Shows a single stored message in read-only boxes. The constructor builds the widgets and ends
 * with load, which turns gMsgId into a key, fetches that message from MessageStore and fills the
 * boxes. event calls load again on each activation, so the window follows both gMsgId and changes
 * to the row. open is the entry that checks the view right before it builds a window. Showing a
 * message does not write its Isread flag.
 */
#include "messageshowwindow.h"

#include "messagestore.h"
#include "statusoptionsbox.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

MessageShowWindow::MessageShowWindow(const MessageKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.showWindow);
    setWindowTitle(kind.showCaption);
    m_from = readOnlyBox(this, "txtFrom");
    m_date = readOnlyBox(this, "txtDate");
    m_time = readOnlyBox(this, "txtTime");
    m_status = new StatusOptionsBox(this);
    auto* messageFrame = new QGroupBox(QStringLiteral("Message"), this);
    m_message = new QPlainTextEdit(messageFrame);
    m_message->setObjectName(QStringLiteral("txtMessage"));
    m_message->setReadOnly(true);
    (new QVBoxLayout(messageFrame))->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdClose", "C&lose", &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From :"), this), 0, 0);
    layout->addWidget(m_from, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Date :"), this), 1, 0);
    layout->addWidget(m_date, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Time :"), this), 2, 0);
    layout->addWidget(m_time, 2, 1);
    layout->addWidget(m_status, 0, 2, 3, 1);
    layout->addWidget(messageFrame, 3, 0, 1, 3);
    layout->addLayout(buttons, 4, 0, 1, 3);
    // Last, because load writes into the widgets created above.
    load();
}

// allowed starts as false, so a failed read of the right counts as a refusal. The window comes
// back without a parent, which leaves its lifetime to the caller, and a caller must be ready for
// nullptr.
QWidget* MessageShowWindow::open(const MessageKind& kind)
{
    bool allowed = false;
    guardedCall([&] { allowed = CurrentUser::mayView(kind.showWindow, 0); });
    if (!allowed) {
        ui().notice(QStringLiteral("User don't have permission of View message"));
        return nullptr;
    }
    return new MessageShowWindow(kind);
}

void MessageShowWindow::load()
{
    guardedCall([this] {
        const auto message = MessageStore(m_kind, gConnection()).byKey(qint64(leadingNumber(gMsgId)));
        // A key that finds no row, such as that of a deleted message, leaves the boxes with what
        // they already held.
        if (!message)
            return;
        m_from->setText(message->body.from);
        m_date->setText(displayDate(message->body.date));
        // The C locale keeps the same AM and PM marks on every workstation: 14:05:09 is shown as
        // 02:05:09 PM.
        m_time->setText(QLocale::c().toString(message->body.time, QStringLiteral("hh:mm:ss AP")));
        m_message->setPlainText(message->body.text);
        m_status->show(message->body.status, message->body.statusCaption);
    });
}

bool MessageShowWindow::event(QEvent* event)
{
    // The reload comes first, and the event then still goes to QDialog, which needs it for its own
    // handling.
    if (event->type() == QEvent::WindowActivate)
        load();
    return QDialog::event(event);
}
