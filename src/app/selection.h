// SPDX-License-Identifier: MIT
// The item the main window's commands act on, the bold mark of the item
// being edited, and the focus rules by which the tree and the text box trade
// it: the selection change shows the caret's item and stores the text typed
// for the item being left.
#pragma once

#include "core/outline.h"

class QWidget;

namespace qv::document {
class DocumentSession;
class DocumentView;
} // namespace qv::document

namespace qv::widgets {
class OutlineView;
class StatusBar;
} // namespace qv::widgets

namespace qv::app {

class Menus;
class TextBox;

class Selection final : private core::OutlineObserver
{
public:
    struct Services
    {
        core::Outline &outline;
        document::DocumentSession &session;
        // The title label and the text box's stored text.
        document::DocumentView &view;
        Menus &menus;
        widgets::OutlineView &tree;
        TextBox &textBox;
        // Takes the focus when the text box refuses it.
        QWidget &titleLabel;
        widgets::StatusBar &statusBar;
    };

    explicit Selection(const Services &services);
    ~Selection() override;
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

    // The item the handlers treat as selected.
    core::NodeHandle currentNode() const { return m_currentNode; }
    void setCurrentNode(core::NodeHandle node) { m_currentNode = node; }
    // True while the text box is the control being edited (a menu taking the
    // keyboard for a while does not end its turn).
    bool textBoxFocused() const { return m_textBoxFocused; }
    // The search makes the item of its match the one seen last, and counts
    // the text box as focused while it shows the match.
    void setLastSelectedNode(core::NodeHandle node) { m_lastSelectedNode = node; }
    void setTextBoxFocused(bool focused) { m_textBoxFocused = focused; }

    // Switches the text box between wrapping and not, with the Word wrap check.
    void ToggleWordWrap();

    void TreeGotFocus();
    void TextBoxGotFocus();
    void TextBoxLostFocus();
    // F2: from the tree to the text box and back.
    void SwitchFocus();
    void FocusTree();

private:
    void SelectionChanged();
    void showItemInStatusBar(core::NodeHandle node, const QString &title);

    // The selection change, and handles of removed nodes.
    void caretChanged(core::NodeHandle previous, core::NodeHandle current) override;
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void outlineAboutToBeCleared() override;

    core::Outline &m_outline;
    document::DocumentSession &m_session;
    document::DocumentView &m_view;
    Menus &m_menus;
    widgets::OutlineView &m_tree;
    TextBox &m_textBox;
    QWidget &m_titleLabel;
    widgets::StatusBar &m_statusBar;

    core::NodeHandle m_currentNode = nullptr;
    // The item the selection change saw last; it loses its bold mark first.
    core::NodeHandle m_lastSelectedNode = nullptr;
    bool m_textBoxFocused = false;
};

} // namespace qv::app
