// SPDX-License-Identifier: MIT
// The authoring window: the outline on the left, the item's title and text
// on the right, a splitter strip between them and a status bar. It creates
// the controls, the document session and the handlers and connects them;
// every command, from the menus, the shortcuts or the program, goes through
// Command().
#pragma once

#include "app/commandids.h"
#include "document/documentsession.h"
#include "document/documentview.h"
#include "document/recovery.h"
#include "document/settings.h"
#include "core/dialogs.h"
#include "core/outline.h"
#include "print/printdevice.h"
#include "spelling/setup.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QLabel;

namespace qv::widgets {
class Accelerators;
class LinkOpener;
class OutlineView;
class Pane;
class StatusBar;
} // namespace qv::widgets

namespace qv::app {

class AboutBox;
class EditorAids;
class EncodingChoice;
class FileCommands;
class ItemOperations;
class LinkFollower;
class Menus;
class Search;
class Selection;
class Spelling;
class TextBox;
class TitleEditing;

// What the window starts from: the first command-line argument and the
// program's folders (tests give folders of their own), and what opens the
// About box's addresses (nullptr: the user's mail program and browser).
struct StartupInputs
{
    QString argument;
    document::AppFolders folders;
    widgets::LinkOpener *links = nullptr;
    // What Print item prints on (empty: Qt's printing with its print dialog).
    print::PrintDeviceFactory printDevices = {};
    // Where the text box's spelling check finds its dictionaries, which
    // one the locale asks for and the personal word list (nothing: this
    // system's and the user's).
    std::optional<spelling::SpellingSetup> spelling = {};
    // What times the recovery copies (nullptr: the system's clock).
    document::RecoveryClock *recoveryClock = nullptr;
};

class MainWindow final : public QMainWindow, public document::DocumentView
{
    Q_OBJECT

public:
    static constexpr auto kCaption = QT_TRANSLATE_NOOP("MainWindow", "Application to Create a Help File");

    MainWindow(core::Dialogs &dialogs, StartupInputs inputs, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The controls and the menus, as the user sees them.
    Menus &menus() { return *m_menus; }
    widgets::OutlineView *tree() const { return m_tree; }
    TextBox *textBox() const { return m_textBox; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *band() const { return m_band; }
    widgets::StatusBar *statusBar() const { return m_statusBar; }
    QWidget *splitter() const;
    // The client area: everything below the menu bar.
    QWidget *client() const;
    widgets::Pane &pane() { return *m_pane; }

    // The document the window edits, read only: its items, path, change
    // state and recent files, for a host and the benchmarks.
    const document::DocumentSession &session() const { return *m_session; }

    // The one dispatch of every command identifier.
    void Command(CommandId id, CommandOrigin origin = CommandOrigin::Program);

    // The program is being asked to end (SIGTERM, SIGHUP): unsaved work is
    // written to its recovery copy at once, before anything is asked.
    void KeepUnsavedWork();

    // DocumentView
    void showTitleLabel(const QString &text) override;
    void showText(const QString &text) override;
    QString text() const override;
    std::optional<TextEdit> textEdit() const override;
    void textStored(bool shownAsStored) override;
    bool isTextModified() const override;
    void clearTextModified() override;
    void showDocumentPath(const QString &path) override;
    void activateItemMenu() override;
    void recentFilesChanged() override;

signals:
    // Every command that reaches the dispatch, before it is handled.
    void commandReceived(qv::app::CommandId id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // mainwindow.cpp: creation and start-up
    void createControls();
    void centreOnScreen();
    void initialise(const QString &argument);
    void createHandlers();
    void connectControls();

    // contextmenus.cpp
    void TreeContextMenu(const QPoint &globalPos, bool fromKeyboard);
    void TextContextMenu(const QPoint &globalPos);
    bool handleTreeEvent(QEvent *event);

    core::Dialogs &m_dialogs;
    widgets::LinkOpener &m_links;
    print::PrintDeviceFactory m_printDevices;
    document::AppFolders m_folders;
    core::Outline m_outline;
    document::RecentFiles m_recentFiles;
    std::unique_ptr<document::DocumentSession> m_session;
    std::unique_ptr<document::SystemRecoveryClock> m_systemClock;
    document::RecoveryClock *m_recoveryClock = nullptr;
    std::unique_ptr<document::Recovery> m_recovery;

    widgets::Pane *m_pane = nullptr;
    widgets::OutlineView *m_tree = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_band = nullptr;
    TextBox *m_textBox = nullptr;
    widgets::StatusBar *m_statusBar = nullptr;
    Menus *m_menus = nullptr;
    widgets::Accelerators *m_accelerators = nullptr;

    // In the order they are created; each works with those before it.
    std::unique_ptr<Selection> m_selection;
    std::unique_ptr<Search> m_search;
    std::unique_ptr<EditorAids> m_editorAids;
    std::unique_ptr<EncodingChoice> m_encoding;
    std::unique_ptr<TitleEditing> m_titleEditing;
    std::unique_ptr<ItemOperations> m_itemOperations;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<AboutBox> m_aboutBox;
    std::unique_ptr<LinkFollower> m_linkFollower;
    std::unique_ptr<Spelling> m_spelling;
    spelling::SpellingSetup m_spellingSetup;
    bool m_shownOnce = false;
    // The tree has not yet had the focus it is given when the window opens.
    bool m_firstTreeFocus = true;
};

} // namespace qv::app
