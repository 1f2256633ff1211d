// SPDX-License-Identifier: MIT
// The viewer window: the outline on the left, the selected item's title and
// text on the right, a two-part status bar; its commands, context menus,
// splitter and search.
#pragma once

#include "viewerfile.h"
#include "quorvel/viewer.h"
#include "core/textsearch.h"
#include "core/displaytext.h"

#include "core/outline.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QMenu;

namespace qv::core {
class CodePage;
class Dialogs;
} // namespace qv::core

namespace qv::widgets {
class Accelerators;
class OutlineView;
class Pane;
class SplitterStrip;
class StatusBar;
} // namespace qv::widgets

namespace qv::viewer {

class ViewerTextBox;

// The viewer's commands, from its context menus and keys.
enum class ViewerCommand : int {
    IDV_FIND = 121,
    IDV_NEXT = 122,
    IDV_PREV = 123,
    IDV_PRINT = 124,
    IDV_EXPAND = 125,
    IDV_COLLAPSE = 126,
    IDV_MENUKEY = 130,
    IDV_SWITCHFOCUS = 131,
    IDV_FINDCANCEL = 132,
};

// The status bar's parts: the hint, and the shown item's place in the outline.
enum class ViewerStatusPart { Hint = 0, Item = 1 };

// The hint in the first part of the status bar.
inline constexpr char kStatusHint[] = "  Right click mouse (or F10) for menu options";

class ViewerWindow final : public QWidget, private core::OutlineObserver
{
    Q_OBJECT

public:
    ViewerWindow(core::Dialogs &dialogs, const QString &caption);
    ~ViewerWindow() override;

    // Reads the file and fills the window. False when the file holds no
    // items: the user has been told and the window must not be shown.
    bool initialise(const QString &path);

    // Runs a command as the menus and keys do.
    void runCommand(ViewerCommand command);

    // Selects the item topic names (the first item when there is none such),
    // with its topic expanded and the item scrolled into view
    // (viewertopic.cpp).
    void showTopic(const HelpTopic &topic);
    // The shown item's title, as the tree shows it, and number.
    HelpTopic shownTopic() const;

    // The parts, for a host and for tests.
    core::Outline &outline() { return *m_outline; }
    widgets::Pane *pane() const { return m_pane; }
    widgets::OutlineView *tree() const { return m_tree; }
    QLabel *titleLabel() const { return m_label; }
    QLabel *band() const { return m_band; }
    ViewerTextBox *textBox() const { return m_text; }
    widgets::SplitterStrip *splitter() const { return m_splitter; }
    widgets::StatusBar *statusBar() const { return m_status; }
    QMenu *treeMenu() const { return m_treeMenu; }
    QMenu *textMenu() const { return m_textMenu; }

    const ViewerDocument &document() const { return m_doc; }
    const core::SearchState &searchState() const { return m_search; }
    int shownItem() const { return m_shownItem; }
    bool textHasFocus() const { return m_textHasFocus; }
    core::NodeHandle selectedNode() const { return m_selectedNode; }
    core::NodeHandle boldNode() const { return m_boldNode; }
    // The text box selection in bytes of the shown item's text.
    core::ByteSelection textSelection() const;

    // True once the window was closed while one of its dialogs was still
    // open; its find dialog is cancelled, and the window is deleted when the
    // dialog has returned.
    bool closePending() const { return m_closePending; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A closed window deletes itself, but not while a dialog it opened runs
    // its own loop with this window's code below it on the stack.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Marks the time a dialog of this window is open (see closeEvent).
    class DialogScope;

    // Building the window (viewerwindow.cpp).
    void createControls();
    void createMenus();
    void setSmallIcon();
    void fillViewerTree();
    void caretChanged(core::NodeHandle previous, core::NodeHandle current) override;
    void showSelectedItem();
    void showText(int item);

    // Commands and events (viewercommands.cpp).
    void expandAll(bool expand);
    void showMenuFromKey();
    void switchFocus();
    void findCancel();
    void printShownItem();
    void onTextFocusGained();
    void onTextFocusLost();
    void treeContextMenu(const QPoint &viewportPos, const QPoint &globalPos);
    void removeTextSelection();
    void selectBytes(int start, int end);
    void setNodeBold(core::NodeHandle node, bool bold);

    core::NodeHandle findTopic(const HelpTopic &topic) const;

    // Find (viewerfind.cpp).
    void findText();
    QString askFindText();
    void search(core::SearchDirection direction);
    void readViewerOrder();
    void showMatch(int position, int offset);
    void reportNoneFound();
    void reportNoMoreFound();

    core::Dialogs &m_dialogs;
    std::shared_ptr<const core::CodePage> m_codePage;
    std::unique_ptr<core::Outline> m_outline;
    ViewerDocument m_doc;
    core::TextPositions m_positions; // the shown text as the text box holds it

    // Tree items by display position (1-based: element p - 1).
    std::vector<core::NodeHandle> m_viewerNodes;
    int m_shownItem = 0;
    core::NodeHandle m_selectedNode = nullptr;
    core::NodeHandle m_boldNode = nullptr;
    bool m_textHasFocus = false;

    core::SearchState m_search;
    core::NodeHandle m_lastMatchNode = nullptr;

    widgets::Pane *m_pane = nullptr;
    widgets::OutlineView *m_tree = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_band = nullptr;
    ViewerTextBox *m_text = nullptr;
    widgets::SplitterStrip *m_splitter = nullptr;
    widgets::StatusBar *m_status = nullptr;
    QMenu *m_treeMenu = nullptr;
    QMenu *m_textMenu = nullptr;
    widgets::Accelerators *m_keys = nullptr;
    int m_dialogDepth = 0;
    bool m_closePending = false;
};

class ViewerWindow::DialogScope final
{
public:
    explicit DialogScope(ViewerWindow &window)
        : m_window(window)
    {
        ++m_window.m_dialogDepth;
    }
    ~DialogScope()
    {
        if (--m_window.m_dialogDepth == 0 && m_window.m_closePending)
            m_window.deleteLater();
    }
    DialogScope(const DialogScope &) = delete;
    DialogScope &operator=(const DialogScope &) = delete;

private:
    ViewerWindow &m_window;
};

} // namespace qv::viewer
