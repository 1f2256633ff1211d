// SPDX-License-Identifier: MIT
// The search through all item texts: Find, Find next, Find prev, Esc, the
// text box click that ends it and the hiding of a shown match. It owns the
// search's state, the whole-word option included, which every input box of
// the window clears (AskInputBox).
#pragma once

#include "app/commandids.h"
#include "app/inputbox.h"
#include "core/dialogs.h"
#include "core/outline.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace qv::document {
class DocumentSession;
}

namespace qv::app {

class Menus;
class Selection;
class TextBox;

class Search final : private core::OutlineObserver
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
    // in the document's tree order.
    struct State
    {
        std::string findText; // trimmed and lower-cased; "" = no search
        bool findWholeWord = false;
        int findPosition = 0;
        int findColumn = 0;   // 0 = from the text box's selection
        int findMatchPos = 0; // 0 = no match shown
        core::NodeHandle findMatchItem = nullptr;
    };

    explicit Search(const Services &services);
    ~Search() override;
    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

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
    // The text box was built anew (Word wrap) and holds no match any more.
    void TextBoxRebuilt() { m_reselectOnFocus = false; }

    // Every input box of the window asks through here: each one clears the
    // whole-word option when it opens, whatever it asks, and only a
    // confirmed box with a checked "Whole word" sets it. An editing
    // question (tab spaces) and the Find box never stand open together:
    // while one is open questionOpen() is true and Find does nothing.
    enum class Question { Editing, Other };
    core::PromptAnswer AskInputBox(QWidget *parent, const QString &prompt, const QString &caption,
                                   const QString &defaultText, InputOption option, Question question);
    bool questionOpen() const { return m_asking; }

    const State &state() const { return m_state; }

private:
    enum class Direction { Next, Prev };

    void makeReadOnly();
    // The outline's present order, findPosition inside it.
    void preparePass();
    void runPass(Direction direction);
    void showMatch(int position, int pos);
    void passEnded(Direction direction);
    // The text box's selection in bytes of the text it shows.
    std::pair<int, int> byteSelection() const;
    void selectBytes(int start, int end);
    std::string_view textAt(int position) const;

    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void nodesAboutToBeMoved(core::NodeHandle fromParent, int first, int last, core::NodeHandle toParent,
                             int toRow) override;
    void outlineAboutToBeCleared() override;
    // The node after those for which leaving is true, in display order, else
    // the one before them; nullptr when none is leaving.
    core::NodeHandle successorOf(const std::function<bool(core::NodeHandle)> &leaving) const;

    core::Outline &m_outline;
    document::DocumentSession &m_session;
    Selection &m_selection;
    Menus &m_menus;
    QWidget &m_tree;
    TextBox &m_textBox;
    core::Dialogs &m_dialogs;
    std::function<void(CommandId)> m_sendCommand;

    State m_state;
    // The node at findPosition when it was set: the position follows it
    // through changes of the outline, and the node that takes a removed
    // one's place takes over.
    core::NodeHandle m_positionNode = nullptr;
    // A match was selected before the text box had the focus (the window
    // was not active): the focus gain would remove it, so it is selected
    // again then.
    bool m_reselectOnFocus = false;
    // A question of this handler is open.
    bool m_asking = false;
};

} // namespace qv::app
