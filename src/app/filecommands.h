// SPDX-License-Identifier: MIT
// The File menu, the recent-file entries, the two help commands and the
// close handling of the main window.
//
// NOT BUILT YET: New, Open, Save, SaveAs, Help title, the recent entries,
// Help for this App and Run created Help are empty handlers. Exit closes the
// window, and CloseRequested lets every close go on without asking, until
// the quit procedure with its save question is written here.
#pragma once

namespace qv::app {

class MainWindow;

class FileCommands final
{
public:
    explicit FileCommands(MainWindow &window);
    FileCommands(const FileCommands &) = delete;
    FileCommands &operator=(const FileCommands &) = delete;

    void New();
    void Open();
    void Save();
    void SaveAs();
    void HelpTitle();
    // Ends the program the way the close box does.
    void Exit();
    // Recent-file entry n, 1..4.
    void OpenRecent(int n);
    void HelpApp();
    void RunHelp();

    // The window is about to close (close box, Alt+F4, Exit); false keeps it.
    bool CloseRequested();

private:
    MainWindow &m_window;
};

} // namespace qv::app
