#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "batch/utilitystore.h"
#include "cashier/advanceentrystore.h"
#include "common/inuselinks.h"
#include "masters/roomwindows.h"
#include "stays/roomshift.h"
#include "support/otherdesk.h"
#include "support/scriptedui.h"

#include <QLineEdit>

#include <functional>

namespace {

// A document filled at this desk names a room, guest or outlet that the other desk then removes:
// deletes it as its master window does (nothing names it yet), or empties the data. The save that
// follows is refused with nothing written, and the ledger stays whole.
class GoneRecordsTest : public TwoDeskRepostTest
{
protected:
    // The save of a document held open: what refused it, empty when it saved.
    using HeldSave = std::function<QString(Database& desk)>;

    qint64 addRoom(qint64 id)
    {
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {id, QString::number(100 + id)});
        return id;
    }

    qint64 addGuest()
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO Mast_guest (G_FNAME, G_LNAME) VALUES (?, ?)"), {"Ravi", "Nair"},
            QStringLiteral("GUEST_NUM"));
    }

    qint64 addOutlet(qint64 id, bool kitchen)
    {
        db().exec(QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) "
                                 "VALUES (?, ?, ?, ?)"),
                  {id, QStringLiteral("O%1").arg(id), QStringLiteral("outlet %1").arg(id), kitchen});
        return id;
    }

    // A new walk-in as its window hands it over: a copy of a checked-in stay's entry, for another room
    // and guest, arriving today.
    StayEntry newWalkIn(qint64 room, qint64 guest)
    {
        qint64 someone = 0;
        const qint64 model = addGuestStay({.room = 1, .realIn = at(5, 9)}, someone);
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_nationality = 'Indian', "
                           "reservation_age = 30, reservation_ADULTS = 1, grno = ? WHERE reservation_ID = ?"),
            {QString::number(model), model});
        StayEntry e = loadedEntry(db(), model, walkInWindowDescriptor());
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {model});
        e.stayId = 0;
        e.typedNumber.clear();
        e.loadedVersion = -1;
        e.values[QStringLiteral("room_number_ID")] = room;
        e.values[QStringLiteral("RM_TYPE_ID")] = room;
        e.values[QStringLiteral("GUEST_NUM")] = guest;
        e.values[QStringLiteral("grno")] = QString::number(5000 + ++m_book);
        e.roomShown = QString::number(100 + room);
        // The guest's names as the window shows them once the guest is picked.
        e.values[QStringLiteral("reservation_PI_frstname")] = QStringLiteral("Ravi");
        e.values[QStringLiteral("reservation_PI_lastname")] = QStringLiteral("Nair");
        return e;
    }

    HeldSave walkIn(StayEntry e)
    {
        return [this, e](Database& desk) { return savedOrWhy(SaveStay(desk, e)); };
    }

    HeldSave ticket(KotTicket t)
    {
        return [this, t](Database& desk) {
            const KotSaveResult r = KotStore::save(desk, t, {{}, m_setup, march(5)});
            return r.saved() ? QString() : r.text;
        };
    }

    HeldSave miscBill(MiscBill b)
    {
        return [this, b](Database& desk) {
            const MiscSaveResult r = MiscBillStore(desk).save(b, m_setup);
            return r.outcome == MiscSaveResult::Outcome::Saved ? QString() : r.notice.text;
        };
    }

    HeldSave receipt(qint64 guest, qint64 stay = 0)
    {
        const VoucherEntry e = guestReceipt(march(5), 300, guest, stay);
        return [this, e](Database& desk) {
            const VoucherSaveResult r = SaveVoucher(desk, e, m_setup, march(5));
            return r.saved() ? QString() : r.refusal->text;
        };
    }

    HeldSave advance(qint64 guest)
    {
        const AdvanceEntry e{
            .date = march(5), .time = QTime(11, 0), .guestNum = guest, .amount = Money::fromDouble(250)};
        return [e](Database& desk) { return AdvanceEntryStore(desk).save(e).refusal.value_or(QString()); };
    }

    // The documents of every kind, with the ledger's vouchers.
    QStringList written()
    {
        QStringList out;
        for (const char* table : {"RESERVATION_CHECKIN_WALKIN", "ReservationFreeLimit", "KOT", "Misc_exp",
                                  "receipt_payment", "Advance_entry", "gledger_details"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(count(table));
        return out;
    }

    ScriptedUi m_ui;
};

const QString kChanged = QStringLiteral("Cant Modify Record, Someone has changes record");
const QString kRoomGone = QStringLiteral("Room No. 103 no longer exists; nothing was saved.");
const QString kGuestGone = QStringLiteral("The guest no longer exists; nothing was saved.");
const QString kShownGuestGone = QStringLiteral("Guest Ravi Nair no longer exists; nothing was saved.");
const QString kOutletGone = QStringLiteral("The outlet no longer exists; nothing was saved.");

// The other desk's delete of a record that nothing names yet, as its master window runs it.
void deleteRow(Database& desk, const char* table, const char* key, qint64 id)
{
    desk.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                  .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
              {id});
}

} // namespace

