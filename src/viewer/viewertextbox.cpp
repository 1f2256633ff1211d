// SPDX-License-Identifier: MIT
#include "viewertextbox.h"

#include <QContextMenuEvent>

namespace qv::viewer {

namespace {

// Focus that moves because the whole window is activated or deactivated,
// or because a menu pops up, is not a change of the window's focus control.
bool IsWindowLevel(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

ViewerTextBox::ViewerTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlight(palette().color(QPalette::Active, QPalette::Highlight))
    , m_highlightedText(palette().color(QPalette::Active, QPalette::HighlightedText))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    const int side = std::max(0, pixels - documentMargin);
    setViewportMargins(side, 0, side, 0);
}

void ViewerTextBox::showSelection(bool shown)
{
    QPalette p = palette();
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
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit menuRequested(QPoint(65535, 65535));
    else
        emit menuRequested(event->globalPos());
}

} // namespace qv::viewer
