#include "common/inuselinks.h"
#include "common/recordstore.h"
#include "common/schema.h"
#include "common/session.h"
#include "shell/rights.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"
#include "windowkits/masterwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using K = Field::Kind;

const QString kCode = QStringLiteral("kind_code");

// A master with one field of every kind, and a table whose rows refer to it.
const RecordForm& kindForm()
{
    static const RecordForm form{
        .window = QStringLiteral("frm_test_KindMaster"),
        .caption = QStringLiteral("Kind Master"),
        .table = QStringLiteral("kind_master"),
        .keyColumn = QStringLiteral("kind_id"),
        .fields =
            {
                Field{.column = kCode,
                      .control = QStringLiteral("txtCode"),
                      .label = QStringLiteral("Code"),
                      .maxLength = 10,
                      .required = true,
                      .requiredNotice = QStringLiteral("Code should not be blank")},
                Field{.column = QStringLiteral("kind_name"),
                      .control = QStringLiteral("txtName"),
                      .label = QStringLiteral("Name"),
                      .maxLength = 30,
                      .letterCase = Field::Case::Upper},
                Field{.column = QStringLiteral("kind_number"),
                      .control = QStringLiteral("txtNumber"),
                      .kind = K::Number,
                      .tab = QStringLiteral("Figures")},
                Field{.column = QStringLiteral("kind_amount"),
                      .control = QStringLiteral("txtAmount"),
                      .kind = K::Amount,
                      .tab = QStringLiteral("Figures")},
                Field{.column = QStringLiteral("kind_money"),
                      .control = QStringLiteral("txtMoney"),
                      .kind = K::Money,
                      .tab = QStringLiteral("Figures")},
                Field{.column = QStringLiteral("kind_date"),
                      .control = QStringLiteral("dtpDate"),
                      .kind = K::Date,
                      .tab = QStringLiteral("Other")},
                Field{.column = QStringLiteral("kind_stamp"), .kind = K::DateTime},
                Field{.column = QStringLiteral("kind_bit"),
                      .control = QStringLiteral("chkBit"),
                      .kind = K::Flag},
                Field{.column = QStringLiteral("kind_text_flag"),
                      .control = QStringLiteral("chkShown"),
                      .kind = K::Flag,
                      .flagStore = Field::FlagStore::Text,
                      .inverted = true},
                Field{.column = QStringLiteral("kind_choice"),
                      .control = QStringLiteral("cmbChoice"),
                      .kind = K::CodeList,
                      .list = {QStringLiteral("kind_choices"), QStringLiteral("choice_id"),
                               QStringLiteral("choice_name")}},
                Field{.column = QStringLiteral("kind_ip"),
                      .control = QStringLiteral("txtIp"),
                      .kind = K::Masked,
                      .mask = QStringLiteral("000.000.000.000;_")},
                Field{.column = QStringLiteral("kind_default"), .kind = K::Number, .defaultValue = 7.0},
            },
        .handOff = nullptr,
        .tabsControl = QStringLiteral("SSTab1"),
    };
    return form;
}

class MasterWindowTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerRightsSchema();
        SchemaCatalogue::global().add(RecordStore::tableOf(kindForm()));
        SchemaCatalogue::global().add(TableDef(QStringLiteral("kind_choices"))
                                          .identity(QStringLiteral("choice_id"))
                                          .text(QStringLiteral("choice_name"), 20));
        SchemaCatalogue::global().add(TableDef(QStringLiteral("kind_uses"))
                                          .identity(QStringLiteral("use_id"))
                                          .integer(QStringLiteral("kind_ref"))
                                          .text(QStringLiteral("code_ref"), 10)
                                          .flag(QStringLiteral("cancelled")));
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 1;
        gUserLevel = QStringLiteral("admin");
    }

    void TearDown() override
    {
        InUseLinks::global().clear();
        DbTest::TearDown();
    }

    RecordStore store() { return RecordStore(kindForm(), db()); }

    qint64 addUse(qint64 key, const QString& code, bool cancelled)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO kind_uses (kind_ref, code_ref, cancelled) VALUES (?, ?, ?)"),
            {key, code, cancelled}, QStringLiteral("use_id"));
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    ScriptedUi m_ui;
};

} // namespace

