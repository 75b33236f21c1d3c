#include "entryidioms.h"

#include "elidedlabel.h"
#include "formsnapshot.h"
#include "money.h"
#include "schema.h"
#include "uiservice.h"
#include "values.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const char* const kOwnEnterAndEsc = "foOwnEnterAndEsc";

// Sees the keys of a window and its controls before the control with the focus does.
class KeyPreview : public QObject
{
public:
    enum Role
    {
        EnterAsTab,
        EscAsk,
        EscClose
    };

    KeyPreview(QWidget* window, Role role) : QObject(window), m_window(window), m_role(role)
    {
        window->installEventFilter(this);
        adoptChildren();
    }

    Role role() const { return m_role; }

    // Controls built after the window's first call; each is watched once, so filters a control
    // installed since keep their order.
    void adoptChildren()
    {
        for (QWidget* child : m_window->findChildren<QWidget*>()) {
            if (m_watched.contains(child))
                continue;
            m_watched.insert(child);
            child->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A control that gives Enter and Esc a meaning of its own keeps them, and so does an open
        // popup (a combo's list): its keys are not the window's.
        if (auto* control = qobject_cast<QWidget*>(watched);
            control &&
            (control->property(kOwnEnterAndEsc).toBool() || control->window() != m_window->window()))
            return false;
        if (m_role == EnterAsTab && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget* target = qobject_cast<QWidget*>(watched);
            if (!target)
                return false;
            // Enter as Tab is for entry boxes and lists: a focused command button is pressed.
            if (auto* button = qobject_cast<QPushButton*>(target)) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // A date box takes Tab to step through its own sections; Enter leaves it.
            QCoreApplication::sendEvent(qobject_cast<QDateTimeEdit*>(target) ? m_window : target, &tab);
            return true;
        }
        if (m_role != EnterAsTab && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            QPointer<QWidget> window = m_window;
            if (m_role == EscClose || EntryIdioms::confirmClose()) {
                if (window)
                    EntryIdioms::closeWindow(window);
            }
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    Role m_role;
    QSet<QObject*> m_watched;
};

const char* const kCaption = "foCaption";
const char* const kKeyFilter = "foKeyFilter";
const char* const kComputes = "foComputes";
const char* const kRanged = "foRanged";
const char* const kNoSign = "foNoSign";
const char* const kRefusal = "foRefusal";
const char* const kPlaces = "foPlaces";
const char* const kShown = "foShown";

bool isNumberBox(EntryIdioms::KeyFilter kind)
{
    return kind == EntryIdioms::KeyFilter::Numeric || kind == EntryIdioms::KeyFilter::Amount ||
           kind == EntryIdioms::KeyFilter::NonNegative;
}

// Past 99,999,999,999.99 either way, read as the windows read a box: by its leading number.
bool pastEntryRange(const QString& text)
{
    static const double largest = double(Money::MaxEntryUnits) / double(Money::Scale);
    return std::fabs(leadingNumber(text)) > largest;
}

// A box that shows an amount, a quantity or a rate: a number box, or one without a key filter (a
// total the window fills); never an id, a phone or a list of numbers.
bool showsAmount(const QLineEdit* box)
{
    const QVariant kind = box->property(kKeyFilter);
    return !kind.isValid() || isNumberBox(EntryIdioms::KeyFilter(kind.toInt())) ||
           box->property(kRanged).toBool();
}

// Says a refusal of a key in the box, once for a burst of refused keys: the same refusal of the
// same entry again (the keys after it, typed on) says nothing. Leaving the box starts a new burst.
void refuseKey(QLineEdit* box, const QString& message)
{
    const QString refusal = box->text() + QChar(0x1f) + message;
    if (box->property(kRefusal).toString() != refusal) {
        box->setProperty(kRefusal, refusal);
        ui().notice(message);
    }
    box->setFocus();
}

QString boxName(const QString& caption)
{
    QString name = caption; // "Rate Room :" reads "Rate Room"
    while (name.endsWith(u':') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

QString outOfRangeText(const QString& caption)
{
    return QStringLiteral("%1: the amount is out of range").arg(boxName(caption));
}

// The decimals of the number a text begins with, as the windows read it ("12.345A" has three).
int decimalsOf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i >= text.size() || text[i] != u'.')
        return 0;
    int places = 0;
    for (++i; i < text.size() && text[i].isDigit(); ++i)
        ++places;
    return places;
}

// Whether the text gives the box a decimal more than it keeps and than `before` shows.
bool addsAPlace(const QObject* box, const QString& before, const QString& after)
{
    const QVariant kept = box ? box->property(kPlaces) : QVariant();
    const int places = decimalsOf(after);
    return kept.isValid() && places > kept.toInt() && places > decimalsOf(before);
}

// Keeps the decimals rule for a box: what it showed before an edit is kept for its validator, which
// sees only the edited text (a paste from the context menu, a drop).
void keepPlaces(QLineEdit* box, int places)
{
    if (!box->property(kPlaces).isValid())
        QObject::connect(box, &QLineEdit::textChanged, box,
                         [box](const QString& text) { box->setProperty(kShown, text); });
    box->setProperty(kPlaces, places);
    box->setProperty(kShown, box->text());
}

// The most a box takes where the window sets one (a discount: the amount it discounts).
class Ceiling : public QObject
{
public:
    Ceiling(QLineEdit* box, std::function<Money()> most, QString message)
        : QObject(box), most(std::move(most)), message(std::move(message))
    {
    }
    std::function<Money()> most;
    QString message;
};

// A helper object of the box's own, of that class (these carry no meta-object, so findChild would take
// any child for one).
template <typename T> T* ownChild(const QObject* box)
{
    for (QObject* child : box->children())
        if (auto* own = dynamic_cast<T*>(child))
            return own;
    return nullptr;
}

// A box of the form that a ceiling holds, and holds within it.
struct HeldCeiling
{
    QPointer<QLineEdit> box;
    const Ceiling* ceiling = nullptr;
};

std::vector<HeldCeiling> heldCeilings(const QWidget* form)
{
    std::vector<HeldCeiling> out;
    if (!form)
        return out;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (const Ceiling* ceiling = ownChild<Ceiling>(box);
            ceiling && EntryIdioms::typedAmount(box) <= ceiling->most())
            out.push_back({box, ceiling});
    return out;
}

// The first of them that a change since took above its ceiling (a discount above a total lowered by
// another box); none when each still holds.
const HeldCeiling* overCeiling(const std::vector<HeldCeiling>& held)
{
    for (const HeldCeiling& h : held)
        if (h.box && EntryIdioms::typedAmount(h.box) > h.ceiling->most())
            return &h;
    return nullptr;
}

// A key on its way into a box whose changes start a window's arithmetic: arithmetic that goes past
// the range meanwhile leaves it to the key's filter to take the key back and say so.
struct KeyUnderWay
{
    bool refused = false;
    QString caption;
    QString message; // what refused it where no figure went past the range
};
KeyUnderWay* gKeyUnderWay = nullptr;
// Arithmetic under way: arithmetic it starts in turn (through a box it fills) is checked with it.
bool gInArithmetic = false;
bool gNestedPast = false;
// A refused key taken back: arithmetic that runs again on the old text says nothing.
bool gTakingBack = false;

class CharacterFilter : public QObject
{
public:
    // Without a kind, every character passes and only the range and sign rules hold.
    CharacterFilter(QLineEdit* box, std::optional<EntryIdioms::KeyFilter> kind)
        : QObject(box), m_box(box), m_kind(kind)
    {
        box->installEventFilter(this);
        if (kind)
            box->setProperty(kKeyFilter, int(*kind));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // A message box taking the focus is part of the burst; moving on to another box is not.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_box->setProperty(kRefusal, QVariant());
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool number = (m_kind && isNumberBox(*m_kind)) || m_box->property(kRanged).toBool();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (number && key->matches(QKeySequence::Paste))
            return guard(key, Edit::Insert, QGuiApplication::clipboard()->text(), true);
        if (number && (key->matches(QKeySequence::Cut) || (key->key() == Qt::Key_Delete && plain)))
            return guard(key, Edit::Delete, QString(), false);
        int code = 0;
        if (key->key() == Qt::Key_Backspace)
            code = 8;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32 && plain)
            code = key->text().at(0).unicode();
        else
            return false; // navigation, Enter, Esc and shortcuts are not typed characters
        int result = code;
        if (m_kind)
            switch (*m_kind) {
            case EntryIdioms::KeyFilter::Numeric:
            case EntryIdioms::KeyFilter::Amount:
            case EntryIdioms::KeyFilter::NonNegative:
                result = NumericKeyFilter(code, m_box->text());
                break;
            case EntryIdioms::KeyFilter::Integer:
                result = IntegerKeyFilter(code);
                break;
            case EntryIdioms::KeyFilter::NumberList:
                result = NumberListKeyFilter(code);
                break;
            case EntryIdioms::KeyFilter::Phone:
                result = PhoneKeyFilter(code);
                break;
            }
        if (result == 0)
            return true;
        if (!number || (code == 8 && !plain))
            return false;
        return guard(key, code == 8 ? Edit::Backspace : Edit::Insert, key->text(), false);
    }

private:
    enum class Edit
    {
        Insert,
        Backspace,
        Delete,
    };

    // The box's text once the key has done its work, as the box would do it.
    QString textAfter(Edit edit, const QString& typed, bool whole) const
    {
        QString text = m_box->text();
        qsizetype from = m_box->cursorPosition();
        qsizetype length = 0;
        if (m_box->hasSelectedText()) {
            from = m_box->selectionStart();
            length = m_box->selectedText().size();
        }
        switch (edit) {
        case Edit::Insert: {
            const qsizetype room = m_box->maxLength() - (text.size() - length);
            text.replace(from, length, whole ? typed : typed.left(std::max<qsizetype>(room, 0)));
            break;
        }
        case Edit::Backspace:
            if (length > 0)
                text.remove(from, length);
            else if (from > 0)
                text.remove(from - 1, 1);
            break;
        case Edit::Delete:
            text.remove(from, length > 0 ? length : 1);
            break;
        }
        return text;
    }

    // A key that would take the box past the range, below zero where it takes no sign, or above
    // the most the window lets it hold, is refused with a message naming the box; the entry stays as
    // it was. A paste is judged whole.
    bool guard(QKeyEvent* key, Edit edit, const QString& typed, bool paste)
    {
        if (m_box->isReadOnly())
            return false;
        const QString before = m_box->text();
        const QString after = textAfter(edit, typed, paste);
        if (after == before)
            return false;
        if ((m_kind == EntryIdioms::KeyFilter::NonNegative || m_box->property(kNoSign).toBool()) &&
            after.count(u'-') > before.count(u'-')) {
            refuseKey(m_box, QStringLiteral("%1 cannot be negative").arg(EntryIdioms::captionOf(m_box)));
            return true;
        }
        if (pastEntryRange(after)) {
            refuseKey(m_box, outOfRangeText(EntryIdioms::captionOf(m_box)));
            return true;
        }
        // A decimal more than the box keeps would be rounded away at the save. A stored figure shown
        // with more places keeps them while the clerk works on it.
        if (addsAPlace(m_box, before, after)) {
            refuseKey(m_box, QStringLiteral("%1: no more than %2 decimals are kept")
                                 .arg(boxName(EntryIdioms::captionOf(m_box)))
                                 .arg(m_box->property(kPlaces).toInt()));
            return true;
        }
        if (const auto* ceiling = ownChild<Ceiling>(m_box)) {
            const double typedAfter = leadingNumber(after);
            if (typedAfter > leadingNumber(before) && typedAfter > ceiling->most().toDouble()) {
                refuseKey(m_box, ceiling->message);
                return true;
            }
        }
        if (!m_box->property(kComputes).toBool() || gKeyUnderWay)
            return false;
        // The box takes the key here, so that the arithmetic it starts is seen through: a key that
        // would take a line, a total or a rate past the range is taken back.
        const int cursor = m_box->cursorPosition();
        const int selectionStart = m_box->selectionStart();
        const int selectionLength = int(m_box->selectedText().size());
        // A box the key's own box holds within (a typed total a discount must stay within) is seen too.
        const std::vector<HeldCeiling> held = heldCeilings(FormSnapshot::formOf(m_box));
        KeyUnderWay underWay;
        gKeyUnderWay = &underWay;
        static_cast<QObject*>(m_box)->event(key);
        gKeyUnderWay = nullptr;
        if (const HeldCeiling* over = underWay.refused ? nullptr : overCeiling(held))
            underWay = {true, QString(), over->ceiling->message};
        if (underWay.refused) {
            gTakingBack = true;
            m_box->setText(before);
            gTakingBack = false;
            if (selectionLength > 0)
                m_box->setSelection(selectionStart, selectionLength);
            else
                m_box->setCursorPosition(cursor);
            // The box typed into is the one named: the clerk's key is what went past.
            refuseKey(m_box, underWay.message.isEmpty() ? outOfRangeText(EntryIdioms::captionOf(m_box))
                                                        : underWay.message);
        }
        return true;
    }

    QLineEdit* m_box;
    std::optional<EntryIdioms::KeyFilter> m_kind;
};

// The layout that holds the widget, and its place in it.
QLayout* layoutHolding(QLayout* layout, const QWidget* widget, int& index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return layout;
        }
        if (QLayout* inner = item->layout())
            if (QLayout* found = layoutHolding(inner, widget, index))
                return found;
    }
    return nullptr;
}

