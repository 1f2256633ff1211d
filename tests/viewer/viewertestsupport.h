// SPDX-License-Identifier: MIT
// Shared set-up of the viewer window tests: help files written into a
// temporary folder, scripted dialogs and an opened viewer window.
#pragma once

#include "support/qvlbytes.h"

#include "core/outline.h"
#include "widgets/outlineview.h"
#include "widgets/splitterstrip.h"
#include "widgets/statusbar.h"
#include "testing/scripteddialogs.h"
#include "testing/recordingdevice.h"
#include "viewer/helpviewer.h"
#include "viewer/viewertextbox.h"
#include "viewer/viewerwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qv::viewer::test {

using qv::test::Item;
using qv::test::PutInt32;
using qv::test::QvlBytes;

// Messages and files from a script; the find dialog is the real one.
class RealPromptDialogs final : public core::Dialogs
{
public:
    core::ScriptedDialogs script;

    core::MessageAnswer message(const core::MessageRequest &request) override { return script.message(request); }
    std::optional<QString> openFileName(const core::FileDialogRequest &request) override
    {
        return script.openFileName(request);
    }
    std::optional<QString> saveFileName(const core::FileDialogRequest &request) override
    {
        return script.saveFileName(request);
    }
    core::PromptAnswer prompt(const core::PromptRequest &request,
                              const std::function<core::PromptAnswer(const core::PromptRequest &)> &show) override
    {
        return show(request);
    }
};

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes)
{
    QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Writes a help file of items and opens it in a viewer window, made active.
inline ViewerWindow *OpenViewer(core::Dialogs &dialogs, const QTemporaryDir &dir, const std::vector<Item> &items,
                                const QString &title = QStringLiteral("Help"),
                                const QString &name = QStringLiteral("help.qvl"))
{
    ViewerWindow *window = OpenHelpViewer(dialogs, WriteFile(dir, name, QvlBytes(items)), title, nullptr);
    if (window != nullptr && !QTest::qWaitForWindowActive(window))
        qWarning("viewer window not active");
    return window;
}

// Closes a viewer window and lets it delete itself.
inline void CloseViewer(QPointer<ViewerWindow> &window)
{
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A right click as the system delivers it: the button, then the request
// for a context menu at the pointer.
inline void RightClick(QWidget *widget, const QPoint &pos)
{
    QTest::mouseClick(widget, Qt::RightButton, {}, pos);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

// The titles of the outline in display order, topics with their notes as
// "Topic", "  Note".
inline QStringList OutlineShape(core::Outline &outline)
{
    QStringList shape;
    for (const core::NodeHandle node : outline.preOrder())
        shape << (outline.parent(node) != nullptr ? QStringLiteral("  ") : QString()) + outline.fullTitle(node);
    return shape;
}

} // namespace qv::viewer::test
