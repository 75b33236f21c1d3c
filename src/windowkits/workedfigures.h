#pragma once

#include <QList>
#include <QObject>
#include <QSet>

#include <deque>
#include <functional>

class QWidget;

// The figures a window works out from its boxes, each declared once with the boxes it comes from.
// A change of any of those boxes, typed, picked, ticked or filled in by the window, works the figures
// declared from it out again, so no box can be left out of the arithmetic it feeds. A figure the clerk
// typed stands until one of its boxes changes; a figure that is itself a box of another (a line's
// amount, of its VAT) carries the change on.
class WorkedFigures : public QObject
{
public:
    explicit WorkedFigures(QWidget* window);

    // The boxes it comes from may be line edits (their text), combo lists (their choice), tick boxes
    // and options, and date or time boxes. The work fills the figures from them; it runs as a window's
    // arithmetic on amounts does (EntryIdioms::amountArithmetic), so a figure taken past the money range
    // is refused, naming the box that changed. Figures declared from one box are worked out in the order
    // they were declared.
    void declare(const QList<QWidget*>& figures, const QList<QWidget*>& from, std::function<void()> work);

    // The box whose change the work under way answers; nullptr when every figure is worked out again.
    QWidget* changed() const { return m_changed; }
    // Every figure worked out again, as the boxes now stand.
    void rework();

    // While the window fills its boxes itself (clearing the entry, showing a stored document or a line
    // picked back), nothing is worked out: the figures it puts in stand as they were stored.
    class Filling
    {
    public:
        explicit Filling(WorkedFigures& figures) : m_figures(figures) { ++m_figures.m_filling; }
        ~Filling() { --m_figures.m_filling; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        WorkedFigures& m_figures;
    };
    [[nodiscard]] Filling filling() { return Filling(*this); }

private:
    struct Figure
    {
        QList<QWidget*> figures;
        QList<QWidget*> from;
        std::function<void()> work;
        bool running = false;
    };

    void watch(QWidget* box);
    void boxChanged(QWidget* box);
    void run(Figure& figure, QWidget* changed);

    QWidget* m_window;
    std::deque<Figure> m_figures; // a declaration added meanwhile moves none under way
    QSet<QWidget*> m_watched;
    QWidget* m_changed = nullptr;
    int m_filling = 0;
};
