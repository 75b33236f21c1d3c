/*
 * Builds the widget groups that charge windows share and wires the behaviour that goes with them:
 * linked discount boxes, an item list with its own keys, and buttons enabled by rights. The add
 * functions create widgets under the caller's parent, give them fixed or passed object names and
 * return structs of plain pointers, leaving Qt's parent chain to delete them. Decisions that
 * belong to one window come in as callbacks.
 */
#include "chargewindowkit.h"

#include "shell/rights.h"

#include "common/discountcheck.h"
#include "common/entryidioms.h"
#include "common/markedlinegrid.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace ChargeWindowKit {

// Fills columns 0 to 5 of the given row, the caption taking the last two. The two fixed labels can
// be reached only through all, which is what setShown needs to hide or show the row as a whole.
PickBoxRow addPickBoxRow(QGridLayout* grid, int row, QWidget* parent, const PickBoxNames& n)
{
    PickBoxRow g;
    auto* label = new QLabel(QString::fromLatin1(n.label), parent);
    g.box = new QLineEdit(parent);
    g.box->setObjectName(QString::fromLatin1(n.box));
    g.box->setEnabled(false); // the picker fills it
    g.search = new QPushButton(QStringLiteral("Search"), parent);
    g.search->setObjectName(QString::fromLatin1(n.search));
    auto* captionLabel = new QLabel(QString::fromLatin1(n.captionLabel), parent);
    g.caption = new QLabel(parent);
    g.caption->setObjectName(QString::fromLatin1(n.caption));
    grid->addWidget(label, row, 0);
    grid->addWidget(g.box, row, 1);
    grid->addWidget(g.search, row, 2);
    grid->addWidget(captionLabel, row, 3);
    grid->addWidget(g.caption, row, 4, 1, 2);
    g.all = {label, g.box, g.search, captionLabel, g.caption};
    return g;
}

void setShown(const QList<QWidget*>& widgets, bool shown)
{
    for (QWidget* w : widgets)
        w->setVisible(shown);
}

QString outletShown(const QString& name, const QString& code)
{
    // Both texts go in with one arg call, so a percent sign in a name is not taken for a place
    // marker: "Cafe %2" with "C1" gives "Cafe %2 (C1)".
    return QStringLiteral("%1 (%2)").arg(name, code);
}

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Each box rewrites the other and then calls showNet. With a total of 200, typing 10 percent sets
// the amount to 20, and typing an amount of 50 sets the percent to 25. The total is read at each
// keystroke, so a later change of the total alone does not recompute either box. The handlers keep
// the total pointer, which must live as long as they can fire.
DiscountBoxes addDiscountBoxes(QWidget* parent, const QLineEdit* total, std::function<void()> showNet)
{
    DiscountBoxes boxes{new QLineEdit(parent), new QLineEdit(parent)};
    boxes.percent->setObjectName(QStringLiteral("txtdiscperc"));
    boxes.amount->setObjectName(QStringLiteral("txtdiscount"));
    for (QLineEdit* box : {boxes.percent, boxes.amount})
        EntryIdioms::attachKeyFilter(box, EntryIdioms::KeyFilter::NonNegative);
    EntryIdioms::discountWithin(boxes.percent, boxes.amount, total);
    EntryIdioms::keepsDecimals(boxes.amount, 2);
    // textEdited fires for typing but not for setText, so filling the other box does not start its
    // handler and the two cannot call each other in a loop.
    EntryIdioms::connectAmounts(boxes.percent, &QLineEdit::textEdited, parent, QStringLiteral("Discount"),
                                [boxes, total, showNet] {
                                    boxes.amount->setText(discountOf(EntryIdioms::typedAmount(total),
                                                                     leadingNumber(boxes.percent->text()))
                                                              .toString00());
                                    showNet();
                                });
    EntryIdioms::connectAmounts(
        boxes.amount, &QLineEdit::textEdited, parent, QStringLiteral("Discount"), [boxes, total, showNet] {
            boxes.percent->setText(numberText(
                percentGiving(EntryIdioms::typedAmount(total), EntryIdioms::typedAmount(boxes.amount))));
            showNet();
        });
    return boxes;
}

