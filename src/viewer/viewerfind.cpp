// SPDX-License-Identifier: MIT
// Find text, Next and Prev: the "Text to Find" dialog, the walk over the
// items and the showing of a match or of the report that there is none.
#include "viewerfind.h"

#include "dialogguard.h"
#include "findtextdialog.h"
#include "viewercontent.h"
#include "viewertextbox.h"
#include "viewertopics.h"

#include "core/codepage.h"
#include "core/dialogs.h"

#include <QCoreApplication>

namespace qv::viewer {

ViewerFind::ViewerFind(const Services &services)
    : m_outline(services.outline)
    , m_content(services.content)
    , m_topics(services.topics)
    , m_textBox(services.textBox)
    , m_dialogs(services.dialogs)
    , m_guard(services.guard)
{
}

void ViewerFind::reset()
{
    m_search = core::SearchState{};
    m_lastMatchNode = nullptr;
}

void ViewerFind::FindText()
{
    const DialogGuard::Scope scope(m_guard);
    const QString text = askFindText();
    // Closed while the dialog was open: nothing more to do.
    if (m_guard.closePending())
        return;
    const core::CodePage &codePage = *m_content.codePage;
    // A blank is one byte in every code page and nothing else becomes one,
    // so the text trims the same before and after its conversion.
    m_search.searchText = codePage.fromUnicode(core::TrimBlanks(text));
    // An empty answer ends any earlier search: Next and Prev do nothing.
    if (m_search.searchText.empty())
        return;
    m_search.searchText = core::LowerSearchText(m_search.searchText, codePage);
    m_search.searchStart = 1;
    m_search.searchEnded = false;
    m_search.lastMatchPos = 0;
    m_search.firstPass = true;
    // The tree is filled in file order and never reordered, so display
    // position p keeps holding item number p.
    m_order = m_outline.preOrder();
    search(core::SearchDirection::Forward);
}

// Asks for the text; "" when the dialog was cancelled, which leaves the
// whole-word option as it was.
QString ViewerFind::askFindText()
{
    core::PromptRequest request;
    request.caption = QCoreApplication::translate("ViewerFind", "Text to Find");
    //: The find dialog's prompt; keep the blank at its end.
    request.prompt = QCoreApplication::translate("ViewerFind", "Enter text: ");
    request.optionText = QCoreApplication::translate("ViewerFind", "Whole word");
    request.owner = &m_textBox;
    const core::PromptAnswer answer = m_dialogs.prompt(request, RunFindTextDialog);
    if (!answer.accepted)
        return {};
    m_search.wholeWord = answer.option;
    return answer.text;
}

void ViewerFind::search(core::SearchDirection direction)
{
    if (m_search.searchText.empty())
        return;
    const core::CodePage &codePage = *m_content.codePage;
    core::SearchItems items;
    items.count = static_cast<int>(m_order.size());
    const auto textAt = [this](int p) -> std::string_view {
        const int item = static_cast<int>(m_outline.value(m_order[static_cast<size_t>(p - 1)]));
        return m_content.doc.text(item);
    };
    items.text = textAt;
    // The text box ends a text at its first zero byte: an occurrence after
    // it, or one that would select part of a character, cannot be shown and
    // is passed over like a rejected one, so that Next and Prev move on.
    items.showable = [&codePage, textAt](int p, int pos, int length) {
        return core::SelectsExactly(textAt(p), codePage, core::ZeroByte::EndsText, pos - 1, pos - 1 + length);
    };
    items.passed = [this](int p) { m_topics.setNodeBold(m_order[static_cast<size_t>(p - 1)], false); };

    const DialogGuard::Scope scope(m_guard);
    if (const auto match = core::RunSearch(m_search, direction, m_topics.textSelection(), items, codePage)) {
        showMatch(match->position, match->offset, match->length);
        return;
    }
    if (direction == core::SearchDirection::Forward && m_search.lastMatchPos == 0)
        reportNoneFound();
    else
        reportNoMoreFound();
}

bool ViewerFind::FindCancel()
{
    if (m_search.searchText.empty())
        return false;
    m_topics.removeTextSelection();
    m_search.searchText.clear();
    return true;
}

void ViewerFind::showMatch(int position, int offset, int length)
{
    const core::NodeHandle node = m_order[static_cast<size_t>(position - 1)];
    m_topics.showMatch(node, offset - 1, offset - 1 + length, true);
    m_lastMatchNode = node;
    m_search.searchStart = position;
    m_search.lastMatchPos = offset;
    m_search.lastMatchLength = length;
}

void ViewerFind::reportNoneFound()
{
    m_dialogs.message({QCoreApplication::translate("ViewerFind", "None found"),
                       m_content.codePage->toUnicode(m_search.searchText), core::MessageButtons::Ok,
                       core::MessageIcon::None, nullptr});
    m_topics.returnToTree();
}

void ViewerFind::reportNoMoreFound()
{
    m_dialogs.message({QCoreApplication::translate("ViewerFind", "No more found"),
                       m_content.codePage->toUnicode(m_search.searchText), core::MessageButtons::Ok,
                       core::MessageIcon::None, nullptr});
    // The last match is shown again; the focus stays where it is.
    m_topics.showMatch(m_lastMatchNode, m_search.lastMatchPos - 1, m_search.lastMatchPos - 1 + m_search.lastMatchLength,
                       false);
}

} // namespace qv::viewer
