/*
 * Works the rate window, its search dialog and the older room group editor by calling their
 * methods directly, then checks the messages shown and the rows stored. The fixture seeds one rate
 * plan and one rate type, which the windows offer as "BAR" and "CORP". A rate is held by its id
 * once the search has picked it, and that held key decides whether a save changes a rate or adds
 * one. The last test swaps permission rows while windows are open, to show that rights are read at
 * the moment of the action.
 */
#include "mastersfixture.h"

#include "masters/ratewindow.h"
#include "masters/roomgroupwindow.h"

#include <QLabel>

namespace {

class RatesTest : public MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The plan and type must be stored before a window is built, since the tests choose them
        // from its lists by code.
        m_plan = db().insertReturningKey(
            QStringLiteral("INSERT INTO rate_plan (rate_plan_code, rate_plan_desc) VALUES (?, ?)"),
            {QStringLiteral("BAR"), QStringLiteral("Best available")}, QStringLiteral("rate_plan_id"));
        m_type = db().insertReturningKey(
            QStringLiteral("INSERT INTO rate_type (Rate_type_code, Rate_type_desc) VALUES (?, ?)"),
            {QStringLiteral("CORP"), QStringLiteral("Corporate")}, QStringLiteral("Rate_type_ID"));
    }

    static void choose(QWidget& w, const char* list, const QString& text)
    {
        auto* box = find<QComboBox>(w, list);
        // An unknown text gives index -1, which leaves the list without a choice; the save would
        // then complain about a blank entry.
        box->setCurrentIndex(box->findText(text));
    }

    // A rate typed into the window: number, plan, type and room rate.
    static void typeRate(RateMasterWindow& w, const QString& number, const QString& roomRate)
    {
        type(w, "txtRateNumber", number);
        choose(w, "cmbRatePlan", QStringLiteral("BAR"));
        choose(w, "cmbRateType", QStringLiteral("CORP"));
        type(w, "txtRateRoom", roomRate);
        // The outer blanks and the apostrophe are deliberate test data: the first test expects the
        // description back character for character.
        type(w, "txtDescription", QStringLiteral(" Guest's rate "));
    }

    // The plan is passed as text because RATE_PLAN holds the plan's id as text, which lets a test
    // store "abc" there. Rate type and day are not set.
    qint64 addRate(double number, double roomRate, const QString& plan, const QString& description)
    {
        return db().insertReturningKey(
            QStringLiteral(
                "INSERT INTO Rate_master (RATE_NO, RATE_ROOM, RATE_PLAN, RATE_DESCR) VALUES (?, ?, ?, ?)"),
            {number, roomRate, plan, description}, QStringLiteral("RATE_ID"));
    }

    qint64 m_plan = 0;
    qint64 m_type = 0;
};

} // namespace

