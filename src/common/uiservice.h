#pragma once

#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QWidget;

// Every message box, question, prompt and modal hand-off goes through here, so that tests can
// script the answers and nothing ever blocks on a modal window.
class UiService
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical,
        Question
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    struct Message
    {
        QString text;
        QString title;
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
    };

    // Work the user waits for, shown while it goes on: what it is and how far it has come.
    struct Progress
    {
        QString title;
        QString text;
        qint64 done = 0;
        qint64 total = 0; // 0: not known
        bool cancellable = false;
    };

    virtual ~UiService() = default;

    virtual Answer ask(const Message& message) = 0;
    // Shows the progress at once, or brings it up to date, without waiting for the user; false once the
    // user asked to stop (a cancellable one only).
    virtual bool progress(const Progress& progress) = 0;
    // The work is over: its progress goes.
    virtual void progressDone() = 0;
    // A line of text from the user; nullopt when cancelled.
    virtual std::optional<QString> prompt(const QString& title, const QString& label,
                                          const QString& initial = QString()) = 0;
    // Shows the dialog modally, fitted to the screen it opens on, and returns its result
    // (QDialog::Accepted or Rejected).
    int showModal(QDialog& dialog);
    // A file to open, chosen by the user; nullopt when cancelled. The filter is a dialog filter such
    // as "All Files (*)".
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) = 0;

    // Notice: OK, title "Error" unless given; the critical icon under "Error", else the information one.
    void notice(const QString& text, const QString& title = QStringLiteral("Error"));
    // Question: question icon, Yes and No (Yes first), title "Confirmation"; true on Yes.
    bool question(const QString& text, const QString& title = QStringLiteral("Confirmation"),
                  Answer defaultAnswer = Answer::Yes);
    // Plain box: no icon, OK, the program's title.
    void plain(const QString& text);

    static UiService& instance();
    // Replaces the service (tests install a scripted one); nullptr restores the real one.
    static void install(UiService* service);

protected:
    // Runs the dialog, already fitted to its screen.
    virtual int runModal(QDialog& dialog) = 0;
};

// The real service: Qt message boxes and dialogs.
class QtUiService : public UiService
{
public:
    QtUiService();
    ~QtUiService() override;

    Answer ask(const Message& message) override;
    bool progress(const Progress& progress) override;
    void progressDone() override;
    std::optional<QString> prompt(const QString& title, const QString& label,
                                  const QString& initial) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;

protected:
    int runModal(QDialog& dialog) override;

private:
    struct Shown;
    std::unique_ptr<Shown> m_shown; // the progress on screen, if any
};

inline UiService& ui()
{
    return UiService::instance();
}
