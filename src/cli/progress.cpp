// SPDX-License-Identifier: MIT
#include "progress.h"

#include <QByteArray>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace qv::cli {

// Draws a temporary status line on a stream and wipes it again, either as a percentage the worker
// reports through update or as a fixed text that a waiting thread prints once the delay is over.
// Both forms take a null stream as the sign to stay silent, which is what ProgressTerminal returns
// when there is no terminal. The destructors clear a line that was drawn, so the object has to
// live as long as the work it reports on.
ProgressLine::ProgressLine(std::ostream *stream, const QString &what)
    : m_stream(stream)
    , m_what(what)
    // QUORVEL_PROGRESS_DELAY_MS moves the one second, for the tests.
    , m_delay(qEnvironmentVariableIsSet("QUORVEL_PROGRESS_DELAY_MS")
                  ? qEnvironmentVariableIntValue("QUORVEL_PROGRESS_DELAY_MS")
                  : 1000)
{
    m_clock.start();
}

ProgressLine::~ProgressLine()
{
    if (m_stream != nullptr && m_shown >= 0) {
        *m_stream << "\r\033[K";
        m_stream->flush();
    }
}

void ProgressLine::update(std::size_t done, std::size_t total)
{
    if (m_stream == nullptr || total == 0 || m_clock.elapsed() < m_delay)
        return;
    const int percent = static_cast<int>(done * 100 / total);
    // The division truncates, so three steps show 33, 66 and 100. An unchanged percentage isn't
    // redrawn, and m_shown starts at -1 so that 0 counts as new.
    if (percent == m_shown)
        return;
    m_shown = percent;
    *m_stream << "\rqvl: " << m_what.toStdString() << ": " << percent << "% (" << done << " of " << total << ")\033[K";
    m_stream->flush();
}

struct WorkingLine::State
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool shown = false;
    std::ostream *stream = nullptr;
    std::thread waiter;
};

WorkingLine::WorkingLine(std::ostream *stream, const QString &what)
{
    if (stream == nullptr)
        return;
    m_state = std::make_unique<State>();
    const qint64 delay = qEnvironmentVariableIsSet("QUORVEL_PROGRESS_DELAY_MS")
                             ? qEnvironmentVariableIntValue("QUORVEL_PROGRESS_DELAY_MS")
                             : 1000;
    const std::string line = "qvl: " + what.toStdString() + " ...";
    State *state = m_state.get();
    state->stream = stream;
    // No delay: the line is shown at once, not raced against the work.
    if (delay <= 0) {
        *stream << '\r' << line << "\033[K";
        stream->flush();
        state->shown = true;
        return;
    }
    // The thread borrows state as a raw pointer, which holds because the destructor joins it
    // before m_state is freed.
    state->waiter = std::thread([state, stream, delay, line] {
        std::unique_lock lock(state->mutex);
        // The predicate also catches work that finished before this wait began, when the
        // notification would have been missed.
        if (state->done.wait_for(lock, std::chrono::milliseconds(delay), [state] { return state->finished; }))
            return;
        *stream << '\r' << line << "\033[K";
        stream->flush();
        state->shown = true;
    });
}

WorkingLine::~WorkingLine()
{
    if (!m_state)
        return;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->finished = true;
    }
    m_state->done.notify_one();
    if (m_state->waiter.joinable())
        m_state->waiter.join();
    if (m_state->shown) {
        *m_state->stream << "\r\033[K";
        m_state->stream->flush();
    }
}

std::ostream *ProgressTerminal(std::ostream &err)
{
    // isatty looks at descriptor 2, which says nothing about another stream, hence the address
    // comparison first.
    return &err == &std::cerr && isatty(STDERR_FILENO) == 1 ? &err : nullptr;
}

} // namespace qv::cli
