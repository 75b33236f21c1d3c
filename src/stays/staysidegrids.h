#pragma once

#include "staystore.h"
#include "todoentry.h"
#include "todogridlayout.h"

#include <QObject>
#include <QStringList>

#include <vector>

class MarkedLineGrid;
class OptionalDateBox;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

// The three side lists of a stay window: the to-do lines, the free limits per outlet and the
// outlets billed separately. Lines change only in the window; the save writes them.
class StaySideGrids : public QObject
{
    Q_OBJECT

public:
    // freeLimitChangeRestores: a change of a removed free-limit line brings it back;
    // freeLimitRightAligned: the amounts stand to the right.
    StaySideGrids(QWidget* window, bool freeLimitChangeRestores, bool freeLimitRightAligned = false,
                  const ToDoGridLayout& toDoLayout = stayToDoLayout());

    QWidget* toDoPage() const { return m_toDoPage; }
    QWidget* freeLimitPage() const { return m_freeLimitPage; }
    MarkedLineGrid* toDoGrid() const { return m_toDo; }
    MarkedLineGrid* freeLimitGrid() const { return m_freeLimit; }
    const ToDoGridLayout& toDoLayout() const { return m_toDoLayout; }

    void FormatToDoGrid();
    void FormatFreeLimitGrid();
    void ClearFields();
    void ClearCheckBoxes();
    // The outlets by code (FillOutlet) and by name in stored order (FillChannelId).
    void FillOutlet(const std::vector<ListChoice>& outlets);
    void FillChannelId(const std::vector<ListChoice>& outlets);
    // More entries after those listed, the list not emptied first.
    void appendChannels(const std::vector<ListChoice>& outlets);
    // Both appointment pickers to a moment.
    void setAppointment(const QDateTime& at);

    // The to-do editor: "&Add/Change", "&New", "Re&move" and a click on a line.
    void addChangeToDo();
    void newToDo();
    void removeToDo();
    void FillFormToDoEvents(int line);
    // The free-limit editor.
    void addChangeFreeLimit();
    void newFreeLimit();
    void removeFreeLimit();
    void FillFormToDoEvents1(int line);

    // A stored stay's lines.
    // order: the layout whose cells the to-do lines fill, where it is not the grid's own.
    void showStay(const StayRecord& stay, const ToDoGridLayout* order = nullptr);
    // A to-do line's cells as the save writes them, in the stored columns' order; a column no box
    // fills is Null.
    QStringList storedToDoCells(int line) const;
    // The ticked separate-bill entries, each as the outlet id of the first entry of the same name,
    // and the name.
    std::vector<std::pair<qint64, QString>> separateBillOutlets() const;

private:
    void buildToDo(QWidget* window);
    void buildFreeLimit(QWidget* window, bool rightAligned);
    void writeToDoLine(int line, bool added);
    QString outletIdOf(const QString& outlet) const;
    QWidget* toDoBox(const QString& name) const;

    const ToDoGridLayout& m_toDoLayout;
    bool m_changeRestores;
    QWidget* m_toDoPage = nullptr;
    QWidget* m_freeLimitPage = nullptr;
    MarkedLineGrid* m_toDo = nullptr;
    MarkedLineGrid* m_freeLimit = nullptr;
    ToDoEntry m_entry;
    QLabel* m_line = nullptr; // lblid
    QComboBox* m_outlet = nullptr;
    QLineEdit* m_freeAmount = nullptr;
    QLabel* m_freeLine = nullptr; // lblid1
    QListWidget* m_separate = nullptr;
    QStringList m_outletIds;   // OutletChannelIds
    QStringList m_separateIds; // SeparateBillChannelIds
};
