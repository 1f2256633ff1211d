// SPDX-License-Identifier: MIT
#include "progress.h"

#include <QByteArray>

#include <iostream>
#include <unistd.h>

namespace qv::cli {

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
    if (percent == m_shown)
        return;
    m_shown = percent;
    *m_stream << "\rqvl: " << m_what.toStdString() << ": " << percent << "% (" << done << " of " << total << ")\033[K";
    m_stream->flush();
}

std::ostream *ProgressTerminal(std::ostream &err)
{
    return &err == &std::cerr && isatty(STDERR_FILENO) == 1 ? &err : nullptr;
}

} // namespace qv::cli
