/*
 * Holds the fixed descriptions that let one set of windows and one store serve both staff and
 * guest messages. A MessageKind names the table, columns, windows and captions of one family; a
 * ReplyKind ties a reply window to its family and its behaviour flags. Each lookup returns a
 * function-local static, built on the first call and alive until the program ends, so windows can
 * keep references and pointers to it. The status options and their mapping to stored values are
 * shared by both families.
 */
#include "messagekinds.h"

#include "common/values.h"

const MessageKind& staffMessages()
{
    // The table and column names are pasted into SQL as text, not bound as values, so they must
    // stay plain identifiers that match the database.
    static const MessageKind kind{
        .table = QStringLiteral("message"),
        .keyColumn = QStringLiteral("msg_id"),
        .forColumn = QStringLiteral("For_u"),
        .fromColumn = QStringLiteral("From_u"),
        .guests = false,
        .listWindow = QStringLiteral("frm_MsgForU"),
        .listCaption = QStringLiteral("Message For U"),
        .listRightsLabel = QStringLiteral("Display Message(Internal)"),
        .composeWindow = QStringLiteral("frm_NewMsg"),
        .composeCaption = QStringLiteral("New Massage"),
        .composeRightsLabel = QStringLiteral("Create Message(Internal)"),
        .showWindow = QStringLiteral("frm_ShowMsg"),
        .showCaption = QStringLiteral("Your Message"),
        .replyWindow = QStringLiteral("frm_mobela_reply_msg"),
    };
    return kind;
}

const MessageKind& guestMessages()
{
    // replyWindow and composeWindow are the same name here: answering from the guest list opens a
    // new guest message, which needs no hand-over values.
    static const MessageKind kind{
        .table = QStringLiteral("message_guest"),
        .keyColumn = QStringLiteral("message_id"),
        .forColumn = QStringLiteral("For_guest"),
        .fromColumn = QStringLiteral("From_p"),
        .guests = true,
        .listWindow = QStringLiteral("frm_mobela_guest_MsgForU"),
        .listCaption = QStringLiteral("Guest messages"),
        .listRightsLabel = QStringLiteral("Display Guest Message"),
        .composeWindow = QStringLiteral("frm_mobela_guest_newMessage"),
        .composeCaption = QStringLiteral("Guest New Message"),
        .composeRightsLabel = QStringLiteral("Create Guest Message"),
        .showWindow = QStringLiteral("frm_ShowGuestMsg"),
        .showCaption = QStringLiteral("Guest Message"),
        .replyWindow = QStringLiteral("frm_mobela_guest_newMessage"),
    };
    return kind;
}

const std::vector<ReplyKind>& replyKinds()
{
    // The first two entries keep the three flags at their default of true; the last sets
    // writesReplyTo, closesAfterSend and disablesOther to false.
    static const std::vector<ReplyKind> kinds{
        {QStringLiteral("frm_mobela_reply_msg"), QStringLiteral("Reply to "), &staffMessages()},
        {QStringLiteral("frm_mobela_reply_Guestmsg"), QStringLiteral("Reply to "), &guestMessages()},
        {QStringLiteral("frm_mobela_guest_replyMsg"), QStringLiteral("Guest Reply"), &guestMessages(), false,
         false, false},
    };
    return kinds;
}

// Case is ignored in the comparison. An unknown name gives nullptr, which the caller has to test
// for.
const ReplyKind* findReplyKind(const QString& window)
{
    for (const ReplyKind& kind : replyKinds())
        if (kind.window.compare(window, Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

const QStringList& messageStatusOptions()
{
    // The position in this list is the number stored with a message. Reordering would change what
    // stored rows mean, and "Other" has to stay at kOtherStatus.
    static const QStringList options{QStringLiteral("Telephoned"),
                                     QStringLiteral("Was here to see you"),
                                     QStringLiteral("Want to meet you"),
                                     QStringLiteral("Letter for you"),
                                     QStringLiteral("Returned your Call"),
                                     QStringLiteral("Please Call"),
                                     QStringLiteral("Will Call again"),
                                     QStringLiteral("Urgent"),
                                     QStringLiteral("Other")};
    return options;
}

// An option outside the list falls back to 0: 9 gives {0, "Telephoned"} whatever the text. Option
// 8 with " Fax " gives {8, "Fax"}; options 0 to 7 ignore the text.
std::pair<int, QString> messageStatus(int option, const QString& otherText)
{
    if (option < 0 || option >= messageStatusOptions().size())
        option = 0;
    if (option == kOtherStatus)
        return {option, asciiTrim(otherText)};
    return {option, messageStatusOptions()[option]};
}
