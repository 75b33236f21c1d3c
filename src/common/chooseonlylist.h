#pragma once

#include <QComboBox>

// A list from which a value is only picked: typed characters, Backspace and Delete are discarded,
// while Enter, Tab and the arrow keys pass on. The program may still show a text that is not
// among the entries (a code handed over or loaded).
class ChooseOnlyList : public QComboBox
{
    Q_OBJECT

public:
    explicit ChooseOnlyList(const QString& name, QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    // Shows the text, choosing its entry when one reads the same.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
