// SPDX-License-Identifier: MIT
// The thin strip between a window's tree and its right half: it shows the
// west-east sizing cursor and reports a drag with the left button.
#pragma once

#include <QPoint>
#include <QWidget>

namespace qv::widgets {

class SplitterStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterStrip(QWidget *parent = nullptr);

signals:
    void dragStarted();
    // pos: the pointer in the coordinates of the strip's parent. The strip
    // holds the mouse from the press to the release, so the pointer may be
    // anywhere; the owner decides which moves it follows.
    void dragMoved(const QPoint &pos);
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace qv::widgets
