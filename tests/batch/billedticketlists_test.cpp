/*
 * Saves two room-service tickets on one stay, 105.00 at a newly added outlet and 52.00 at the room
 * service outlet, and checks that the windows, the bill and the ledger agree on them. The fixture
 * creates the outlet, menu items, stay and tickets before each test, and its window opener selects
 * outlets and dates without running the list. The tests then press the window's own buttons and
 * read back the rows or total boxes. One test turns marks on and off before there is a bill; the
 * other saves the bill first and compares each list with it.
 */
#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "codes/outletforms.h"
#include "common/handover.h"
#include "common/recordstore.h"
#include "mis/misviews.h"
#include "registers/statuswindow.h"
#include "registers/statuswindowdescriptor.h"
#include "stays/idlist.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

// A kitchen the hotel adds at the outlet master beside room service, and a stay with a room-service
// ticket at each on its second day: 105.00 at the hotel's own kitchen, 52.00 at room service.
class OwnKitchenTicketTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        FieldValues outlet = clearedValues(channelMasterForm().fields);
        outlet[QStringLiteral("ChannelCode")] = QStringLiteral("PG");
        outlet[QStringLiteral("ChannelName")] = QStringLiteral("Pool Grill");
        outlet[QStringLiteral("KotMis")] = 1;
        m_grill = RecordStore(channelMasterForm(), db()).insert(outlet);
        // The food ids 1 and 2 are the ones the tickets below are saved with, and each item
        // belongs to the outlet that sells it. The item-wise case later finds its row by the name
        // 'Grill platter'.
        db().exec(QStringLiteral("INSERT INTO menu (food_ID, food_Code, food_Name, channelid) VALUES (1, "
                                 "'GRL', 'Grill platter', ?), (2, 'TEA', 'Masala tea', ?)"),
                  {m_grill, kRoomServiceOutlet});
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(4, 10)}, m_guest);
        m_own = dish(m_grill, 1, 105, QTime(13, 0));
        m_roomService = dish(kRoomServiceOutlet, 2, 52, QTime(20, 0));
    }

    // Saves a ticket through the store and returns its id. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value, so a failed save is reported but the set-up carries
    // on.
    qint64 dish(qint64 outlet, qint64 food, double price, const QTime& time)
    {
        KotTicket t = ticketOf(KotMode::RoomService, price, m_stay, m_guest, outlet);
        t.lines[0].foodId = food;
        t.time = time;
        const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(5)});
        EXPECT_TRUE(r.saved()) << r.text.toStdString();
        return r.id;
    }

    // Outlets are matched by their displayed text, so "Pool Grill" must stay the same as the
    // ChannelName given in SetUp. The caller still has to click Show.
    std::unique_ptr<StatusWindow> open(const char* name, bool allOutlets = false)
    {
        auto w = std::make_unique<StatusWindow>(statusWindowDescriptor(QString::fromLatin1(name)));
        QListWidget* list = w->outletList();
        for (int i = 0; i < list->count(); ++i)
            if (allOutlets || list->item(i)->text() == QLatin1String("Pool Grill") ||
                list->item(i)->text() == QLatin1String("Room Service"))
                list->item(i)->setSelected(true);
        // Some windows have no date pickers; one with a from picker is taken to have a to picker
        // as well. The range covers the whole of March.
        if (w->fromPicker()) {
            w->fromPicker()->setDate(march(1));
            w->toPicker()->setDate(march(31));
        }
        return w;
    }

    // What the kitchen sales account was credited, less its debits.
    Money kitchenSales()
    {
        // Debits are taken off so that a posting and its reversal cancel out. With both tickets
        // posted once the result is 105.00 + 52.00 = 157.00.
        Money sales;
        for (const Row& l : db().select(QStringLiteral("SELECT debit, credit FROM GLEDGER WHERE ordno = ?"),
                                        {QStringLiteral("KOTSALES")}))
            sales += l.money(QStringLiteral("credit")) - l.money(QStringLiteral("debit"));
        return sales;
    }

    // Returns the complimentary mark first and the separate-bill mark second, the order the
    // expected tuples rely on. The ticket must exist, since the row is dereferenced unchecked.
    std::tuple<int, int> marks(qint64 ticket)
    {
        const Row row = *db().first(
            QStringLiteral("SELECT complementary_item, seperate_bill FROM KOT WHERE KOT_id = ?"), {ticket});
        return {int(row.integer(QStringLiteral("complementary_item"))),
                int(row.integer(QStringLiteral("seperate_bill")))};
    }

    qint64 m_grill = 0;
    qint64 m_guest = 0;
    qint64 m_stay = 0;
    qint64 m_own = 0;
    qint64 m_roomService = 0;
};

