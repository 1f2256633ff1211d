// SPDX-License-Identifier: MIT
// The viewer's accelerator keys. While a viewer window is open they apply
// to every window of the application (the caller's too), before the
// caller's own shortcuts, which do not fire meanwhile; a modal dialog or an
// open menu keeps its own keys.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace qv::viewer {

class ViewerKeys final : public QObject
{
    Q_OBJECT

public:
    using Command = std::function<void(int id)>;

    // Watches the application's key events on behalf of viewer until the
    // object is deleted (it is a child of viewer).
    ViewerKeys(QWidget *viewer, Command command);
    ~ViewerKeys() override;

    // The command of a key with its modifiers, or 0.
    static int commandFor(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_viewer = nullptr;
    Command m_command;
};

} // namespace qv::viewer
