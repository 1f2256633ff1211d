// SPDX-License-Identifier: MIT
#include "viewertextbox.h"

#include "widgets/linkhighlighter.h"

#include <QContextMenuEvent>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace qv::viewer {

namespace {

// Focus that moves because the whole window is activated or deactivated,
// or because a menu pops up, is not a change of the window's focus control.
bool IsWindowLevel(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The sizes zoom steps through, in points.
constexpr std::array<int, 18> kZoomPoints{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 48, 72};

} // namespace

// The highlight colours are read from the palette here, before showSelection first overwrites
// them; afterwards the palette can no longer tell what they were.
ViewerTextBox::ViewerTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlight(palette().color(QPalette::Active, QPalette::Highlight))
    , m_highlightedText(palette().color(QPalette::Active, QPalette::HighlightedText))
{
    setReadOnly(true);
    // Follows setReadOnly, which sets interaction flags of its own. Keyboard selection gives the
    // read-only text a caret, and keyPressEvent needs one to find a link.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that came and went with the text's length would change the wrapping width and
    // lay the text out again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ViewerTextBox::setSideMargins(int pixels)
{
    // The document keeps a little room at the top; the sides are margins of
    // the viewport, painted in the text box's background.
    constexpr int documentMargin = 2;
    document()->setDocumentMargin(documentMargin);
    // The document margin counts towards the sides: for 10 pixels the viewport gets 8 and the
    // document adds 2. Below 2 the viewport's share is clamped to 0 and the document's 2 remain.
    const int side = std::max(0, pixels - documentMargin);
    setViewportMargins(side, 0, side, 0);
}

void ViewerTextBox::showSelection(bool shown)
{
    QPalette p = palette();
    // Hiding only recolours: the cursor keeps its selection, so textCursor() still reports it
    // while nothing is seen.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, shown ? m_highlight : p.color(group, QPalette::Base));
        p.setColor(group, QPalette::HighlightedText, shown ? m_highlightedText : p.color(group, QPalette::Text));
    }
    setPalette(p);
}

void ViewerTextBox::focusInEvent(QFocusEvent *event)
{
    showSelection(true);
    QPlainTextEdit::focusInEvent(event);
    // The selection's look follows the event whatever its reason, but a window switch or a popup
    // menu is not reported, so listeners don't take it for a move between controls.
    if (!IsWindowLevel(event->reason()))
        emit focusGained();
}

void ViewerTextBox::focusOutEvent(QFocusEvent *event)
{
    showSelection(false);
    QPlainTextEdit::focusOutEvent(event);
    if (!IsWindowLevel(event->reason()))
        emit focusLost();
}

void ViewerTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted without a call to the base class, which would pop up its own menu.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit menuRequested(QPoint(65535, 65535));
    else
        emit menuRequested(event->globalPos());
}

} // namespace qv::viewer

namespace qv::viewer {

void ViewerTextBox::setMarks(MarkSet set, const QList<QTextEdit::ExtraSelection> &marks)
{
    m_marks[set] = marks;
    QList<QTextEdit::ExtraSelection> all;
    // setExtraSelections replaces the whole list, so the sets are joined again whenever one
    // changes; an empty list for a set takes its marks off.
    for (const auto &[key, list] : m_marks)
        all.append(list);
    setExtraSelections(all);
}

const QList<QTextEdit::ExtraSelection> &ViewerTextBox::marks(MarkSet set) const
{
    // Static, so that the reference returned for a set without marks outlives the call.
    static const QList<QTextEdit::ExtraSelection> none;
    const auto it = m_marks.find(set);
    return it != m_marks.end() ? it->second : none;
}

void ViewerTextBox::zoom(int step)
{
    QFont f = font();
    // Recorded before the first change of size, even when that first call is zoom(0).
    if (m_startPoints == 0)
        m_startPoints = f.pointSize();
    const int now = f.pointSize();
    int points = m_startPoints;
    if (step > 0) {
        // The first size above the current one, which need not be in the table: 12 gives 14, and
        // so does 13. From 72 up there is none and the size stays.
        const auto next = std::upper_bound(kZoomPoints.begin(), kZoomPoints.end(), now);
        points = next != kZoomPoints.end() ? *next : now;
    } else if (step < 0) {
        // Finds the first size not below the current one; the entry before it is the next smaller.
        // 13 finds 14 and gives 12, while 12 finds itself and gives 11. At 6 or less the size
        // stays.
        const auto below = std::lower_bound(kZoomPoints.begin(), kZoomPoints.end(), now);
        points = below != kZoomPoints.begin() ? *(below - 1) : now;
    }
    if (points == now)
        return;
    f.setPointSize(points);
    setFont(f);
    ensureCursorVisible();
}

void ViewerTextBox::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // A turn without Ctrl drops an unfinished step, so that it can't add to a later zoom.
        m_wheelAngle = 0;
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    event->accept();
    // A notch is 120; a touchpad's smaller turns add up to one.
    constexpr int kNotch = 120;
    m_wheelAngle += event->angleDelta().y();
    // Whole notches are taken off and the rest is kept: three turns of 50 make 150, one step up
    // with 30 left over.
    while (m_wheelAngle >= kNotch) {
        m_wheelAngle -= kNotch;
        zoom(+1);
    }
    while (m_wheelAngle <= -kNotch) {
        m_wheelAngle += kNotch;
        zoom(-1);
    }
}

} // namespace qv::viewer

namespace qv::viewer {

int ViewerTextBox::characterAt(const QPoint &point) const
{
    const QTextCursor cursor = cursorForPosition(point);
    const QTextBlock block = cursor.block();
    // A block's length counts its separator, so a length of 1 is an empty line with no character
    // to hit.
    if (!block.isValid() || block.length() <= 1)
        return -1;
    // The nearest boundary: the character clicked is the one after it, or
    // the one before when the boundary lies right of the point.
    int position = cursor.position();
    // A point on the right half of a character is nearest to the boundary after it, so one step
    // back gives the character itself. The second test keeps a point left of the first character
    // from stepping into the previous block.
    if (cursorRect(cursor).left() > point.x() && position > block.position())
        --position;
    // The separator is no character: in a block at 10 holding "abc" the length is 4, so 12 is the
    // last hit and 13, right of the text, gives -1.
    if (position >= block.position() + block.length() - 1)
        return -1;
    return position;
}

bool ViewerTextBox::linkAt(int position) const
{
    return position >= 0 && widgets::LinkHighlighter::LinkAt(*document(), position).has_value();
}

void ViewerTextBox::mousePressEvent(QMouseEvent *event)
{
    // Another button stores -1, which mouseReleaseEvent reads as no press to complete.
    m_pressedAt = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
    QPlainTextEdit::mousePressEvent(event);
}

void ViewerTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // A click may wander less than 4 pixels, across and down added together: 2 and 1 still count,
    // 2 and 2 don't. The base class has handled the release by now, so a selection made by
    // dragging shows here.
    const bool click = event->button() == Qt::LeftButton && m_pressedAt.x() >= 0 &&
                       (at - m_pressedAt).manhattanLength() < 4 && !textCursor().hasSelection();
    m_pressedAt = {-1, -1};
    if (!click)
        return;
    const int position = characterAt(at);
    if (linkAt(position))
        emit linkActivated(position);
}

void ViewerTextBox::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(linkAt(characterAt(event->position().toPoint())) ? Qt::PointingHandCursor
                                                                               : Qt::IBeamCursor);
}

void ViewerTextBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is ignored; with Shift, Ctrl or
    // Alt the key goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const int position = textCursor().position();
        if (linkAt(position)) {
            emit linkActivated(position);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace qv::viewer