TEST_P(RatesTest, SaveRepeatsANumberSaveAsNewRefusesItAndDeleteRemovesEveryRateOfIt)
{
    RateMasterWindow w;
    // The checks stop at the first gap: an empty window complains about the number only, and with
    // "12" typed the plan is next.
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate number should not be blank")});
    type(w, "txtRateNumber", QStringLiteral("12"));
    m_ui.clear();
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate plan should not be blank")});

    typeRate(w, QStringLiteral("12"), QStringLiteral("2500"));
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    const Row saved = *db().first(QStringLiteral("SELECT * FROM Rate_master"));
    EXPECT_EQ(saved.real(QStringLiteral("RATE_NO")), 12.0);
    // The same save writes the plan's id as text and the type's id as a number.
    EXPECT_EQ(saved.text(QStringLiteral("RATE_PLAN")), QString::number(m_plan));
    EXPECT_EQ(saved.integer(QStringLiteral("Rate_type_ID")), m_type);
    EXPECT_EQ(saved.real(QStringLiteral("RATE_ROOM")), 2500.0);
    EXPECT_EQ(saved.text(QStringLiteral("RATE_DESCR")), QStringLiteral(" Guest's rate "));
    // No day was chosen, and that is stored as Null and not as 0.
    EXPECT_TRUE(saved.isNull(QStringLiteral("DAY")));

    // "&Save" makes no duplicate test; "Save as &New" does.
    typeRate(w, QStringLiteral("12"), QStringLiteral("3000"));
    choose(w, "cmbDay", QStringLiteral("Sunday"));
    w.save();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Rate_master WHERE RATE_NO = ?"), {12}).toInt(),
              2);
    // Days are stored by number: Sunday is 7 here, and the next test reads 2 as Tuesday.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DAY FROM Rate_master WHERE RATE_ROOM = ?"), {3000}).toInt(),
              7);
    // The blanks around the number must not hide the duplicate: " 12 " is still rate 12.
    typeRate(w, QStringLiteral(" 12 "), QStringLiteral("3500"));
    m_ui.clear();
    w.saveAsNew();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Code already exist.")});

    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes);
    // No rate has been loaded, so the delete goes by the number still in the box. It removes both
    // rates numbered 12, at 2500 and at 3000.
    w.deleteRecord();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Would you like to delete this record")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Rate_master")).toInt(), 0);
    type(w, "txtRateNumber", QStringLiteral("12"));
    m_ui.clear();
    w.deleteRecord();
    // With no rate of that number left, the window reports it and asks no question.
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Record is not existing")});
}

TEST_P(RatesTest, APickedRateKeepsItsIdAndPlanAndAnUnreadablePlanLoadsBlank)
{
    const qint64 rate = addRate(5, 1800, QString::number(m_plan), QStringLiteral("Weekend"));
    const qint64 odd = addRate(6, 1900, QStringLiteral("abc"), QStringLiteral("Odd plan"));
    // addRate leaves type and day unset, so they are added here; 2 should load as Tuesday.
    db().exec(QStringLiteral("UPDATE Rate_master SET Rate_type_ID = ?, DAY = ? WHERE RATE_ID = ?"),
              {m_type, 2, rate});
    RateMasterWindow w;
    // The dialog is matched by the text of its second column, which holds the rate's id. The
    // handler must be queued before search() opens it.
    pickOnSearch("frm_teno_RateMasterSearch", QString::number(rate));
    w.search();
    EXPECT_EQ(w.heldKey(), rate);
    EXPECT_EQ(find<QLineEdit>(w, "txtRateNumber")->text(), QStringLiteral("5"));
    EXPECT_EQ(find<QComboBox>(w, "cmbRatePlan")->currentText(), QStringLiteral("BAR"));
    EXPECT_EQ(find<QLabel>(w, "lblRatePlanDesc")->text(), QStringLiteral("Best available"));
    EXPECT_EQ(find<QLabel>(w, "lblRateTypeDesc")->text(), QStringLiteral("Corporate"));
    EXPECT_EQ(find<QComboBox>(w, "cmbDay")->currentText(), QStringLiteral("Tuesday"));

    type(w, "txtRateRoom", QStringLiteral("1850"));
    // A held rate is saved only after a question, so the Yes has to be waiting.
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    const Row updated = stored(QStringLiteral("Rate_master"), QStringLiteral("RATE_ID"), rate);
    EXPECT_EQ(updated.real(QStringLiteral("RATE_ROOM")), 1850.0);
    // Only the room rate was retyped, so plan and day show that loading and saving again changes
    // nothing else.
    EXPECT_EQ(updated.text(QStringLiteral("RATE_PLAN")), QString::number(m_plan));
    EXPECT_EQ(updated.integer(QStringLiteral("DAY")), 2);
    // After the update the window lets go of the rate, so a further save would add one.
    EXPECT_EQ(w.heldKey(), 0);

    // A plan stored as a text that is no id shows no plan; the rest loads.
    pickOnSearch("frm_teno_RateMasterSearch", QString::number(odd));
    w.search();
    EXPECT_EQ(w.heldKey(), odd);
    EXPECT_TRUE(find<QComboBox>(w, "cmbRatePlan")->currentText().isEmpty());
    EXPECT_EQ(find<QLineEdit>(w, "txtDescription")->text(), QStringLiteral("Odd plan"));

    // Leaving the search with nothing picked keeps the entries.
    m_ui.onModal(QStringLiteral("frm_teno_RateMasterSearch"),
                 [](QDialog&) { return int(QDialog::Rejected); });
    w.search();
    // The key is still that of the odd rate: a dialog closed without a pick must not reset the
    // window.
    EXPECT_EQ(w.heldKey(), odd);
}