// Each document's net total as a list of documents shows it, by ticket (misc bills as minus their id).
std::map<qint64, QString> netsShown(const StatusWindow& w)
{
    int net = -1;
    const auto& columns = w.format().columns();
    for (int c = 0; c < int(columns.size()); ++c)
        if (columns[size_t(c)].heading == QLatin1String("Net Total"))
            net = c;
    std::map<qint64, QString> out;
    // Only header rows with a real id count, so a ticket's item lines don't add to its total
    // again. The sign keeps the two kinds of document apart: ticket 7 is stored under 7 and misc
    // bill 7 under -7. If a key comes up twice, the first row's text is kept.
    for (const StatusRow& row : w.shownRows())
        if (row.header && row.document.id > 0)
            out.emplace(row.document.kind == QLatin1String("KOT") ? row.document.id : -row.document.id,
                        row.text(net));
    return out;
}

Money sum(const std::map<qint64, QString>& nets)
{
    Money total;
    for (const auto& [id, text] : nets)
        total += Money::fromString(text);
    return total;
}

// Adds up the named text boxes. Every name must exist in the window, because the found widget is
// used without a null check.
Money boxes(const StatusWindow& w, std::initializer_list<const char*> names)
{
    Money total;
    for (const char* name : names)
        total += Money::fromString(w.findChild<QLineEdit*>(QString::fromLatin1(name))->text());
    return total;
}

// Listed at the marking register before any bill, the hotel's own kitchen's ticket takes either mark
// and gives it back; each turn of the complimentary mark posts the ticket again, and the ledger agrees.
TEST_P(OwnKitchenTicketTest, TheMarkingRegisterListsAndMarksIt)
{
    auto w = open("frm_vuk_status_MISCKOT");
    w->findChild<QPushButton*>(QStringLiteral("cmdShow"))->click();
    const std::map<qint64, QString> listed = netsShown(*w);
    // This has to be an ASSERT, as at() on the next line throws when the ticket is not listed.
    ASSERT_EQ(listed.count(m_own), 1u);
    EXPECT_EQ(listed.at(m_own), QStringLiteral("105.00"));
    EXPECT_EQ(sum(listed).toString00(), QStringLiteral("157.00"));

    // Each radio button is paired with the marks expected after it is applied: {1, 0} is
    // complimentary, {0, 1} is separate bill.
    const std::pair<const char*, std::tuple<int, int>> options[] = {{"Opt_crit(0)", {1, 0}},
                                                                    {"Opt_crit(1)", {0, 1}}};
    for (const auto& [option, marked] : options) {
        SCOPED_TRACE(option);
        w->findChild<QRadioButton*>(QString::fromLatin1(option))->click();
        // Marking is followed by unmarking, so the second option starts from a ticket with neither
        // mark.
        for (bool on : {true, false}) {
            // Ticks are set by row position, so the rows are read again on each pass, after
            // FillList has reloaded the list. Every row is set explicitly: on the first pass only
            // the own kitchen's ticket is ticked, on the second none is.
            const std::vector<StatusRow> rows = w->shownRows();
            for (int i = 0; i < int(rows.size()); ++i)
                w->setTick(i, on && rows[size_t(i)].document.id == m_own);
            w->findChild<QPushButton*>(QStringLiteral("CMDMARKSEP"))->click();
            EXPECT_EQ(marks(m_own), on ? marked : std::tuple(0, 0));
            EXPECT_EQ(marks(m_roomService), std::tuple(0, 0));
            // Only the complimentary mark takes the ticket out of the ledger. The expected counts
            // over the four passes are 0 with complimentary on, 1 with it off, then 1 and 1 for
            // the separate-bill mark.
            EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = ? AND billdet2 = ?"),
                            {QStringLiteral("KOT"), QString::number(m_own)}),
                      on && std::get<0>(marked) == 1 ? 0 : 1);
            w->FillList();
        }
    }
    // Both marks are off again by now, so the account must be back at the full 105.00 + 52.00.
    EXPECT_EQ(kitchenSales().toString00(), QStringLiteral("157.00"));
    const QStringList audit = AuditLedger(db());
    EXPECT_TRUE(audit.isEmpty()) << audit.join(QChar('\n')).toStdString();
}

