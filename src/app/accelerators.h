// SPDX-License-Identifier: MIT
// The main window's keyboard shortcuts. They are looked at before any
// widget of the window sees the key (an open title editor included), and
// become commands; the shortcut of a disabled menu item does nothing and
// the key goes on to the focused widget. Enter outside a multi-line text box
// comes here too and becomes IDOK, which ends an open title edit.
#pragma once

#include "app/commandids.h"

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qv::app {

class Accelerators final : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QKeyCombination key;
        CommandId command{};
    };

    // The table, in its order.
    static const std::vector<Entry> &Table();

    // window: keys for this window and its children only. enabled tells
    // whether a command's menu item lets its shortcut through. Installs
    // itself on the application.
    Accelerators(QWidget *window, std::function<bool(CommandId)> enabled, QObject *parent = nullptr);
    ~Accelerators() override;
    Q_DISABLE_COPY_MOVE(Accelerators)

    // The command of a key, if it has one.
    static std::optional<CommandId> CommandFor(QKeyCombination key);

signals:
    // A command of the table; dialogCommand: IDOK for Enter outside a
    // multi-line text box.
    void command(qv::app::CommandId id);
    void dialogCommand(qv::app::CommandId id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    std::function<bool(CommandId)> m_enabled;
};

} // namespace qv::app
