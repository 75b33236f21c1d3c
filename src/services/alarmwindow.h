/*
 * Takes its message at construction and offers no setter to change it later.
 */
#pragma once

#include <QWidget>

class QLabel;

// "Alarm": a label and "Close".
class AlarmWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmWindow(const QString& text = QString(), QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_label;
};
