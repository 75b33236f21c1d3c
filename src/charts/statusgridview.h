#pragma once

#include <QTableView>

// The status grids' table. A merged run of a guest's days still stands for its days one by one: a
// click acts on the day under the pointer, and the arrow keys move a day at a time inside a run.
class StatusGridView : public QTableView
{
public:
    explicit StatusGridView(QWidget* parent = nullptr);

    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
