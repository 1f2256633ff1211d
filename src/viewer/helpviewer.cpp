// SPDX-License-Identifier: MIT
// The module's entry: opening the viewer window and the state a host reaches.
#include "helpviewer.h"

#include "widgets/linkopener.h"

#include "viewerfile.h"
#include "viewerwindow.h"

#include "core/dialogs.h"
#include "print/printerdevice.h"
#include "widgets/qtdialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

namespace qv::viewer {

namespace {

// The module's state outlives its windows.
struct ViewerModule
{
    // The path of the last call that found no visible window, set even when that file is then
    // refused. SameFile compares new requests with it.
    QString viewerFile;
    // Becomes null by itself when the window is deleted, so a closed window leaves no dangling
    // pointer here.
    QPointer<ViewerWindow> viewerWindow;
    print::PrintDeviceFactory printDevices;
    // Not owned: the host must keep the opener alive for as long as it is set.
    widgets::LinkOpener *links = nullptr;
};

ViewerModule &Module()
{
    // Created on first use, so a host can set the print factory or link opener before it opens a
    // window.
    static ViewerModule module;
    return module;
}

// True when topic names an item to open at.
bool AsksForItem(const HelpTopic &topic)
{
    return !topic.title.isEmpty() || topic.itemNumber != 0;
}

bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Resolves symbolic links, so a link and its target count as the same file. It is empty when
    // the file does not exist; then only the absolute paths can be compared.
    const QString canonical = first.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             int xOffset, int yOffset)
{
    return OpenHelpViewer(dialogs, path, title, callerWindow, HelpTopic{}, xOffset, yOffset);
}

ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             const HelpTopic &topic, int xOffset, int yOffset)
{
    ViewerModule &module = Module();
    // One viewer window at a time: a further call shows the open one and
    // leaves its state alone, unless it asks for an item of the same file.
    if (ViewerWindow *open = module.viewerWindow; open != nullptr && open->isVisible()) {
        if (AsksForItem(topic) && SameFile(path, module.viewerFile))
            open->showTopic(topic);
        // Qt counts a minimised window as visible, so this branch meets it too, and raise alone
        // would not restore it. showNormal also ends a maximised state.
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }

    module.viewerFile = path;
    if (!IsViewerFile(path)) {
        dialogs.message({QCoreApplication::translate("ViewerWindow", "No help available"),
                         QCoreApplication::translate("ViewerWindow", "Help File"), core::MessageButtons::Ok,
                         core::MessageIcon::Information, nullptr});
        return nullptr;
    }

    // The caller's outer top-left corner on the screen: a window's frame, a
    // control's own rectangle.
    QPoint caller;
    // Without a caller the point stays (0, 0), and the default offsets put the window at (100,
    // 80). A caller at (300, 200) gives (400, 280).
    if (callerWindow != nullptr)
        caller =
            callerWindow->isWindow() ? callerWindow->frameGeometry().topLeft() : callerWindow->mapToGlobal(QPoint());
    auto *window = new ViewerWindow(dialogs, title);
    window->move(caller.x() + xOffset, caller.y() + yOffset);
    module.viewerWindow = window;
    // The window is still hidden here, so viewerWindow() does not report it yet. On failure the
    // delete also clears module.viewerWindow.
    if (!window->initialise(path)) {
        delete window;
        return nullptr;
    }
    window->show();
    // Once shown, so the tree has its size to scroll the item into view.
    if (AsksForItem(topic))
        window->showTopic(topic);
    window->raise();
    window->activateWindow();
    return window;
}

void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow, int xOffset,
                  int yOffset)
{
    ShowHelpFile(dialogs, path, title, callerWindow, HelpTopic{}, xOffset, yOffset);
}

void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                  const HelpTopic &topic, int xOffset, int yOffset)
{
    // Must be asked before OpenHelpViewer, since afterwards a window is visible whether it is new
    // or not.
    const bool alreadyOpen = viewerWindow() != nullptr;
    ViewerWindow *window = OpenHelpViewer(dialogs, path, title, callerWindow, topic, xOffset, yOffset);
    // Only the call that creates the window waits for it. A call that finds it open, for instance
    // from code running inside the first call's loop, returns at once.
    if (window == nullptr || alreadyOpen)
        return;
    QEventLoop loop;
    // Waits for the deletion, not just the closing, so the window no longer uses dialogs when the
    // caller gets control back.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// The real dialogs of the entries a host calls.
core::Dialogs &HostDialogs()
{
    // Static, because OpenHelpViewer returns while the window is still open and the window needs
    // its dialogs until it is gone.
    static widgets::QtDialogs dialogs;
    return dialogs;
}

} // namespace

void ShowHelpFile(const QString &path, const QString &title, QWidget *callerWindow, int xOffset, int yOffset)
{
    ShowHelpFile(HostDialogs(), path, title, callerWindow, xOffset, yOffset);
}

void ShowHelpFile(const QString &path, const QString &title, QWidget *callerWindow, const HelpTopic &topic, int xOffset,
                  int yOffset)
{
    ShowHelpFile(HostDialogs(), path, title, callerWindow, topic, xOffset, yOffset);
}

QWidget *OpenHelpViewer(const QString &path, const QString &title, QWidget *callerWindow, const HelpTopic &topic,
                        int xOffset, int yOffset)
{
    return OpenHelpViewer(HostDialogs(), path, title, callerWindow, topic, xOffset, yOffset);
}

QWidget *viewerWindow()
{
    ViewerWindow *window = Module().viewerWindow;
    // A window that is hidden but not yet deleted counts as closed, so callers get nullptr for it.
    return window != nullptr && window->isVisible() ? window : nullptr;
}

QString viewerFile()
{
    return Module().viewerFile;
}

HelpTopic viewerShownTopic()
{
    ViewerWindow *window = Module().viewerWindow;
    if (window == nullptr || !window->isVisible())
        return {};
    return window->shownTopic();
}

void SetPrintDeviceFactory(print::PrintDeviceFactory factory)
{
    Module().printDevices = std::move(factory);
}

void SetLinkOpener(widgets::LinkOpener *opener)
{
    Module().links = opener;
}

widgets::LinkOpener &ViewerLinkOpener()
{
    // Looked up at each call, so a changed opener serves the next caller without reopening the
    // window.
    return Module().links != nullptr ? *Module().links : widgets::DesktopLinks();
}

std::unique_ptr<print::PrintDevice> MakePrintDevice(core::Dialogs &dialogs, QWidget *owner)
{
    const print::PrintDeviceFactory &factory = Module().printDevices;
    // An empty std::function tests false; calling it would throw, so the default device is made
    // instead.
    return factory ? factory(dialogs, owner) : print::MakePrinterDevice(dialogs, owner);
}

} // namespace qv::viewer