QLabel* labelWithText(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label && !asciiTrim(label->text()).isEmpty() ? label : nullptr;
}

// The caption laid out for a box: its form row's label, the label before it in a row, or the one
// to its left or above it in a grid.
QLabel* labelBeside(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    int index = -1;
    QLayout* layout = parent && parent->layout() ? layoutHolding(parent->layout(), box, index) : nullptr;
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        return qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(box)));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (QLabel* left = column > 0 ? labelWithText(grid->itemAtPosition(row, column - 1)) : nullptr)
            return left;
        return row > 0 ? labelWithText(grid->itemAtPosition(row - 1, column)) : nullptr;
    }
    return index > 0 ? labelWithText(layout->itemAt(index - 1)) : nullptr;
}

// A label's text as a caption: mnemonics, a closing colon and blanks left out ("&Rate :" reads "Rate").
QString plainCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QChar(1), u'&');
    text = asciiTrim(text);
    while (text.endsWith(u':') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Keeps typed and pasted text inside the amounts a box takes.
class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (parent() && addsAPlace(parent(), parent()->property(kShown).toString(), input))
            return Invalid;
        if (const auto amount = Money::parse(input))
            return amount->fitsEntry() ? Acceptable : Invalid;
        static const QStringList starts{QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("."),
                                        QStringLiteral("-."), QStringLiteral("+.")};
        return starts.contains(asciiTrim(input)) ? Intermediate : Invalid;
    }
};

