/*
 * Works derived boxes out again when the boxes they come from change. Declaring a figure connects
 * its source boxes; a change signal then runs the figures that list that box, while a full rework
 * runs them all. A result written into a watched box raises that box's own signal, so a chain of
 * figures is worked through in nested calls.
 */
#include "workedfigures.h"

#include "common/entryidioms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

WorkedFigures::WorkedFigures(QWidget* window) : QObject(window), m_window(window) {}

void WorkedFigures::declare(const QList<QWidget*>& figures, const QList<QWidget*>& from,
                            std::function<void()> work)
{
    for (QWidget* figure : figures)
        Q_ASSERT_X(!from.contains(figure), "WorkedFigures::declare", "a figure cannot come from itself");
    m_figures.push_back({figures, from, std::move(work)});
    for (QWidget* box : from)
        watch(box);
}

void WorkedFigures::watch(QWidget* box)
{
    // Null boxes are skipped. A box that feeds several figures is connected once, else one change
    // would run each of them repeatedly.
    if (!box || m_watched.contains(box))
        return;
    m_watched.insert(box);
    const auto changed = [this, box] { boxChanged(box); };
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        EntryIdioms::computesFrom(line, QString());
        connect(line, &QLineEdit::textChanged, this, changed);
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        // A list that shows a text of its own (a code loaded, a room handed over) changes with it.
        if (list->lineEdit())
            connect(list->lineEdit(), &QLineEdit::textChanged, this, changed);
        else
            connect(list, &QComboBox::currentTextChanged, this, changed);
    } else if (auto* tick = qobject_cast<QAbstractButton*>(box)) {
        connect(tick, &QAbstractButton::toggled, this, changed);
    } else if (auto* moment = qobject_cast<QDateTimeEdit*>(box)) {
        connect(moment, &QDateTimeEdit::dateTimeChanged, this, changed);
    } else {
        qFatal("WorkedFigures: %s is not a box a figure can come from", qPrintable(box->objectName()));
    }
}

void WorkedFigures::boxChanged(QWidget* box)
{
    // Changes made during filling are dropped, not queued; only a later change or rework() brings
    // the figures up to date.
    if (m_filling > 0)
        return;
    EntryIdioms::amountArithmetic(box, QString(), [this, box] {
        for (Figure& figure : m_figures)
            if (figure.from.contains(box))
                run(figure, box);
    });
}

void WorkedFigures::rework()
{
    if (m_filling > 0)
        return;
    EntryIdioms::amountArithmetic(m_window, QString(), [this] {
        for (Figure& figure : m_figures)
            run(figure, nullptr);
    });
}

void WorkedFigures::run(Figure& figure, QWidget* changed)
{
    // A figure whose work fills a box it comes from is not worked out again inside itself.
    if (figure.running)
        return;
    // Restores both values on every way out, an exception from the work included. If quantity
    // feeds amount and amount feeds VAT, changed() is quantity, then amount while VAT runs, then
    // quantity again.
    struct Running
    {
        Figure& figure;
        QWidget*& current;
        QWidget* before;
        Running(Figure& f, QWidget*& c, QWidget* now) : figure(f), current(c), before(c)
        {
            figure.running = true;
            current = now;
        }
        ~Running()
        {
            figure.running = false;
            current = before;
        }
    } running(figure, m_changed, changed);
    figure.work();
}