// Each kind stored, read back and shown on both dialects: the description alone drives the
// column, the bound value, the load and the control.
TEST_P(MasterWindowTest, EveryKindMakesTheRoundTrip)
{
    const qint64 choice =
        db().insertReturningKey(QStringLiteral("INSERT INTO kind_choices (choice_name) VALUES (?)"),
                                {QStringLiteral("Deluxe")}, QStringLiteral("choice_id"));

    struct Case
    {
        const char* column;
        QVariant entered; // as the form holds it
        QVariant loaded;  // as it comes back
        QVariant raw;     // as the column holds it (invalid: not compared)
    };
    const QDateTime stamp(QDate(2025, 1, 31), QTime(23, 59, 58));
    const Case cases[] = {
        {"kind_code", QStringLiteral("  K1 "), QStringLiteral("K1"), QStringLiteral("K1")},
        {"kind_name", QStringLiteral(" josé "), QStringLiteral("JOSÉ"), QStringLiteral("JOSÉ")},
        {"kind_number", 12.5, 12.5, 12.5},
        {"kind_amount", QVariant::fromValue(Money::fromString(QStringLiteral("1234.5"))),
         QVariant::fromValue(Money::fromString(QStringLiteral("1234.5"))), QVariant()},
        {"kind_money", QVariant::fromValue(Money::fromString(QStringLiteral("0.0001"))),
         QVariant::fromValue(Money::fromString(QStringLiteral("0.0001"))), QVariant()},
        {"kind_date", QDate(2024, 2, 29), QDate(2024, 2, 29), QVariant()},
        {"kind_stamp", stamp, stamp, QVariant()},
        {"kind_bit", true, true, qint64(1)},
        {"kind_text_flag", true, true, QStringLiteral("True")},
        {"kind_choice", choice, choice, choice},
        {"kind_ip", QStringLiteral("192.168.001.010"), QStringLiteral("192.168.001.010"),
         QStringLiteral("192.168.001.010")},
        {"kind_default", 3.0, 3.0, 3.0},
    };
    FieldValues entered = clearedValues(kindForm().fields);
    for (const Case& c : cases)
        entered[QString::fromLatin1(c.column)] = c.entered;
    const qint64 key = store().insert(entered);
    const auto back = store().byKey(key);
    ASSERT_TRUE(back.has_value());
    const Row row = *db().first(QStringLiteral("SELECT * FROM kind_master WHERE kind_id = ?"), {key});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        const Field& f = *kindForm().field(column);
        EXPECT_EQ(back->values.value(column), c.loaded);
        if (c.raw.isValid()) {
            const QVariant raw = row.value(column);
            if (c.raw.metaType().id() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(raw.toDouble(), c.raw.toDouble());
            else if (c.raw.metaType().id() == QMetaType::LongLong)
                EXPECT_EQ(raw.toLongLong(), c.raw.toLongLong());
            else
                EXPECT_EQ(raw.toString(), c.raw.toString());
        }
        // A box's text gives the value back.
        if (f.kind != K::Flag && f.kind != K::Date && f.kind != K::CodeList) {
            EXPECT_EQ(f.fromText(f.toText(c.loaded)), c.loaded) << f.toText(c.loaded).toStdString();
        }
    }
    EXPECT_EQ(kindForm()
                  .field(QStringLiteral("kind_amount"))
                  ->toText(back->values.value(QStringLiteral("kind_amount"))),
              QStringLiteral("1234.50"));
    // Money shows two decimals, or every place it has beyond them.
    const Field& money = *kindForm().field(QStringLiteral("kind_money"));
    for (const char* text : {"12.50", "-10.40", "0.0001"})
        EXPECT_EQ(money.toText(QVariant::fromValue(Money::fromString(QString::fromLatin1(text)))),
                  QString::fromLatin1(text));

    // Blank and Null: a blank code list is stored Null, a Null column loads as the default.
    FieldValues blank = clearedValues(kindForm().fields);
    blank[kCode] = QStringLiteral("K2");
    const qint64 second = store().insert(blank);
    EXPECT_TRUE(db().first(QStringLiteral("SELECT kind_choice FROM kind_master WHERE kind_id = ?"), {second})
                    ->isNull(QStringLiteral("kind_choice")));
    db().exec(
        QStringLiteral("UPDATE kind_master SET kind_default = NULL, kind_text_flag = NULL WHERE kind_id = ?"),
        {second});
    const auto nulls = store().byKey(second);
    EXPECT_EQ(nulls->values.value(QStringLiteral("kind_default")), QVariant(7.0));
    // An inverted text flag is ticked only by a stored "False": Null leaves its box clear.
    EXPECT_EQ(nulls->values.value(QStringLiteral("kind_text_flag")), QVariant(true));
    EXPECT_FALSE(nulls->values.value(QStringLiteral("kind_choice")).isValid());
    EXPECT_FALSE(nulls->values.value(QStringLiteral("kind_date")).toDate().isValid());

    // The window shows the record in its controls and gives the same values back.
    MasterWindow w(kindForm());
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("k1"));
    w.FetchRecord();
    EXPECT_EQ(w.heldKey(), key);
    EXPECT_EQ(find<QLineEdit>(w, "txtAmount")->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(find<QComboBox>(w, "cmbChoice")->currentText(), QStringLiteral("Deluxe"));
    EXPECT_FALSE(find<QCheckBox>(w, "chkShown")->isChecked()); // shown inverted
    EXPECT_TRUE(find<QCheckBox>(w, "chkBit")->isChecked());
    EXPECT_EQ(find<QTabWidget>(w, "SSTab1")->count(), 2);
    EXPECT_EQ(w.values(), back->values);

    // Saved again unchanged, the row stays as it was.
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    EXPECT_EQ(store().byKey(key)->values, back->values);
}

