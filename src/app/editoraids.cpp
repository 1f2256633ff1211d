// SPDX-License-Identifier: MIT
#include "editoraids.h"

#include "app/inputbox.h"
#include "app/menus.h"
#include "app/selection.h"
#include "app/textbox.h"
#include "core/dialogs.h"
#include "core/displaytext.h"
#include "core/textsearch.h"
#include "document/documentsession.h"

#include <QScopedValueRollback>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace qv::app {

using core::NodeHandle;
using document::ChangeState;

namespace {

constexpr auto kNoneFound = "None found";
constexpr auto kNoMoreFound = "No more found";

} // namespace

EditorAids::EditorAids(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_selection(services.selection)
    , m_menus(services.menus)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_dialogs(services.dialogs)
    , m_sendCommand(services.sendCommand)
{
    m_outline.addObserver(this);
}

EditorAids::~EditorAids()
{
    m_outline.removeObserver(this);
}

// --- Editing commands -------------------------------------------------------

bool EditorAids::hasItems() const
{
    return m_session.document().itemCount > 0;
}

void EditorAids::markChanged()
{
    m_session.MarkChanged();
}

void EditorAids::Undo()
{
    if (!hasItems())
        return;
    // A read-only box (a search is on) refuses every change.
    if (!m_textBox.isReadOnly())
        m_textBox.undo();
    markChanged();
}

void EditorAids::Cut()
{
    if (!hasItems())
        return;
    m_textBox.cut();
    markChanged();
}

void EditorAids::Copy()
{
    m_textBox.copy();
}

void EditorAids::Paste()
{
    if (!hasItems())
        return;
    m_textBox.paste();
    markChanged();
}

void EditorAids::Delete()
{
    if (!hasItems())
        return;
    if (!m_textBox.isReadOnly()) {
        QTextCursor cursor = m_textBox.textCursor();
        cursor.removeSelectedText();
        m_textBox.setTextCursor(cursor);
    }
    markChanged();
}

void EditorAids::SelectAll()
{
    m_textBox.selectAll();
}

void EditorAids::Tab()
{
    // With the tree focused the key does nothing; a read-only box refuses
    // the tab as it refuses typing.
    if (!m_selection.textBoxFocused() || !m_textBox.hasFocus() || m_textBox.isReadOnly())
        return;
    m_textBox.insertPlainText(QStringLiteral("\t"));
}

int EditorAids::TabSpacesFromAnswer(const QString &answer)
{
    const QByteArray a = answer.toLatin1();
    qsizetype i = 0;
    bool negative = false;
    if (i < a.size() && (a[i] == '+' || a[i] == '-'))
        negative = a[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i) {
        value = value * 10 + (a[i] - '0');
        digits = true;
    }
    if (i < a.size() && a[i] == '.') {
        double scale = 0.1;
        for (++i; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i) {
            value += (a[i] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    value = std::round(negative ? -value : value);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

void EditorAids::TabSpaces()
{
    if (m_asking)
        return;
    document::HelpDocument &d = m_session.document();
    const int shownTabs =
        d.isItem(d.currentItem) ? d.formats[static_cast<size_t>(d.currentItem)].tabSpaces : m_textBox.tabSpaces();
    core::PromptAnswer answer;
    {
        const QScopedValueRollback<bool> asking(m_asking, true);
        answer = InputBox(m_dialogs, &m_textBox, QStringLiteral("Enter tab spaces:"), QStringLiteral("Tab spaces"),
                          QStringLiteral(" %1").arg(shownTabs), InputOption::WordWrap, m_search.findWholeWord);
    }
    if (answer.text.isEmpty())
        return;
    const int tabs = TabSpacesFromAnswer(answer.text);
    m_textBox.applyTabStops(tabs);
    m_textBox.viewport()->update();
    m_textBox.setFocus(Qt::OtherFocusReason);
    // The item the text box shows now: the tree stays usable while the
    // question is open.
    if (d.isItem(d.currentItem))
        d.formats[static_cast<size_t>(d.currentItem)] = {tabs, m_textBox.wraps() ? 1 : 0};
    markChanged();
}

void EditorAids::WordWrap()
{
    document::HelpDocument &d = m_session.document();
    m_selection.ToggleWordWrap();
    // The rebuilt box starts with nothing selected, as a box that gets the
    // focus does; the box that had the focus already gets no focus event.
    m_reselectOnFocus = false;
    m_textBox.removeSelection();
    m_textBox.setFocus(Qt::OtherFocusReason);
    const int tabs = m_textBox.tabSpaces();
    m_textBox.applyTabStops(tabs);
    if (d.isItem(d.currentItem)) {
        core::ItemFormat &format = d.formats[static_cast<size_t>(d.currentItem)];
        format.wordWrap = m_textBox.wraps() ? 1 : 0;
        format.tabSpaces = tabs;
    }
    markChanged();
}

// --- The search -------------------------------------------------------------

void EditorAids::makeReadOnly()
{
    if (m_textBox.isReadOnly())
        return;
    m_textBox.setReadOnly(true);
    // The caret still moves and selects, as in any read-only edit control.
    m_textBox.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void EditorAids::storePendingText()
{
    // The pass reads the current item's text as the text box shows it.
    if (m_session.document().modified == ChangeState::TextPending)
        m_session.MarkChanged();
}

std::string_view EditorAids::textAt(int position) const
{
    const document::HelpDocument &d = m_session.document();
    const int item = static_cast<int>(m_outline.value(d.treeItems[static_cast<size_t>(position)]));
    return d.isItem(item) ? std::string_view(d.texts[static_cast<size_t>(item)]) : std::string_view();
}

std::pair<int, int> EditorAids::byteSelection() const
{
    const document::HelpDocument &d = m_session.document();
    const std::string bytes = d.isItem(d.currentItem) ? d.texts[static_cast<size_t>(d.currentItem)]
                                                      : m_session.fromUnicode(m_textBox.storedText());
    const core::TextPositions positions(bytes, m_session.codePage(), core::ZeroByte::IsCharacter);
    const QTextCursor cursor = m_textBox.textCursor();
    return {positions.toBytes(cursor.selectionStart()), positions.toBytes(cursor.selectionEnd())};
}

void EditorAids::selectBytes(int start, int end)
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
    cursor.setPosition(positions.toDisplay(start));
    cursor.setPosition(positions.toDisplay(end), QTextCursor::KeepAnchor);
    m_textBox.setTextCursor(cursor);
}

void EditorAids::preparePass()
{
    document::HelpDocument &d = m_session.document();
    // The order as the outline holds it now: items added, removed or moved
    // since the last reading are taken into account, and no removed item
    // is ever visited.
    if (d.treeOrderChanged || m_outlineChanged || d.treeCount != m_outline.count())
        m_session.ReadTreeOrder();
    m_outlineChanged = false;
    if (m_positionNode != nullptr) {
        const auto begin = d.treeItems.begin() + 1;
        const auto end = d.treeItems.begin() + 1 + d.treeCount;
        if (const auto it = std::find(begin, end, m_positionNode); it != end)
            m_search.findPosition = static_cast<int>(it - d.treeItems.begin());
    }
    m_search.findPosition = std::clamp(m_search.findPosition, 1, std::max(d.treeCount, 1));
}

void EditorAids::Find()
{
    if (m_asking)
        return;
    m_textBox.removeSelection();
    m_search.findMatchPos = 0;
    m_reselectOnFocus = false;
    core::PromptAnswer answer;
    {
        const QScopedValueRollback<bool> asking(m_asking, true);
        answer = InputBox(m_dialogs, &m_textBox, QStringLiteral("Find:"), QStringLiteral("Text to Find"), QString(),
                          InputOption::WholeWord, m_search.findWholeWord);
    }
    m_search.findText = m_session.fromUnicode(answer.text);
    if (m_search.findText.empty())
        return;
    m_search.findText = core::AnsiLower(m_search.findText, m_session.codePage());
    m_menus.setFindEnabled(true);
    m_search.findPosition = 1;
    m_positionNode = nullptr;
    m_search.findColumn = 1;
    if (m_session.document().treeOrderChanged)
        m_session.ReadTreeOrder();
    if (m_search.findMatchItem != nullptr)
        m_outline.setBold(m_search.findMatchItem, false);
    m_sendCommand(CommandId::IDM_FINDNEXT);
}

void EditorAids::FindNext()
{
    runPass(Direction::Next);
}

void EditorAids::FindPrev()
{
    runPass(Direction::Prev);
}

void EditorAids::runPass(Direction direction)
{
    if (m_search.findText.empty())
        return;
    storePendingText();
    preparePass();
    document::HelpDocument &d = m_session.document();
    const core::CodePage &codePage = m_session.codePage();
    const core::FoldedSearch search(m_search.findText, codePage);
    const int m = search.length();
    const bool forward = direction == Direction::Next;
    const int n = d.treeCount;

    for (int i = std::min(m_search.findPosition, n); forward ? i <= n : i >= 1; forward ? ++i : --i) {
        if (i < 1)
            break;
        makeReadOnly();
        if (const int ahead = forward ? i + core::kPrefetchItems : i - core::kPrefetchItems; ahead >= 1 && ahead <= n)
            core::PrefetchText(textAt(ahead));
        const std::string_view s = textAt(i);
        const int length = static_cast<int>(s.size());
        int limit = 0;
        if (m_search.findColumn == 0) {
            const auto [start, end] = byteSelection();
            if (!forward && m_search.findMatchPos > 0 && !m_textBox.textCursor().hasSelection()) {
                // The search ends when its match is no longer selected.
                m_search.findText.clear();
                return;
            }
            // Forward: from the character after the selection; backward:
            // the occurrences that end before it.
            limit = forward ? end + 1 : start - m + 1;
        } else {
            limit = forward ? m_search.findColumn : length - m_search.findColumn + 1 - m + 1;
        }
        // The text box selects characters: an occurrence that begins or
        // ends inside one (a CR LF, a double-byte character) cannot be
        // shown and is passed over like a rejected one.
        std::optional<core::TextPositions> positions; // multi-byte: built once an item
        const core::ShowableOccurrence showable = [&](int pos, int size) {
            if (codePage.isSingleByte())
                return core::SelectsExactly(s, codePage, core::ZeroByte::IsCharacter, pos - 1, pos - 1 + size);
            if (!positions)
                positions.emplace(s, codePage, core::ZeroByte::IsCharacter);
            return positions->selectsExactly(pos - 1, pos - 1 + size);
        };
        const core::ItemTest test =
            core::TestItem(search, s, forward ? core::SearchDirection::Forward : core::SearchDirection::Backward, limit,
                           m_search.findWholeWord, showable);
        if (test.restarted) {
            m_search.findPosition = i;
            m_positionNode = d.treeItems[static_cast<size_t>(i)];
        }
        if (test.pos > 0) {
            showMatch(i, test.pos);
            return;
        }
        m_search.findColumn = 1;
        m_outline.setBold(d.treeItems[static_cast<size_t>(i)], false);
    }
    passEnded(direction);
}

void EditorAids::showMatch(int position, int pos)
{
    const NodeHandle node = m_session.document().treeItems[static_cast<size_t>(position)];
    const int m = static_cast<int>(m_search.findText.size());
    // The tree keeps no selection during a search; the bold mark shows the
    // match's item.
    m_outline.select(node);
    m_outline.select(nullptr);
    m_outline.setBold(node, true);
    m_textBox.setFocus(Qt::OtherFocusReason);
    // Showing another item may have switched the wrapping, which leaves a
    // writable box: a shown match is always read-only.
    makeReadOnly();
    selectBytes(pos - 1, pos - 1 + m);
    m_textBox.ensureCursorVisible();
    m_reselectOnFocus = !m_textBox.hasFocus();

    m_selection.setLastSelectedNode(node);
    m_search.findMatchItem = node;
    m_selection.setTextBoxFocused(true);
    m_search.findPosition = position;
    m_positionNode = node;
    m_search.findMatchPos = pos;
    m_search.findColumn = 0;
}

void EditorAids::passEnded(Direction direction)
{
    const QString caption = m_session.toUnicode(m_search.findText);
    if (direction == Direction::Next && m_search.findMatchPos == 0) {
        m_dialogs.message(
            {QString::fromLatin1(kNoneFound), caption, core::MessageButtons::Ok, core::MessageIcon::None, nullptr});
        m_tree.setFocus(Qt::OtherFocusReason);
        const int current = m_session.document().currentItem;
        for (const NodeHandle node : m_outline.preOrder()) {
            if (m_outline.value(node) == current) {
                m_outline.select(node);
                break;
            }
        }
        return;
    }
    m_dialogs.message(
        {QString::fromLatin1(kNoMoreFound), caption, core::MessageButtons::Ok, core::MessageIcon::None, nullptr});
    ShowLastMatch();
    m_textBox.ensureCursorVisible();
    m_search.findColumn = 0;
    m_selection.setLastSelectedNode(m_search.findMatchItem);
}

void EditorAids::ShowLastMatch()
{
    const bool readOnly = m_textBox.isReadOnly();
    const NodeHandle node = m_search.findMatchItem;
    m_outline.select(node);
    m_outline.select(nullptr);
    m_outline.setBold(node, true);
    const int m = static_cast<int>(m_search.findText.size());
    if (m_search.findMatchPos > 0)
        selectBytes(m_search.findMatchPos - 1, m_search.findMatchPos - 1 + m);
    else
        m_textBox.removeSelection();
    if (readOnly)
        makeReadOnly();
    // Shown while the window is not active (a message box or the viewer
    // has just closed, and the window manager gives the window back its
    // focus later): the focus gain that comes then would remove it.
    m_reselectOnFocus = m_search.findMatchPos > 0 && !m_textBox.hasFocus();
}

void EditorAids::ShowMatchAgain()
{
    if (m_search.findMatchPos != 0)
        ShowLastMatch();
}

void EditorAids::CancelSearchResult()
{
    if (m_search.findMatchPos == 0)
        return;
    m_menus.setFindEnabled(false);
    m_textBox.removeSelection();
    m_outline.select(nullptr);
    m_outline.select(m_search.findMatchItem);
    m_outline.setBold(m_search.findMatchItem, false);
    m_search.findMatchPos = 0;
    m_reselectOnFocus = false;
}

void EditorAids::FindCancel()
{
    m_textBox.removeSelection();
    m_textBox.setReadOnly(false);
    m_search.findText.clear();
    m_search.findMatchPos = 0;
    m_menus.setFindEnabled(false);
    m_reselectOnFocus = false;
}

void EditorAids::TextBoxClicked()
{
    m_textBox.setReadOnly(false);
    m_search.findText.clear();
    m_search.findMatchPos = 0;
    m_reselectOnFocus = false;
}

void EditorAids::TextBoxGotFocus()
{
    if (!std::exchange(m_reselectOnFocus, false) || m_search.findMatchPos == 0 || m_search.findMatchItem == nullptr ||
        m_outline.value(m_search.findMatchItem) != m_session.document().currentItem)
        return;
    const int m = static_cast<int>(m_search.findText.size());
    selectBytes(m_search.findMatchPos - 1, m_search.findMatchPos - 1 + m);
    m_textBox.ensureCursorVisible();
}

// --- The outline changing under the search ----------------------------------

void EditorAids::nodeInserted(NodeHandle)
{
    m_outlineChanged = true;
}

void EditorAids::nodeAboutToBeRemoved(NodeHandle node)
{
    m_outlineChanged = true;
    const auto gone = [&](NodeHandle held) {
        return held != nullptr && (held == node || m_outline.parent(held) == node);
    };
    if (gone(m_search.findMatchItem)) {
        m_search.findMatchItem = nullptr;
        m_search.findMatchPos = 0;
    }
    if (!gone(m_positionNode))
        return;
    // The node that takes the removed one's place: the next one after it
    // and its notes, else the one before it.
    const std::vector<NodeHandle> order = m_outline.preOrder();
    const auto at = std::find(order.begin(), order.end(), node);
    NodeHandle successor = nullptr;
    if (at != order.end()) {
        auto next = at + 1;
        while (next != order.end() && m_outline.parent(*next) == node)
            ++next;
        if (next != order.end())
            successor = *next;
        else if (at != order.begin())
            successor = *(at - 1);
    }
    m_positionNode = successor;
}

void EditorAids::outlineAboutToBeCleared()
{
    m_outlineChanged = true;
    m_search.findMatchItem = nullptr;
    m_search.findMatchPos = 0;
    m_positionNode = nullptr;
}

} // namespace qv::app
