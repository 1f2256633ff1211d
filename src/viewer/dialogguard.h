// SPDX-License-Identifier: MIT
// The time a viewer window's dialogs are open. A dialog runs a loop of its
// own with the window's code below it on the stack, so a window closed
// meanwhile must not go until the last dialog has returned.
#pragma once

#include <functional>
#include <utility>

namespace qv::viewer {

class DialogGuard final
{
public:
    // closeNow: ends the window once no dialog is open any more.
    explicit DialogGuard(std::function<void()> closeNow)
        : m_closeNow(std::move(closeNow))
    {
    }

    // Marks the time a dialog is open.
    class Scope;

    bool dialogOpen() const { return m_depth > 0; }
    // True once the window was closed while one of its dialogs was open.
    bool closePending() const { return m_closePending; }
    void requestClose() { m_closePending = true; }

private:
    std::function<void()> m_closeNow;
    int m_depth = 0;
    bool m_closePending = false;
};

class DialogGuard::Scope final
{
public:
    explicit Scope(DialogGuard &guard)
        : m_guard(guard)
    {
        ++m_guard.m_depth;
    }
    ~Scope()
    {
        if (--m_guard.m_depth == 0 && m_guard.m_closePending)
            m_guard.m_closeNow();
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    DialogGuard &m_guard;
};

} // namespace qv::viewer
