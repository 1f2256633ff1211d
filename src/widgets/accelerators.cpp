// SPDX-License-Identifier: MIT
#include "accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

namespace qv::widgets {

namespace {

// Turns key presses seen by an application-wide event filter into calls of the setup's callbacks.
// The filter passes over events not aimed at a widget of its window, reduces the others to a key
// with the modifiers below, and looks that up in the table. A shortcut override at most claims the
// key; commands run on the key press.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool IsEnter(QKeyCombination key)
{
    return key.keyboardModifiers() == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

} // namespace

Accelerators::Accelerators(QWidget *window, Setup setup)
    : QObject(window)
    , m_window(window)
    , m_setup(std::move(setup))
{
    qApp->installEventFilter(this);
}

Accelerators::~Accelerators()
{
    qApp->removeEventFilter(this);
}

int Accelerators::CommandFor(const std::vector<AcceleratorKey> &table, QKeyCombination key)
{
    // The first match wins, so a later duplicate of a key has no effect. An entry whose command is
    // 0 counts as no match.
    for (const AcceleratorKey &entry : table) {
        if (entry.key == key)
            return entry.command;
    }
    return 0;
}

QKeyCombination Accelerators::KeyOf(const QKeyEvent &event)
{
    // The keypad's Enter carries KeypadModifier; masked out here, it still passes the NoModifier
    // test in IsEnter().
    return QKeyCombination(event.modifiers() & kChordModifiers, Qt::Key(event.key()));
}

bool Accelerators::reaches(QWidget *target) const
{
    return target->window() == m_window && qobject_cast<QMenuBar *>(target) == nullptr;
}

int Accelerators::availableCommand(QKeyCombination key) const
{
    const int command = CommandFor(m_setup.table, key);
    if (command == 0 || (m_setup.enabled && !m_setup.enabled(command)))
        return 0;
    return command;
}

bool Accelerators::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // The filter also sees key events on their way to a QWindow, which is no widget; these pass
    // untouched.
    auto *target = qobject_cast<QWidget *>(watched);
    if (target == nullptr || !reaches(target))
        return false;
    const QKeyCombination key = KeyOf(*static_cast<QKeyEvent *>(event));
    const int command = availableCommand(key);

    if (type == QEvent::ShortcutOverride) {
        // Claimed, the key press that follows runs the command; otherwise a
        // shortcut of that key runs instead of it.
        if (m_setup.reach != Reach::WindowFirst || command == 0)
            return false;
        event->accept();
        return true;
    }
    if (command != 0) {
        event->accept();
        m_setup.run(command);
        return true;
    }
    // Tested after the table, so an available command bound to Return wins over this action.
    if (m_setup.enter && IsEnter(key) && qobject_cast<QPlainTextEdit *>(target) == nullptr) {
        event->accept();
        m_setup.enter();
        return true;
    }
    return false;
}

} // namespace qv::widgets
