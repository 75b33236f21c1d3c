#pragma once

#include "common/handover.h"

#include <QString>
#include <QStringList>

#include <utility>

// The message hand-over values: the list sets them before it opens the show or reply window.
inline QString gMsgId;
inline QString gMsgSenderId;
inline QString gMsgSenderName;
inline const bool kMessageHandOffsClear = HandOver::onClear([] {
    gMsgId.clear();
    gMsgSenderId.clear();
    gMsgSenderName.clear();
});

// One member of the message family: staff messages between users, guest messages for the guests
// in house. The windows and the store follow from it.
struct MessageKind
{
    QString table;
    QString keyColumn;
    QString forColumn;   // the receiver's name
    QString fromColumn;  // who gave the message
    bool guests = false; // receivers are the guests in house; else every login

    QString listWindow;
    QString listCaption;
    QString listRightsLabel;
    QString composeWindow;
    QString composeCaption;
    QString composeRightsLabel;
    QString showWindow;
    QString showCaption;
    QString replyWindow; // what the list's "&Reply" opens
};

const MessageKind& staffMessages();
const MessageKind& guestMessages();

// One reply window: the message it answers comes from the hand-over values.
struct ReplyKind
{
    QString window;
    QString caption;
    const MessageKind* kind = nullptr;
    bool writesReplyTo = true; // reply_ag = the message answered
    bool closesAfterSend = true;
    bool disablesOther = true; // the Other box greyed (rather than locked) while not chosen
};

const std::vector<ReplyKind>& replyKinds();
const ReplyKind* findReplyKind(const QString& window);

// The nine status options, index 0 to 8; "Other" (8) stores the text typed beside it.
const QStringList& messageStatusOptions();
inline constexpr int kOtherStatus = 8;
// The status and caption stored for a chosen option.
std::pair<int, QString> messageStatus(int option, const QString& otherText);
