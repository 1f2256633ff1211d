// SPDX-License-Identifier: MIT
// The main window's keyboard shortcuts. They are looked at before any
// widget of the window sees the key (an open title editor included), and
// become commands; the shortcut of a disabled menu item does nothing and
// the key goes on to the focused widget. Enter, which a dialog turns into
// its OK command unless a multi-line text box takes it, comes here too.
#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>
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
        int command = 0;
    };

    // The table, in its order.
    static const std::vector<Entry> &Table();

    // window: keys for this window and its children only. enabled tells
    // whether a command's menu item lets its shortcut through. Installs
    // itself on the application.
    Accelerators(QWidget *window, std::function<bool(int)> enabled, QObject *parent = nullptr);
    ~Accelerators() override;
    Q_DISABLE_COPY_MOVE(Accelerators)

    // The command of a key, or 0.
    static int CommandFor(QKeyCombination key);

signals:
    // A command of the table; IDOK for Enter outside a multi-line text box,
    // as a dialog's keyboard handling sends it.
    void command(int id);
    void dialogCommand(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    std::function<bool(int)> m_enabled;
};

} // namespace qv::app
