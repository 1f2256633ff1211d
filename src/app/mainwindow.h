// SPDX-License-Identifier: MIT
// The authoring window: the outline on the left, the item's title and text
// on the right, a splitter strip between them and a status bar. Every
// command, from the menus, the shortcuts or the program, goes through
// Command().
#pragma once

#include "app/commandids.h"
#include "document/documentsession.h"
#include "document/documentview.h"
#include "document/settings.h"
#include "core/dialogs.h"
#include "core/outline.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QLabel;

namespace qv::widgets {
class Accelerators;
class OutlineView;
class Pane;
class StatusBar;
} // namespace qv::widgets

namespace qv::app {

class AboutBox;
class EditorAids;
class FileCommands;
class ItemOperations;
class Menus;
class TextBox;
class TitleEditDelegate;

// What the window starts from: the first command-line argument and the
// program's folders (tests give folders of their own).
struct StartupInputs
{
    QString argument;
    document::AppFolders folders;
};

// The state the window's handlers share.
struct WindowState
{
    // The item the handlers treat as selected.
    core::NodeHandle currentNode = nullptr;
    // The item the selection change saw last; it loses its bold mark first.
    core::NodeHandle lastSelectedNode = nullptr;
    // 0: in-place title editing is not allowed; 1: a Rename is in progress;
    // 2: an added item's title is being edited.
    int labelEditMode = 0;
    bool textBoxFocused = false;
};

class MainWindow final : public QMainWindow, public document::DocumentView, private core::OutlineObserver
{
    Q_OBJECT

public:
    static constexpr auto kCaption = "Application to Create a Help File";
    // The title label shows this before the item's title.
    static constexpr auto kTitlePrefix = "     ";

    MainWindow(core::Dialogs &dialogs, StartupInputs inputs, QWidget *parent = nullptr);
    ~MainWindow() override;

    // What the handlers of every concern work with.
    document::DocumentSession &session() { return *m_session; }
    document::HelpDocument &document() { return m_session->document(); }
    core::Outline &outline() { return m_outline; }
    core::Dialogs &dialogs() { return m_dialogs; }
    const document::AppFolders &folders() const { return m_folders; }
    WindowState &state() { return m_state; }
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
    ItemOperations &itemOperations() { return *m_itemOperations; }
    FileCommands &fileCommands() { return *m_fileCommands; }
    EditorAids &editorAids() { return *m_editorAids; }

    // The one dispatch of every command identifier.
    void Command(int id, CommandOrigin origin = CommandOrigin::Program);

    // Marks the document changed; a pending text edit is stored first.
    void MarkChanged();
    // Switches the text box between wrapping and not, with the Word wrap check.
    void ToggleWordWrap();
    // True while the tree's title editor has the keyboard focus.
    bool isTitleEditFocused() const;
    // The open title editor, or nullptr.
    QWidget *titleEditor() const;
    // Ends an open title edit now and keeps its text, as Enter does.
    void EndTitleEditNow();

    // DocumentView
    void showTitleLabel(const QString &text) override;
    void showText(const QString &text) override;
    QString text() const override;
    void clearTextModified() override;
    void showDocumentPath(const QString &path) override;
    void activateItemMenu() override;
    void recentFilesChanged() override;

signals:
    // Every command that reaches the dispatch, before it is handled.
    void commandReceived(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // mainwindow.cpp: creation and start-up
    void createControls();
    void centreOnScreen();
    void initialise(const QString &argument);
    void connectControls();

    // selection.cpp: the selection change and the focus rules
    void SelectionChanged();
    void TreeGotFocus();
    void TextBoxGotFocus();
    void TextBoxLostFocus();
    void SwitchFocus();
    void showItemInStatusBar(core::NodeHandle node, const QString &title);

    // titleediting.cpp
    bool BeginTitleEdit();
    void EndTitleEdit(const std::optional<QString> &edited);
    void DialogOk(CommandOrigin origin);
    void DialogCancel(CommandOrigin origin);

    // contextmenus.cpp
    void TreeContextMenu(const QPoint &globalPos, bool fromKeyboard);
    void TextContextMenu(const QPoint &globalPos);
    bool handleTreeEvent(QEvent *event);

    // OutlineObserver: the selection change, and handles of removed nodes.
    void caretChanged(core::NodeHandle previous, core::NodeHandle current) override;
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void outlineAboutToBeCleared() override;

    core::Dialogs &m_dialogs;
    document::AppFolders m_folders;
    core::Outline m_outline;
    document::RecentFiles m_recentFiles;
    std::unique_ptr<document::DocumentSession> m_session;
    WindowState m_state;

    widgets::Pane *m_pane = nullptr;
    widgets::OutlineView *m_tree = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_band = nullptr;
    TextBox *m_textBox = nullptr;
    widgets::StatusBar *m_statusBar = nullptr;
    Menus *m_menus = nullptr;
    widgets::Accelerators *m_accelerators = nullptr;
    TitleEditDelegate *m_titleEdit = nullptr;

    std::unique_ptr<ItemOperations> m_itemOperations;
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<EditorAids> m_editorAids;
    std::unique_ptr<AboutBox> m_aboutBox;
    bool m_shownOnce = false;
};

} // namespace qv::app