TEST_P(RatesTest, SearchFindsByNumberByRoomRatePrefixAndByBoth)
{
    // One-letter descriptions let the tests below read both the rows found and their order from a
    // single short string.
    addRate(1, 2500, QString(), QStringLiteral("a"));
    addRate(2, 250.5, QString(), QStringLiteral("b"));
    addRate(2, 1250, QString(), QStringLiteral("c"));
    addRate(3, 900, QString(), QStringLiteral("d"));
    const std::unique_ptr<QDialog> dialog = makeRateMasterSearch();
    // The unique_ptr stays the owner; this pointer just gives access to the members of PickDialog.
    auto* pick = static_cast<PickDialog*>(dialog.get());
    auto descriptions = [&] {
        QStringList texts;
        for (int r = 0; r < pick->grid()->rowCount(); ++r)
            texts << pick->grid()->item(r, 3)->text();
        return texts.join(QString());
    };
    EXPECT_EQ(descriptions(), QStringLiteral("abcd"));
    struct Case
    {
        const char* number;
        const char* roomRate;
        const char* found;
    };
    // For the prefix "25" both 2500 and 250.5 match while 1250 does not, and 250.5 sorts first,
    // which gives "ba". With both boxes filled the room rate is compared whole, so number 2 at
    // 1250 finds "c" alone.
    const Case cases[] = {
        {"2", "", "bc"},    // by number
        {"", "25", "ba"},   // room rate beginning with the text, by room rate
        {"2", "1250", "c"}, // both equal
        {"x'", "", ""},     // a text that is no number finds nothing
    };
    for (const Case& c : cases) {
        // Both boxes are set on every pass, so no text from the case before can narrow the next
        // one.
        find<QLineEdit>(*pick, "txtRateNumber")->setText(QString::fromLatin1(c.number));
        find<QLineEdit>(*pick, "txtRoomRate")->setText(QString::fromLatin1(c.roomRate));
        pick->search();
        EXPECT_EQ(descriptions(), QString::fromLatin1(c.found)) << c.number << "/" << c.roomRate;
    }
    find<QLineEdit>(*pick, "txtRateNumber")->clear();
    // Blanks alone count as no search text, so the dialog asks for some and does not list every
    // rate.
    find<QLineEdit>(*pick, "txtRoomRate")->setText(QStringLiteral("  "));
    pick->search();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Please eneter some related record to search")});
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Information"));

    // The picked row's id is handed back.
    pick->listAll();
    pick->grid()->setCurrentCell(0, 1);
    EXPECT_TRUE(pick->selectRow());
    EXPECT_EQ(gPickedRateId, pick->grid()->item(0, 1)->text());
    // The picked id is a global and would otherwise be seen by a later test.
    gPickedRateId.clear();
}

