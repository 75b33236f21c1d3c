/*
 * Follows messages between staff and to guests through composing, inbox, reply, display and
 * deletion. Staff and guest messages live in two tables described by a MessageKind, so the same
 * windows, store and helpers serve both. Tests either compose in a window or put rows in with
 * stored(), then compare windows and tables. Reply and display take the chosen message from
 * globals such as gMsgId, so the list must set them, or the test itself, before the next window
 * opens.
 */
#include "servicesfixture.h"

#include "common/clock.h"
#include "services/messageentrywindow.h"
#include "services/messagelistwindow.h"
#include "services/messageshowwindow.h"
#include "services/messagestore.h"
#include "services/statusoptionsbox.h"
#include "support/clerk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

const QDateTime kNow(QDate(2025, 3, 10), QTime(11, 0));

class MessagesTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Stops before the inserts if the base setup skipped or failed, as returning from it does
        // not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerServicesWindows();
        Clock::freeze(kNow);
        // The tests run as user 7, "desk", whose name the compose window puts into the From box.
        // The other two serve as receivers and senders.
        for (const auto& [id, name] : {std::pair{7, "desk"}, {8, "anna"}, {9, "bert"}})
            db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, level) VALUES (?, ?, 'admin')"),
                      {id, QString::fromLatin1(name)});
        addRoom(1, QStringLiteral("101"));
        addRoom(2, QStringLiteral("102"));
        // Two guests of one name, one guest with two stays, one stay without a guest number.
        guestStay(1, QStringLiteral("Ann"), QStringLiteral("Lee"), 501);
        guestStay(2, QStringLiteral("Ann"), QStringLiteral("Lee"), 502);
        guestStay(1, QStringLiteral("Bo"), QStringLiteral("Ng"), 503);
        guestStay(2, QStringLiteral("Bo"), QStringLiteral("Ng"), 503);
        addStay(2, QStringLiteral("Cy"), QStringLiteral("Fox"), kNow.addDays(-1));
    }

    void guestStay(qint64 room, const QString& first, const QString& last, qint64 guest)
    {
        const qint64 stay = addStay(room, first, last, kNow.addDays(-1));
        // Bo Ng comes through here twice with number 503; the second time only the stay is added
        // and the guest row is not repeated.
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM Mast_guest WHERE GUEST_NUM = ?"), {guest})
                .toInt() == 0)
            db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, ?, ?)"),
                      {guest, first, last});
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ? WHERE reservation_ID = ?"),
            {guest, stay});
    }

    // Every row of a member's table as "for|from|sender|receiver|status|caption|read|reply".
    QStringList rows(const MessageKind& kind)
    {
        QStringList all;
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // from the MessageKind; bound values are for data only.
        for (const Row& row :
             db().select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(kind.table, kind.keyColumn)))
            all << QStringList{row.text(kind.forColumn),
                               row.text(kind.fromColumn),
                               row.text(QStringLiteral("idsender")),
                               row.isNull(QStringLiteral("idreceiver"))
                                   ? QStringLiteral("null")
                                   : row.text(QStringLiteral("idreceiver")),
                               row.text(QStringLiteral("status")),
                               row.text(QStringLiteral("status_caption")),
                               row.text(QStringLiteral("Isread")),
                               row.text(QStringLiteral("reply_ag"))}
                       .join(u'|');
        return all;
    }

    // The option number picks the radio button and is also what ends up in the status column. The
    // "Other" box is touched only when there is a text for it.
    void write(MessageEntryWindow& w, const QString& text, int option = 0, const QString& other = QString())
    {
        find<QPlainTextEdit>(w, "txtMessage")->setPlainText(text);
        find<QRadioButton>(w, QStringLiteral("optStatus%1").arg(option).toLatin1().constData())
            ->setChecked(true);
        if (!other.isEmpty())
            find<QLineEdit>(w, "txtOther")->setText(other);
    }

    // A message straight into the table: to a receiver, dated, read or not.
    qint64 stored(const MessageKind& kind, qint64 receiver, const QDate& date, bool read, qint64 sender = 8)
    {
        // The sender's name is "anna" whatever sender number is passed, so a test can make name
        // and number disagree.
        MessageStore(kind, db())
            .send({QStringLiteral("anna"), date, QTime(9, 0), QStringLiteral("note"), 0,
                   QStringLiteral("Telephoned"), sender},
                  {{QStringLiteral("to"), receiver}});
        // Keys rise and nobody else writes here, so the highest key belongs to the message just
        // sent.
        const qint64 key =
            db().scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(kind.keyColumn, kind.table))
                .toLongLong();
        MessageStore(kind, db()).setRead(key, read);
        return key;
    }
};

} // namespace

