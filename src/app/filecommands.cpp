// SPDX-License-Identifier: MIT
// Not built yet apart from Exit: see the header.
#include "filecommands.h"

#include "app/mainwindow.h"

namespace qv::app {

FileCommands::FileCommands(MainWindow &window)
    : m_window(window)
{
}

void FileCommands::New() {}
void FileCommands::Open() {}
void FileCommands::Save() {}
void FileCommands::SaveAs() {}
void FileCommands::HelpTitle() {}
void FileCommands::OpenRecent(int) {}
void FileCommands::HelpApp() {}
void FileCommands::RunHelp() {}

void FileCommands::Exit()
{
    m_window.close();
}

bool FileCommands::CloseRequested()
{
    return true;
}

} // namespace qv::app
