// SPDX-License-Identifier: MIT
#include "accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

namespace qv::app {

using enum CommandId;

const std::vector<Accelerators::Entry> &Accelerators::Table()
{
    static const std::vector<Entry> table{
        {QKeyCombination(Qt::Key_F1), IDM_HELPAPP},
        {QKeyCombination(Qt::Key_F2), IDM_SWITCHFOCUS},
        {QKeyCombination(Qt::Key_F3), IDM_FINDNEXT},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), IDM_FINDPREV},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F), IDM_FIND},
        {QKeyCombination(Qt::Key_Tab), IDM_TAB},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_A), IDM_SELECTALL},
        {QKeyCombination(Qt::Key_F5), IDM_RUNHELP},
        {QKeyCombination(Qt::Key_Escape), IDM_FINDCANCEL},
    };
    return table;
}

std::optional<CommandId> Accelerators::CommandFor(QKeyCombination key)
{
    // The modifiers must match exactly: F3 alone is not Shift+F3.
    for (const Entry &entry : Table()) {
        if (entry.key == key)
            return entry.command;
    }
    return std::nullopt;
}

Accelerators::Accelerators(QWidget *window, std::function<bool(CommandId)> enabled, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_enabled(std::move(enabled))
{
    qApp->installEventFilter(this);
}

Accelerators::~Accelerators()
{
    qApp->removeEventFilter(this);
}

bool Accelerators::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys of other windows (a message box, an open menu) are theirs.
    if (widget == nullptr || widget->window() != m_window)
        return false;
    // The menu bar in keyboard mode (a menu was closed with Esc) reads its
    // own keys first: Esc ends that mode and gives the keyboard back. A key
    // it does not use goes on to the window, and the table sees it there.
    if (qobject_cast<QMenuBar *>(widget) != nullptr)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (const std::optional<CommandId> id = CommandFor(QKeyCombination(modifiers, Qt::Key(key->key())))) {
        if (!m_enabled(*id))
            return false;
        emit command(*id);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && modifiers == Qt::NoModifier && qobject_cast<QPlainTextEdit *>(widget) == nullptr) {
        emit dialogCommand(IDOK);
        return true;
    }
    return false;
}

} // namespace qv::app
