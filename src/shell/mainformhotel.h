#pragma once

#include <QMainWindow>

#include <memory>

class MainMenus;
class QLabel;
class QMdiArea;
class QTimer;

// MainFormHotel: the multiple-document main window with its status bar and server clock. Loaded by
// the first successful login; it reads the installation's settings when it loads and the report
// company lines at every activation.
class MainFormHotel : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainFormHotel(QWidget* parent = nullptr);
    ~MainFormHotel() override;

    // The main window once loaded, else nullptr.
    static MainFormHotel* instance();
    // The main window, loaded on first use.
    static MainFormHotel& loadOnce();
    // The menu bar and toolbars; nullptr leaves the window without them.
    static void setMenus(std::shared_ptr<MainMenus> menus);

    // After a successful login: switch the menus by the user's rights, show the user and the window.
    void acceptLogin(const QString& typedLoginId);

    // Commands of the menu bar and toolbar.
    void exitCommand();
    void logIn();
    void logOut();

    // Panels of StatusBar1: 0 user and hints, 1 what the last save stored, 2 server clock; nullptr
    // for any other.
    QLabel* statusPanel(int index) const;
    // Timer1: the server clock in the second panel; once a minute the areas' minute tasks.
    void showServerTime();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void activated();
    bool askExit();
    bool showLoginModally();

    QMdiArea* m_area = nullptr;
    QTimer* m_clock = nullptr;
    QLabel* m_panels[3] = {};
    bool m_exitConfirmed = false;
};
