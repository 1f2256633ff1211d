// SPDX-License-Identifier: MIT
// The help viewer module: shows a help file (.qvl) read-only in a window of
// its own, with the outline, the text of the selected item and a search.
// Any Qt application can include it; it depends only on the core and the
// widgets libraries.
#pragma once

#include "print/printdevice.h"

#include <QString>

#include <memory>

class QWidget;

namespace qv::core {
class Dialogs;
}

namespace qv::viewer {

class ViewerWindow;

// Shows the help file at path and returns when the viewer window has been
// closed; it returns at once when there is no such file or it holds no
// items (after telling the user). title is the window's caption ("" gives
// "Application Help"). The window is placed xOffset, yOffset from the
// top-left corner of callerWindow (of the screen when it is null); the
// caller is not disabled meanwhile.
// A call made while a viewer window is open brings that window to the front
// and returns at once, leaving it as it is.
void ShowHelpFile(const QString &path, const QString &title, QWidget *callerWindow, int xOffset = 100,
                  int yOffset = 80);
// The same, with the message boxes and the find dialog going through dialogs.
void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                  int xOffset = 100, int yOffset = 80);

// Opens the viewer window and returns it at once, shown; nullptr when there
// is nothing to show (the user has been told) — or the already open window,
// brought to the front. ShowHelpFile is this plus a local event loop. The
// window deletes itself when it is closed; dialogs must outlive it.
ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             int xOffset = 100, int yOffset = 80);

// The open viewer window, or nullptr. A host closes an open viewer through
// it when it quits.
QWidget *viewerWindow();
// The path of the last ShowHelpFile call, except a call answered by bringing
// an open window to the front.
QString viewerFile();

// Every print command of the viewer (Ctrl+P and the menus' Print entries)
// prints on a device made by the factory set here; without one, on Qt's
// printing with its print dialog.
void SetPrintDeviceFactory(print::PrintDeviceFactory factory);
std::unique_ptr<print::PrintDevice> MakePrintDevice(core::Dialogs &dialogs, QWidget *owner);

} // namespace qv::viewer
