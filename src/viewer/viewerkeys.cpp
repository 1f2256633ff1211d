// SPDX-License-Identifier: MIT
#include "viewerkeys.h"

#include "viewerwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qv::viewer {

namespace {

struct Accelerator
{
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
};

const Accelerator kAccelerators[] = {
    {Qt::Key_F, Qt::ControlModifier, IDV_FIND},  {Qt::Key_F2, Qt::NoModifier, IDV_SWITCHFOCUS},
    {Qt::Key_F3, Qt::NoModifier, IDV_NEXT},      {Qt::Key_F3, Qt::ShiftModifier, IDV_PREV},
    {Qt::Key_P, Qt::ControlModifier, IDV_PRINT}, {Qt::Key_F10, Qt::NoModifier, IDV_MENUKEY},
    {Qt::Key_Escape, Qt::NoModifier, IDV_FINDCANCEL},
};

constexpr Qt::KeyboardModifiers kChordModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

ViewerKeys::ViewerKeys(QWidget *viewer, Command command)
    : QObject(viewer)
    , m_viewer(viewer)
    , m_command(std::move(command))
{
    qApp->installEventFilter(this);
}

ViewerKeys::~ViewerKeys()
{
    qApp->removeEventFilter(this);
}

int ViewerKeys::commandFor(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kChordModifiers;
    for (const Accelerator &a : kAccelerators) {
        if (event.key() == a.key && modifiers == a.modifiers)
            return a.command;
    }
    return 0;
}

bool ViewerKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || !m_viewer->isVisible())
        return false;
    // A modal dialog (the find dialog, a message box) or an open menu runs
    // its own keys.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    const int command = commandFor(*key);
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut of the caller fires; the key
        // press that follows runs the viewer's command. Keys with Alt stay
        // free for the caller's menu bar.
        const bool callerKey = widget->window() != m_viewer && !(key->modifiers() & Qt::AltModifier);
        if (command != 0 || callerKey) {
            event->accept();
            return true;
        }
        return false;
    }
    if (command == 0)
        return false;
    event->accept();
    m_command(command);
    return true;
}

} // namespace qv::viewer
