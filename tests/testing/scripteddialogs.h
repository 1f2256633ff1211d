// SPDX-License-Identifier: MIT
// Dialogs answered from a script, for tests: each question takes the next
// scripted answer and is recorded.
#pragma once

#include "core/dialogs.h"

#include <deque>
#include <variant>
#include <vector>

namespace qv::core {

class ScriptedDialogs final : public Dialogs
{
public:
    // A scripted file dialog answer: a path, or nothing for Cancel.
    using FileAnswer = std::optional<QString>;

    void answerMessage(MessageAnswer answer) { m_messageAnswers.push_back(answer); }
    void answerFile(FileAnswer answer) { m_fileAnswers.push_back(std::move(answer)); }
    void answerPrompt(PromptAnswer answer) { m_promptAnswers.push_back(std::move(answer)); }
    // A print dialog answer: the choice, or nothing for Cancel.
    void answerPrinter(const std::optional<PrinterChoice> &answer)
    {
        m_printerAnswers.push_back({answer.has_value(), answer.value_or(PrinterChoice{})});
    }

    const std::vector<MessageRequest> &messages() const { return m_messages; }
    const std::vector<FileDialogRequest> &fileDialogs() const { return m_fileDialogs; }
    const std::vector<PromptRequest> &prompts() const { return m_prompts; }
    const std::vector<PrintDialogRequest> &printDialogs() const { return m_printDialogs; }
    // Questions asked with no scripted answer left; a test expects none.
    int unanswered() const { return m_unanswered; }
    // True when every scripted answer was used.
    bool scriptUsed() const
    {
        return m_messageAnswers.empty() && m_fileAnswers.empty() && m_promptAnswers.empty() && m_printerAnswers.empty();
    }
    void clearRecords();

    MessageAnswer message(const MessageRequest &request) override;
    std::optional<QString> openFileName(const FileDialogRequest &request) override;
    std::optional<QString> saveFileName(const FileDialogRequest &request) override;
    PromptAnswer prompt(const PromptRequest &request,
                        const std::function<PromptAnswer(const PromptRequest &)> &showDialog) override;
    std::optional<PrinterChoice>
    choosePrinter(const PrintDialogRequest &request,
                  const std::function<std::optional<PrinterChoice>(const PrintDialogRequest &)> &showDialog) override;

private:
    std::optional<QString> nextFile(const FileDialogRequest &request);

    std::deque<MessageAnswer> m_messageAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::deque<PromptAnswer> m_promptAnswers;
    struct PrinterAnswer
    {
        bool chosen = false;
        PrinterChoice choice;
    };
    std::deque<PrinterAnswer> m_printerAnswers;
    std::vector<MessageRequest> m_messages;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<PromptRequest> m_prompts;
    std::vector<PrintDialogRequest> m_printDialogs;
    int m_unanswered = 0;
};

} // namespace qv::core