CommandRow addCommandRow(QBoxLayout* row, QWidget* parent)
{
    // The buttons are listed in the member order of CommandRow; swapping two lines here would hand
    // the window the wrong button under a name.
    CommandRow c{button(parent, "cmdAdd", QStringLiteral("&Save")),
                 button(parent, "cmdDelete", QStringLiteral("&Delete")),
                 button(parent, "cmdSearch", QStringLiteral("Searc&h")),
                 button(parent, "cmdRefresh", QStringLiteral("&Referesh")),
                 button(parent, "cmdprint", QStringLiteral("&Print")),
                 button(parent, "cmdExit", QStringLiteral("&Exit"))};
    for (QPushButton* b : {c.save, c.remove, c.search, c.refresh, c.print, c.exit})
        row->addWidget(b);
    return c;
}

LineButtons addLineButtons(QBoxLayout* row, QWidget* parent)
{
    LineButtons b{button(parent, "Command10", QStringLiteral("&Add/Change")),
                  button(parent, "Command12", QStringLiteral("&New")),
                  button(parent, "cmd_del6", QStringLiteral("Remo&ve"))};
    for (QPushButton* w : {b.addChange, b.fresh, b.remove})
        row->addWidget(w);
    return b;
}

// The frame starts hidden and nothing here shows it. A pick leaves it open as well, so showing it,
// and hiding it after Enter or a double click, is up to the window and its pick callback.
ItemList addItemList(QWidget* parent, std::function<void(int row)> pick, QWidget* back)
{
    ItemList l;
    l.frame = new QFrame(parent);
    l.frame->setObjectName(QStringLiteral("frameFoodList"));
    auto* frameLayout = new QHBoxLayout(l.frame);
    l.list = new QListWidget(l.frame);
    l.list->setObjectName(QStringLiteral("cmbFoodList"));
    frameLayout->addWidget(l.list);
    l.frame->hide();
    EntryIdioms::keepOwnEnterAndEsc(l.list);
    QObject::connect(l.list, &QListWidget::doubleClicked, l.list,
                     [pick](const QModelIndex& index) { pick(index.row()); });
    // The struct is captured by value, as the local one ends with this function; the copied
    // pointers stay good while the widgets live. Keys other than Enter and Esc return false and
    // keep their normal effect in the list.
    onWidgetEvent(l.list, QEvent::KeyPress, [l, pick, back](QEvent* e) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(l.list->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            l.frame->hide();
            back->setFocus();
            return true;
        }
        return false;
    });
    return l;
}

// A result of 0 from the Denied functions means the right is granted. All four widgets are used
// without a null test, so the window must have each of them.
void applyRights(const QString& key, QWidget* save, QWidget* remove, QWidget* search, QWidget* print)
{
    save->setEnabled(IsAddDenied(gLoginId, key, 0, gUserLevel) == 0);
    remove->setEnabled(IsDeleteDenied(gLoginId, key, 0, gUserLevel) == 0);
    search->setEnabled(IsViewDenied(gLoginId, key, 0, gUserLevel) == 0);
    // Print prints a stored record only: the button asks what the print asks.
    print->setEnabled(IsPrintDenied(gLoginId, key, kStoredRecordsId, gUserLevel) == 0);
}

bool acceptDuplicateItem(const MarkedLineGrid& grid, int idColumn, int editedLine, const QString& itemId)
{
    // The question is asked only when another line holds the item. The edited line is left out of
    // the search, so changing just its quantity does not count as a duplicate.
    return grid.otherLineWith(idColumn, itemId, editedLine) == 0 ||
           ui().question(QStringLiteral("Duplicate Item Code, do you want to enter."),
                         QStringLiteral("Duplicate Entry"));
}

void showRefusal(const QString& text, const QString& title)
{
    if (title.isEmpty())
        ui().plain(text);
    else
        ui().notice(text, title);
}

} // namespace ChargeWindowKit
