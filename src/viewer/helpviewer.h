// SPDX-License-Identifier: MIT
// The help viewer module: shows a help file (.qvl) read-only in a window of
// its own, with the outline, the text of the selected item and a search.
// Any Qt application can include it; it depends only on the core and the
// widgets libraries.
#pragma once

#include "quorvel/viewer.h"
#include "print/printdevice.h"

#include <QString>

#include <memory>

class QWidget;

namespace qv::core {
class Dialogs;
}

namespace qv::widgets {
class LinkOpener;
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

// Every print command of the viewer (Ctrl+P and the menus' Print entries)
// prints on a device made by the factory set here; without one, on Qt's
// printing with its print dialog.
void SetPrintDeviceFactory(print::PrintDeviceFactory factory);
std::unique_ptr<print::PrintDevice> MakePrintDevice(core::Dialogs &dialogs, QWidget *owner);

// The web and mail addresses in a text open through the opener set here;
// without one (nullptr), through the desktop's.
void SetLinkOpener(widgets::LinkOpener *opener);
widgets::LinkOpener &ViewerLinkOpener();

} // namespace qv::viewer
