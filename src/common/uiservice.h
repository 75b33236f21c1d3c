#pragma once

#include <QString>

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

    virtual ~UiService() = default;

    virtual Answer ask(const Message& message) = 0;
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
    Answer ask(const Message& message) override;
    std::optional<QString> prompt(const QString& title, const QString& label,
                                  const QString& initial) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;

protected:
    int runModal(QDialog& dialog) override;
};

inline UiService& ui()
{
    return UiService::instance();
}
