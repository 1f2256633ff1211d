// SPDX-License-Identifier: MIT
// The viewer window: the outline on the left, the selected item's title and
// text on the right, a two-part status bar. It reads the file, creates the
// controls and the handlers (the topics, the search, printing, the context
// menus) and connects them; every command, from the menus or the keys, goes
// through runCommand().
#pragma once

#include "dialogguard.h"
#include "viewercommands.h"
#include "viewercontent.h"
#include "quorvel/viewer.h"

#include "core/outline.h"
#include "core/textsearch.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMenu;

namespace qv::core {
class Dialogs;
}

namespace qv::widgets {
class Accelerators;
class OutlineView;
class Pane;
class SplitterStrip;
class StatusBar;
} // namespace qv::widgets

namespace qv::viewer {

class ViewerFind;
class ViewerHistory;
class ViewerLinks;
class ViewerMenus;
class ViewerResults;
class ViewerPrint;
class ViewerTextBox;
class ViewerTopics;

class ViewerWindow final : public QWidget
{
    Q_OBJECT

public:
    ViewerWindow(core::Dialogs &dialogs, const QString &caption);
    ~ViewerWindow() override;

    // Reads the file and fills the window. False when the file holds no
    // items: the user has been told and the window must not be shown.
    bool initialise(const QString &path);

    // The one dispatch of the commands of the menus and keys.
    void runCommand(ViewerCommand command);

    // Selects the item topic names (the first item when there is none such),
    // with its topic expanded and the item scrolled into view.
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
    QMenu *treeMenu() const;
    QMenu *textMenu() const;
    ViewerResults &results() const { return *m_results; }

    const ViewerDocument &document() const { return m_content.doc; }
    const core::SearchState &searchState() const;
    int shownItem() const;
    bool textHasFocus() const;
    core::NodeHandle selectedNode() const;
    core::NodeHandle boldNode() const;
    // The text box selection in bytes of the shown item's text.
    core::ByteSelection textSelection() const;

    // True once the window was closed while one of its dialogs was still
    // open; its find dialog is cancelled, and the window is deleted when the
    // dialog has returned.
    bool closePending() const { return m_dialogGuard.closePending(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A closed window deletes itself, but not while a dialog it opened runs
    // its own loop with this window's code below it on the stack.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createHandlers();
    void connectControls();
    void setSmallIcon();

    core::Dialogs &m_dialogs;
    std::unique_ptr<core::Outline> m_outline;
    ViewerContent m_content;
    DialogGuard m_dialogGuard;

    widgets::Pane *m_pane = nullptr;
    widgets::OutlineView *m_tree = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_band = nullptr;
    ViewerTextBox *m_text = nullptr;
    widgets::SplitterStrip *m_splitter = nullptr;
    widgets::StatusBar *m_status = nullptr;
    widgets::Accelerators *m_keys = nullptr;

    // In the order they are created; each works with those before it.
    std::unique_ptr<ViewerTopics> m_topics;
    std::unique_ptr<ViewerFind> m_find;
    std::unique_ptr<ViewerPrint> m_print;
    std::unique_ptr<ViewerMenus> m_menus;
    std::unique_ptr<ViewerResults> m_results;
    std::unique_ptr<ViewerHistory> m_history;
    std::unique_ptr<ViewerLinks> m_links;
};

} // namespace qv::viewer
