#pragma once

#include "messagekinds.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class StatusOptionsBox;

// One message, as `gMsgId` names it, read again each time the window becomes active. Nothing is
// saved.
class MessageShowWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MessageShowWindow(const MessageKind& kind, QWidget* parent = nullptr);

    // The window, or nullptr after the view right's refusal (it has said why).
    static QWidget* open(const MessageKind& kind);

    void load();

protected:
    bool event(QEvent* event) override;

private:
    const MessageKind& m_kind;
    QLineEdit* m_from;
    QLineEdit* m_date;
    QLineEdit* m_time;
    StatusOptionsBox* m_status;
    QPlainTextEdit* m_message;
};
