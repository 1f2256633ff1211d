// SPDX-License-Identifier: MIT
#include "editoraids.h"

#include "app/inputbox.h"
#include "app/search.h"
#include "app/selection.h"
#include "app/textbox.h"
#include "core/dialogs.h"
#include "document/documentsession.h"

#include <QCoreApplication>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::app {

using core::NodeHandle;

// Carries out the editing commands on the text box and reports the result to the document session.
// Undo, Cut, Paste and Delete share one path: leave if the document has no items, edit the box,
// then mark the change. Tab spaces and word wrap also store the current item's format, before they
// mark it. The services are kept as references, so they must outlive this object.
EditorAids::EditorAids(const Services &services)
    : m_session(services.session)
    , m_selection(services.selection)
    , m_textBox(services.textBox)
    , m_search(services.search)
{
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
    // A QTextCursor edits the text directly and does not heed the box's read-only state, so that
    // is checked here. textCursor() returns a copy, which has to be set back for the box to take
    // over the new position.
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
    // For "-2.5x" the loops gather 2, then 0.5, and stop at the x; the sign is applied last, and
    // -2.5 rounds away from zero to -3.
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
    // A sign or a point alone, as in "-" or ".", has no digit and counts as no number.
    if (!digits)
        return 0;
    value = std::round(negative ? -value : value);
    // Clamped while still a double, since casting a value outside int's range is undefined:
    // "99999999999" gives 2147483647.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

void EditorAids::TabSpaces()
{
    // One question at a time: a second request while one is open is dropped.
    if (m_search.questionOpen())
        return;
    const document::HelpDocument &d = m_session.document();
    // The isItem check guards the index into formats; without a current item the box's own setting
    // is offered.
    const int shownTabs =
        d.isItem(d.currentItem) ? d.formats[static_cast<size_t>(d.currentItem)].tabSpaces : m_textBox.tabSpaces();
    const core::PromptAnswer answer =
        m_search.AskInputBox(&m_textBox, QCoreApplication::translate("EditorAids", "Enter tab spaces:"),
                             QCoreApplication::translate("EditorAids", "Tab spaces"),
                             QStringLiteral(" %1").arg(shownTabs), InputOption::WordWrap, Search::Question::Editing);
    if (answer.text.isEmpty())
        return;
    const int tabs = TabSpacesFromAnswer(answer.text);
    m_textBox.applyTabStops(tabs);
    m_textBox.viewport()->update();
    m_textBox.setFocus(Qt::OtherFocusReason);
    // The item the text box shows now: the tree stays usable while the
    // question is open.
    m_session.SetCurrentFormat({tabs, m_textBox.wraps() ? 1 : 0});
    markChanged();
}

void EditorAids::WordWrap()
{
    m_selection.ToggleWordWrap();
    // The rebuilt box starts with nothing selected, as a box that gets the
    // focus does; the box that had the focus already gets no focus event.
    m_search.TextBoxRebuilt();
    m_textBox.removeSelection();
    m_textBox.setFocus(Qt::OtherFocusReason);
    const int tabs = m_textBox.tabSpaces();
    m_textBox.applyTabStops(tabs);
    // Read after the toggle, so that the stored format, 1 for wrapped and 0 for not, matches the
    // rebuilt box.
    m_session.SetCurrentFormat({tabs, m_textBox.wraps() ? 1 : 0});
    markChanged();
}

} // namespace qv::app