// One body over both members: what compose writes and what it refuses.
TEST_P(MessagesTest, ComposeWritesOneRowPerReceiverWithTheChosenStatus)
{
    // The expected rows show how receivers are told apart: both guests are called Ann Lee, and
    // only 501 and 502 in the receiver column differ.
    struct Member
    {
        const MessageKind* kind;
        QStringList receivers; // as listed
        QStringList written;   // the rows of the send below
    } members[] = {
        {&staffMessages(),
         {"desk", "anna", "bert"},
         {"anna|desk|7|8|8|call back|0|", "bert|desk|7|9|8|call back|0|", "anna|desk|7|8|7|Urgent|0|"}},
        {&guestMessages(),
         {"Ann Lee", "Ann Lee", "Bo Ng", "Cy Fox"},
         {"Ann Lee|desk|7|501|8|call back|0|", "Ann Lee|desk|7|502|8|call back|0|",
          "Ann Lee|desk|7|501|7|Urgent|0|"}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.kind->table.toStdString());
        // Both members share one m_ui, so the messages of the first round must not show up in the
        // second.
        m_ui.clear();
        MessageEntryWindow w(*m.kind);
        auto* list = find<QListWidget>(w, "cmb_for");
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        // Bo Ng is listed once in spite of two stays, the two Ann Lees separately because their
        // numbers differ, and Cy Fox even without a guest number.
        EXPECT_EQ(listed, m.receivers);
        EXPECT_EQ(find<QLineEdit>(w, "txtFrom")->text(), QStringLiteral("desk"));

        // The checks in order; an entry clicked and unselected again counts as none.
        list->setCurrentRow(1);
        list->item(1)->setSelected(false);
        click(w, "cmdSend");
        find<QLineEdit>(w, "txtFrom")->clear();
        list->item(1)->setSelected(true);
        click(w, "cmdSend");
        find<QLineEdit>(w, "txtFrom")->setText(QStringLiteral("desk"));
        click(w, "cmdSend");
        // Each click comes with one more gap filled, so each one stops at the next check:
        // receiver, then sender, then text.
        EXPECT_EQ(m_ui.texts(),
                  (QStringList{"Please select Receiver", "Please give name who has given massage",
                               "You have not entered any message"}));
        EXPECT_TRUE(rows(*m.kind).isEmpty());

        // "Other" stores 8 and the trimmed note; the receivers stay selected for the next message.
        list->item(m.kind->guests ? 0 : 2)->setSelected(true);
        // Item 1 is still selected from above, so this goes to two receivers: rows 0 and 1 for
        // guests, 1 and 2 for staff.
        write(w, QStringLiteral("Your taxi is here"), 8, QStringLiteral("  call back "));
        click(w, "cmdSend");
        // Two rows were sent, but the confirmation names just the list's current entry, row 1.
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Your message has been send to following recipient ") +
                                       list->currentItem()->text());
        EXPECT_TRUE(find<QPlainTextEdit>(w, "txtMessage")->toPlainText().isEmpty());
        EXPECT_TRUE(find<QRadioButton>(w, "optStatus0")->isChecked());
        // Leaves one receiver selected, guest 501 or user 8, for the third expected row.
        list->item(m.kind->guests ? 1 : 2)->setSelected(false);
        write(w, QStringLiteral("Again"), 7);
        click(w, "cmdSend");
        // Status 7 brings its own caption "Urgent", while status 8 stored the typed note as the
        // caption.
        EXPECT_EQ(rows(*m.kind), m.written);
    }
}

// The clerk picks a guest in the compose list and types the message; another desk then deletes the
// guest. The send says so, writes nothing, and keeps the message for the clerk.
TEST_P(MessagesTest, AMessageToAGuestDeletedAtAnotherDeskIsRefusedAndKept)
{
    MessageEntryWindow w(guestMessages());
    Clerk clerk(w);
    auto& list = clerk.get<QListWidget>("cmb_for");
    clerk.clickCell(list, Clerk::rowOf(list, QStringLiteral("Bo Ng")));
    clerk.click("txtMessage").type(QStringLiteral("Your taxi is here"));
    // A separate connection stands for the other desk: the compose window keeps its old list and
    // still offers Bo Ng when the guest is already deleted.
    const std::unique_ptr<Database> other = openSecondConnection();
    other->exec(QStringLiteral("DELETE FROM Mast_guest WHERE GUEST_NUM = 503"));
    clerk.click("cmdSend");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Guest Bo Ng no longer exists; nothing was saved."));
    EXPECT_TRUE(rows(guestMessages()).isEmpty());
    EXPECT_EQ(clerk.get<QPlainTextEdit>("txtMessage").toPlainText(), QStringLiteral("Your taxi is here"));
}