TEST_P(GoneRecordsTest, ADocumentNamingARecordDeletedAtAnotherDeskIsRefused)
{
    struct Case
    {
        const char* name;
        // Fills the document and says which record the other desk deletes.
        std::function<HeldSave(std::function<void(Database&)>& remove)> open;
        QString refusal;
    };
    const auto room = [](qint64 id) {
        return [id](Database& desk) { deleteRow(desk, "room_number", "room_number_ID", id); };
    };
    const auto guestRow = [](qint64 id) {
        return [id](Database& desk) { deleteRow(desk, "Mast_guest", "GUEST_NUM", id); };
    };
    const auto outletRow = [](qint64 id) {
        return [id](Database& desk) { deleteRow(desk, "ChannelMaster", "Channelid", id); };
    };
    const Case cases[] = {
        {"walk-in, its room",
         [&](auto& remove) {
             remove = room(addRoom(3));
             return walkIn(newWalkIn(3, addGuest()));
         },
         kRoomGone},
        {"walk-in, its guest",
         [&](auto& remove) {
             const qint64 guest = addGuest();
             remove = guestRow(guest);
             return walkIn(newWalkIn(addRoom(3), guest));
         },
         kShownGuestGone},
        {"walk-in, the outlet of a free limit",
         [&](auto& remove) {
             StayEntry e = newWalkIn(addRoom(3), addGuest());
             e.freeLimits.push_back({addOutlet(20, false), Money::fromDouble(500)});
             e.outletsShown[20] = QStringLiteral("O20");
             remove = outletRow(20);
             return walkIn(e);
         },
         QStringLiteral("Outlet O20 no longer exists; nothing was saved.")},
        {"room change, the new room",
         [&](auto& remove) {
             qint64 guest = 0;
             const qint64 stay = addGuestStay({.room = 1, .realIn = at(1, 14)}, guest);
             const RoomShift shift{.stayId = stay,
                                   .from = march(3),
                                   .roomId = addRoom(3),
                                   .roomShown = QStringLiteral("103"),
                                   .rate = QStringLiteral("2000"),
                                   .loadedVersion = StayStore::load(db(), stay)->version};
             remove = room(3);
             return HeldSave([shift](Database& desk) {
                 const RoomShiftResult r = SaveRoomShift(desk, shift);
                 return r.refusal ? r.refusal->text : QString();
             });
         },
         kRoomGone},
        {"ticket, its outlet",
         [&](auto& remove) {
             remove = outletRow(addOutlet(20, true));
             KotTicket t = ticketOf(KotMode::CashBills, 120, 0, 0, 20);
             t.outletShown = QStringLiteral("outlet 20 (O20)");
             return ticket(t);
         },
         QStringLiteral("Outlet outlet 20 (O20) no longer exists; nothing was saved.")},
        {"misc bill, its outlet",
         [&](auto& remove) {
             remove = outletRow(addOutlet(21, false));
             return miscBill(miscBillOf(45, 21));
         },
         kOutletGone},
        {"receipt, its guest",
         [&](auto& remove) {
             const qint64 guest = addGuest();
             remove = guestRow(guest);
             return receipt(guest);
         },
         kGuestGone},
        {"advance, its guest",
         [&](auto& remove) {
             const qint64 guest = addGuest();
             remove = guestRow(guest);
             return advance(guest);
         },
         kGuestGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void(Database&)> remove;
        const HeldSave save = c.open(remove);
        const QStringList before = written();
        remove(*m_other);
        EXPECT_EQ(save(db()), c.refusal);
        EXPECT_EQ(written(), before);
        EXPECT_EQ(AuditLedger(db()), QStringList());
        // What the deleted record named is left for the next case.
        db().exec(QStringLiteral("DELETE FROM room_number WHERE room_number_ID = 3"));
        db().exec(QStringLiteral("DELETE FROM ChannelMaster WHERE Channelid >= 20"));
    }
}

// Windows filled before the other desk empties the data: the stay and guest they name are gone, and
// each save is refused with nothing written.
TEST_P(GoneRecordsTest, ADocumentHeldOpenAcrossTheDataWipeIsRefused)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.room = 2, .realIn = at(1, 14)}, guest);
    struct Case
    {
        const char* name;
        HeldSave save;
        QString refusal;
    };
    const Case cases[] = {
        {"walk-in", walkIn(newWalkIn(addRoom(3), addGuest())), kRoomGone},
        {"room-service ticket", ticket(ticketOf(KotMode::RoomService, 80, stay, guest, kRoomServiceOutlet)),
         kChanged},
        {"misc bill on the stay", miscBill(miscBillOf(45, 2, stay, guest)), kChanged},
        {"receipt", receipt(guest), kGuestGone},
        {"advance", advance(guest), kGuestGone},
    };
    UtilityStore::wipeData(*m_other);
    const QStringList wiped = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.save(db()), c.refusal);
        EXPECT_EQ(written(), wiped);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// The wipe at the other desk while this desk's ticket is between its look-ups and its commit: the wipe