TEST_P(MasterWindowTest, ARequiredFieldStopsTheSaveWithItsNotice)
{
    MasterWindow w(kindForm());
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("   "));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Code should not be blank")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM kind_master")).toInt(), 0);
}

// The refusal names the first live use by its key, as its table names its rows.
TEST_P(MasterWindowTest, AReferredRecordCannotBeDeletedUntilItsUsesAreGone)
{
    // Cancelled uses do not count.
    InUseLinks::global().add({.table = QStringLiteral("kind_uses"),
                              .column = QStringLiteral("kind_ref"),
                              .masterTable = QStringLiteral("kind_master"),
                              .masterColumn = QStringLiteral("kind_id"),
                              .deletedColumn = QStringLiteral("cancelled"),
                              .deletedValue = true});
    InUseLinks::global().name(QStringLiteral("kind_uses"),
                              InUseNames::columns(QStringLiteral("Use"), {QStringLiteral("use_id")}));
    FieldValues values = clearedValues(kindForm().fields);
    values[kCode] = QStringLiteral("K1");
    const qint64 key = store().insert(values);
    addUse(key, QString(), true);
    const qint64 first = addUse(key, QString(), false);
    const qint64 second = addUse(key, QString(), false);

    MasterWindow w(kindForm());
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("K1"));
    find<QLineEdit>(w, "txtName")->setText(QStringLiteral("One"));
    for (const qint64 use : {first, second}) {
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Yes);
        w.deleteRecord();
        EXPECT_EQ(
            m_ui.texts(),
            (QStringList{QStringLiteral("Would you like to delete this record"),
                         QStringLiteral("Cannot delete records, entry exist\nIn use by: Use %1").arg(use)}));
        EXPECT_TRUE(store().byKey(key).has_value());
        EXPECT_EQ(find<QLineEdit>(w, "txtCode")->text(), QStringLiteral("K1"));
        db().exec(QStringLiteral("UPDATE kind_uses SET cancelled = ? WHERE use_id = ?"), {true, use});
    }

    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Would you like to delete this record")});
    EXPECT_FALSE(store().byKey(key).has_value());
}

