#pragma once

#include "common/uiservice.h"

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// A UI service for tests: records every message, answers from a script and never blocks.
// Installs itself for its lifetime.
class ScriptedUi : public UiService
{
public:
    ScriptedUi();
    ~ScriptedUi() override;

    Answer ask(const Message& message) override;
    bool progress(const Progress& progress) override;
    void progressDone() override;
    std::optional<QString> prompt(const QString& title, const QString& label,
                                  const QString& initial) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;

    // The next ask() returns this; with nothing queued each message gets its default answer.
    void answerNext(Answer answer) { m_answers.push_back(answer); }
    void promptNext(std::optional<QString> text) { m_prompts.push_back(std::move(text)); }
    // The next file chosen; with nothing queued the choice is cancelled.
    void chooseFileNext(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    // What to do when a dialog with this objectName is shown modally; unscripted dialogs are rejected.
    void onModal(const QString& objectName, std::function<int(QDialog&)> handler);
    // Called with each progress shown; its answer is the user's (false: stop). Unscripted, the work goes on.
    void onProgress(std::function<bool(const Progress&)> handler) { m_onProgress = std::move(handler); }
    // Every progress shown, in turn, and how many times a progress went.
    const std::vector<Progress>& progressShown() const { return m_progress; }
    // Of those, the ones under the title.
    std::vector<Progress> progressShown(const QString& title) const;
    int progressEnded() const { return m_progressEnded; }

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const;
    bool saw(const QString& text) const;
    const std::vector<QString>& modalsShown() const { return m_modalsShown; }
    void clear();

protected:
    int runModal(QDialog& dialog) override;

private:
    std::vector<Message> m_messages;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_prompts;
    std::deque<std::optional<QString>> m_files;
    std::map<QString, std::function<int(QDialog&)>> m_modalHandlers;
    std::vector<QString> m_modalsShown;
    std::vector<Progress> m_progress;
    std::function<bool(const Progress&)> m_onProgress;
    int m_progressEnded = 0;
};
