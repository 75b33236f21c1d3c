#pragma once

#include "messagekinds.h"
#include "messagestore.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// A member's message list: the user's inbox (staff), or the messages of the chosen guests in
// house over a period (guests). A read box in each row's "Date & Time" cell is written at once.
class MessageListWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MessageListWindow(const MessageKind& kind, QWidget* parent = nullptr);

    void RestoreData();

    // The buttons.
    void display();
    void reply();
    void compose();
    void deleteRead();

    QTableWidget* grid() const { return m_grid; }
    // The grid's click: makes the row current.
    void clickRow(int row, int column);

private:
    void readBoxChanged(int row, bool ticked);
    qint64 keyOf(int row) const;

    const MessageKind& m_kind;
    QLabel* m_hi = nullptr;
    QListWidget* m_guests = nullptr;
    std::vector<MessageReceiver> m_receivers;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QCheckBox* m_read;
    QCheckBox* m_unread;
    QTableWidget* m_grid;
    QPushButton* m_display;
    QPushButton* m_delete;
    std::vector<StoredMessage> m_listed;
    int m_current = -1;
    bool m_filling = false;
};
