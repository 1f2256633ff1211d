// SPDX-License-Identifier: MIT
// A main window on a document made in a temporary folder, with scripted
// dialogs and folders of its own, and helpers to reach its controls.
#pragma once

#include "app/itemoperations.h"
#include "app/mainwindow.h"
#include "app/search.h"
#include "app/menus.h"
#include "app/selection.h"
#include "widgets/statusbar.h"
#include "app/textbox.h"
#include "app/titleediting.h"
#include "core/helpfile.h"
#include "testing/scripteddialogs.h"
#include "widgets/linkopener.h"
#include "widgets/outlineview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace qv::app::test {

using enum CommandId;
using app::LabelEditMode;
using app::MoveMode;
using document::ChangeState;

inline core::HelpItem Item(const char *title, const char *text, int level = 0, core::ItemFormat format = {8, 1})
{
    return {title, text, level, format};
}

// Two topics, the first with two notes.
inline std::vector<core::HelpItem> SmallOutline()
{
    return {Item("Intro", "Hello"), Item("First note", "One\r\nTwo", 1), Item("Second note", "", 1),
            Item("Usage", "Use it")};
}

class WindowFixture final
{
public:
    WindowFixture()
    {
        m_folders.appDataFolder = m_dir.path() + QStringLiteral("/data/");
        QDir().mkpath(m_folders.appDataFolder);
        m_folders.settingsPath = m_folders.appDataFolder + QString::fromLatin1(document::kSettingsFileName);
        m_folders.ownHelpPath = m_folders.appDataFolder + QString::fromLatin1(document::kOwnHelpFileName);
    }

    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    const document::AppFolders &folders() const { return m_folders; }
    // For windows opened from now on: settings kept as an installed copy
    // keeps them, with the user's documents folder.
    void setInstalled(const QString &documentsFolder)
    {
        m_folders.installed = true;
        m_folders.documentsFolder = documentsFolder;
    }
    core::ScriptedDialogs &dialogs() { return m_dialogs; }
    // The addresses the window handed over to be opened.
    widgets::RecordingLinkOpener &links() { return m_links; }
    // What Print item prints on, for windows opened from now on (empty: Qt's printing).
    void setPrintDevices(const print::PrintDeviceFactory &factory) { m_printDevices = factory; }
    // The spelling check of windows opened from now on (nothing: this
    // system's dictionaries and the test's locale, C, which chooses none).
    void setSpelling(const spelling::SpellingSetup &setup) { m_spelling = setup; }
    // Recovery copies kept in folder and timed by clock, for windows opened
    // from now on (without: none are kept).
    void setRecovery(const QString &folder, document::RecoveryClock *clock)
    {
        m_folders.recoveryFolder = folder;
        m_recoveryClock = clock;
    }

