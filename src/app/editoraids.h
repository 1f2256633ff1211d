// SPDX-License-Identifier: MIT
// The text box's editing commands, the Tab key, tab spaces, word wrap and
// the search through all item texts (Find, Find next, Find prev, Esc, the
// text box click and the hiding of a shown match).
#pragma once

#include "app/commandids.h"
#include "core/outline.h"

#include <QString>

class QWidget;

#include <functional>
#include <string>

namespace qv::core {
class Dialogs;
}

namespace qv::document {
class DocumentSession;
}

namespace qv::app {

class Menus;
class Selection;
class TextBox;

class EditorAids final : private core::OutlineObserver
{
public:
    struct Services
    {
        core::Outline &outline;
        document::DocumentSession &session;
        Selection &selection;
        Menus &menus;
        QWidget &tree;
        TextBox &textBox;
        core::Dialogs &dialogs;
        // Sends the window a command, as a user's command arrives.
        std::function<void(CommandId)> sendCommand;
    };

    // The search as it stands; positions are 1-based, item positions count
    // in treeItems.
    struct SearchState
    {
        std::string findText; // trimmed and lower-cased; "" = no search
        bool findWholeWord = false;
        int findPosition = 0;
        int findColumn = 0;   // 0 = from the text box's selection
        int findMatchPos = 0; // 0 = no match shown
        core::NodeHandle findMatchItem = nullptr;
    };

    explicit EditorAids(const Services &services);
    ~EditorAids() override;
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
    // Shows the last match again (after "No more found").
    void ShowLastMatch();
    // After the program's own help has closed: the match shown before, if any.
    void ShowMatchAgain();
    // A left-button press on the text box ends the search.
    void TextBoxClicked();
    // The text box got the keyboard focus (after the selection's handling).
    void TextBoxGotFocus();

    // The find's whole-word option. Every input box clears it when it opens,
    // whatever it asks; only a confirmed box with a checked "Whole word" sets
    // it. The find reads it whenever it searches.
    bool &findWholeWord() { return m_search.findWholeWord; }
    const SearchState &searchState() const { return m_search; }

    // Tab spaces as the answer gives them: a decimal number at its start,
    // rounded to the nearest integer; 0 when it does not start with one.
    static int TabSpacesFromAnswer(const QString &answer);

private:
    enum class Direction { Next, Prev };

    // After an edit sent to the text box: the new text into the item.
    void markChanged();
    bool hasItems() const;
    void makeReadOnly();
    // A pending edit of the current item becomes its text before a pass reads it.
    void storePendingText();
    // The outline's present order into treeItems, findPosition inside it.
    void preparePass();
    void runPass(Direction direction);
    void showMatch(int position, int pos);
    void passEnded(Direction direction);
    // The text box's selection in bytes of the text it shows.
    std::pair<int, int> byteSelection() const;
    void selectBytes(int start, int end);
    std::string_view textAt(int position) const;

    void nodeInserted(core::NodeHandle node) override;
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void outlineAboutToBeCleared() override;

    core::Outline &m_outline;
    document::DocumentSession &m_session;
    Selection &m_selection;
    Menus &m_menus;
    QWidget &m_tree;
    TextBox &m_textBox;
    core::Dialogs &m_dialogs;
    std::function<void(CommandId)> m_sendCommand;

    SearchState m_search;
    // The node at findPosition when it was set: the position follows it
    // through changes of the outline, and the node that takes a removed
    // one's place takes over.
    core::NodeHandle m_positionNode = nullptr;
    bool m_outlineChanged = false;
    // A match was selected before the text box had the focus (the window
    // was not active): the focus gain would remove it, so it is selected
    // again then.
    bool m_reselectOnFocus = false;
    // A question of this handler is open.
    bool m_asking = false;
};

} // namespace qv::app
