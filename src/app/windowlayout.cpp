// SPDX-License-Identifier: MIT
#include "windowlayout.h"

#include "app/statusbar.h"

#include <QMouseEvent>

namespace qv::app {

// Places and sizes the main window's controls at creation, on a resize and while the splitter is
// dragged. The strip turns mouse events into its pressed, moved and released signals, which the
// layout's constructor connects to beginDrag, dragTo and endDrag. The strip's position is the
// shared state: a drag changes it, and the next resize works out the right half's width from it.
SplitterStrip::SplitterStrip(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SplitterStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    event->accept();
}

void SplitterStrip::mouseMoveEvent(QMouseEvent *event)
{
    // The strip moves under the cursor during a drag, so its own coordinates would shift with it;
    // the parent's stay put.
    emit moved(mapToParent(event->position().toPoint()));
    event->accept();
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
    event->accept();
}

WindowLayout::WindowLayout(const Controls &controls, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
{
    connect(m_controls.splitter, &SplitterStrip::pressed, this, &WindowLayout::beginDrag);
    connect(m_controls.splitter, &SplitterStrip::moved, this, &WindowLayout::dragTo);
    connect(m_controls.splitter, &SplitterStrip::released, this, &WindowLayout::endDrag);
}

void WindowLayout::placeAtCreation()
{
    m_controls.tree->setGeometry(kTree);
    m_controls.titleLabel->setGeometry(kTitleLabel);
    m_controls.band->setGeometry(kBand);
    m_controls.textBox->setGeometry(kTextBox);
    m_controls.splitter->setGeometry(kSplitter);
}

void WindowLayout::setSize(QWidget *widget, int width, int height)
{
    // A size below zero is no size at all.
    widget->resize(std::max(0, width), std::max(0, height));
}

void WindowLayout::layout(int width, int height)
{
    const QPoint strip = m_controls.splitter->pos();
    const int treeWidth = m_controls.tree->width();
    // With the strip at (246, 5) and a client area of 640 x 400, the label gets 358 x 23 and the
    // text box 374 x 335. The tree keeps its width, so extra width goes to the right half.
    setSize(m_controls.titleLabel, width - strip.x() - 36, strip.y() + 18);
    setSize(m_controls.band, width - strip.x() - 36, strip.y() + 12);
    setSize(m_controls.textBox, width - strip.x() - 20, height - 65);
    setSize(m_controls.tree, treeWidth, height - 40);
    setSize(m_controls.splitter, 5, height - 40);
    m_controls.statusBar->setParts(width);
    m_controls.statusBar->followParent();
}

void WindowLayout::beginDrag()
{
    m_dragging = true;
    m_dragTree = m_controls.tree->geometry();
    m_dragTextBox = m_controls.textBox->geometry();
    m_dragSplitterX = m_controls.splitter->x();
}

void WindowLayout::dragTo(const QPoint &clientPos)
{
    if (!m_dragging || clientPos.x() == m_dragSplitterX)
        return;
    // Every move is measured from the start of the drag.
    const int d = clientPos.x() - m_dragSplitterX;
    const int x = m_dragTextBox.x() + d;
    const int top = m_dragTree.y();
    const int rightWidth = m_dragTextBox.width() - d;
    // From the creation geometry, a drag from 246 to 266 gives d = 20: the tree grows from 235 to
    // 255, the text box moves from 250 to 270 and narrows from 370 to 350, so its right edge stays
    // at 620.
    setSize(m_controls.tree, m_dragTree.width() + d, m_dragTree.height());
    m_controls.titleLabel->move(x, top);
    setSize(m_controls.titleLabel, rightWidth - 16, 23);
    m_controls.band->move(x, top + 23);
    setSize(m_controls.band, rightWidth - 16, 12);
    m_controls.textBox->move(x, top + 35);
    setSize(m_controls.textBox, rightWidth, m_dragTree.height() - 35);
    m_controls.splitter->move(m_dragSplitterX + d, top);
}

void WindowLayout::endDrag()
{
    m_dragging = false;
}

} // namespace qv::app
