// SPDX-License-Identifier: MIT
#include "framecentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace qv::widgets {

namespace {

void Centre(QWidget &window, const QScreen *screen, std::optional<QPoint> whenLarger)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect work = screen->availableGeometry();
    const QPoint large = whenLarger.value_or(work.topLeft());
    QSize outer = window.size();
    if (const QWindow *handle = window.windowHandle()) {
        const QMargins frame = handle->frameMargins();
        outer += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    const int x = outer.width() > work.width() ? large.x() : (2 * work.left() + work.width() - outer.width()) / 2;
    const int y = outer.height() > work.height() ? large.y() : (2 * work.top() + work.height() - outer.height()) / 2;
    window.move(x, y);
}

} // namespace

void CentreInWorkArea(QWidget &window, const QScreen *screen, QPoint whenLarger)
{
    Centre(window, screen, whenLarger);
}

void CentreInWorkArea(QWidget &window, const QScreen *screen)
{
    Centre(window, screen, std::nullopt);
}

FrameCentring::FrameCentring(QWidget &window, std::function<void()> centre)
    : QObject(&window)
    , m_window(window)
    , m_centre(std::move(centre))
{
    if (frameKnown()) {
        m_centre();
        finish();
        return;
    }
    if (QWindow *handle = m_window.windowHandle())
        handle->installEventFilter(this);
}

bool FrameCentring::frameKnown() const
{
    const QWindow *handle = m_window.windowHandle();
    return handle != nullptr && !handle->frameMargins().isNull();
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose)
        return false;
    if (frameKnown()) {
        // The window learns where the manager put it from this event: it
        // moves once the event has been handled, from where it really is.
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_centre();
                finish();
            },
            Qt::QueuedConnection);
    } else if (type == QEvent::Expose) {
        // On the screen without a frame: the first centring stands. The
        // window shows only once the window manager has taken it, and a
        // frame it adds is reported by then.
        if (const auto *handle = qobject_cast<QWindow *>(watched); handle != nullptr && handle->isExposed())
            finish();
    }
    return false;
}

void FrameCentring::finish()
{
    if (QWindow *handle = m_window.windowHandle())
        handle->removeEventFilter(this);
    deleteLater();
}

} // namespace qv::widgets