TEST_P(MasterWindowTest, AReferredRecordLocksItsFieldUntilTheUseIsGone)
{
    InUseLinks::global().add({.table = QStringLiteral("kind_uses"),
                              .column = QStringLiteral("code_ref"),
                              .masterTable = QStringLiteral("kind_master"),
                              .masterColumn = kCode,
                              .effect = InUseLink::Effect::LocksField,
                              .lockedColumn = QStringLiteral("kind_choice")});
    FieldValues values = clearedValues(kindForm().fields);
    values[kCode] = QStringLiteral("K1");
    store().insert(values);
    values[kCode] = QStringLiteral("K2");
    store().insert(values);
    addUse(0, QStringLiteral("K1"), false);

    MasterWindow w(kindForm());
    auto* choice = find<QComboBox>(w, "cmbChoice");
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("k1"));
    w.FetchRecord();
    EXPECT_EQ(w.lockedColumns(), QStringList{QStringLiteral("kind_choice")});
    EXPECT_FALSE(choice->isEnabled());
    EXPECT_TRUE(find<QLineEdit>(w, "txtName")->isEnabled());

    // A record nobody uses, a new entry, and the same record once its use is gone are free.
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("K2"));
    w.FetchRecord();
    EXPECT_TRUE(choice->isEnabled());
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("K1"));
    w.FetchRecord();
    EXPECT_FALSE(choice->isEnabled());
    w.refresh();
    EXPECT_TRUE(choice->isEnabled());

    // A use that appears after the load still keeps the stored value at the save.
    const qint64 choiceKey =
        db().insertReturningKey(QStringLiteral("INSERT INTO kind_choices (choice_name) VALUES (?)"),
                                {QStringLiteral("Suite")}, QStringLiteral("choice_id"));
    MasterWindow late(kindForm());
    auto* lateChoice = find<QComboBox>(late, "cmbChoice");
    find<QLineEdit>(late, "txtCode")->setText(QStringLiteral("K2"));
    late.FetchRecord();
    ASSERT_TRUE(lateChoice->isEnabled());
    addUse(0, QStringLiteral("K2"), false);
    lateChoice->setCurrentIndex(lateChoice->findData(choiceKey));
    find<QLineEdit>(late, "txtName")->setText(QStringLiteral("Renamed"));
    m_ui.answerNext(UiService::Answer::Yes);
    late.save();
    const auto k2 = store().byCode(QStringLiteral("K2"));
    EXPECT_EQ(k2->values.value(QStringLiteral("kind_name")), QVariant(QStringLiteral("RENAMED")));
    EXPECT_FALSE(k2->values.value(QStringLiteral("kind_choice")).isValid());

    db().exec(QStringLiteral("DELETE FROM kind_uses"));
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("K1"));
    w.FetchRecord();
    EXPECT_TRUE(w.lockedColumns().isEmpty());
    EXPECT_TRUE(choice->isEnabled());
}

TEST_P(MasterWindowTest, RightsAreAskedWhenTheActionRuns)
{
    gLoginId = 5;
    gUserLevel = QStringLiteral("user");
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                       "per_view, per_del, per_print) VALUES (1, 5, 'frm_test_KindMaster', 0, 1, 1, 0, 1)"));
    MasterWindow w(kindForm());
    EXPECT_FALSE(find<QPushButton>(w, "cmdAdd")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "cmdDelete")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "cmdSearch")->isEnabled());
    find<QLineEdit>(w, "txtCode")->setText(QStringLiteral("K1"));
    w.save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of adding new records"));
    w.deleteRecord();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of deleting records"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM kind_master")).toInt(), 0);
}

