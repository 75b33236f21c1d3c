/*
 * Small helpers for building and driving the grids, lists and pickers of several windows. They
 * keep no state of their own: what they change lives in the widget passed in. onListChoice() and
 * selectQuietly() belong together, the first reacting to a list's signals and the second moving
 * the current row without sending them.
 */
#include "serviceswidgets.h"

#include "common/uiservice.h"

#include <QDateEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimeEdit>

bool permitted(bool allowed, const QString& refusal)
{
    if (!allowed)
        ui().notice(refusal);
    return allowed;
}

QDateEdit* datePicker(QWidget* parent, const QString& name, const QDate& date)
{
    auto* picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    // The C locale keeps the month names of "MMM" in English whatever the system's language.
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* timePicker(QWidget* parent, const QString& name, const QString& format)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(format);
    return picker;
}

void paintRow(QTableWidget* grid, int row, bool removed, bool firstWhite)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem* item = grid->item(row, c);
        // A cell has no item until one is set, and the colour is held by the item, so empty cells
        // get one here.
        if (!item)
            grid->setItem(row, c, item = new QTableWidgetItem);
        if (removed)
            item->setBackground(QColor(255, 0, 0));
        else if (c == 0 && !firstWhite)
            item->setBackground(grid->palette().color(QPalette::Button));
        else
            item->setBackground(Qt::white);
    }
}

void onListChoice(QListWidget* list, std::function<void(int)> choose)
{
    // A click on the row that is already current changes no row, so clicks need their own
    // connection.
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [list, choose](QListWidgetItem* item) { choose(list->row(item)); });
    // The focus test leaves out row changes made by code while the user is elsewhere. One click in
    // a focused list can reach `choose` through both connections, so it must bear being run twice
    // with the same position.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list, choose](int row) {
        if (list->hasFocus())
            choose(row);
    });
}

bool selectQuietly(QListWidget* list, int position)
{
    if (position < 0 || position >= list->count())
        return false;
    const QSignalBlocker blocker(list);
    list->setCurrentRow(position);
    return true;
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // An existing item is reused, so the colour paintRow() gave it stays.
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}
