/*
 * Drives the room type and room number windows as a clerk would, filling widgets by name, then
 * checks the messages collected in m_ui and the rows read straight from the database. Answers to
 * questions and picks on a search window are set up before the save(), search() or deleteRecord()
 * that uses them. Messages pile up until cleared, so a test clears them before comparing the whole
 * list. The address test at the end calls storedRoomIp alone and needs no database.
 */
#include "mastersfixture.h"

#include "masters/roomip.h"
#include "masters/roomwindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class RoomsTest : public MastersTest
{
protected:
    // A room typed into a fresh window: number, type chosen, data extension.
    void typeRoom(RoomNumberMasterWindow& w, const QString& number, qint64 typeId)
    {
        // The list must hold the type before the lookup: findData gives -1 for an id that is not
        // listed, and setCurrentIndex(-1) leaves no type chosen, which save() refuses.
        w.refillList(QStringLiteral("RM_TYPE_ID"));
        type(w, "txtNumber", number);
        auto* types = find<QComboBox>(w, "cmbRoomType");
        types->setCurrentIndex(types->findData(typeId));
        type(w, "txtDataExtension", QStringLiteral("201"));
    }
};

} // namespace

TEST_P(RoomsTest, RoomTypeKeepsItsGroupAndRefusesACodeInAnotherCase)
{
    db().exec(QStringLiteral("INSERT INTO ROOM_GROUP_TYPE (room_grp_type, room_grp_desc) VALUES (?, ?)"),
              {QStringLiteral("SUITES"), QStringLiteral("Suites")});
    const qint64 group = db().first(QStringLiteral("SELECT Room_group_mast_ID FROM ROOM_GROUP_TYPE"))
                             ->integer(QStringLiteral("Room_group_mast_ID"));
    const qint64 deluxe = addRoomType(QStringLiteral("DLX"), group);

    RoomTypeMasterWindow w;
    // The duplicate check trims spaces and ignores case, so "  dlx " meets the stored DLX and is
    // refused.
    type(w, "txtRoomTypeCode", QStringLiteral("  dlx "));
    type(w, "txtDescription", QStringLiteral("Other's"));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Code already exist.")});

    // Only the code is typed again. The description from the refused save is still in its box and
    // is stored with its apostrophe intact, next to the trimmed code STD.
    type(w, "txtRoomTypeCode", QStringLiteral(" STD "));
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    const Row added = *db().first(QStringLiteral("SELECT * FROM ROOM_TYPE WHERE RM_TYPE_CODE = ?"), {"STD"});
    EXPECT_EQ(added.text(QStringLiteral("RM_TYPE_DESC")), QStringLiteral("Other's"));
    EXPECT_TRUE(added.isNull(QStringLiteral("Room_group_mast_ID")));

    // Loaded through the search: the group is shown, and an update keeps it.
    pickOnSearch("frm_teno_RoomTypeSearch", QStringLiteral("DLX"));
    w.search();
    EXPECT_EQ(find<QLabel>(w, "lblRoomGroupCaption")->text(), QStringLiteral("SUITES"));
    type(w, "txtDescription", QStringLiteral("Deluxe"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    const Row updated = stored(QStringLiteral("ROOM_TYPE"), QStringLiteral("RM_TYPE_ID"), deluxe);
    EXPECT_EQ(updated.text(QStringLiteral("RM_TYPE_DESC")), QStringLiteral("Deluxe"));
    EXPECT_EQ(updated.integer(QStringLiteral("Room_group_mast_ID")), group);
    EXPECT_EQ(updated.integer(QStringLiteral("id1")), 7);
    EXPECT_TRUE(find<QLabel>(w, "lblRoomGroupCaption")->text().isEmpty());
}

TEST_P(RoomsTest, ModifyOnlyUserCannotSaveRoomTypes)
{
    // The buttons are checked right after construction, so the level and the rights row must be in
    // place first. With per_add false and per_mod true, cmdAdd is disabled even though modifying
    // is allowed.
    gUserLevel = QStringLiteral("user");
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                             "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {1, 7, QStringLiteral("frm_teno_RoomTypeMaster"), false, true, true, true, true});
    RoomTypeMasterWindow w;
    EXPECT_FALSE(find<QPushButton>(w, "cmdAdd")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "cmdSearch")->isEnabled());
}

TEST_P(RoomsTest, ARoomTypeInUseCannotBeDeleted)
{
    const qint64 deluxe = addRoomType(QStringLiteral("DLX"));
    const qint64 room = addRoom(QStringLiteral("101"), deluxe);
    RoomTypeMasterWindow w;
    // Deletion works from the typed code without a search, and ignores case. The question is
    // answered Yes, so the refusal comes from the check for rows in use and not from the clerk
    // backing out.
    type(w, "txtRoomTypeCode", QStringLiteral("dlx"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_EQ(m_ui.texts().last(),
              QStringLiteral("Cannot delete records, entry exist\nIn use by: Room Number Master: 101"));

    // Likewise a room named by a stay.
    db().exec(QStringLiteral("INSERT INTO fixture_stays (room_number_ID) VALUES (?)"), {room});
    RoomNumberMasterWindow rooms;
    type(rooms, "txtNumber", QStringLiteral("101"));
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes);
    rooms.deleteRecord();
    EXPECT_TRUE(m_ui.texts().last().startsWith(QStringLiteral("Cannot delete records, entry exist\n")));
    EXPECT_TRUE(db().first(QStringLiteral("SELECT * FROM room_number")).has_value());
}

TEST_P(RoomsTest, RoomColumnsAreStoredAsTheirKindsSay)
{
    const qint64 deluxe = addRoomType(QStringLiteral("DLX"));
    RoomNumberMasterWindow w;
    EXPECT_EQ(find<QLineEdit>(w, "txtMaxAdults")->text(), QStringLiteral("2"));
    // The arrows write their own value, from 0, without reading the box.
    auto* steps = find<QSpinBox>(w, "txtMaxAdultsUpDown");
    // The spin box starts at 0, not at the 2 shown in the text box, so one step up writes 1 rather
    // than 3. Setting 12 writes 10, the top of its range, and setting 2 brings back the value
    // stored below as 2.0.
    steps->stepUp();
    EXPECT_EQ(find<QLineEdit>(w, "txtMaxAdults")->text(), QStringLiteral("1"));
    steps->setValue(12);
    EXPECT_EQ(find<QLineEdit>(w, "txtMaxAdults")->text(), QStringLiteral("10"));
    steps->setValue(2);
    typeRoom(w, QStringLiteral(" 101 "), deluxe);
    find<QCheckBox>(w, "chkIgnoreStayover")->setChecked(true);
    // Outer spaces are kept here, while the room number typed as " 101 " is stored as 101.
    type(w, "txtOwnerInstructions", QStringLiteral("  keys at desk "));
    type(w, "mskRoomIP", QStringLiteral("10.0.1.7"));
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    const Row room = *db().first(QStringLiteral("SELECT * FROM room_number"));
    EXPECT_EQ(room.text(QStringLiteral("room_number_number")), QStringLiteral("101"));
    EXPECT_EQ(room.integer(QStringLiteral("RM_TYPE_ID")), deluxe);
    EXPECT_EQ(room.real(QStringLiteral("room_number_maxadults")), 2.0);
    // Check boxes are stored as the words True and False, an unchecked one included, whereas a
    // commission type that was not chosen is stored as null.
    EXPECT_EQ(room.text(QStringLiteral("room_number_ignREPwhenstayover")), QStringLiteral("True"));
    EXPECT_EQ(room.text(QStringLiteral("room_number_ignREPwhencheckout")), QStringLiteral("False"));
    EXPECT_EQ(room.text(QStringLiteral("room_number_owner_instruction")), QStringLiteral("  keys at desk "));
    EXPECT_TRUE(room.isNull(QStringLiteral("room_number_commn_type")));
    EXPECT_EQ(room.text(QStringLiteral("room_number_IP")), QStringLiteral("010.000.001.007"));
    // Saved before a category was chosen: a guest room.
    EXPECT_EQ(room.integer(QStringLiteral("room_number_ConferenceRoom")), 0);
    // Cleared: "Max Adults" as a fresh window shows it, the general tab in front.
    EXPECT_EQ(find<QLineEdit>(w, "txtMaxAdults")->text(), QStringLiteral("2"));

    // A commission type is stored by position; an update with none chosen keeps it.
    const qint64 key = room.integer(QStringLiteral("room_number_ID"));
    db().exec(QStringLiteral("UPDATE room_number SET room_number_commn_type = 1 WHERE room_number_ID = ?"),
              {key});
    pickOnSearch("frm_teno_RoomNumberSearch", QStringLiteral("101"));
    w.search();
    EXPECT_EQ(find<QComboBox>(w, "cmbCommissionType")->currentText(), QStringLiteral("Flat Amount"));
    // Index 0 means no choice. The update must leave the stored 1 alone instead of writing null,
    // as the first save did.
    find<QComboBox>(w, "cmbCommissionType")->setCurrentIndex(0);
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    EXPECT_EQ(stored(QStringLiteral("room_number"), QStringLiteral("room_number_ID"), key)
                  .integer(QStringLiteral("room_number_commn_type")),
              1);
}

TEST_P(RoomsTest, RoomChecksRunInOrder)
{
    const qint64 deluxe = addRoomType(QStringLiteral("DLX"));
    addRoom(QStringLiteral("A101"), deluxe);
    RoomNumberMasterWindow w;
    // Compares the complete list after clearing it, so a save that reports two faults at once
    // fails the test too.
    const auto saveSays = [&](const QString& message) {
        m_ui.clear();
        w.save();
        EXPECT_EQ(m_ui.texts(), QStringList{message});
    };
    saveSays(QStringLiteral("Room number should not be blank"));
    // a101 already clashes with A101, yet the blank type is reported, because the blank checks
    // come before the duplicate check.
    type(w, "txtNumber", QStringLiteral("a101"));
    saveSays(QStringLiteral("Room type should not be blank"));
    typeRoom(w, QStringLiteral("a101"), deluxe);
    type(w, "txtDataExtension", QString());
    saveSays(QStringLiteral("Data Extension should not be blank"));
    type(w, "txtDataExtension", QStringLiteral("201"));
    // Two faults at once: the number is a duplicate and 256 is too large for an address group. The
    // duplicate is reported first; the address gets its turn once the number is A102.
    type(w, "mskRoomIP", QStringLiteral("256.0.0.1"));
    saveSays(QStringLiteral("Code already exist."));
    type(w, "txtNumber", QStringLiteral("A102"));
    saveSays(QStringLiteral("Enter Proper IP"));
    EXPECT_EQ(m_ui.messages().back().icon, UiService::Icon::None);
    // Two rooms may share a data extension.
    type(w, "mskRoomIP", QString());
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty());
    EXPECT_EQ(
        db().first(QStringLiteral("SELECT room_number_IP FROM room_number WHERE room_number_number = ?"),
                   {"A102"})
            ->text(QStringLiteral("room_number_IP")),
        QStringLiteral("000.000.000.000"));
}

TEST_P(RoomsTest, CategoryIsStoredByIdAndLockedWhileAStayNamesTheRoom)
{
    const qint64 deluxe = addRoomType(QStringLiteral("DLX"));
    RoomNumberMasterWindow w;
    auto* category = find<QComboBox>(w, "cmbCategory");
    EXPECT_EQ(category->count(), 5);
    typeRoom(w, QStringLiteral("B1"), deluxe);
    // Chosen by the id held as item data, since that id and not the list position lands in
    // room_number_ConferenceRoom.
    category->setCurrentIndex(category->findData(qint64(1)));
    w.save();
    const qint64 room =
        db().first(QStringLiteral("SELECT * FROM room_number"))->integer(QStringLiteral("room_number_ID"));
    EXPECT_EQ(stored(QStringLiteral("room_number"), QStringLiteral("room_number_ID"), room)
                  .integer(QStringLiteral("room_number_ConferenceRoom")),
              1);

    pickOnSearch("frm_teno_RoomNumberSearch", QStringLiteral("B1"));
    w.search();
    EXPECT_EQ(category->currentData().toLongLong(), 1);
    EXPECT_TRUE(category->isEnabled());

    db().exec(QStringLiteral("INSERT INTO fixture_stays (room_number_ID) VALUES (?)"), {room});
    // The earlier pick serves this second search too. Loading the room again finds the stay and
    // locks the category; refresh() unlocks the box and returns it to id 0.
    w.search();
    EXPECT_FALSE(category->isEnabled());
    w.refresh();
    EXPECT_TRUE(category->isEnabled());
    EXPECT_EQ(category->currentData().toLongLong(), 0);
}

TEST_P(RoomsTest, TariffButtonNeedsARoomFromTheSearch)
{
    gUserLevel = QStringLiteral("admin");
    RoomNumberMasterWindow w;
    // No search has loaded a room, so the call ends in a notice, whose trailing space is part of
    // the compared text.
    w.openTariffs();
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral(
                  "Room number should not be blank please click on search button for selection ")});
}

TEST(RoomIp, GroupsAreReadByTheirLeadingNumber)
{
    // A null second entry marks input that must be refused. Groups are padded to three digits and
    // an empty group counts as 0, so "..." gives four zero groups; 255 is accepted, 256 is not.
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.1.7", "010.000.001.007"},        {"...", "000.000.000.000"}, {"", "000.000.000.000"},
        {"255.255.255.255", "255.255.255.255"}, {"256.0.0.1", nullptr},     {"1.2.3.999", nullptr}};
    for (const auto& [typed, stored] : cases) {
        const auto result = storedRoomIp(QString::fromLatin1(typed));
        if (stored)
            EXPECT_EQ(result, QString::fromLatin1(stored)) << typed;
        else
            EXPECT_FALSE(result.has_value()) << typed;
    }
}

FO_DB_TEST_SUITE(RoomsTest);