TEST_P(MessagesTest, InboxGreetsCountsReadsAndClearsTheUsersReadMessages)
{
    const MessageKind& kind = staffMessages();
    {
        // Opened in its own block, before any message exists; a greeting without messages carries
        // no count.
        MessageListWindow empty(kind);
        EXPECT_EQ(find<QLabel>(empty, "lbl_hi")->text(), QStringLiteral("Hi ,Mr. desk"));
        click(empty, "cmdDisplay"); // nothing listed: nothing happens
        EXPECT_TRUE(m_ui.messages().empty());
    }
    // Three unread messages for user 7, one of them 30 days old, and a read one for user 8 that
    // must not count or be deleted.
    const qint64 first = stored(kind, 7, kNow.date(), false);
    stored(kind, 7, kNow.date().addDays(-30), false);
    stored(kind, 7, kNow.date(), false);
    const qint64 others = stored(kind, 8, kNow.date(), true);
    MessageListWindow w(kind);
    EXPECT_EQ(find<QLabel>(w, "lbl_hi")->text(), QStringLiteral("Hi ,Mr. desk 3 New Message For U"));
    QTableWidget* grid = w.grid();
    ASSERT_EQ(grid->rowCount(), 3); // every date: the staff inbox ignores the period
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("10/Mar/2025 09:00:00"));
    EXPECT_EQ(grid->item(0, 3)->checkState(), Qt::Unchecked);

    // The read box is written at once; Delete removes the user's read rows only, after Yes.
    grid->item(0, 3)->setCheckState(Qt::Checked);
    // Asks the database through a new store, so the tick cannot have been kept in the grid alone.
    EXPECT_TRUE(MessageStore(kind, db()).byKey(first)->read);
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdDelete");
    // After No, all four messages are still there.
    EXPECT_EQ(rows(kind).size(), 4);
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want do to Delete all Read Message"));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_FALSE(MessageStore(kind, db()).byKey(first));
    // This message is read as well, but it belongs to user 8, so the deletion must pass it by.
    EXPECT_TRUE(MessageStore(kind, db()).byKey(others));
}

TEST_P(MessagesTest, ReplyGoesToTheSenderOfTheMessageAnswered)
{
    const MessageKind& kind = staffMessages();
    // Sent by number 9 under the name "anna", whose own number is 8. The reply must therefore go
    // by the stored sender number, not by looking up the name.
    const qint64 key = stored(kind, 7, kNow.date(), false, 9);
    MessageListWindow list(kind);
    list.clickRow(0, 1);
    // Puts the key, sender number and sender name of the clicked row into the globals that the
    // reply window reads, so it has to run before that window is built.
    list.reply();
    EXPECT_EQ(gMsgId, QString::number(key));
    EXPECT_EQ(gMsgSenderId, QStringLiteral("9"));
    EXPECT_EQ(gMsgSenderName, QStringLiteral("anna"));

    MessageEntryWindow reply(*findReplyKind(QStringLiteral("frm_mobela_reply_msg")));
    EXPECT_EQ(find<QLineEdit>(reply, "txtFor")->text(), QStringLiteral("anna"));
    click(reply, "cmdSend");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("You have not entered any message"));
    write(reply, QStringLiteral("On my way"), 4);
    click(reply, "cmdSend");
    // The direction is turned round, from 7 to 9, and the last field holds the key of the message
    // answered.
    EXPECT_EQ(rows(kind).last(), QStringLiteral("anna|desk|7|9|4|Returned your Call|0|%1").arg(key));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Your message has been send to following recipient anna"));

    // The guest reply nothing opens writes into the guest table, without reply_ag.
    MessageEntryWindow guestReply(*findReplyKind(QStringLiteral("frm_mobela_guest_replyMsg")));
    write(guestReply, QStringLiteral("Noted"));
    click(guestReply, "cmdSend");
    // The globals still point at the staff message, so the reply goes to 9 and "anna"; the last
    // field stays empty.
    EXPECT_EQ(rows(guestMessages()), QStringList{"anna|desk|7|9|0|Telephoned|0|"});
}

TEST_P(MessagesTest, ShowWindowReadsTheMessageAndClosesWhenViewingIsRefused)
{
    const MessageKind& kind = staffMessages();
    MessageStore(kind, db())
        .send({QStringLiteral("anna"), kNow.date(), QTime(14, 5, 9), QStringLiteral("Hello"), 8,
               QStringLiteral("parcel"), 8},
              {{QStringLiteral("desk"), 7}});
    // Set by hand in place of a click in the list, since open() takes no key.
    gMsgId = db().scalar(QStringLiteral("SELECT MAX(msg_id) FROM message")).toString();
    // The caller owns the window that open() returns, hence the unique_ptr.
    std::unique_ptr<QWidget> shown(MessageShowWindow::open(kind));
    ASSERT_TRUE(shown);
    EXPECT_EQ(find<QLineEdit>(*shown, "txtTime")->text(), QStringLiteral("02:05:09 PM"));
    // With status 8 the stored caption goes back into the "Other" box.
    EXPECT_EQ(find<QLineEdit>(*shown, "txtOther")->text(), QStringLiteral("parcel"));
    EXPECT_TRUE(find<QRadioButton>(*shown, "optStatus8")->isChecked());

    // The view right is off and the other three are on, so none of those can stand in for it.
    limitTo(kind.showWindow, true, true, false, true);
    EXPECT_EQ(MessageShowWindow::open(kind), nullptr);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of View message"));
}

