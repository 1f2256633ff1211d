// SPDX-License-Identifier: MIT
// What the file command tests share: choosing menu items, typing into the
// text box, reading files back and watching the viewer a command shows.
#pragma once

#include "windowfixture.h"

#include "app/filecommands.h"
#include "core/helpfile.h"
#include "viewer/helpviewer.h"
#include "viewer/viewerwindow.h"

namespace qv::app::test {

inline void Trigger(MainWindow &w, CommandId id)
{
    QAction *action = w.menus().barAction(id);
    QVERIFY2(action != nullptr, "no menu item");
    action->trigger();
}

inline void TriggerRecent(MainWindow &w, int n)
{
    const auto &recent = w.menus().recentActions();
    QVERIFY2(static_cast<int>(recent.size()) >= n, "no such recent entry");
    recent[static_cast<size_t>(n - 1)]->trigger();
}

// Types at the end of the current item's text with real key events.
inline void TypeText(WindowFixture &f, const QString &text)
{
    f.clickTextBox();
    QTest::keyClick(f.window().textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.window().textBox(), text);
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray Encoded(const std::vector<core::HelpItem> &items, const std::string &helpTitle)
{
    core::HelpFileContents contents;
    contents.items = items;
    contents.helpTitle = helpTitle;
    const auto encoded = core::EncodeHelpFile(contents);
    return QByteArray::fromStdString(encoded.bytes);
}

inline bool IsQuestion(const core::MessageRequest &m, const char *text, const char *caption,
                       core::MessageButtons buttons)
{
    return m.text == QLatin1String(text) && m.caption == QLatin1String(caption) && m.buttons == buttons &&
           m.icon == core::MessageIcon::Question;
}

inline std::vector<QString> Recent(MainWindow &w)
{
    const auto &entries = w.session().recentFiles().entries();
    return {entries.begin(), entries.end()};
}

inline QStringList RecentMenuTexts(MainWindow &w)
{
    QStringList texts;
    for (const QAction *a : w.menus().recentActions())
        texts << a->text();
    return texts;
}

inline void CheckScriptDone(WindowFixture &f)
{
    QCOMPARE(f.dialogs().unanswered(), 0);
    QVERIFY(f.dialogs().scriptUsed());
}

struct ViewerSeen
{
    bool opened = false;
    QString file;
    QString caption;
    int items = 0;
    bool closedOnReturn = false;
};

// Runs a command that shows the viewer: the viewer window is looked at and
// closed from inside the call, which returns only once it is gone.
inline ViewerSeen RunViewer(const std::function<void()> &command)
{
    ViewerSeen seen;
    QObject guard;
    QTimer::singleShot(0, &guard, [&seen] {
        if (QWidget *viewer = viewer::viewerWindow()) {
            seen.opened = true;
            seen.file = viewer::viewerFile();
            seen.caption = viewer->windowTitle();
            if (auto *window = qobject_cast<viewer::ViewerWindow *>(viewer))
                seen.items = window->outline().count();
            viewer->close();
        }
    });
    command();
    seen.closedOnReturn = viewer::viewerWindow() == nullptr;
    QApplication::processEvents();
    return seen;
}

} // namespace qv::app::test
