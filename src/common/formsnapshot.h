#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// What a form shows in its boxes, captions and grids, taken before a change so that the change can be
// taken back whole: the texts of every line box, label and grid cell, and each grid's line count.
class FormSnapshot
{
public:
    explicit FormSnapshot(QWidget* form);

    // The first box whose text the change left different and that the test picks out; none otherwise.
    QLineEdit* changedBox(const std::function<bool(const QLineEdit*)>& picked) const;
    // Every box and grid back to what it showed, without a signal: what was computed from them is
    // taken back with them.
    void restore() const;

    // The form a box belongs to: its window, or its page in the main window's workspace.
    static QWidget* formOf(const QWidget* box);

private:
    struct Box
    {
        QPointer<QLineEdit> box;
        QString text;
    };
    struct Grid
    {
        QPointer<QTableWidget> grid;
        int rows = 0;
        int columns = 0;
        QStringList cells;
    };

    struct Caption
    {
        QPointer<QLabel> label;
        QString text;
    };

    std::vector<Box> m_boxes;
    std::vector<Caption> m_captions;
    std::vector<Grid> m_grids;
};
