#pragma once

#include "messagekinds.h"

#include "common/database.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <vector>

// One receiver of the compose list: its name as listed and its id (log id or guest number).
struct MessageReceiver
{
    QString name;
    std::optional<qint64> id;
};

// What a compose or reply window writes for each receiver.
struct MessageDraft
{
    QString from;
    QDate date;
    QTime time;
    QString text;
    int status = 0;
    QString statusCaption;
    qint64 sender = 0;
    std::optional<qint64> replyTo;
};

// A stored row: what was written for its receiver, and whether it has been read.
struct StoredMessage
{
    qint64 key = 0;
    QString forName;
    std::optional<qint64> receiver;
    MessageDraft body;
    bool read = false;
};

enum class ReadFilter
{
    Any,
    Read,
    Unread
};

// The messages of one member's table.
class MessageStore
{
public:
    MessageStore(const MessageKind& kind, Database& db) : m_kind(kind), m_db(db) {}

    // Every login by log id; or each distinct guest of the stays in house by first name.
    std::vector<MessageReceiver> receivers();
    // One row per receiver, in one transaction. Composed from the receivers() list, a guests' message
    // is refused, with nothing written, when one of its guests is no longer on file: the refusal says
    // which. (A reply goes back to whoever wrote, a login as well as a guest.)
    std::optional<QString> send(const MessageDraft& draft, const std::vector<MessageReceiver>& receivers,
                                bool composed = false);

    int unreadCount(qint64 user);
    // A user's messages by key.
    std::vector<StoredMessage> forUser(qint64 user);
    // The guests' messages dated from..to, by guest, date and key.
    std::vector<StoredMessage> forGuests(const std::vector<qint64>& guests, const QDate& from,
                                         const QDate& to, ReadFilter filter);
    std::optional<StoredMessage> byKey(qint64 key);
    // False when the message is gone.
    bool setRead(qint64 key, bool read);
    // The user's read messages.
    int deleteReadOf(qint64 user);
    // The read ones among these messages.
    int deleteRead(const std::vector<qint64>& keys);

private:
    std::vector<StoredMessage> list(const QString& where, const SqlParams& params, const QString& order);

    const MessageKind& m_kind;
    Database& m_db;
};
