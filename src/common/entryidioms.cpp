#include "entryidioms.h"

#include "elidedlabel.h"
#include "money.h"
#include "schema.h"
#include "uiservice.h"
#include "values.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

class CharacterFilter : public QObject
{
public:
    CharacterFilter(QLineEdit* box, EntryIdioms::KeyFilter kind) : QObject(box), m_box(box), m_kind(kind)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int code = 0;
        if (key->key() == Qt::Key_Backspace)
            code = 8;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32 &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = key->text().at(0).unicode();
        else
            return false; // navigation, Enter, Esc and shortcuts are not typed characters
        int result = 0;
        switch (m_kind) {
        case EntryIdioms::KeyFilter::Numeric:
            result = NumericKeyFilter(code, m_box->text());
            break;
        case EntryIdioms::KeyFilter::Integer:
            result = IntegerKeyFilter(code);
            break;
        case EntryIdioms::KeyFilter::NumberList:
            result = NumberListKeyFilter(code);
            break;
        case EntryIdioms::KeyFilter::Amount:
            result = NumericKeyFilter(code, m_box->text());
            break;
        case EntryIdioms::KeyFilter::Phone:
            result = PhoneKeyFilter(code);
            break;
        }
        return result == 0;
    }

private:
    QLineEdit* m_box;
    EntryIdioms::KeyFilter m_kind;
};

// Keeps typed and pasted text inside the amounts a box takes.
class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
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

void limitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    if (const int length = SchemaCatalogue::global().textLength(table, column); length > 0)
        box->setMaxLength(length);
}

void attachKeyFilter(QLineEdit* box, KeyFilter filter)
{
    new CharacterFilter(box, filter);
    if (filter == KeyFilter::Amount) {
        box->setValidator(new AmountValidator(box));
        box->setMaxLength(std::min(box->maxLength(), int(QStringLiteral("-99999999999.9999").size())));
    } else if (filter == KeyFilter::Numeric)
        box->setValidator(new NumberRangeValidator(box));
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

void amountOutOfRange(QWidget* box, const QString& caption)
{
    QString name = caption; // "Rate Room :" reads "Rate Room"
    while (name.endsWith(u':') || name.endsWith(u' '))
        name.chop(1);
    ui().notice(QStringLiteral("%1: the amount is out of range").arg(name));
    if (box)
        box->setFocus();
}

bool amountArithmetic(QWidget* box, const QString& caption, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const MoneyRangeError&) {
        amountOutOfRange(box, caption);
        return false;
    }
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
    savedText() = asciiTrim(which).isEmpty()
                      ? what + QStringLiteral(" saved")
                      : what + QLatin1Char(' ') + asciiTrim(which) + QStringLiteral(" saved");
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
