/*
 * Stands in for the user in tests: calls are answered at once from queues and handlers filled
 * beforehand, and messages, progress and modal dialogs are recorded for later checks. Queued
 * answers, prompts and files are used up in order, one a call, whatever the call's text; a modal
 * handler is found by the dialog's objectName and stays for the next showing.
 */
#include "scriptedui.h"

#include <QDialog>
#include <QStringList>

#include <cstdio>

ScriptedUi::ScriptedUi()
{
    UiService::install(this);
}

ScriptedUi::~ScriptedUi()
{
    UiService::install(nullptr);
}

UiService::Answer ScriptedUi::ask(const Message& message)
{
    m_messages.push_back(message);
    // Death tests read what was shown from standard error.
    std::fprintf(stderr, "[ui] %s\n", qPrintable(message.text));
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return message.defaultAnswer;
}

bool ScriptedUi::progress(const Progress& progress)
{
    m_progress.push_back(progress);
    return !m_onProgress || m_onProgress(progress);
}

void ScriptedUi::progressDone()
{
    ++m_progressEnded;
}

std::optional<QString> ScriptedUi::prompt(const QString& title, const QString& label, const QString&)
{
    // Kept as a message with the label as its text, so texts(), lastText() and saw() cover prompts
    // too; no queued answer is used up.
    m_messages.push_back(Message{label, title, Icon::None, Buttons::OkCancel, Answer::Ok});
    if (m_prompts.empty())
        return std::nullopt;
    // A queued std::nullopt cancels this prompt and still takes its turn.
    auto text = m_prompts.front();
    m_prompts.pop_front();
    return text;
}

std::optional<QString> ScriptedUi::chooseOpenFile(const QString&, const QString&)
{
    if (m_files.empty())
        return std::nullopt;
    auto path = m_files.front();
    m_files.pop_front();
    return path;
}

int ScriptedUi::runModal(QDialog& dialog)
{
    m_modalsShown.push_back(dialog.objectName());
    auto it = m_modalHandlers.find(dialog.objectName());
    if (it == m_modalHandlers.end())
        return QDialog::Rejected;
    return it->second(dialog);
}

void ScriptedUi::onModal(const QString& objectName, std::function<int(QDialog&)> handler)
{
    // A second handler for the same name replaces the first.
    m_modalHandlers[objectName] = std::move(handler);
}

std::vector<UiService::Progress> ScriptedUi::progressShown(const QString& title) const
{
    std::vector<Progress> shown;
    for (const Progress& p : m_progress)
        if (p.title == title)
            shown.push_back(p);
    return shown;
}

QStringList ScriptedUi::texts() const
{
    QStringList list;
    for (const Message& m : m_messages)
        list << m.text;
    return list;
}

QString ScriptedUi::lastText() const
{
    return m_messages.empty() ? QString() : m_messages.back().text;
}

bool ScriptedUi::saw(const QString& text) const
{
    for (const Message& m : m_messages)
        if (m.text == text)
            return true;
    return false;
}

void ScriptedUi::clear()
{
    // Only the records go: queued answers, prompts and files and the handlers stay for what
    // follows.
    m_messages.clear();
    m_modalsShown.clear();
    m_progress.clear();
    m_progressEnded = 0;
}
