/*
 * Builds a window with one message and a close button; the label holds the only copy of the text,
 * so text() reads it back from there.
 */
#include "alarmwindow.h"

#include "common/formwidgets.h"

#include <QLabel>
#include <QVBoxLayout>

AlarmWindow::AlarmWindow(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_alarm"));
    setWindowTitle(QStringLiteral("Alarm"));
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    auto* row = new QHBoxLayout;
    addCommandButton(row, this, "cmdClose", "Close", &QWidget::close);
    layout->addLayout(row);
}

QString AlarmWindow::text() const
{
    return m_label->text();
}