// A number box (an amount, a quantity, a rate) takes no number past what an amount box takes; the
// key filter decides the rest, as it always has.
class NumberRangeValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        static const double largest = double(Money::MaxEntryUnits) / double(Money::Scale);
        if (parent() && parent()->property(kNoSign).toBool() && input.contains(u'-'))
            return Invalid;
        if (parent() && addsAPlace(parent(), parent()->property(kShown).toString(), input))
            return Invalid;
        return std::fabs(leadingNumber(input)) <= largest ? Acceptable : Invalid;
    }
};

std::function<void(const QString&)>& hintSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

QString& hintText()
{
    static QString text;
    return text;
}

std::function<void(const QString&)>& savedSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

QString& savedText()
{
    static QString text;
    return text;
}

// The window whose control the hint on show is about; none for a hint of no window.
QPointer<QWidget>& hintOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Takes its window's hint off the status bar when the window closes.
class HintOwnerWatch : public QObject
{
public:
    explicit HintOwnerWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && hintOwner() == watched)
            StatusHint::set(QString());
        return false;
    }
};

// The window a control belongs to: a dialog, a window of its own or the widget an MDI sub-window holds.
QWidget* documentWindow(QWidget* control)
{
    QWidget* w = control;
    while (!w->isWindow() && w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// The window's own status line: a sunken panel under everything the window lays out, made at its
// first save. It never widens the window: a long text is cut.
ElidedLabel* savedLine(QWidget* window)
{
    const QString name = QStringLiteral("lblSaved");
    if (auto* line = window->findChild<ElidedLabel*>(name, Qt::FindDirectChildrenOnly))
        return line;
    auto* line = new ElidedLabel(window);
    line->setObjectName(name);
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(window->layout())) {
        grid->addWidget(line, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(window->layout())) {
        box->addWidget(line);
    } else if (auto* form = qobject_cast<QFormLayout*>(window->layout())) {
        form->addRow(line);
    } else {
        // A window without a layout grows by the line's height, the line at its foot.
        const int height = line->sizeHint().height();
        line->setGeometry(0, window->height(), window->width(), height);
        window->resize(window->width(), window->height() + height);
    }
    line->setVisible(true);
    return line;
}

} // namespace

namespace EntryIdioms {

void enterAsTab(QWidget* window)
{
    for (QObject* child : window->children())
        if (auto* preview = dynamic_cast<KeyPreview*>(child);
            preview && preview->role() == KeyPreview::EnterAsTab) {
            preview->adoptChildren();
            return;
        }
    new KeyPreview(window, KeyPreview::EnterAsTab);
}

void keepOwnEnterAndEsc(QWidget* control)
{
    control->setProperty(kOwnEnterAndEsc, true);
}

void askBeforeClosingOnEsc(QWidget* window)
{
    new KeyPreview(window, KeyPreview::EscAsk);
}

void closeOnEsc(QWidget* window)
{
    new KeyPreview(window, KeyPreview::EscClose);
}

void lettersWithinPanel(QWidget* panel)
{
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        const QKeySequence letter = button->shortcut();
        if (letter.isEmpty())
            continue;
        button->setShortcut(QKeySequence());
        auto* key = new QShortcut(letter, panel);
        key->setObjectName(button->objectName());
        key->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(key, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->animateClick();
        });
    }
}

void limitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    if (const int length = SchemaCatalogue::global().textLength(table, column); length > 0)
        box->setMaxLength(length);
}

void attachKeyFilter(QLineEdit* box, KeyFilter filter)
{
    new CharacterFilter(box, filter);
    if (filter == KeyFilter::Amount) {
        keepPlaces(box, 2);
        box->setValidator(new AmountValidator(box));
        box->setMaxLength(std::min(box->maxLength(), int(QStringLiteral("-99999999999.9999").size())));
    } else if (filter == KeyFilter::Numeric || filter == KeyFilter::NonNegative)
        box->setValidator(new NumberRangeValidator(box));
}

namespace {

// The box keeps the range whatever its key filter: one without a filter gets one that passes every
// character.
void ranged(QLineEdit* box)
{
    box->setProperty(kRanged, true);
    if (!ownChild<CharacterFilter>(box))
        new CharacterFilter(box, std::nullopt);
}

} // namespace

void holdsAmount(QLineEdit* box, Sign sign)
{
    ranged(box);
    box->setProperty(kNoSign, sign == Sign::Refused);
    if (!box->validator())
        box->setValidator(new NumberRangeValidator(box));
}

void holdsMoney(QLineEdit* box, Sign sign)
{
    holdsAmount(box, sign);
    keepsDecimals(box, 2);
}