TEST_P(RatesTest, OlderGroupEditorWritesEachBoxIntoTheGroupItShows)
{
    // On the fresh table the ids run from 1 to 16, so each code names its own id: G9 has id 9.
    for (int id = 1; id <= 16; ++id)
        db().exec(QStringLiteral("INSERT INTO ROOM_GROUP_TYPE (room_grp_type, room_grp_desc) VALUES (?, ?)"),
                  {QStringLiteral("G%1").arg(id), QStringLiteral("Group")});
    // Ids 2, 5 and 9 to 16: ten groups, the tenth (16) beyond the boxes.
    db().exec(QStringLiteral("DELETE FROM ROOM_GROUP_TYPE WHERE Room_group_mast_ID IN (1, 3, 4, 6, 7, 8)"));
    auto code = [&](qint64 id) {
        return stored(QStringLiteral("ROOM_GROUP_TYPE"), QStringLiteral("Room_group_mast_ID"), id)
            .text(QStringLiteral("room_grp_type"));
    };
    auto count = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ROOM_GROUP_TYPE")).toInt(); };

    // The boxes take the remaining groups in order of id: box 1 shows 2, box 2 shows 5, box 3
    // shows 9, and so on to box 9 with 15. Group 16 has no box.
    RoomGroupMasterWindow w;
    EXPECT_EQ(find<QLineEdit>(w, "txtGroup1")->text(), QStringLiteral("G2"));
    EXPECT_EQ(find<QLineEdit>(w, "txtGroup3")->text(), QStringLiteral("G9"));
    EXPECT_EQ(find<QLineEdit>(w, "txtGroup9")->text(), QStringLiteral("G15"));
    // The code is stored without its outer blanks. It must land in group 2, the one shown in box
    // 1, and not in a group whose id is 1.
    type(w, "txtGroup1", QStringLiteral(" SUITE "));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Record has been updated")});
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(code(2), QStringLiteral("SUITE"));
    EXPECT_EQ(code(5), QStringLiteral("G5"));
    // The group beyond the boxes must come through a save untouched, and the count below shows
    // that none was added or lost.
    EXPECT_EQ(code(16), QStringLiteral("G16"));
    EXPECT_EQ(count(), 10);

    // With three groups, a filled box beyond them adds a group; blank boxes add none.
    db().exec(QStringLiteral("DELETE FROM ROOM_GROUP_TYPE WHERE Room_group_mast_ID > 9"));
    // Groups 2, 5 and 9 are left. The table changed behind the window's back, so the boxes have to
    // be read again before the next save.
    w.FetchRecord();
    EXPECT_TRUE(find<QLineEdit>(w, "txtGroup4")->text().isEmpty());
    // Boxes 4 and 5 stay blank on purpose. The save adds one group for box 6, and afterwards the
    // window shows it in box 4 as the fourth group.
    type(w, "txtGroup6", QStringLiteral("NEW"));
    w.save();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(find<QLineEdit>(w, "txtGroup4")->text(), QStringLiteral("NEW"));
}

