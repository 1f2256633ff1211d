// SPDX-License-Identifier: MIT
#include "scripteddialogs.h"

namespace qv::core {

// Answers still queued are kept, so a test can clear between steps and go on with the same script.
void ScriptedDialogs::clearRecords()
{
    m_messages.clear();
    m_fileDialogs.clear();
    m_prompts.clear();
    m_printDialogs.clear();
    m_unanswered = 0;
}

MessageAnswer ScriptedDialogs::message(const MessageRequest &request)
{
    m_messages.push_back(request);
    if (m_messageAnswers.empty()) {
        // An informational box needs no script; a question without an answer is counted.
        if (request.buttons != MessageButtons::Ok)
            ++m_unanswered;
        // An unscripted question is answered with Cancel.
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    // An Ok-only box also takes the front answer when one is queued, so a script with a later
    // question needs an entry for the box before it.
    const MessageAnswer answer = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return answer;
}

// Open and save dialogs draw on one queue, so their answers must be queued in the order the
// dialogs appear.
std::optional<QString> ScriptedDialogs::nextFile(const FileDialogRequest &request)
{
    m_fileDialogs.push_back(request);
    if (m_fileAnswers.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    // Both the flag and the path are taken out before the pop destroys the entry. A scripted
    // Cancel uses up its entry and is not counted as unanswered.
    const bool chosen = m_fileAnswers.front().has_value();
    const QString path = chosen ? *m_fileAnswers.front() : QString();
    m_fileAnswers.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

std::optional<QString> ScriptedDialogs::openFileName(const FileDialogRequest &request)
{
    return nextFile(request);
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileDialogRequest &request)
{
    return nextFile(request);
}

// The callback is left unnamed and is never called, so no real dialog opens.
PromptAnswer ScriptedDialogs::prompt(const PromptRequest &request,
                                     const std::function<PromptAnswer(const PromptRequest &)> &)
{
    m_prompts.push_back(request);
    if (m_promptAnswers.empty()) {
        ++m_unanswered;
        return {};
    }
    PromptAnswer answer = m_promptAnswers.front();
    m_promptAnswers.pop_front();
    return answer;
}

std::optional<PrinterChoice>
ScriptedDialogs::choosePrinter(const PrintDialogRequest &request,
                               const std::function<std::optional<PrinterChoice>(const PrintDialogRequest &)> &)
{
    m_printDialogs.push_back(request);
    if (m_printerAnswers.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    const PrinterAnswer answer = m_printerAnswers.front();
    m_printerAnswers.pop_front();
    // For a scripted Cancel the stored choice is only a default-built filler, so the flag decides
    // and the choice is not returned.
    if (!answer.chosen)
        return std::nullopt;
    return answer.choice;
}

} // namespace qv::core
