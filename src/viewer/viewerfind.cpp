// SPDX-License-Identifier: MIT
// Find text, Next and Prev: the "Text to Find" dialog, the walk over the
// items and the showing of a match or of the report that there is none.
#include "viewerwindow.h"

#include "findtextdialog.h"
#include "viewertextbox.h"

#include "core/codepage.h"
#include "core/dialogs.h"
#include "widgets/outlineview.h"

namespace qv::viewer {

void ViewerWindow::findText()
{
    const DialogScope scope(*this);
    const QString text = askFindText();
    // Closed while the dialog was open: nothing more to do.
    if (m_closePending)
        return;
    // A blank is one byte in every code page and nothing else becomes one,
    // so the text trims the same before and after its conversion.
    m_search.searchText = m_codePage->fromUnicode(core::TrimBlanks(text));
    // An empty answer ends any earlier search: Next and Prev do nothing.
    if (m_search.searchText.empty())
        return;
    m_search.searchText = core::AnsiLower(m_search.searchText, *m_codePage);
    m_search.searchStart = 1;
    m_search.searchEnded = false;
    m_search.lastMatchPos = 0;
    m_search.firstPass = true;
    readViewerOrder();
    search(core::SearchDirection::Forward);
}

// Asks for the text; "" when the dialog was cancelled, which leaves the
// whole-word option as it was.
QString ViewerWindow::askFindText()
{
    core::PromptRequest request;
    request.caption = QStringLiteral("Text to Find");
    request.prompt = QStringLiteral("Enter text: ");
    request.optionText = QStringLiteral("Whole word");
    request.owner = m_text;
    const core::PromptAnswer answer = m_dialogs.prompt(request, RunFindTextDialog);
    if (!answer.accepted)
        return {};
    m_search.wholeWord = answer.option;
    return answer.text;
}

void ViewerWindow::readViewerOrder()
{
    // The tree is filled in file order and never reordered, so display
    // position p keeps holding item number p.
    m_viewerNodes = m_outline->preOrder();
}

void ViewerWindow::search(core::SearchDirection direction)
{
    if (m_search.searchText.empty())
        return;
    core::SearchItems items;
    items.count = static_cast<int>(m_viewerNodes.size());
    const auto textAt = [this](int p) -> std::string_view {
        const int item = static_cast<int>(m_outline->value(m_viewerNodes[static_cast<size_t>(p - 1)]));
        return m_doc.text(item);
    };
    items.text = textAt;
    // The text box ends a text at its first zero byte: an occurrence after
    // it, or one that would select part of a character, cannot be shown and
    // is passed over like a rejected one, so that Next and Prev move on.
    items.showable = [this, textAt](int p, int pos, int length) {
        return core::SelectsExactly(textAt(p), *m_codePage, core::ZeroByte::EndsText, pos - 1, pos - 1 + length);
    };
    items.passed = [this](int p) { setNodeBold(m_viewerNodes[static_cast<size_t>(p - 1)], false); };

    const DialogScope scope(*this);
    if (const auto match = core::RunSearch(m_search, direction, textSelection(), items, *m_codePage)) {
        showMatch(match->position, match->offset);
        return;
    }
    if (direction == core::SearchDirection::Forward && m_search.lastMatchPos == 0)
        reportNoneFound();
    else
        reportNoMoreFound();
}

void ViewerWindow::showMatch(int position, int offset)
{
    const core::NodeHandle node = m_viewerNodes[static_cast<size_t>(position - 1)];
    const int m = static_cast<int>(m_search.searchText.size());
    m_outline->select(node);
    // No tree selection after a match: the bold label marks the item.
    m_outline->select(nullptr);
    setNodeBold(node, true);
    m_text->setFocus(Qt::OtherFocusReason);
    onTextFocusGained();
    selectBytes(offset - 1, offset - 1 + m);
    m_boldNode = m_lastMatchNode = node;
    m_textHasFocus = true;
    m_search.searchStart = position;
    m_search.lastMatchPos = offset;
}

void ViewerWindow::reportNoneFound()
{
    m_dialogs.message({QStringLiteral("None found"), m_codePage->toUnicode(m_search.searchText),
                       core::MessageButtons::Ok, core::MessageIcon::None, nullptr});
    m_tree->setFocus(Qt::OtherFocusReason);
    onTextFocusLost();
    if (m_shownItem >= 1 && m_shownItem <= static_cast<int>(m_viewerNodes.size()))
        m_outline->select(m_viewerNodes[static_cast<size_t>(m_shownItem - 1)]);
}

void ViewerWindow::reportNoMoreFound()
{
    m_dialogs.message({QStringLiteral("No more found"), m_codePage->toUnicode(m_search.searchText),
                       core::MessageButtons::Ok, core::MessageIcon::None, nullptr});
    // The last match is shown again; the focus stays where it is.
    const int m = static_cast<int>(m_search.searchText.size());
    m_outline->select(m_lastMatchNode);
    m_outline->select(nullptr);
    setNodeBold(m_lastMatchNode, true);
    m_boldNode = m_lastMatchNode;
    selectBytes(m_search.lastMatchPos - 1, m_search.lastMatchPos - 1 + m);
}

} // namespace qv::viewer
