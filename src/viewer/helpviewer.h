// SPDX-License-Identifier: MIT
// The help viewer module: shows a help file (.qvl) read-only in a window of
// its own, with the outline, the text of the selected item and a search.
// Any Qt application can include it; it depends only on the core and the
// widgets libraries.
#pragma once

#include "quorvel/viewer.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace qv::core {
class Dialogs;
}

namespace qv::viewer {

class ViewerWindow;

// The public entries (quorvel/viewer.h), with the message boxes and the find
// dialog going through dialogs.
void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                  int xOffset = 100, int yOffset = 80);
void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                  const HelpTopic &topic, int xOffset = 100, int yOffset = 80);

// Opens the viewer window and returns it at once, shown; nullptr when there
// is nothing to show (the user has been told) — or the already open window,
// brought to the front. ShowHelpFile is this plus a local event loop. The
// window deletes itself when it is closed; dialogs must outlive it.
ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             int xOffset = 100, int yOffset = 80);
// The same at topic; an open window on the same file is moved to it.
ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             const HelpTopic &topic, int xOffset = 100, int yOffset = 80);

// What the print command hands over: the shown item's number, its title as
// its tree item is labelled and its text.
struct PrintItem
{
    int itemNumber = 0;
    QString title;
    std::string text;
};

// Printing is not part of the viewer yet: the print command (Ctrl+P and the
// menus' Print entries) calls PrintRequested, which passes the item to the
// handler set here and does nothing without one.
using PrintHandler = std::function<void(const PrintItem &)>;
void SetPrintHandler(PrintHandler handler);
void PrintRequested(const PrintItem &item);

} // namespace qv::viewer