// A desk user whose rights on the two windows come and go: every save and delete asks its right as it
// runs, whatever the buttons show.
TEST_P(RatesTest, BothMastersAskTheirRightsAtEverySaveAndDelete)
{
    gUserLevel = QStringLiteral("user");
    // Replaces the window's permission row, so there is at most one per window. The new key is the
    // row count plus one, taken after the delete. The view right is always given and the print
    // right never, as neither is under test.
    const auto rights = [&](const QString& window, bool add, bool modify, bool remove) {
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel WHERE form_name = ?"), {window});
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toLongLong() + 1, gLoginId,
             window, add, modify, true, remove, false});
    };
    const QString added = QStringLiteral("User don't have permission of adding new records");
    const QString modified = QStringLiteral("User don't have permission of modifying records");
    const QString deleted = QStringLiteral("User don't have permission of deleting records");

    // The group codes: without a row nothing is written; the add right adds, the modify right changes.
    db().exec(QStringLiteral("INSERT INTO ROOM_GROUP_TYPE (room_grp_type) VALUES (?)"),
              {QStringLiteral("G1")});
    const auto codes = [&] {
        QStringList stored;
        for (const Row& row : db().select(
                 QStringLiteral("SELECT room_grp_type FROM ROOM_GROUP_TYPE ORDER BY Room_group_mast_ID")))
            stored << row.text(QStringLiteral("room_grp_type"));
        return stored;
    };
    {
        RoomGroupMasterWindow w;
        EXPECT_FALSE(find<QPushButton>(w, "cmdSave")->isEnabled());
        // Typing over an existing code is a change, so the missing modify right is the one
        // reported.
        type(w, "txtGroup1", QStringLiteral("SUITE"));
        w.save();
        EXPECT_EQ(m_ui.lastText(), modified);
        // The first code is put back so that the new text in box 2 is the only difference, which
        // makes this save purely an addition.
        type(w, "txtGroup1", QStringLiteral("G1"));
        type(w, "txtGroup2", QStringLiteral("NEW"));
        w.save();
        EXPECT_EQ(m_ui.lastText(), added);
        EXPECT_EQ(codes(), QStringList{QStringLiteral("G1")});
    }
    rights(QStringLiteral("frm_teno_RoomGroupMaster"), true, false, false);
    {
        RoomGroupMasterWindow w;
        EXPECT_TRUE(find<QPushButton>(w, "cmdSave")->isEnabled());
        type(w, "txtGroup2", QStringLiteral("NEW"));
        w.save();
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Record has been updated"));
        // The save before has stored NEW, so this one holds nothing but a change, which the add
        // right does not cover.
        type(w, "txtGroup1", QStringLiteral("SUITE"));
        w.save();
        EXPECT_EQ(m_ui.lastText(), modified);
        EXPECT_EQ(codes(), (QStringList{QStringLiteral("G1"), QStringLiteral("NEW")}));
        // The rights change while the window is open. SUITE is still in the box after the refusal,
        // so the same save now goes through without retyping, which it could not if the rights had
        // been read once at opening.
        rights(QStringLiteral("frm_teno_RoomGroupMaster"), false, true, false);
        w.save();
        EXPECT_EQ(codes(), (QStringList{QStringLiteral("SUITE"), QStringLiteral("NEW")}));
    }

    // A rate: without a row neither saved nor deleted; the add right saves a new one, not a change.
    const qint64 rate = addRate(5, 1800, QString::number(m_plan), QStringLiteral("Weekend"));
    db().exec(QStringLiteral("UPDATE Rate_master SET Rate_type_ID = ? WHERE RATE_ID = ?"), {m_type, rate});
    const auto rates = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Rate_master")).toInt();
    };
    {
        RateMasterWindow w;
        typeRate(w, QStringLiteral("12"), QStringLiteral("2500"));
        m_ui.clear();
        w.save();
        EXPECT_EQ(m_ui.texts(), QStringList{added});
        // Saving as new adds a rate too, so it needs the same right.
        w.saveAsNew();
        EXPECT_EQ(m_ui.lastText(), added);
        // Number 5 exists, so the window would have had a rate to delete if the right were there.
        type(w, "txtRateNumber", QStringLiteral("5"));
        m_ui.clear();
        w.deleteRecord();
        EXPECT_EQ(m_ui.texts(), QStringList{deleted});
        EXPECT_EQ(rates(), 1);
    }
    rights(QStringLiteral("Frm_vuk_rate_master"), true, false, false);
    {
        RateMasterWindow w;
        typeRate(w, QStringLiteral("12"), QStringLiteral("2500"));
        // No rate is held, so this is an addition and the add right is enough.
        w.save();
        EXPECT_EQ(rates(), 2);
        // Loading the rate by the search turns the next save into a change, which needs the modify
        // right.
        pickOnSearch("frm_teno_RateMasterSearch", QString::number(rate));
        w.search();
        type(w, "txtRateRoom", QStringLiteral("1850"));
        m_ui.clear();
        w.save();
        // The refusal is the only text: the right is asked before the question about updating is
        // put.
        EXPECT_EQ(m_ui.texts(), QStringList{modified});
        m_ui.clear();
        w.deleteRecord();
        EXPECT_EQ(m_ui.texts(), QStringList{deleted});
        // The typed 1850 must not have reached the table.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RATE_ROOM FROM Rate_master WHERE RATE_ID = ?"), {rate})
                      .toDouble(),
                  1800.0);
        EXPECT_EQ(rates(), 2);
    }
}

FO_DB_TEST_SUITE(RatesTest);
