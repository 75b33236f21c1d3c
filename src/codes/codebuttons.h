#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of the code windows: named like the control, and never pressed by Enter (Enter moves on).
QPushButton* codeButton(QWidget* parent, const QString& name, const QString& caption);
