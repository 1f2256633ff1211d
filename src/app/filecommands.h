// SPDX-License-Identifier: MIT
// The File menu, the recent-file entries, the two help commands that hand a
// help file to the viewer, and the quit procedure of the main window.
#pragma once

#include "core/dialogs.h"

#include <functional>
#include <optional>

class QWidget;

namespace qv::document {
struct AppFolders;
class DocumentSession;
class DocumentView;
class Recovery;
} // namespace qv::document

namespace qv::app {

class EncodingChoice;
class Search;
class ItemOperations;
class TitleEditing;

// The texts of the questions the file commands ask.
inline constexpr auto kSaveCurrentText = QT_TRANSLATE_NOOP("FileCommands", "Save current file?");
inline constexpr auto kSaveCurrentCaption = QT_TRANSLATE_NOOP("FileCommands", "Current File Changed");
inline constexpr auto kSaveNowText = QT_TRANSLATE_NOOP("FileCommands", "Save file now?");
inline constexpr auto kSaveNowCaption = QT_TRANSLATE_NOOP("FileCommands", "Save File");
inline constexpr auto kQuitChangedText =
    QT_TRANSLATE_NOOP("FileCommands", "This file has changed... save it before quiting?");
inline constexpr auto kQuitNewText = QT_TRANSLATE_NOOP("FileCommands", "Save this new file now?");
inline constexpr auto kQuitCaption = QT_TRANSLATE_NOOP("FileCommands", "Quit Program");
inline constexpr auto kFileNotFoundCaption = QT_TRANSLATE_NOOP("FileCommands", "File not found");
inline constexpr auto kOpenCaption = QT_TRANSLATE_NOOP("FileCommands", "Open File");
inline constexpr auto kSaveAsCaption = QT_TRANSLATE_NOOP("FileCommands", "Save File");
//: %1 is the document's path.
inline constexpr auto kChangedOnDiskText =
    QT_TRANSLATE_NOOP("FileCommands", "%1 has been changed by another program since Quorvel read it.\n\n"
                                      "Overwrite it with this document, or save this document under "
                                      "another name?");
inline constexpr auto kChangedOnDiskCaption = QT_TRANSLATE_NOOP("FileCommands", "File changed");
//: A button; & marks its key.
inline constexpr auto kOverwriteButton = QT_TRANSLATE_NOOP("FileCommands", "&Overwrite");
inline constexpr auto kSaveElsewhereButton = QT_TRANSLATE_NOOP("FileCommands", "&Save as...");
inline constexpr auto kHelpTitlePrompt = QT_TRANSLATE_NOOP("FileCommands", "Title:");
//: The caption ends in three blanks.
inline constexpr auto kHelpTitleCaption = QT_TRANSLATE_NOOP("FileCommands", "Title for created help file   ");
// The viewer's caption for the program's own help when the document has no
// help title.
//: The help viewer's caption for the program's own help.
inline constexpr auto kOwnHelpDefaultTitle = QT_TRANSLATE_NOOP("FileCommands", "Applicaton help file");

// The Open and Save File dialogs' filters, as Qt filter strings: the name,
// then the pattern in brackets. The dialogs show the names alone, so the
// Open dialog's names carry their patterns and the Save File dialog's do
// not. "*" matches every file here, names without a dot included.
//: A file type of the Open dialog: its name, then the pattern in brackets, which must stay.
inline constexpr auto kOpenFilterQvl = QT_TRANSLATE_NOOP("FileCommands", "Quorvel (.qvl) (*.qvl)");
inline constexpr auto kOpenFilterAll = QT_TRANSLATE_NOOP("FileCommands", "All Files (*.*) (*)");
//: A file type of the Save File dialog: its name, then the pattern in brackets, which must stay.
inline constexpr auto kSaveFilterQvl = QT_TRANSLATE_NOOP("FileCommands", "Quorvel (*.qvl)");
inline constexpr auto kSaveFilterAll = QT_TRANSLATE_NOOP("FileCommands", "All Files (*)");

class FileCommands final
{
public:
    struct Services
    {
        document::DocumentSession &session;
        // The document path in the status bar, the text box's change flag.
        document::DocumentView &view;
        // New opens the first topic's title for editing, as Rename does.
        ItemOperations &itemOperations;
        // A title being typed ends, keeping its text, before a command saves
        // or replaces the document.
        TitleEditing &titleEditing;
        // The find's whole-word option, which the Help title box clears.
        Search &search;
        core::Dialogs &dialogs;
        // A help title that the document's page cannot hold is told about.
        EncodingChoice &encoding;
        // Where the file dialogs open and where the program's own help is.
        const document::AppFolders &folders;
        // The owner of the dialogs and the viewer; Exit closes it.
        QWidget &window;
        // Offers the unsaved work a stopped window left of a document opened.
        document::Recovery &recovery;
    };

    explicit FileCommands(const Services &services);
    FileCommands(const FileCommands &) = delete;
    FileCommands &operator=(const FileCommands &) = delete;

    void New();
    void Open();
    // Open with path chosen instead of asked for: the same question first
    // and the same rules (a file dropped onto the window comes this way).
    void OpenFile(const QString &path);
    void Save();
    void SaveAs();
    void HelpTitle();
    // Ends the program the way the close box does.
    void Exit();
    // Recent-file entry n, 1..4.
    void OpenRecent(int n);
    // F1: the program's own help in the viewer.
    void HelpApp();
    // F5: the document in the viewer, saved first when it has changes.
    void RunHelp();

    // The quit procedure: the window is about to close (close box, Alt+F4,
    // Exit); false keeps it open.
    bool CloseRequested();

    enum class SaveOutcome {
        Saved,
        Cancelled, // the Save File dialog was cancelled: nothing written
        Failed,    // the write failed; the user has been told
        Kept,      // the user cancelled the save at a question: nothing written
    };
    // The save step of every command that saves: the text box into the
    // current item, then the document to its file, through the Save File
    // dialog when it has none yet. A file that another program has changed
    // since it was read is overwritten only when the user says so.
    SaveOutcome SaveStep();
    // Asks for a name and saves under it. A cancelled dialog or a failed
    // write leaves the document, its path and its change state as they were.
    SaveOutcome SaveDocumentAs();

private:
    // Loads path; once it is shown, work left unsaved in it is offered.
    void Load(const QString &path);
    // Open's steps, with the file to open from choose (none: cancelled).
    void OpenChosen(const std::function<std::optional<QString>()> &choose);
    // The question before the document is replaced: "Save current file?"
    // when it has changes. False when the user asked to save and the write
    // failed, so the document must not be replaced.
    bool OfferToSave();
    // Where the Open and Save As dialogs start.
    QString DialogFolder() const;
    core::FileDialogRequest FileDialog(const QString &caption, const QString &helpFilter,
                                       const QString &allFilter) const;

    document::DocumentSession &m_session;
    document::DocumentView &m_view;
    ItemOperations &m_itemOperations;
    TitleEditing &m_titleEditing;
    Search &m_search;
    core::Dialogs &m_dialogs;
    EncodingChoice &m_encoding;
    const document::AppFolders &m_folders;
    QWidget &m_window;
    document::Recovery &m_recovery;
};

} // namespace qv::app
