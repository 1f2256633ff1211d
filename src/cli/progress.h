// SPDX-License-Identifier: MIT
// A progress line for long work: shown on a terminal only, once the work
// has taken more than a second, rewritten in place and cleared at the end.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <memory>
#include <ostream>

namespace qv::cli {

class ProgressLine final
{
public:
    // stream is the terminal (nullptr: no progress is shown); what names
    // the work ("publishing help.qvl").
    ProgressLine(std::ostream *stream, const QString &what);
    ~ProgressLine();
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    void update(std::size_t done, std::size_t total);

private:
    std::ostream *m_stream;
    QString m_what;
    QElapsedTimer m_clock;
    qint64 m_delay;
    int m_shown = -1; // the percentage last shown
};

// For work that tells no steps: "qvl: WHAT ..." on the terminal once it has
// taken more than a second (a thread of its own waits for that), cleared
// when the work ends.
class WorkingLine final
{
public:
    WorkingLine(std::ostream *stream, const QString &what);
    ~WorkingLine();
    WorkingLine(const WorkingLine &) = delete;
    WorkingLine &operator=(const WorkingLine &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Standard error when it is a terminal, else nullptr.
std::ostream *ProgressTerminal(std::ostream &err);

} // namespace qv::cli
