// SPDX-License-Identifier: MIT
// The file commands, the quit procedure and the two help commands.
#include "filecommands.h"

#include "app/editoraids.h"
#include "app/inputbox.h"
#include "app/itemoperations.h"
#include "app/mainwindow.h"
#include "app/textbox.h"
#include "core/files.h"
#include "viewer/helpviewer.h"

#include <QTextDocument>

namespace qv::app {

using core::MessageAnswer;
using core::MessageButtons;
using core::MessageIcon;

namespace {

QString Text(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

FileCommands::FileCommands(MainWindow &window)
    : m_window(window)
{
}

bool FileCommands::textBoxModified() const
{
    return m_window.textBox()->document()->isModified();
}

// Both file dialogs: owned by the window, in the data folder, help files
// first, names shown without their patterns, "qvl" added to a bare name.
core::FileDialogRequest FileCommands::FileDialog(const QString &caption, const QString &helpFilter,
                                                     const QString &allFilter) const
{
    core::FileDialogRequest request;
    request.caption = caption;
    request.filters = {helpFilter, allFilter};
    request.defaultSuffix = QStringLiteral("qvl");
    request.hideFilterPatterns = true;
    request.initialFolder = m_window.folders().appDataFolder;
    request.owner = &m_window;
    return request;
}

FileCommands::SaveOutcome FileCommands::SaveDocumentAs()
{
    document::HelpDocument &d = m_window.document();
    core::FileDialogRequest request = FileDialog(Text(kSaveAsCaption), Text(kSaveFilterQvl), Text(kSaveFilterAll));
    request.overwritePrompt = true;
    const std::optional<QString> chosen = m_window.dialogs().saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return SaveOutcome::Cancelled;

    // An existing file of that name is not removed first: the save replaces
    // it only once the new content is complete.
    const QString previousPath = d.documentPath;
    d.documentPath = *chosen;
    if (m_window.session().SaveDocument()) {
        // The status bar names the file the window now edits.
        m_window.showDocumentPath(d.documentPath);
        return SaveOutcome::Saved;
    }
    // Nothing was written under the new name: the document keeps its own.
    d.documentPath = previousPath;
    return SaveOutcome::Failed;
}

FileCommands::SaveOutcome FileCommands::SaveStep()
{
    m_window.session().StoreCurrentText();
    if (m_window.document().documentPath.isEmpty())
        return SaveDocumentAs();
    return m_window.session().SaveDocument() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool FileCommands::OfferToSave()
{
    if (m_window.document().modified == document::ChangeState::Unchanged)
        return true;
    const MessageAnswer answer = m_window.dialogs().message(
        {Text(kSaveCurrentText), Text(kSaveCurrentCaption), MessageButtons::YesNo, MessageIcon::Question, nullptr});
    if (answer != MessageAnswer::Yes)
        return true;
    // A cancelled Save File dialog goes on as No does; a failed write keeps
    // the document, which would otherwise be lost.
    return SaveStep() != SaveOutcome::Failed;
}

void FileCommands::New()
{
    if (!OfferToSave())
        return;
    m_window.session().NewDocument(QString());
    // The user types the first topic's name at once.
    m_window.itemOperations().Rename();
    m_window.document().modified = document::ChangeState::Changed;
}

void FileCommands::Open()
{
    if (!OfferToSave())
        return;

    const std::optional<QString> chosen =
        m_window.dialogs().openFileName(FileDialog(Text(kOpenCaption), Text(kOpenFilterQvl), Text(kOpenFilterAll)));
    if (!chosen || chosen->isEmpty())
        return;
    // The open document is not read again.
    if (document::SamePath(*chosen, m_window.document().documentPath))
        return;

    if (core::FileExists(*chosen)) {
        // A refused file leaves the open document and its path as they are.
        m_window.session().LoadDocument(*chosen);
        return;
    }
    // A name without a file starts a new, unnamed document through New,
    // which asks its own question when the document still has changes. The
    // typed name is not given to the document first: a Yes to that question
    // would then write the changes into a file the user asked to open,
    // leaving the document's own file without them. They go to its own file
    // (or through the Save File dialog when it has none).
    m_window.Command(CommandId::IDM_NEW);
}

void FileCommands::OpenRecent(int n)
{
    if (n < 1 || n > document::RecentFiles::kSize)
        return;
    const QString path = m_window.session().recentFiles().entry(n);
    if (path.isEmpty())
        return;
    if (!core::FileExists(path)) {
        m_window.dialogs().message(
            {path, Text(kFileNotFoundCaption), MessageButtons::Ok, MessageIcon::Error, nullptr});
        return;
    }
    if (!OfferToSave())
        return;
    m_window.session().LoadDocument(path);
}

void FileCommands::Save()
{
    const MessageAnswer answer = m_window.dialogs().message(
        {Text(kSaveNowText), Text(kSaveNowCaption), MessageButtons::YesNo, MessageIcon::Question, nullptr});
    if (answer != MessageAnswer::Yes)
        return;
    SaveStep();
}

void FileCommands::SaveAs()
{
    m_window.session().StoreCurrentText();
    SaveDocumentAs();
}

void FileCommands::HelpTitle()
{
    // Like every input box, this one clears the find's whole-word option.
    const core::PromptAnswer answer =
        InputBox(m_window.dialogs(), &m_window, Text(kHelpTitlePrompt), Text(kHelpTitleCaption), QString(),
                 InputOption::None, m_window.editorAids().findWholeWord());
    // Cancel keeps the title and the change state; Ok with an empty field
    // clears the title.
    if (!answer.accepted)
        return;
    m_window.document().helpTitle = m_window.session().fromUnicode(answer.text);
    m_window.MarkChanged();
}

void FileCommands::Exit()
{
    m_window.close();
}

bool FileCommands::CloseRequested()
{
    document::HelpDocument &d = m_window.document();
    // Nothing to lose: the window closes, and an open viewer stays until the
    // user closes it.
    if (d.itemCount == 0)
        return true;

    if (d.modified != document::ChangeState::Unchanged || textBoxModified()) {
        const QString question = Text(d.documentPath.isEmpty() ? kQuitNewText : kQuitChangedText);
        const MessageAnswer answer = m_window.dialogs().message(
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
    const std::string &helpTitle = m_window.document().helpTitle;
    const QString title = helpTitle.empty() ? Text(kOwnHelpDefaultTitle) : m_window.session().toUnicode(helpTitle);
    viewer::ShowHelpFile(m_window.dialogs(), m_window.folders().ownHelpPath, title, &m_window);
}

void FileCommands::RunHelp()
{
    const document::HelpDocument &d = m_window.document();
    if (d.modified != document::ChangeState::Unchanged || textBoxModified())
        SaveStep();
    // With no path (the Save File dialog cancelled) the viewer reports that
    // there is no help to show.
    viewer::ShowHelpFile(m_window.dialogs(), d.documentPath, m_window.session().toUnicode(d.helpTitle), &m_window);
}

} // namespace qv::app
