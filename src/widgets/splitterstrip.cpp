// SPDX-License-Identifier: MIT
#include "splitterstrip.h"

#include <QMouseEvent>

namespace qv::widgets {

// Turns mouse events into drag signals: a left press sets m_pressed, moves are reported only while
// it is set, and the left release clears it.
SplitterStrip::SplitterStrip(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SplitterStrip::mousePressEvent(QMouseEvent *event)
{
    // Accepted for every button, so the press does not propagate to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    emit dragStarted();
}

void SplitterStrip::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressed)
        emit dragMoved(mapToParent(event->position().toPoint()));
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releasing another button in mid-drag leaves the drag running.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    emit dragEnded();
}

} // namespace qv::widgets
