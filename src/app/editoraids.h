// SPDX-License-Identifier: MIT
// The text box's editing commands, the Tab key, tab spaces, word wrap and
// the search through all item texts.
//
// NOT BUILT YET: every handler below is empty. The commands reach them
// through MainWindow::Command (Esc arrives as FindCancel, also during a
// title edit) and do nothing until the editor aids are written here; the
// services they need are then passed in. The text box's own keys (Ctrl+Z,
// Ctrl+X, Ctrl+C, Ctrl+V, typing) work already; switching the wrap state for
// the selected item is Selection::ToggleWordWrap.
#pragma once

namespace qv::app {

class EditorAids final
{
public:
    EditorAids() = default;
    EditorAids(const EditorAids &) = delete;
    EditorAids &operator=(const EditorAids &) = delete;

    void Undo();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();
    void Tab();
    void TabSpaces();
    void WordWrap();
    void Find();
    void FindNext();
    void FindPrev();
    // The Esc key.
    void FindCancel();

    // Hides a shown match (the Search menu's Find cancel, item operations).
    void CancelSearchResult();
    // A left-button press on the text box ends the search.
    void TextBoxClicked();

    // The find's whole-word option. Every input box clears it when it opens,
    // whatever it asks; only a confirmed box with a checked "Whole word" sets
    // it. The find reads it whenever it searches.
    bool &findWholeWord() { return m_findWholeWord; }

private:
    bool m_findWholeWord = false;
};

} // namespace qv::app