// A plain master is its form: the search dialog and the hand-over are data, extra buttons one call.
TEST_P(MasterWindowTest, APlainMasterSearchesThroughItsFormsDialogAndTakesExtraButtons)
{
    static QString picked;
    RecordForm form = kindForm();
    form.handOff = &picked;
    form.searchDialog = [](QWidget* parent) {
        auto dialog = std::make_unique<QDialog>(parent);
        dialog->setObjectName(QStringLiteral("frm_test_KindSearch"));
        return dialog;
    };
    FieldValues values = clearedValues(form.fields);
    values[kCode] = QStringLiteral("K7");
    const qint64 key = store().insert(values);
    m_ui.onModal(QStringLiteral("frm_test_KindSearch"), [key](QDialog&) {
        picked = QString::number(key);
        return int(QDialog::Accepted);
    });

    MasterWindow w(form);
    int pressed = 0;
    QPushButton* extra =
        w.addButton(QStringLiteral("cmdAddChoice"), QStringLiteral("Add Choice"), [&] { ++pressed; });
    find<QPushButton>(w, "cmdSearch")->click();
    EXPECT_EQ(w.heldKey(), key);
    EXPECT_EQ(find<QLineEdit>(w, "txtCode")->text(), QStringLiteral("K7"));
    EXPECT_TRUE(picked.isEmpty());
    extra->click();
    EXPECT_EQ(pressed, 1);
}

FO_DB_TEST_SUITE(MasterWindowTest);

// Every text box takes no more than its field's length, whatever its kind, and the key filters refuse
// what they refuse; nothing reaches the save longer than the column holds.
TEST_P(MasterWindowTest, TextBoxesTakeNoMoreThanTheirFieldsLength)
{
    static const RecordForm limits{
        .window = QStringLiteral("frm_test_Limits"),
        .caption = QStringLiteral("Limits"),
        .table = QStringLiteral("kind_master"),
        .keyColumn = QStringLiteral("kind_id"),
        .fields = {Field{.column = kCode, .control = QStringLiteral("txtCode"), .maxLength = 4},
                   Field{.column = QStringLiteral("kind_name"),
                         .control = QStringLiteral("txtName"),
                         .maxLength = 6,
                         .letterCase = Field::Case::Upper},
                   Field{.column = QStringLiteral("kind_number"),
                         .control = QStringLiteral("txtNumber"),
                         .maxLength = 5,
                         .kind = K::Number,
                         .keyFilter = EntryIdioms::KeyFilter::Integer},
                   Field{.column = QStringLiteral("kind_amount"),
                         .control = QStringLiteral("txtAmount"),
                         .maxLength = 7,
                         .kind = K::Amount},
                   Field{.column = QStringLiteral("kind_ip"),
                         .control = QStringLiteral("txtIp"),
                         .maxLength = 15,
                         .kind = K::Masked,
                         .mask = QStringLiteral("000.000.000.000;_")}},
        .handOff = nullptr,
    };
    MasterWindow w(limits);
    const struct
    {
        const char* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"txtCode", "ABCDEFG", "ABCD"},
        {"txtName", "abcdefghij", "abcdef"},
        {"txtNumber", "12.a-3456", "12345"}, // the figure's filter drops the point, the letter and the sign
        {"txtAmount", "12345.678", "12345.6"},
    };
    for (const auto& c : cases) {
        auto* box = find<QLineEdit>(w, c.box);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.box;
    }
    for (const Field& f : limits.fields)
        EXPECT_LE(find<QLineEdit>(w, f.control.toLatin1().constData())->maxLength(), f.maxLength)
            << f.control.toStdString();
}
