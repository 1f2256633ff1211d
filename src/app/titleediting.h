// SPDX-License-Identifier: MIT
// Editing an item's title in place in the tree: when an edit may start, how
// it ends, and the Enter and Esc commands that end it.
#pragma once

#include "app/commandids.h"
#include "core/outline.h"

#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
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

class EncodingChoice;
class Search;
class Menus;
class Selection;
class TitleEditDelegate;

// Which title edit the tree allows.
enum class LabelEditMode {
    None = 0,      // no title is edited in place
    Rename = 1,    // a Rename is in progress
    AddedItem = 2, // an added item's title is being edited
};

class TitleEditing final
{
public:
    struct Services
    {
        core::Outline &outline;
        document::DocumentSession &session;
        // The title label.
        document::DocumentView &view;
        Selection &selection;
        Menus &menus;
        // The view whose titles are edited: its delegate becomes this
        // object's, and it takes the focus when an edit ends.
        widgets::OutlineView &tree;
        // A click into the text box ends an edit and leaves the caret there.
        QWidget &textBox;
        widgets::StatusBar &statusBar;
        // Esc outside a title edit hides a shown match.
        Search &search;
        // A title that the document's page cannot hold is told about.
        EncodingChoice &encoding;
    };

    explicit TitleEditing(const Services &services);
    ~TitleEditing();
    TitleEditing(const TitleEditing &) = delete;
    TitleEditing &operator=(const TitleEditing &) = delete;

    LabelEditMode labelEditMode() const { return m_labelEditMode; }
    // Set before an edit is asked for: only Rename and the adding of an item
    // let a title be edited.
    void setLabelEditMode(LabelEditMode mode) { m_labelEditMode = mode; }

    // The open title editor, or nullptr.
    QLineEdit *editor() const;
    // True while the open editor has the keyboard focus.
    bool isFocused() const;
    // Ends an open title edit now and keeps its text, as Enter does; does
    // nothing when no title is being edited.
    void EndNow();
    // The open editor disappears without an end (the window goes).
    void ForgetEditor();

    // Enter: ends a focused title edit and keeps its text.
    void Ok(CommandOrigin origin = CommandOrigin::Program);
    // Esc and Find cancel: cancel a focused title edit (an added item goes
    // again with it); without one, hide a shown match.
    void Cancel(CommandOrigin origin = CommandOrigin::Program);

private:
    bool Begin();
    void End(const std::optional<QString> &edited);

    core::Outline &m_outline;
    document::DocumentSession &m_session;
    document::DocumentView &m_view;
    Selection &m_selection;
    Menus &m_menus;
    widgets::OutlineView &m_tree;
    QWidget &m_textBox;
    widgets::StatusBar &m_statusBar;
    Search &m_search;
    EncodingChoice &m_encoding;

    LabelEditMode m_labelEditMode = LabelEditMode::None;
    std::unique_ptr<TitleEditDelegate> m_delegate;
};

} // namespace qv::app
