// SPDX-License-Identifier: MIT
#include "viewerwidgets.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>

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

SplitterStrip::SplitterStrip(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
}

void SplitterStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    emit dragStarted();
}

void SplitterStrip::mouseMoveEvent(QMouseEvent *event)
{
    // The strip holds the mouse from the press to the release; the window
    // decides which of the moves it follows.
    if (m_pressed && parentWidget() != nullptr)
        emit dragMoved(mapTo(parentWidget(), event->position().toPoint()));
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    emit dragEnded();
}

ViewerStatusBar::ViewerStatusBar(QWidget *parent)
    : QWidget(parent)
{
    for (QLabel *&part : m_parts) {
        part = new QLabel(this);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setTextFormat(Qt::PlainText);
        part->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        part->setMargin(1);
    }
}

void ViewerStatusBar::setParts(int firstRight)
{
    m_firstRight = firstRight;
    placeParts();
}

void ViewerStatusBar::setPartText(int part, const QString &text)
{
    if (part >= 0 && part < 2)
        m_parts[part]->setText(text);
}

QString ViewerStatusBar::partText(int part) const
{
    return part >= 0 && part < 2 ? m_parts[part]->text() : QString();
}

QSize ViewerStatusBar::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

void ViewerStatusBar::resizeEvent(QResizeEvent *)
{
    placeParts();
}

void ViewerStatusBar::placeParts()
{
    // A part ends at its right edge (inclusive); the second reaches beyond
    // any width and is clipped by the bar.
    const int top = 2;
    const int h = height() - top;
    const int firstWidth = std::max(0, m_firstRight + 1);
    m_parts[0]->setGeometry(0, top, firstWidth, h);
    m_parts[0]->setVisible(firstWidth > 0);
    m_parts[1]->setGeometry(firstWidth + 2, top, std::max(0, width() - firstWidth - 2), h);
}

} // namespace qv::viewer