TEST_P(MessagesTest, GuestListFiltersByGuestPeriodAndReadState)
{
    const MessageKind& kind = guestMessages();
    const QDate today = kNow.date();
    // The list opens on four days either side of today, both ends included: the 14th and the 6th
    // are in, the 15th is out.
    const qint64 read = stored(kind, 501, today.addDays(4), true);     // the "To" day
    const qint64 unread = stored(kind, 502, today.addDays(-4), false); // the "From" day
    stored(kind, 501, today.addDays(5), false);                        // after the period
    stored(kind, 999, today, true);                                    // a guest not in house
    MessageListWindow w(kind);
    QTableWidget* grid = w.grid();
    auto keys = [&] {
        std::vector<qint64> listed;
        for (int r = 0; r < grid->rowCount(); ++r)
            listed.push_back(grid->item(r, 5)->text().toLongLong());
        return listed;
    };
    // The message to guest 501 has the later date but comes first, so the guest number decides
    // before the date.
    EXPECT_EQ(keys(), (std::vector<qint64>{read, unread})); // by guest, then date
    // With neither box ticked there is no filter on the read state, so read and unread messages
    // are both listed.
    struct Case
    {
        bool read;
        bool unread;
        std::vector<qint64> expected;
    } cases[] = {{true, false, {read}}, {false, true, {unread}}, {false, false, {read, unread}}};
    for (const Case& c : cases) {
        find<QCheckBox>(w, "chkRead")->setChecked(c.read);
        find<QCheckBox>(w, "chkUnread")->setChecked(c.unread);
        click(w, "cmdRefresh");
        EXPECT_EQ(keys(), c.expected) << c.read << c.unread;
    }

    // A first-column click picks nothing; Delete removes only the read rows listed.
    w.clickRow(0, 0);
    m_ui.clear();
    click(w, "cmdDisplay");
    EXPECT_TRUE(m_ui.modalsShown().empty());
    w.clickRow(0, 1);
    click(w, "cmdDisplay");
    EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{QStringLiteral("frm_ShowGuestMsg")});
    click(w, "cmdDelete");
    // Four were stored and one was deleted. The read message to guest 999 survives because the
    // list does not show it.
    EXPECT_EQ(rows(kind).size(), 3);
    EXPECT_FALSE(MessageStore(kind, db()).byKey(read));

    // No guest selected: nothing listed.
    find<QListWidget>(w, "cmb_for")->clearSelection();
    click(w, "cmdRefresh");
    // An empty selection means no guests, not all of them.
    EXPECT_EQ(grid->rowCount(), 0);
}

FO_DB_TEST_SUITE(MessagesTest);

// Standing after the suite macro does not leave this test out: GoogleTest combines parameterized
// tests with their parameters at program start.
TEST_P(MessagesTest, GuestListAndDeleteTakeMoreGuestsAndMessagesThanOneStatementBinds)
{
    const MessageKind& kind = guestMessages();
    const QDate today = kNow.date();
    const qint64 high = stored(kind, 40000, today, true);
    const qint64 low = stored(kind, 20, today, false);
    const qint64 middle = stored(kind, 501, today, true);
    std::vector<qint64> many;
    // 40000 numbers exceed SQLite's default limit of bound values per statement, so the store must
    // split them. Counting down puts 40000 in the first chunk and 20 in the last; results merely
    // strung together would begin with the highest guest.
    for (qint64 id = 40000; id >= 1; --id)
        many.push_back(id);
    std::vector<qint64> listed;
    for (const StoredMessage& m : MessageStore(kind, db()).forGuests(many, today, today, ReadFilter::Any))
        listed.push_back(m.key);
    EXPECT_EQ(listed, (std::vector<qint64>{low, middle, high})); // by guest across the chunks
    // The read messages of guests 40000 and 501 lie far apart in the list, so the count has to be
    // summed over the chunks. The message to guest 20 is unread and stays.
    EXPECT_EQ(MessageStore(kind, db()).deleteRead(many), 2);
    EXPECT_EQ(rows(kind).size(), 1);
    EXPECT_TRUE(MessageStore(kind, db()).byKey(low));
}