void keepsDecimals(QLineEdit* box, int places)
{
    ranged(box);
    keepPlaces(box, places);
}

void limitTo(QLineEdit* box, std::function<Money()> most, const QString& message)
{
    ranged(box);
    delete ownChild<Ceiling>(box);
    new Ceiling(box, std::move(most), message);
}

void discountWithin(QLineEdit* percent, QLineEdit* amount, const QLineEdit* total)
{
    const QString message = QStringLiteral("Discount cannot be more than the amount");
    if (percent)
        limitTo(
            percent, [] { return Money::fromUnits(100 * Money::Scale); }, message);
    limitTo(
        amount, [total] { return typedAmount(total); }, message);
}

std::optional<std::pair<QLineEdit*, QString>> aboveItsLimit(const QWidget* form)
{
    if (form)
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            if (const Ceiling* ceiling = ownChild<Ceiling>(box);
                ceiling && typedAmount(box) > ceiling->most())
                return std::pair{box, ceiling->message};
    return std::nullopt;
}

std::optional<std::pair<QLineEdit*, QString>> aboveItsLimitWere(const QWidget* form, QLineEdit* box,
                                                                const Money& amount)
{
    const QString shown = box->text();
    const auto put = [box](const QString& text) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    };
    put(amount.toString00());
    const auto above = aboveItsLimit(form);
    put(shown);
    return above;
}

bool amountInRange(QLineEdit* box, const QString& caption)
{
    if (const auto amount = Money::parse(box->text()); amount && amount->fitsEntry())
        return true;
    amountOutOfRange(box, caption);
    return false;
}

Money typedAmount(const QLineEdit* box)
{
    return Money::fromDouble(leadingNumber(box->text())).roundedTo2();
}

bool amountGiven(QLineEdit* box)
{
    if (!typedAmount(box).isZero())
        return true;
    ui().notice(QStringLiteral("Amount should not be blank or zero"));
    showField(box);
    return false;
}

void amountOutOfRange(QWidget* box, const QString& caption)
{
    ui().notice(outOfRangeText(caption));
    showField(box);
}

void showField(QWidget* control)
{
    if (!control)
        return;
    for (QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(holder))
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->widget(page)->isAncestorOf(control) || tabs->widget(page) == control)
                    tabs->setCurrentIndex(page);
    control->setFocus();
}

