// SPDX-License-Identifier: MIT
// The file commands, the quit procedure and the two help commands.
#include "filecommands.h"

#include "app/encodingchoice.h"
#include "app/search.h"
#include "app/inputbox.h"
#include "app/itemoperations.h"
#include "app/titleediting.h"
#include "core/files.h"
#include "document/documentsession.h"
#include "document/recovery.h"
#include "viewer/helpviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace qv::app {

using core::MessageAnswer;
using core::MessageButtons;
using core::MessageIcon;
using document::ChangeState;

namespace {

// A text of this file's table in the user's language.
QString Text(const char *text)
{
    return QCoreApplication::translate("FileCommands", text);
}

} // namespace

FileCommands::FileCommands(const Services &services)
    : m_session(services.session)
    , m_view(services.view)
    , m_itemOperations(services.itemOperations)
    , m_titleEditing(services.titleEditing)
    , m_search(services.search)
    , m_dialogs(services.dialogs)
    , m_encoding(services.encoding)
    , m_folders(services.folders)
    , m_window(services.window)
    , m_recovery(services.recovery)
{
}

void FileCommands::Load(const QString &path)
{
    if (m_session.LoadDocument(path) == document::DocumentSession::LoadOutcome::Loaded)
        m_recovery.OfferForOpenedDocument();
}

QString FileCommands::DialogFolder() const
{
    // A copy that keeps its settings beside itself starts there. An
    // installed copy keeps them in a hidden configuration folder, which is
    // no place for the user's help files: it starts in the folder of the
    // document, else in the user's documents folder.
    if (!m_folders.installed)
        return m_folders.appDataFolder;
    const QString path = m_session.document().documentPath;
    if (!path.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        if (core::FolderExists(folder))
            return core::WithTrailingSlash(folder);
    }
    return core::WithTrailingSlash(m_folders.documentsFolder.isEmpty() ? QDir::homePath() : m_folders.documentsFolder);
}

// Both file dialogs: owned by the window, in the folder above, help files
// first, names shown without their patterns, "qvl" added to a bare name.
core::FileDialogRequest FileCommands::FileDialog(const QString &caption, const QString &helpFilter,
                                                 const QString &allFilter) const
{
    core::FileDialogRequest request;
    request.caption = caption;
    request.filters = {helpFilter, allFilter};
    request.defaultSuffix = QStringLiteral("qvl");
    request.hideFilterPatterns = true;
    request.initialFolder = DialogFolder();
    request.owner = &m_window;
    return request;
}

FileCommands::SaveOutcome FileCommands::SaveDocumentAs()
{
    core::FileDialogRequest request = FileDialog(Text(kSaveAsCaption), Text(kSaveFilterQvl), Text(kSaveFilterAll));
    request.overwritePrompt = true;
    const std::optional<QString> chosen = m_dialogs.saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return SaveOutcome::Cancelled;

    if (!m_session.SaveDocumentAs(*chosen))
        return SaveOutcome::Failed;
    // The status bar names the file the window now edits.
    m_view.showDocumentPath(m_session.document().documentPath);
    return SaveOutcome::Saved;
}

