// SPDX-License-Identifier: MIT
// The questions to the user as real Qt message boxes and file dialogs.
#pragma once

#include "core/dialogs.h"

namespace qv::widgets {

// The real dialogs: QMessageBox and QFileDialog.
class QtDialogs final : public core::Dialogs
{
public:
    core::MessageAnswer message(const core::MessageRequest &request) override;
    std::optional<QString> openFileName(const core::FileDialogRequest &request) override;
    std::optional<QString> saveFileName(const core::FileDialogRequest &request) override;
    core::PromptAnswer
    prompt(const core::PromptRequest &request,
           const std::function<core::PromptAnswer(const core::PromptRequest &)> &showDialog) override;
};

} // namespace qv::widgets
