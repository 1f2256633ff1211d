// SPDX-License-Identifier: MIT
#include "viewerprogram.h"

#include "helpviewer.h"
#include "viewerwindow.h"

#include <QEventLoop>
#include <QFileInfo>

namespace qv::viewer {

int RunViewerProgram(core::Dialogs &dialogs, const QString &path, const QString &title, const HelpTopic &topic)
{
    // Without a caller window the viewer is placed by its offsets from the
    // screen's corner.
    ViewerWindow *window = OpenHelpViewer(dialogs, QFileInfo(path).absoluteFilePath(), title, nullptr, topic);
    if (window == nullptr)
        return kNotShownStatus;
    // The window deletes itself when it is closed.
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return kShownStatus;
}

} // namespace qv::viewer
