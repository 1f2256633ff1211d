// SPDX-License-Identifier: MIT
// The text box's editing commands, the Tab key, tab spaces and word wrap.
#pragma once

#include <QString>

namespace qv::document {
class DocumentSession;
}

namespace qv::app {

class Search;
class Selection;
class TextBox;

class EditorAids final
{
public:
    struct Services
    {
        document::DocumentSession &session;
        Selection &selection;
        TextBox &textBox;
        // Asks the tab spaces (every input box clears the find's whole-word
        // option).
        Search &search;
    };

    explicit EditorAids(const Services &services);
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

    // Tab spaces as the answer gives them: a decimal number at its start,
    // rounded to the nearest integer; 0 when it does not start with one.
    static int TabSpacesFromAnswer(const QString &answer);

private:
    // After an edit sent to the text box: the new text into the item.
    void markChanged();
    bool hasItems() const;

    document::DocumentSession &m_session;
    Selection &m_selection;
    TextBox &m_textBox;
    Search &m_search;
};

} // namespace qv::app