    QString writeDocument(const QString &name, const std::vector<core::HelpItem> &items)
    {
        QString file = path(name);
        core::HelpFileContents contents;
        contents.items = items;
        contents.helpTitle = "Help";
        const auto written = core::WriteHelpFile(file, contents);
        if (!written.ok)
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    void writeSettings(const QStringList &lines)
    {
        QFile file(m_folders.settingsPath);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the settings file");
        for (const QString &line : lines)
            file.write(line.toLocal8Bit() + "\r\n");
    }

    // Creates and shows the window, and lets the posted fill run.
    MainWindow &open(const QString &argument)
    {
        m_window = std::make_unique<MainWindow>(
            m_dialogs, StartupInputs{argument, m_folders, &m_links, m_printDevices, m_spelling, m_recoveryClock});
        QObject::connect(m_window.get(), &MainWindow::commandReceived, m_window.get(),
                         [this](CommandId id) { m_commands.push_back(id); });
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("the window did not show");
        QApplication::processEvents();
        return *m_window;
    }
    MainWindow &openSmall() { return open(writeDocument(QStringLiteral("small.qvl"), SmallOutline())); }

    MainWindow &window() { return *m_window; }
    std::vector<CommandId> &commands() { return m_commands; }

    widgets::OutlineView *tree() { return m_window->tree(); }
    // The outline the tree shows.
    core::Outline &outline() { return m_window->tree()->outlineModel()->outline(); }
    const document::HelpDocument &document() { return m_window->session().document(); }
    // The tree's open title editor, or nullptr; a closed one is hidden until
    // it is deleted.
    QLineEdit *titleEditor()
    {
        for (QLineEdit *editor : m_window->tree()->findChildren<QLineEdit *>())
            if (!editor->isHidden())
                return editor;
        return nullptr;
    }
    bool titleEditorFocused()
    {
        QLineEdit *editor = titleEditor();
        return editor != nullptr && QApplication::focusWidget() == editor;
    }
    // A move is pending while the menus offer Move to.
    bool movePending() { return m_window->menus().isCommandEnabled(CommandId::IDM_MOVETO); }
    core::NodeHandle node(int preOrderPosition)
    {
        return outline().preOrder().at(static_cast<size_t>(preOrderPosition));
    }

    // The middle of a node's row, in the tree viewport's coordinates.
    QPoint rowCentre(core::NodeHandle node) { return tree()->nodeRect(node).center(); }
    void clickNode(core::NodeHandle node, Qt::MouseButton button = Qt::LeftButton)
    {
        if (button == Qt::RightButton)
            rightClick(tree()->viewport(), rowCentre(node));
        else
            QTest::mouseClick(tree()->viewport(), button, {}, rowCentre(node));
    }
    // A right click through the window, so Qt makes its context-menu event
    // as it does for a real mouse.
    void rightClick(QWidget *widget, const QPoint &pos)
    {
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, widget->mapTo(m_window.get(), pos));
    }
    // Leaves the find's whole-word option set, as a confirmed Find with
    // "Whole word" checked does: insideAWord stands in the document only
    // inside a word, so the find reports that there is none.
    void setWholeWordByAFind(const QString &insideAWord = QStringLiteral("no such words"))
    {
        m_dialogs.answerPrompt({true, insideAWord, true});
        m_dialogs.answerMessage(core::MessageAnswer::Ok);
        m_window->Command(CommandId::IDM_FIND);
        if (m_dialogs.messages().size() != 1 || m_dialogs.messages()[0].text != QStringLiteral("None found"))
            qFatal("the whole-word find found its text inside a word");
        m_dialogs.clearRecords();
    }
    // Find next with the search setWholeWordByAFind left: true when it
    // finds the text inside a word, as it does once the whole-word option
    // is cleared. The records of the dialogs are left as they were.
    bool findNextFindsInsideWords()
    {
        const size_t before = m_dialogs.messages().size();
        m_dialogs.answerMessage(core::MessageAnswer::Ok);
        m_window->Command(CommandId::IDM_FINDNEXT);
        const bool found = m_dialogs.messages().size() == before;
        if (found)
            m_dialogs.dropMessageAnswers();
        return found && m_window->textBox()->textCursor().hasSelection();
    }
    void clickTextBox() { QTest::mouseClick(m_window->textBox()->viewport(), Qt::LeftButton, {}, QPoint(20, 10)); }

private:
    QTemporaryDir m_dir;
    document::AppFolders m_folders;
    core::ScriptedDialogs m_dialogs;
    widgets::RecordingLinkOpener m_links;
    print::PrintDeviceFactory m_printDevices;
    std::optional<spelling::SpellingSetup> m_spelling;
    document::RecoveryClock *m_recoveryClock = nullptr;
    std::unique_ptr<MainWindow> m_window;
    std::vector<CommandId> m_commands;
};

// Runs action while watching for the popup menu it opens; the menu is closed
// again and returned (nullptr when none opened). at receives its position.
inline QMenu *WatchPopup(const std::function<void()> &action, QPoint *at = nullptr,
                         const std::function<void(QMenu *)> &inside = {})
{
    QPointer<QMenu> seen;
    QPoint where;
    QTimer::singleShot(50, [&] {
        seen = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (seen == nullptr)
            return;
        where = seen->pos();
        if (inside)
            inside(seen);
        if (seen != nullptr && seen->isVisible())
            seen->close();
    });
    action();
    QTest::qWait(120);
    if (at != nullptr)
        *at = where;
    return seen.data();
}

} // namespace qv::app::test
