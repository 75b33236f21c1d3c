/*
 * Ties each code list of a stay window to its code table, a description control and a hidden id
 * label. A fixed table of specs drives everything: the constructor builds the three controls per
 * spec, and the other methods work on the resulting entries. Data flows two ways: showCaption goes
 * from the typed or picked code to description and id, while showCodeOf goes from a stored id to
 * the code and leaves the description alone. Reads of the code tables run inside guardedCall.
 */
#include "staycodelists.h"

#include "stayfields.h"

#include "codes/codetables.h"
#include "codes/codetablestore.h"
#include "common/chooseonlylist.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/values.h"

#include <QLabel>
#include <QLineEdit>

namespace {

std::vector<StayCodeLists::Spec> specs()
{
    auto s = [](const char* t) { return QString::fromLatin1(t); };
    // Filled by position; the trailing flags are byKey and blankFirst, both false when left out.
    // The group list's blankFirst is only a starting value, as the constructor overwrites it.
    return {
        {s("cmbTravelAgent"), s("Travel Agent"), s("txtAgentName"), s("lblTravelAgentId"),
         s("frm_teno_TravelAgentMaster"), StayTab::Other, true, false},
        {s("cmbRateCode"), s("Rate-Code"), s("lblRateCodeCaption"), s("lblRateId"),
         s("frm_teno_RateCodeMaster"), StayTab::General},
        {s("cmbDiscount"), s("Discount "), s("lblDiscountCodeCaption"), s("lblDiscountId"),
         s("frm_teno_DiscountMaster"), StayTab::General},
        {s("cmbRoomChanges"), s("Room Change"), s("lblRoomChangeCaption"), s("lblRoomChangeId"),
         s("frm_teno_RoomChangeMaster"), StayTab::General},
        {s("cmbHoldType"), s("Hold Type"), s("lblHoldTypeCaption"), s("lblHoldId"),
         s("frm_teno_HoldTypeMaster"), StayTab::Other},
        {s("cmbMarketCode"), s("Market Code"), s("lblMarketCaption"), s("lblMarketId"),
         s("frm_teno_MarketCodeMaster"), StayTab::Other},
        {s("cmbAirportPickup"), s("Airport Pickup"), s("lblAirportCaption"), s("lblAirportId"),
         s("frm_teno_AirportMaster"), StayTab::Other},
        {s("cmbGroupCode"), s("Group"), s("lblGroupCode"), s("lblGroupCodeId"), s("frm_teno_group_code"),
         StayTab::General, false, true},
    };
}

void setCaption(QWidget* caption, const QString& text)
{
    // The caption is held as a plain QWidget. The static_cast relies on the constructor making
    // only line edits and labels; a third kind of control would need its own branch here.
    if (auto* box = qobject_cast<QLineEdit*>(caption))
        box->setText(text);
    else
        static_cast<QLabel*>(caption)->setText(text);
}

} // namespace

StayCodeLists::StayCodeLists(QWidget* window, bool groupHasBlank) : QObject(window)
{
    for (const Spec& spec : specs()) {
        Entry e{spec};
        if (spec.list == QStringLiteral("cmbGroupCode"))
            e.spec.blankFirst = groupHasBlank;
        // The window is the parent of all the controls and deletes them; the entries hold plain
        // pointers.
        e.list = new ChooseOnlyList(spec.list, window);
        // The control is chosen by its object name: the travel agent's description is a box the
        // user can type in, the others are labels.
        if (spec.caption == QStringLiteral("txtAgentName")) {
            auto* box = new QLineEdit(window);
            box->setReadOnly(false);
            e.caption = box;
        } else {
            e.caption = new QLabel(window);
        }
        e.caption->setObjectName(spec.caption);
        e.id = new QLabel(window);
        e.id->setObjectName(spec.idLabel);
        e.id->hide();
        m_entries.push_back(e);
    }
    // The handler keeps the list's name and looks the entry up at each pick, so it holds no
    // address inside m_entries. QComboBox::activated comes from user choices only; after setting a
    // list from code, showCaption must be called by hand.
    for (const Entry& e : m_entries)
        connect(e.list, &QComboBox::activated, this,
                [this, name = e.spec.list] { showCaption(*entry(name)); });
}

const StayCodeLists::Entry* StayCodeLists::entry(const QString& list) const
{
    // The pointer goes into m_entries; an unknown name gives nullptr, which callers must check.
    for (const Entry& e : m_entries)
        if (e.spec.list == list)
            return &e;
    return nullptr;
}

void StayCodeLists::fillAll()
{
    for (const Entry& e : m_entries)
        fill(e);
}

void StayCodeLists::fill(const Entry& e)
{
    const CodeTableDescriptor* table = findCodeTable(e.spec.codeWindow);
    if (!table)
        return;
    guardedCall([&] {
        CodeTableStore store(*table, gConnection());
        // The rows are read before the list is cleared, so a read that throws leaves the old
        // entries in place.
        const std::vector<CodeListRow> rows = e.spec.byKey ? store.listByKey() : store.list();
        if (rows.empty() && !e.spec.blankFirst)
            return; // an empty table leaves the list as it was
        e.list->clear();
        // Codes A and B give the entries "", "A", "B"; with an empty table only the blank remains.
        if (e.spec.blankFirst)
            e.list->addItem(QString());
        for (const CodeListRow& row : rows)
            e.list->addItem(row.code);
        // A cleared combo box makes its first added item current, so without this line the first
        // code would appear as chosen.
        e.list->setEditText(QString());
    });
}

void StayCodeLists::showCaption(const Entry& e)
{
    const QString code = asciiTrim(e.list->currentText());
    // Only a list with a blank entry takes this short way; for the others, blank text is looked up
    // like any code.
    if (e.spec.blankFirst && code.isEmpty()) {
        setCaption(e.caption, QString());
        e.id->clear();
        return;
    }
    const CodeTableDescriptor* table = findCodeTable(e.spec.codeWindow);
    if (!table)
        return;
    guardedCall([&] {
        const auto found = CodeTableStore(*table, gConnection()).byCode(code);
        // values holds the code at 0 and the description at 1. An unknown code empties both
        // controls, so the id of an earlier pick does not remain for the save.
        setCaption(e.caption, found ? found->values.value(1) : QString());
        e.id->setText(found ? QString::number(found->key) : QString());
    });
}

void StayCodeLists::showAllCaptions()
{
    for (const Entry& e : m_entries)
        showCaption(e);
}

void StayCodeLists::showCodeOf(const Entry& e, const QVariant& id)
{
    const CodeTableDescriptor* table = findCodeTable(e.spec.codeWindow);
    // Set before the lookup and not touched by it: if the row is gone, the list turns empty but
    // the label still holds the stay's id.
    e.id->setText(id.isNull() || !id.isValid() ? QString() : QString::number(id.toLongLong()));
    if (!table || e.id->text().isEmpty()) {
        e.list->setText(QString());
        return;
    }
    guardedCall([&] {
        const auto found = CodeTableStore(*table, gConnection()).byKey(id.toLongLong());
        e.list->setText(found ? found->values.value(0) : QString());
    });
}

void StayCodeLists::clear(const Entry& e)
{
    // Empties the shown text only; the entries to choose from stay.
    e.list->setText(QString());
    setCaption(e.caption, QString());
    e.id->clear();
}
