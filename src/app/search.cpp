// SPDX-License-Identifier: MIT
#include "search.h"

#include "app/inputbox.h"
#include "app/menus.h"
#include "app/selection.h"
#include "app/textbox.h"
#include "core/dialogs.h"
#include "core/displaytext.h"
#include "core/textsearch.h"
#include "document/documentsession.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTextCursor>

#include <algorithm>
#include <optional>
#include <utility>

namespace qv::app {

using core::NodeHandle;

namespace {

// Both texts are only marked for translation here. passEnded translates them when it shows the
// message, under the same "Search" context, so the context has to agree in both places.
constexpr auto kNoneFound = QT_TRANSLATE_NOOP("Search", "None found");
constexpr auto kNoMoreFound = QT_TRANSLATE_NOOP("Search", "No more found");

} // namespace

Search::Search(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_selection(services.selection)
    , m_menus(services.menus)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_dialogs(services.dialogs)
    , m_sendCommand(services.sendCommand)
{
    // Registered so that the node handles held here are dropped or replaced before the outline
    // removes, moves or clears their nodes. The destructor calls the outline again, so the outline
    // must outlive this object.
    m_outline.addObserver(this);
}

Search::~Search()
{
    m_outline.removeObserver(this);
}

core::PromptAnswer Search::AskInputBox(QWidget *parent, const QString &prompt, const QString &caption,
                                       const QString &defaultText, InputOption option, Question question)
{
    // Or-ing in the old value keeps the flag set when a question of the other kind is asked while
    // an editing one is open. The old value comes back when the box has closed.
    const QScopedValueRollback<bool> asking(m_asking, m_asking || question == Question::Editing);
    return InputBox(m_dialogs, parent, prompt, caption, defaultText, option, m_state.findWholeWord);
}

// Runs for each item a pass visits, so a box that is already read-only is left as it is. The
// interaction flags must be set after setReadOnly, because Qt's text widgets replace them there.
void Search::makeReadOnly()
{
    if (m_textBox.isReadOnly())
        return;
    m_textBox.setReadOnly(true);
    // The caret still moves and selects, as in any read-only edit control.
    m_textBox.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// The view points into the document's own string, so it holds only while that text is unchanged. A
// node whose value is no item yields an empty view, which the pass searches like an empty text.
std::string_view Search::textAt(int position) const
{
    const document::HelpDocument &d = m_session.document();
    const int item = static_cast<int>(m_outline.value(d.treeItems[static_cast<size_t>(position)]));
    return d.isItem(item) ? std::string_view(d.texts[static_cast<size_t>(item)]) : std::string_view();
}

// The cursor counts characters as the text box shows them, the search counts bytes. In "a", CR LF,
// "b" the b stands at cursor position 2 but at byte 3. Without a selection both results are the
// caret's offset.
std::pair<int, int> Search::byteSelection() const
{
    const document::HelpDocument &d = m_session.document();
    const std::string bytes = d.isItem(d.currentItem) ? d.texts[static_cast<size_t>(d.currentItem)]
                                                      : m_session.fromUnicode(m_textBox.storedText());
    const core::TextPositions positions(bytes, m_session.codePage(), core::ZeroByte::IsCharacter);
    const QTextCursor cursor = m_textBox.textCursor();
    return {positions.toBytes(cursor.selectionStart()), positions.toBytes(cursor.selectionEnd())};
}

// Takes 0-based byte offsets, the end exclusive. A negative start removes the selection; without a
// current item nothing changes.
void Search::selectBytes(int start, int end)
{
    if (start < 0) {
        m_textBox.removeSelection();
        return;
    }
    const document::HelpDocument &d = m_session.document();
    if (!d.isItem(d.currentItem))
        return;
    const core::TextPositions positions(d.texts[static_cast<size_t>(d.currentItem)], m_session.codePage(),
                                        core::ZeroByte::IsCharacter);
    QTextCursor cursor = m_textBox.textCursor();
    // The first call sets anchor and caret, the second moves the caret alone and so spans the
    // selection. textCursor() returned a copy, so nothing shows until setTextCursor.
    cursor.setPosition(positions.toDisplay(start));
    cursor.setPosition(positions.toDisplay(end), QTextCursor::KeepAnchor);
    m_textBox.setTextCursor(cursor);
}

void Search::preparePass()
{
    // The order as the outline holds it now: items added, removed or moved
    // since the last reading are taken into account, and no removed item
    // is ever visited.
    m_session.RefreshTreeOrder();
    const document::HelpDocument &d = m_session.document();
    // The node outranks the stored number: if it stood at 5 and two nodes before it have gone, it
    // is found at 3 and the pass goes on there. Slot 0 is left out, as positions start at 1. When
    // the node is not found, the old number stays.
    if (m_positionNode != nullptr) {
        const auto begin = d.treeItems.begin() + 1;
        const auto end = d.treeItems.begin() + 1 + d.treeCount;
        if (const auto it = std::find(begin, end, m_positionNode); it != end)
            m_state.findPosition = static_cast<int>(it - d.treeItems.begin());
    }
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. An
    // empty outline thus gives position 1, and runPass deals with that.
    m_state.findPosition = std::clamp(m_state.findPosition, 1, std::max(d.treeCount, 1));
}

// Asks for the text, resets the search to the start of the first item and lets a Find next command
// do the first pass. The old match is forgotten before the box opens, so it is gone whatever the
// answer is.
void Search::Find()
{
    if (m_asking)
        return;
    m_textBox.removeSelection();
    m_state.findMatchPos = 0;
    m_reselectOnFocus = false;
    core::PromptAnswer answer;
    {
        const QScopedValueRollback<bool> asking(m_asking, true);
        answer = InputBox(m_dialogs, &m_textBox, QCoreApplication::translate("Search", "Find:"),
                          QCoreApplication::translate("Search", "Text to Find"), QString(), InputOption::WholeWord,
                          m_state.findWholeWord);
    }
    m_state.findText = m_session.fromUnicode(answer.text);
    // An empty answer has already replaced the search text, so Find next and Find prev return at
    // once until a text is given.
    if (m_state.findText.empty())
        return;
    m_state.findText = core::LowerSearchText(m_state.findText, m_session.codePage());
    m_menus.setFindEnabled(true);
    m_state.findPosition = 1;
    // Without this preparePass would move the start from item 1 back to the node of the previous
    // search.
    m_positionNode = nullptr;
    m_state.findColumn = 1;
    m_session.RefreshTreeOrder();
    if (m_state.findMatchItem != nullptr)
        m_outline.setBold(m_state.findMatchItem, false);
    m_sendCommand(CommandId::IDM_FINDNEXT);
}

void Search::FindNext()
{
    runPass(Direction::Next);
}

void Search::FindPrev()
{
    runPass(Direction::Prev);
}

// Tests one item after another from findPosition towards the end or the beginning, without
// wrapping round. It ends in showMatch at the first occurrence that can be shown, or in passEnded
// when the items run out.
void Search::runPass(Direction direction)
{
    if (m_state.findText.empty())
        return;
    // The pass reads the current item's text as the text box shows it.
    m_session.StorePendingText();
    preparePass();
    const document::HelpDocument &d = m_session.document();
    const core::CodePage &codePage = m_session.codePage();
    const core::FoldedSearch search(m_state.findText, codePage);
    const bool forward = direction == Direction::Next;
    const int n = d.treeCount;

    // With no items n is 0 and findPosition 1, so i starts at 0. The forward condition 0 <= 0
    // still holds then, and the check below ends the loop before any item is read.
    for (int i = std::min(m_state.findPosition, n); forward ? i <= n : i >= 1; forward ? ++i : --i) {
        if (i < 1)
            break;
        makeReadOnly();
        if (const int ahead = forward ? i + core::kPrefetchItems : i - core::kPrefetchItems; ahead >= 1 && ahead <= n)
            core::PrefetchText(textAt(ahead));
        const std::string_view s = textAt(i);
        const int length = static_cast<int>(s.size());
        int limit = 0;
        // Column 0 means that a match was shown and the pass continues from the text box's
        // selection. That can apply to the first item only, since the column becomes 1 once an
        // item is done.
        if (m_state.findColumn == 0) {
            const auto [start, end] = byteSelection();
            if (!forward && m_state.findMatchPos > 0 && !m_textBox.textCursor().hasSelection()) {
                // The search ends when its match is no longer selected.
                m_state.findText.clear();
                return;
            }
            // Forward: from the character after the selection; backward:
            // the occurrences that end before it.
            limit = forward ? end + 1 : start;
        } else {
            // Column 1 takes in the whole item: for a text of 10 bytes the limit is 1 going
            // forward and 10 going backward.
            limit = forward ? m_state.findColumn : length - m_state.findColumn + 1;
        }
        // The text box selects characters: an occurrence that begins or
        // ends inside one (a CR LF, a double-byte character) cannot be
        // shown and is passed over like a rejected one.
        std::optional<core::TextPositions> positions; // multi-byte: built once an item
        // Positions in the search are 1-based and those of the text box's text 0-based, so pos 5
        // with size 3 is checked as bytes 4 to 7. The position table is built at the first
        // occurrence that needs it and then serves the rest of this item.
        const core::ShowableOccurrence showable = [&](int pos, int size) {
            if (codePage.isSingleByte())
                return core::SelectsExactly(s, codePage, core::ZeroByte::IsCharacter, pos - 1, pos - 1 + size);
            if (!positions)
                positions.emplace(s, codePage, core::ZeroByte::IsCharacter);
            return positions->selectsExactly(pos - 1, pos - 1 + size);
        };
        const core::ItemTest test =
            core::TestItem(search, s, forward ? core::SearchDirection::Forward : core::SearchDirection::Backward, limit,
                           m_state.findWholeWord, showable);
        // Apart from a match, this is the one place where the loop stores its position. A pass
        // that finds nothing otherwise leaves the position where it began.
        if (test.restarted) {
            m_state.findPosition = i;
            m_positionNode = d.treeItems[static_cast<size_t>(i)];
        }
        if (test.pos > 0) {
            showMatch(i, test.pos, test.length);
            return;
        }
        // The selection belongs to the item in the text box, so the next item must be searched
        // whole. Clearing the mark also takes it off the previous match once the pass has left
        // that item.
        m_state.findColumn = 1;
        m_outline.setBold(d.treeItems[static_cast<size_t>(i)], false);
    }
    passEnded(direction);
}

void Search::showMatch(int position, int pos, int length)
{
    const NodeHandle node = m_session.document().treeItems[static_cast<size_t>(position)];
    // The tree keeps no selection during a search; the bold mark shows the
    // match's item.
    m_outline.select(node);
    m_outline.select(nullptr);
    // Must follow both select calls: Selection clears the bold mark of the node it shows and of
    // the node it saw last.
    m_outline.setBold(node, true);
    m_textBox.setFocus(Qt::OtherFocusReason);
    // Showing another item may have switched the wrapping, which leaves a
    // writable box: a shown match is always read-only.
    makeReadOnly();
    // Selected after setFocus, because Selection::TextBoxGotFocus removes any selection. If the
    // window is not active the focus comes later, and m_reselectOnFocus makes TextBoxGotFocus
    // select the match again.
    selectBytes(pos - 1, pos - 1 + length);
    m_textBox.ensureCursorVisible();
    m_reselectOnFocus = !m_textBox.hasFocus();

    // Selecting nullptr above cleared Selection's last node. Setting it again lets F2 return to
    // the match's item and lets the next selection change remove its bold mark.
    m_selection.setLastSelectedNode(node);
    m_state.findMatchItem = node;
    m_selection.setTextBoxFocused(true);
    m_state.findPosition = position;
    m_positionNode = node;
    m_state.findMatchPos = pos;
    m_state.findMatchLength = length;
    // The next pass, in either direction, starts from the selection just made.
    m_state.findColumn = 0;
}

// "None found" is shown only for a forward pass with no match on record; any other pass that runs
// out reports "No more found" and brings the last match back.
void Search::passEnded(Direction direction)
{
    const QString caption = m_session.toUnicode(m_state.findText);
    if (direction == Direction::Next && m_state.findMatchPos == 0) {
        m_dialogs.message({QCoreApplication::translate("Search", kNoneFound), caption, core::MessageButtons::Ok,
                           core::MessageIcon::None, nullptr});
        m_tree.setFocus(Qt::OtherFocusReason);
        const int current = m_session.document().currentItem;
        // The tree may have no selection at this point, so the node of the item in the text box is
        // looked up by its value and selected.
        for (const NodeHandle node : m_outline.preOrder()) {
            if (m_outline.value(node) == current) {
                m_outline.select(node);
                break;
            }
        }
        return;
    }
    m_dialogs.message({QCoreApplication::translate("Search", kNoMoreFound), caption, core::MessageButtons::Ok,
                       core::MessageIcon::None, nullptr});
    ShowLastMatch();
    m_textBox.ensureCursorVisible();
    // The search goes on from the match shown again, so a search in the other direction can follow
    // directly.
    m_state.findColumn = 0;
    m_selection.setLastSelectedNode(m_state.findMatchItem);
}

void Search::ShowLastMatch()
{
    // Noted before the item is selected, since that can switch the wrapping and leave the box
    // writable.
    const bool readOnly = m_textBox.isReadOnly();
    const NodeHandle node = m_state.findMatchItem;
    m_outline.select(node);
    m_outline.select(nullptr);
    m_outline.setBold(node, true);
    if (m_state.findMatchPos > 0)
        selectBytes(m_state.findMatchPos - 1, m_state.findMatchPos - 1 + m_state.findMatchLength);
    else
        m_textBox.removeSelection();
    if (readOnly)
        makeReadOnly();
    // Shown while the window is not active (a message box or the viewer
    // has just closed, and the window manager gives the window back its
    // focus later): the focus gain that comes then would remove it.
    m_reselectOnFocus = m_state.findMatchPos > 0 && !m_textBox.hasFocus();
}

void Search::ShowMatchAgain()
{
    if (m_state.findMatchPos != 0)
        ShowLastMatch();
}

// Gives the tree its selection back on the match's item. Unlike FindCancel it keeps the search
// text and does not make the text box writable itself.
void Search::CancelSearchResult()
{
    if (m_state.findMatchPos == 0)
        return;
    m_menus.setFindEnabled(false);
    m_textBox.removeSelection();
    m_outline.select(nullptr);
    m_outline.select(m_state.findMatchItem);
    m_outline.setBold(m_state.findMatchItem, false);
    m_state.findMatchPos = 0;
    m_reselectOnFocus = false;
}

// Emptying the search text is what ends the search: runPass returns at once without it. The text
// box can be edited again.
void Search::FindCancel()
{
    m_textBox.removeSelection();
    m_textBox.setReadOnly(false);
    m_state.findText.clear();
    m_state.findMatchPos = 0;
    m_menus.setFindEnabled(false);
    m_reselectOnFocus = false;
}

// Ends the search as FindCancel does, but leaves the text box's selection alone.
void Search::TextBoxClicked()
{
    m_textBox.setReadOnly(false);
    m_state.findText.clear();
    m_state.findMatchPos = 0;
    m_reselectOnFocus = false;
}

void Search::TextBoxGotFocus()
{
    // The exchange uses up the request even when another condition fails, so a later focus gain
    // does not bring the match back. The last condition keeps the match's offsets from being
    // applied to another item's text.
    if (!std::exchange(m_reselectOnFocus, false) || m_state.findMatchPos == 0 || m_state.findMatchItem == nullptr ||
        m_outline.value(m_state.findMatchItem) != m_session.document().currentItem)
        return;
    selectBytes(m_state.findMatchPos - 1, m_state.findMatchPos - 1 + m_state.findMatchLength);
    m_textBox.ensureCursorVisible();
}

// --- The outline changing under the search ----------------------------------

void Search::nodeAboutToBeRemoved(NodeHandle node)
{
    const auto gone = [&](NodeHandle held) {
        return held != nullptr && (held == node || m_outline.parent(held) == node);
    };
    // With findMatchPos at 0 the match counts as not shown, so no later call tries to select it.
    if (gone(m_state.findMatchItem)) {
        m_state.findMatchItem = nullptr;
        m_state.findMatchPos = 0;
    }
    if (!gone(m_positionNode))
        return;
    // The nodes are still in the outline during this call, so their place in the order can be
    // found.
    m_positionNode = successorOf([&](NodeHandle held) { return held == node || m_outline.parent(held) == node; });
}

NodeHandle Search::successorOf(const std::function<bool(NodeHandle)> &leaving) const
{
    // The node that takes the place of those leaving: the next one after
    // them and their notes, else the one before them.
    const std::vector<NodeHandle> order = m_outline.preOrder();
    // In the order A, B, B's note, C, removing B gives C, as the note leaves with it. Removing C
    // gives B's note, the node before it.
    const auto at = std::find_if(order.begin(), order.end(), leaving);
    if (at == order.end())
        return nullptr;
    auto next = at;
    while (next != order.end() && leaving(*next))
        ++next;
    if (next != order.end())
        return *next;
    return at != order.begin() ? *(at - 1) : nullptr;
}

void Search::nodesAboutToBeMoved(NodeHandle fromParent, int first, int last, NodeHandle, int)
{
    // The position leaves moved nodes as it leaves removed ones: the search
    // goes on where the nodes stood, not where they went.
    const auto moving = [&](NodeHandle held) {
        if (held == nullptr)
            return false;
        // A note is judged by its topic: when rows 2 to 3 move, a note below row 3 moves too,
        // while row 4 and its notes stay.
        const NodeHandle node = m_outline.parent(held) == fromParent ? held : m_outline.parent(held);
        return m_outline.parent(node) == fromParent && m_outline.row(node) >= first && m_outline.row(node) <= last;
    };
    if (moving(m_positionNode))
        m_positionNode = successorOf(moving);
}

// The search text and the number in findPosition survive, so a later pass can still run;
// preparePass fits the number to the new outline.
void Search::outlineAboutToBeCleared()
{
    m_state.findMatchItem = nullptr;
    m_state.findMatchPos = 0;
    m_positionNode = nullptr;
}

} // namespace qv::app
