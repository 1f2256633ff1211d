// SPDX-License-Identifier: MIT
// SIGTERM and SIGHUP (kill, a session's logout, a closed terminal) taken
// into the event loop: the program ends through the window's close box, so
// that unsaved work is asked about rather than lost.
#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

namespace qv::app {

class QuitSignals final : public QObject
{
    Q_OBJECT

public:
    // Catches both signals for as long as it lives (one at a time in a
    // process) and closes window on each, as its close box does: once no
    // dialog is open, so that the quit question is not put on top of
    // another question.
    explicit QuitSignals(QWidget &window);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // False when the signals could not be caught (they then end the
    // program as they always do).
    bool active() const { return m_notifier != nullptr; }

signals:
    // A signal arrived; the window is closed after this.
    void received(int signal);

private:
    void readSignals();
    void closeWindow();

    QPointer<QWidget> m_window;
    QSocketNotifier *m_notifier = nullptr;
    bool m_closePending = false;
};

} // namespace qv::app
