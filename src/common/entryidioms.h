#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class Money;
class QLineEdit;
class QWidget;

// Small behaviours that entry windows switch on in one line each.
namespace EntryIdioms {

// Numeric, Amount and NonNegative boxes take no number past 99,999,999,999.99 either way: a key
// that would take them past it is refused with a message naming the box, the entry kept. Refused
// keys typed on say so once, not once a key.
// Amount: the numeric keys, and only texts that read as an amount inside the money range, to two
// decimals.
// NonNegative: the numeric keys; a minus is refused with a message (a discount, say).
enum class KeyFilter
{
    Numeric,
    Integer,
    NumberList,
    Amount,
    Phone,
    NonNegative,
};

// Enter moves to the next control as Tab does; on a focused command button it presses the button.
// Call after the window's controls are built; calling it again takes in controls built since.
void enterAsTab(QWidget* window);
// A list or grid with a meaning of its own for Enter and Esc (a pick list: Enter picks, Esc closes
// it) keeps them from the window's Enter-as-Tab and Esc previews, whatever the order they were
// installed in.
void keepOwnEnterAndEsc(QWidget* control);
// Esc asks "Would you like to close the form" and closes the window on Yes.
void askBeforeClosingOnEsc(QWidget* window);
// Esc closes the window at once.
void closeOnEsc(QWidget* window);
// The box takes no more characters than the table's column holds (its declared length, when it
// has one), so nothing is cut when it is saved.
void limitToColumn(QLineEdit* box, const QString& table, const QString& column);
// Filters the characters typed into the box.
void attachKeyFilter(QLineEdit* box, KeyFilter filter);
// Whether a minus may be typed into an amount box: only where a negative figure has a meaning.
enum class Sign
{
    Refused,
    Allowed,
};
// Makes the box an amount, rate, price or quantity box whatever its key filter (call after
// attachKeyFilter, if any): a key that would take it past 99,999,999,999.99 is refused naming the
// box, and unless a sign is allowed a minus is refused ("<caption> cannot be negative").
void holdsAmount(QLineEdit* box, Sign sign = Sign::Refused);
// An amount box that also keeps two decimals, as money is shown and saved.
void holdsMoney(QLineEdit* box, Sign sign = Sign::Refused);
// A key that would give the box more decimals than it keeps (and than it shows already) is refused
// with a message naming the box, the entry kept; a paste is judged whole. Amount boxes keep two.
void keepsDecimals(QLineEdit* box, int places);
// A key that would take the box above what `most` gives at the time (a discount: the amount it
// discounts; a percentage: 100) is refused with the message, the entry kept.
void limitTo(QLineEdit* box, std::function<Money()> most, const QString& message);
// The discount boxes of a document: a percentage above 100, or an amount above what the total box
// shows, is refused where it is typed ("Discount cannot be more than the amount"). percent may be null.
void discountWithin(QLineEdit* percent, QLineEdit* amount, const QLineEdit* total);
// A box of the form that stands above what its limit lets it hold (a discount kept above a total worked
// out again since), with the limit's message; none when every box holds.
std::optional<std::pair<QLineEdit*, QString>> aboveItsLimit(const QWidget* form);
// The same, were the box to show the amount instead (a total a picker would work out again); the box
// shows what it showed.
std::optional<std::pair<QLineEdit*, QString>> aboveItsLimitWere(const QWidget* form, QLineEdit* box,
                                                                const Money& amount);
// True when the box reads as an amount a box takes (at most 99,999,999,999.99 either way); otherwise
// says so, naming the box by its caption, and puts the focus there.
bool amountInRange(QLineEdit* box, const QString& caption);
// The amount a box holds as the windows read it: its leading number ("12A" is 12), to the cent with
// halves away from zero.
Money typedAmount(const QLineEdit* box);
// True when the box holds an amount of a cent or more either way; otherwise says "Amount should not be
// blank or zero" and puts the focus there: a line or a document of nothing moves no money.
bool amountGiven(QLineEdit* box);
// Says that an amount reached from the box is out of range, naming it, and puts the focus there.
void amountOutOfRange(QWidget* box, const QString& caption);
// Runs a window's arithmetic on its amounts for a change in one box. An amount past the money range,
// or a box it fills past 99,999,999,999.99, stops it with the message of amountOutOfRange (naming
// the box that went past, where it has a caption); what the window's boxes and grids show is put
// back as it was. False then. Within a key typed into a box connected below, the key is refused
// instead, the box keeping its entry.
bool amountArithmetic(QWidget* box, const QString& caption, const std::function<void()>& work);
// Whether the box shows a number past 99,999,999,999.99 either way. Arithmetic that filled one stops
// before it clears the line it was adding, so the entry is there when the window is put back.
bool showsPastRange(const QLineEdit* box);
// Marks a box whose changes start arithmetic, named by the caption unless it has a name already (an
// empty caption: the box is named by its label).
void computesFrom(QLineEdit* box, const QString& caption);
// Connects a box's signal to such arithmetic.
template <typename Signal, typename Work>
void connectAmounts(QLineEdit* box, Signal signal, QObject* context, const QString& caption, Work work)
{
    computesFrom(box, caption);
    QObject::connect(box, signal, context, [box, caption, work] { amountArithmetic(box, caption, work); });
}
// The caption a message names a box by: the one given with nameBox, its label (a buddy, or the label
// before it in its row, to its left or above it), else its object name.
QString captionOf(const QWidget* box);
void nameBox(QWidget* box, const QString& caption);
// Puts the control a refusal names in sight and gives it the focus: every tab page that holds it is
// brought to the front first, since a control on a page behind others can take no focus.
void showField(QWidget* control);
// The panel's buttons answer Alt and their caption's letter only while the cursor is in the panel, so
// two panels of one window can each offer the same line commands ("&Add/Change", "&New", ...).
void lettersWithinPanel(QWidget* panel);
// Closes a window whether it stands alone, in an MDI sub-window or as a dialog.
void closeWindow(QWidget* window);
// The question Esc and "&Exit" ask on entry windows; true when the user wants to close.
bool confirmClose();

} // namespace EntryIdioms

// The one-line hint of the main window's status bar.
class StatusHint
{
public:
    static void set(const QString& text);
    // A hint about a control of a window ("Press enter on a record ..."): it goes when that window
    // closes, so no window leaves a hint about itself behind.
    static void setFrom(QWidget* control, const QString& text);
    // What a window has just stored, without a box: "Reservation No. 12 saved" from
    // saved(this, "Reservation No.", "12"). Every window that saves a document or a record says it
    // here, so the clerk tells a save from a refusal at a glance. It is shown on the window's own
    // status line (lblSaved, under the window's controls), where the clerk is looking, and on a panel
    // of the main window's status bar, which the main window's activation (showing the user) leaves
    // alone. The window is the saving window or any control of it.
    static void saved(QWidget* window, const QString& what, const QString& which);
    // With what the save left undone: "Check In No. 7 saved, not checked out".
    static void saved(QWidget* window, const QString& what, const QString& which, const QString& note);
    static QString current();
    static QString lastSaved();
    static void setSink(std::function<void(const QString&)> sink);
    static void setSavedSink(std::function<void(const QString&)> sink);
};
