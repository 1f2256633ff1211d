// SPDX-License-Identifier: MIT
#include "quitsignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace qv::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
// The handler's end and the loop's end of a socket pair. A handler may do
// almost nothing safely; writing one byte is one of those things.
int g_signalFds[2] = {-1, -1};

void OnSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // Never blocks: a full pair already holds a request to quit.
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[0], &byte, 1);
    errno = saved;
}

// How often a close waits to see whether the open dialog has gone.
constexpr int kDialogPollMs = 100;

} // namespace

QuitSignals::QuitSignals(QWidget &window)
    : m_window(&window)
{
    if (g_signalFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalFds) != 0) {
        g_signalFds[0] = g_signalFds[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (m_notifier == nullptr)
        return;
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : g_signalFds) {
        ::close(fd);
        fd = -1;
    }
}

void QuitSignals::readSignals()
{
    unsigned char bytes[64];
    bool arrived = false;
    for (;;) {
        const ssize_t n = ::read(g_signalFds[1], bytes, sizeof bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
        arrived = true;
    }
    // Signals that come while a close waits for a dialog join that close.
    if (arrived && !m_closePending) {
        m_closePending = true;
        closeWindow();
    }
}

void QuitSignals::closeWindow()
{
    if (m_window == nullptr)
        return;
    // A dialog is open (the quit question itself, perhaps): the close waits
    // until it has been answered.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        QTimer::singleShot(kDialogPollMs, this, &QuitSignals::closeWindow);
        return;
    }
    m_closePending = false;
    m_window->close();
}

} // namespace qv::app
