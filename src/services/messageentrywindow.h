#pragma once

#include "messagekinds.h"
#include "messagestore.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class StatusOptionsBox;

// A message written: to receivers chosen from the member's list (compose), or to the sender of the
// message the hand-over values name (reply).
class MessageEntryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MessageEntryWindow(const MessageKind& kind, QWidget* parent = nullptr);
    explicit MessageEntryWindow(const ReplyKind& reply, QWidget* parent = nullptr);

    void send();
    // "&Cancel" of the compose window: a fresh entry for the same receivers.
    void clearEntry();

private:
    void build(const QString& window, const QString& caption);
    MessageDraft draft() const;
    void sendCompose();
    void sendReply();

    const MessageKind& m_kind;
    const ReplyKind* m_reply = nullptr;
    std::vector<MessageReceiver> m_receivers;
    std::optional<qint64> m_addressee;
    std::optional<qint64> m_answered;
    QListWidget* m_for = nullptr;
    QLineEdit* m_forName = nullptr;
    QLineEdit* m_from;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    StatusOptionsBox* m_status;
    QPlainTextEdit* m_message;
    QPushButton* m_send;
};