// waits for the ticket and empties it with the rest, so nothing is left naming what the wipe removed.
TEST_P(GoneRecordsTest, TheDataWipeWaitsForASaveThatFoundItsRecords)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.room = 2, .realIn = at(1, 14)}, guest);
    OtherDesk wipeDesk(settings(), [](Database& desk) {
        UtilityStore::wipeData(desk);
        return QString();
    });
    db().timeStatements([&](const QString& sql, qint64) {
        // The draw of the ticket's keys, which looks for its guest too.
        if (db().inTransaction() && sql.contains(QStringLiteral("FROM Mast_guest"), Qt::CaseInsensitive) &&
            sql.contains(QStringLiteral("FROM KOT"), Qt::CaseInsensitive))
            wipeDesk.runNow();
    });
    const QString saved = ticket(ticketOf(KotMode::RoomService, 80, stay, guest, kRoomServiceOutlet))(db());
    db().timeStatements({});
    EXPECT_TRUE(wipeDesk.started());
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(wipeDesk.outcome(), QString());
    EXPECT_EQ(count("KOT"), 0);
    EXPECT_EQ(count("Mast_guest"), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// The room master deletes a room at this desk while the other desk saves a walk-in for it, its save
// started once the delete's transaction is under way. Whichever comes first, one of them is refused:
// never a stay for a room that is gone.
TEST_P(GoneRecordsTest, ARoomDeleteAndAStayForTheRoomAreHeldToOneOrder)
{
    addRoom(3);
    const StayEntry e = newWalkIn(3, addGuest());
    OtherDesk stayDesk(settings(), [&](Database& desk) { return savedOrWhy(SaveStay(desk, e)); });
    // Once the delete has looked for the room's uses, or has removed it.
    db().timeStatements([&](const QString& sql, qint64) {
        if (db().inTransaction() &&
            (sql.contains(QStringLiteral("FROM RESERVATION_CHECKIN_WALKIN"), Qt::CaseInsensitive) ||
             sql.contains(QStringLiteral("DELETE FROM room_number"), Qt::CaseInsensitive)))
            stayDesk.runNow();
    });
    RoomNumberMasterWindow rooms;
    rooms.findChild<QLineEdit*>(QStringLiteral("txtNumber"))->setText(QStringLiteral("103"));
    m_ui.answerNext(UiService::Answer::Yes);
    rooms.deleteRecord();
    db().timeStatements({});
    ASSERT_TRUE(stayDesk.started());
    const QString stayOutcome = stayDesk.outcome();
    const bool roomKept = count("room_number", QStringLiteral("room_number_ID = 3")) == 1;
    const qint64 stays = count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("room_number_ID = 3"));
    if (roomKept) {
        EXPECT_EQ(stayOutcome, QString());
        EXPECT_EQ(stays, 1);
        EXPECT_EQ(m_ui.lastText(), kEntryExistNotice);
    } else {
        EXPECT_EQ(stayOutcome, kRoomGone);
        EXPECT_EQ(stays, 0);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(GoneRecordsTest);
