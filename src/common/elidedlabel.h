#pragma once

#include <QLabel>

// A label that keeps to the width its layout gives it, so a long text never widens its window nor
// moves the controls beside it: a text too long is shown cut with an ellipsis, and the whole text is
// in its tooltip. text() is the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // In place of QLabel's, so the tooltip follows the text; call them on an ElidedLabel.
    void setText(const QString& text);
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
};