FileCommands::SaveOutcome FileCommands::SaveStep()
{
    m_session.StoreCurrentText();
    const QString &path = m_session.document().documentPath;
    if (path.isEmpty())
        return SaveDocumentAs();
    // Another program's changes are not overwritten without a word. (A pipe
    // or a device in the file's place is refused by the save itself.)
    if (!core::IsSpecialFile(path) && m_session.FileChangedSinceRead()) {
        const MessageAnswer answer = m_dialogs.message({Text(kChangedOnDiskText).arg(path),
                                                        Text(kChangedOnDiskCaption),
                                                        MessageButtons::YesNoCancel,
                                                        MessageIcon::Warning,
                                                        nullptr,
                                                        {Text(kOverwriteButton), Text(kSaveElsewhereButton)},
                                                        // Enter never overwrites the other program's work.
                                                        MessageAnswer::Cancel});
        if (answer == MessageAnswer::No)
            return SaveDocumentAs();
        if (answer != MessageAnswer::Yes)
            return SaveOutcome::Kept;
    }
    return m_session.SaveDocument() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool FileCommands::OfferToSave()
{
    if (m_session.document().modified == ChangeState::Unchanged)
        return true;
    const MessageAnswer answer = m_dialogs.message(
        {Text(kSaveCurrentText), Text(kSaveCurrentCaption), MessageButtons::YesNo, MessageIcon::Question, nullptr});
    if (answer != MessageAnswer::Yes)
        return true;
    // A cancelled Save File dialog goes on as No does; a failed write, or a
    // save the user called off, keeps the document, which would otherwise
    // be lost.
    const SaveOutcome saved = SaveStep();
    return saved == SaveOutcome::Saved || saved == SaveOutcome::Cancelled;
}

void FileCommands::New()
{
    m_titleEditing.EndNow();
    if (!OfferToSave())
        return;
    m_session.NewDocument(QString());
    // The user types the first topic's name at once.
    m_itemOperations.Rename();
    m_session.MarkChanged();
}

void FileCommands::Open()
{
    OpenChosen([this] {
        return m_dialogs.openFileName(FileDialog(Text(kOpenCaption), Text(kOpenFilterQvl), Text(kOpenFilterAll)));
    });
}

void FileCommands::OpenFile(const QString &path)
{
    OpenChosen([&path] { return std::optional<QString>(path); });
}

void FileCommands::OpenChosen(const std::function<std::optional<QString>()> &choose)
{
    m_titleEditing.EndNow();
    if (!OfferToSave())
        return;

    const std::optional<QString> chosen = choose();
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = core::AbsolutePath(*chosen);
    // The open document is not read again.
    if (document::SamePath(path, m_session.document().documentPath))
        return;

    if (core::FileExists(path) || core::IsSpecialFile(path)) {
        // A refused file (a pipe or a device among them) leaves the open
        // document and its path as they are.
        Load(path);
        return;
    }
    // A name without a file starts a new, unnamed document through New,
    // which asks its own question when the document still has changes. The
    // typed name is not given to the document first: a Yes to that question
    // would then write the changes into a file the user asked to open,
    // leaving the document's own file without them. They go to its own file
    // (or through the Save File dialog when it has none).
    New();
}

void FileCommands::OpenRecent(int n)
{
    if (n < 1 || n > document::RecentFiles::kSize)
        return;
    m_titleEditing.EndNow();
    const QString path = m_session.recentFiles().entry(n);
    if (path.isEmpty())
        return;
    if (core::IsSpecialFile(path)) {
        // Refused with a message before anything is asked.
        m_session.LoadDocument(path);
        return;
    }
    if (!core::FileExists(path)) {
        m_dialogs.message({path, Text(kFileNotFoundCaption), MessageButtons::Ok, MessageIcon::Error, nullptr});
        return;
    }
    if (!OfferToSave())
        return;
    Load(path);
}

void FileCommands::Save()
{
    m_titleEditing.EndNow();
    const MessageAnswer answer = m_dialogs.message(
        {Text(kSaveNowText), Text(kSaveNowCaption), MessageButtons::YesNo, MessageIcon::Question, nullptr});
    if (answer != MessageAnswer::Yes)
        return;
    SaveStep();
}

void FileCommands::SaveAs()
{
    m_titleEditing.EndNow();
    m_session.StoreCurrentText();
    SaveDocumentAs();
}

void FileCommands::HelpTitle()
{
    // Like every input box, this one clears the find's whole-word option.
    const core::PromptAnswer answer = m_search.AskInputBox(&m_window, Text(kHelpTitlePrompt), Text(kHelpTitleCaption),
                                                           QString(), InputOption::None, Search::Question::Other);
    // Cancel keeps the title and the change state; Ok with an empty field
    // clears the title.
    if (!answer.accepted)
        return;
    // Item 0 stands for the help title among the items asked about.
    m_encoding.CharactersEntered(0, answer.text);
    m_session.SetHelpTitle(answer.text);
}

void FileCommands::Exit()
{
    m_window.close();
}

bool FileCommands::CloseRequested()
{
    // Exit comes this way too.
    m_titleEditing.EndNow();
    const document::HelpDocument &d = m_session.document();
    // Nothing to lose: the window closes, and an open viewer stays until the
    // user closes it.
    if (d.itemCount == 0)
        return true;

    if (d.modified != ChangeState::Unchanged || m_view.isTextModified()) {
        const QString question = Text(d.documentPath.isEmpty() ? kQuitNewText : kQuitChangedText);
        const MessageAnswer answer = m_dialogs.message(
            {question, Text(kQuitCaption), MessageButtons::YesNoCancel, MessageIcon::Question, nullptr});
        if (answer == MessageAnswer::Cancel)
            return false;
        // Yes that saved nothing (dialog cancelled, write failed) keeps the
        // window open rather than discarding the document.
        if (answer == MessageAnswer::Yes && SaveStep() != SaveOutcome::Saved)
            return false;
    }

    if (QWidget *viewer = viewer::viewerWindow())
        viewer->close();
    return true;
}

void FileCommands::HelpApp()
{
    const std::string &helpTitle = m_session.document().helpTitle;
    const QString title = helpTitle.empty() ? Text(kOwnHelpDefaultTitle) : m_session.toUnicode(helpTitle);
    viewer::ShowHelpFile(m_dialogs, m_folders.ownHelpPath, title, &m_window);
    // A match shown before is shown again.
    m_search.ShowMatchAgain();
}

void FileCommands::RunHelp()
{
    m_titleEditing.EndNow();
    const document::HelpDocument &d = m_session.document();
    if (d.modified != ChangeState::Unchanged || m_view.isTextModified())
        SaveStep();
    // With no path (the Save File dialog cancelled) the viewer reports that
    // there is no help to show.
    viewer::ShowHelpFile(m_dialogs, d.documentPath, m_session.toUnicode(d.helpTitle), &m_window);
}

} // namespace qv::app
