// SPDX-License-Identifier: MIT
// Centring a top-level window with its frame. A window manager adds the
// frame only after the window shows, so its size is often unknown at the
// first show: the window is centred again, once, as soon as it is known.
#pragma once

#include <QObject>

#include <functional>

#include <QPoint>

class QScreen;
class QWidget;

namespace qv::widgets {

// Moves window so that it stands, frame and all, in the middle of screen's
// work area (the primary screen's when screen is null). Along a side where
// the framed window is larger than the work area it goes to that coordinate
// of whenLarger instead.
void CentreInWorkArea(QWidget &window, const QScreen *screen, QPoint whenLarger);
// The same, with the work area's own edge for a window larger than it.
void CentreInWorkArea(QWidget &window, const QScreen *screen);

// From the window's first show: calls centre at once when the window
// system already reports the window's frame, or else once, on the first
// move, resize or exposure of the window that finds the frame known. It
// stops watching then, or when the window is on the screen with no frame
// reported (no window manager, or one that draws none), so a window the
// user moves later stays where it is put. Belongs to window.
class FrameCentring final : public QObject
{
public:
    FrameCentring(QWidget &window, std::function<void()> centre);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool frameKnown() const;
    void finish();

    QWidget &m_window;
    std::function<void()> m_centre;
};

} // namespace qv::widgets
