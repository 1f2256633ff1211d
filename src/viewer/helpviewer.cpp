// SPDX-License-Identifier: MIT
// The module's entry: opening the viewer window and the state a host reaches.
#include "helpviewer.h"

#include "viewerfile.h"
#include "viewerwindow.h"

#include "core/dialogs.h"
#include "print/printerdevice.h"
#include "widgets/qtdialogs.h"

#include <QEventLoop>
#include <QPointer>

namespace qv::viewer {

namespace {

// The module's state outlives its windows.
struct ViewerModule
{
    QString viewerFile;
    QPointer<ViewerWindow> viewerWindow;
    print::PrintDeviceFactory printDevices;
};

ViewerModule &Module()
{
    static ViewerModule module;
    return module;
}

} // namespace

ViewerWindow *OpenHelpViewer(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow,
                             int xOffset, int yOffset)
{
    ViewerModule &module = Module();
    // One viewer window at a time: a further call shows the open one and
    // leaves its state alone.
    if (ViewerWindow *open = module.viewerWindow; open != nullptr && open->isVisible()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }

    module.viewerFile = path;
    if (!IsViewerFile(path)) {
        dialogs.message({QStringLiteral("No help available"), QStringLiteral("Help File"), core::MessageButtons::Ok,
                         core::MessageIcon::Information, nullptr});
        return nullptr;
    }

    // The caller's outer top-left corner on the screen: a window's frame, a
    // control's own rectangle.
    QPoint caller;
    if (callerWindow != nullptr)
        caller =
            callerWindow->isWindow() ? callerWindow->frameGeometry().topLeft() : callerWindow->mapToGlobal(QPoint());
    auto *window = new ViewerWindow(dialogs, title);
    window->move(caller.x() + xOffset, caller.y() + yOffset);
    module.viewerWindow = window;
    if (!window->initialise(path)) {
        delete window;
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ShowHelpFile(core::Dialogs &dialogs, const QString &path, const QString &title, QWidget *callerWindow, int xOffset,
                  int yOffset)
{
    const bool alreadyOpen = viewerWindow() != nullptr;
    ViewerWindow *window = OpenHelpViewer(dialogs, path, title, callerWindow, xOffset, yOffset);
    if (window == nullptr || alreadyOpen)
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void ShowHelpFile(const QString &path, const QString &title, QWidget *callerWindow, int xOffset, int yOffset)
{
    static widgets::QtDialogs dialogs;
    ShowHelpFile(dialogs, path, title, callerWindow, xOffset, yOffset);
}

QWidget *viewerWindow()
{
    ViewerWindow *window = Module().viewerWindow;
    return window != nullptr && window->isVisible() ? window : nullptr;
}

QString viewerFile()
{
    return Module().viewerFile;
}

void SetPrintDeviceFactory(print::PrintDeviceFactory factory)
{
    Module().printDevices = std::move(factory);
}

std::unique_ptr<print::PrintDevice> MakePrintDevice(core::Dialogs &dialogs, QWidget *owner)
{
    const print::PrintDeviceFactory &factory = Module().printDevices;
    return factory ? factory(dialogs, owner) : print::MakePrinterDevice(dialogs, owner);
}

} // namespace qv::viewer
