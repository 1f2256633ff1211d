// SPDX-License-Identifier: MIT
// What the document operations do to the window that shows the document.
// The main window implements it; tests record it.
#pragma once

#include <QString>

#include <optional>

namespace qv::document {

class DocumentView
{
public:
    virtual ~DocumentView() = default;

    // The title label's text.
    virtual void showTitleLabel(const QString &text) = 0;
    // Puts text into the text box without counting as the user's edit; '\n'
    // (or CR LF) breaks a line.
    virtual void showText(const QString &text) = 0;
    // The text box's content, '\n' for every line break.
    virtual QString text() const = 0;
    // The part of the content the user's edits touched since the text was
    // last shown or stored: the content is what was shown with its first
    // keptStart and last keptEnd characters kept, between them 'between'.
    // Nothing when the box does not know.
    struct TextEdit
    {
        qsizetype keptStart = 0;
        qsizetype keptEnd = 0;
        QString between;
    };
    virtual std::optional<TextEdit> textEdit() const { return std::nullopt; }
    // The content was stored: when shownAsStored, later edits are told from
    // it; otherwise the box no longer tells them until a text is shown.
    virtual void textStored(bool /*shownAsStored*/) {}
    // The text box's own modification flag: set by every edit of its text,
    // cleared when a stored text is shown or the document is saved.
    virtual bool isTextModified() const = 0;
    // Clears the text box's own modification flag.
    virtual void clearTextModified() = 0;
    // The document path part of the status bar.
    virtual void showDocumentPath(const QString &path) = 0;
    // Enables the Item menu and disables the Edit menu.
    virtual void activateItemMenu() = 0;
    // The recent-file list changed; menus that show it refresh.
    virtual void recentFilesChanged() = 0;
};

} // namespace qv::document
