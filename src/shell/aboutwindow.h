#pragma once

#include <QDialog>

#include <functional>

class QTimer;

// The About box: St_Aboutus at start-up (closes itself after ten ticks, then hands over to the
// login) and St_Aboutus1 from the Windows menu (modal, Esc closes).
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        StartUp,
        Menu
    };

    // At start-up `next` runs once, when the window is done.
    explicit AboutWindow(Kind kind, std::function<void()> next = {}, QWidget* parent = nullptr);

    static constexpr int kTickMs = 400;
    static constexpr int kTicks = 10;

    // One tick of Timer1.
    void tick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ok();
    void handOver();

    Kind m_kind;
    std::function<void()> m_next;
    QTimer* m_timer = nullptr;
    int m_ticks = 1;
    bool m_handedOver = false;
};