bool amountArithmetic(QWidget* box, const QString& caption, const std::function<void()>& work)
{
    if (gInArithmetic) {
        // Started by the arithmetic under way, through a box it fills: checked and taken back with it.
        try {
            work();
        } catch (const MoneyRangeError&) {
            gNestedPast = true;
        }
        return !gNestedPast;
    }
    const FormSnapshot shown(FormSnapshot::formOf(box));
    const std::vector<HeldCeiling> held = heldCeilings(FormSnapshot::formOf(box));
    bool past = false;
    {
        struct Running
        {
            Running()
            {
                gInArithmetic = true;
                gNestedPast = false;
            }
            ~Running() { gInArithmetic = false; }
        } running;
        try {
            work();
        } catch (const MoneyRangeError&) {
            past = true;
        }
        past = past || gNestedPast;
    }
    // A line, a total or a rate the work filled past what a box takes is as much out of range.
    QLineEdit* pastBox = nullptr;
    if (!past) {
        pastBox =
            shown.changedBox([](const QLineEdit* b) { return showsAmount(b) && pastEntryRange(b->text()); });
        past = pastBox != nullptr;
    }
    // A box the work took above what the window lets it hold (a discount above the total that a lower
    // service charge left) is refused where it arose, as a figure past the range is.
    if (const HeldCeiling* over = past ? nullptr : overCeiling(held)) {
        shown.restore();
        if (gKeyUnderWay) {
            if (!gKeyUnderWay->refused)
                *gKeyUnderWay = {true, captionOf(box), over->ceiling->message};
            return false;
        }
        if (!gTakingBack) {
            ui().notice(over->ceiling->message);
            showField(box);
        }
        return false;
    }
    if (!past)
        return true;
    shown.restore();
    QString said = caption.isEmpty() ? captionOf(box) : caption;
    if (pastBox)
        if (const QString name = captionOf(pastBox); !name.isEmpty())
            said = name;
    if (gKeyUnderWay) {
        if (!gKeyUnderWay->refused)
            *gKeyUnderWay = {true, said};
        return false;
    }
    if (!gTakingBack)
        amountOutOfRange(box, said);
    return false;
}

bool showsPastRange(const QLineEdit* box)
{
    return pastEntryRange(box->text());
}

QString captionOf(const QWidget* box)
{
    if (const QVariant named = box->property(kCaption); named.isValid())
        return named.toString();
    if (const QWidget* form = FormSnapshot::formOf(box))
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == box)
                return plainCaption(label->text());
    if (const QLabel* label = labelBeside(box))
        return plainCaption(label->text());
    return box->objectName();
}

void nameBox(QWidget* box, const QString& caption)
{
    box->setProperty(kCaption, plainCaption(caption));
}

void computesFrom(QLineEdit* box, const QString& caption)
{
    box->setProperty(kComputes, true);
    if (!caption.isEmpty() && !box->property(kCaption).isValid())
        nameBox(box, caption);
}

void closeWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

bool confirmClose()
{
    return ui().question(QStringLiteral("Would you like to close the form"));
}

} // namespace EntryIdioms

void StatusHint::set(const QString& text)
{
    hintOwner() = nullptr;
    hintText() = text;
    if (hintSink())
        hintSink()(text);
}

void StatusHint::setFrom(QWidget* control, const QString& text)
{
    QWidget* window = control->window();
    if (!window->findChild<HintOwnerWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new HintOwnerWatch(window);
    set(text);
    hintOwner() = window;
}

void StatusHint::saved(QWidget* window, const QString& what, const QString& which)
{
    saved(window, what, which, QString());
}

void StatusHint::saved(QWidget* window, const QString& what, const QString& which, const QString& note)
{
    savedText() = asciiTrim(which).isEmpty()
                      ? what + QStringLiteral(" saved")
                      : what + QLatin1Char(' ') + asciiTrim(which) + QStringLiteral(" saved");
    if (!note.isEmpty())
        savedText() += QStringLiteral(", ") + note;
    if (window)
        savedLine(documentWindow(window))->setText(savedText());
    if (savedSink())
        savedSink()(savedText());
}

QString StatusHint::lastSaved()
{
    return savedText();
}

void StatusHint::setSavedSink(std::function<void(const QString&)> sink)
{
    savedSink() = std::move(sink);
}

QString StatusHint::current()
{
    return hintText();
}

void StatusHint::setSink(std::function<void(const QString&)> sink)
{
    hintSink() = std::move(sink);
}