// Billed, the hotel's own kitchen's ticket is in every list of tickets at what the bill charges, and
// each list comes to the bill's room service and to what the kitchen's sales account was credited.
TEST_P(OwnKitchenTicketTest, EveryListShowsItAtTheBillsTotal)
{
    RoomBillDocument document = billDocument(m_stay, m_guest);
    QList<qint64> handed; // the tickets the bill window hands to its charge viewer
    // A day line keeps its ordinary, complimentary and separate-bill tickets in three lists, and
    // all three are needed for the full set.
    for (const BillDayLine& line : document.lines)
        handed << line.kotIds << line.compKotIds << line.sepKotIds;
    const qint64 billId = saveBill(m_stay, m_guest).billId;
    ASSERT_GT(billId, 0);
    // Room service is stored per bill detail row, so it is summed over the bill. Matching it to
    // the sales account here lets the cases below compare with this one figure.
    const Money billed = db().first(QStringLiteral("SELECT SUM(roomserv_kitch_amt) AS billed FROM "
                                                   "hotelbilldetail WHERE hotelBill_ID = ?"),
                                    {billId})
                             ->money(QStringLiteral("billed"));
    ASSERT_EQ(billed.toString00(), QStringLiteral("157.00"));
    ASSERT_EQ(kitchenSales(), billed);

    struct Case
    {
        const char* window;
        bool handedKeys;
        // The list's total, and what it shows of the own kitchen's ticket (empty where it sums by
        // period alone).
        std::function<Money(StatusWindow&)> total;
        std::function<QString(StatusWindow&)> own;
    };
    const auto documents = [](StatusWindow& w) { return sum(netsShown(w)); };
    // A ticket that is not listed gives an empty string, which fails the later comparison with
    // 105.00 without at() throwing.
    const auto ownNet = [this](StatusWindow& w) {
        const std::map<qint64, QString> nets = netsShown(w);
        return nets.count(m_own) ? nets.at(m_own) : QString();
    };
    // These windows split their total over several boxes, so the boxes are added together before
    // comparing.
    const auto slotBoxes = [](StatusWindow& w) {
        return boxes(w, {"txtCash", "TxtRoomServ", "TxtGLAcc", "TxtCredirCards", "TxtCompl"});
    };
    // Builds a reader that finds the first row with a cell equal to the text and returns that
    // row's amount column, or an empty string if no row matches. The captured pointer stays valid
    // because the callers pass string literals.
    const auto rowWith = [](const char* text, int amount) {
        return [text, amount](StatusWindow& w) {
            for (const StatusRow& row : w.shownRows())
                for (int c = 0; c < int(row.cells.size()); ++c)
                    if (row.text(c) == QLatin1String(text))
                        return row.text(amount);
            return QString();
        };
    };
    const Case cases[] = {
        {"frm_vuk_status_MISCKOTdetailedDisp", true, documents, ownNet},
        {"frm_vuk_status_MISCKOTDisp", true, documents, ownNet},
        {"frm_vuk_status_MISCKOT", false, documents, ownNet},
        {"frm_vuk_status_MISCKOTdetailed", false, documents, ownNet},
        {"frm_vuk_status_MISCKOTCOBDetailed", false, documents, ownNet},
        {"frm_vuk_status_MISCKOTCOB", false, documents, ownNet},
        {"frm_vuk_status_SalesTax", false, documents, ownNet},
        {"frm_vuk_status_MISCKOTChannelWise", false,
         [](StatusWindow& w) {
             // The other boxes must be zero, which shows that both tickets fell under room
             // service.
             EXPECT_EQ(boxes(w, {"txtCash", "TxtGLAcc", "TxtCredirCards", "TxtCompl"}), Money());
             return boxes(w, {"TxtRoomServ"});
         },
         ownNet},
        {"frm_vuk_status_MISCKOTChannelWiseConsolidat", false, slotBoxes, {}},
        {"frm_vuk_status_MISCKOTTimeWise", false, slotBoxes, {}},
        {"frm_vuk_status_MISCKOTItemWise", false,
         [](StatusWindow& w) {
             // Takes what follows the first colon as the amount. Without a colon indexOf gives -1,
             // so mid(0) parses the whole label.
             const QString text = w.findChild<QLabel*>(QStringLiteral("lblsalesamt"))->text();
             return Money::fromString(text.mid(text.indexOf(u':') + 1).trimmed());
         },
         rowWith("Grill platter", 3)},
        {"frm_vuk_status_MISCKOTCatWise", false,
         [](StatusWindow& w) {
             // Every shown row is added, so this holds only while the list has no total row of its
             // own; one would double 157.00 to 314.00.
             Money total;
             for (const StatusRow& row : w.shownRows())
                 total += Money::fromString(row.text(3));
             return total;
         },
         rowWith("Pool Grill", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The ticket ids reach the window through a global, which is set just before opening and
        // cleared before Show is clicked, so that one case's ids cannot carry over into the next.
        // Cases with handed ids also select every outlet.
        gBillKotIds = c.handedKeys ? joinIds(handed) : QString();
        auto w = open(c.window, c.handedKeys);
        gBillKotIds.clear();
        // Only some windows have a payment mode list; where there is one, every mode is selected
        // so that none of the total is filtered out.
        if (auto* modes = w->findChild<QListWidget*>(QStringLiteral("cmb_modpay")))
            for (int i = 0; i < modes->count(); ++i)
                modes->item(i)->setSelected(true);
        w->findChild<QPushButton*>(QStringLiteral("cmdShow"))->click();
        EXPECT_EQ(c.total(*w).toString00(), billed.toString00());
        // Cases without a reader leave this function empty, and calling an empty std::function
        // would throw.
        if (c.own)
            EXPECT_EQ(c.own(*w), QStringLiteral("105.00"));
    }

    // The management view's collection of the tickets' day: each ticket under its outlet, the room
    // service column summed.
    const MisResult collection = MisViews::collection(db(), march(2));
    QStringList grill;
    for (const MisLine& line : collection.lines)
        if (line.cells.value(2) == QLatin1String("Pool Grill"))
            grill << line.cells.value(6);
    // Comparing the whole list also catches the ticket appearing twice under its outlet.
    EXPECT_EQ(grill, QStringList{QStringLiteral("105.00")});
    // back() needs at least one line. The last line is the one carrying the column's total,
    // 157.00.
    ASSERT_FALSE(collection.lines.empty());
    EXPECT_EQ(collection.lines.back().cells.value(6), billed.toString00());

    const QStringList audit = AuditLedger(db());
    EXPECT_TRUE(audit.isEmpty()) << audit.join(QChar('\n')).toStdString();
}

FO_DB_TEST_SUITE(OwnKitchenTicketTest);

} // namespace
