// SPDX-License-Identifier: MIT
// A window's accelerator keys: a table of keys and the commands they give,
// looked at before any widget sees the key. The window brings its table, a
// check whether a command is available now, and what runs it.
#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace qv::widgets {

struct AcceleratorKey
{
    // The key with exactly these modifiers: F3 alone is not Shift+F3.
    QKeyCombination key;
    int command = 0;
};

class Accelerators final : public QObject
{
    Q_OBJECT

public:
    enum class Reach {
        // Keys typed into the window or one of its children (an open title
        // editor included). Other windows (a message box, an open menu, a
        // dialog) keep their keys. A menu bar in keyboard mode (a menu was
        // closed with Esc) reads its own keys first: Esc ends that mode, and
        // a key the bar does not use goes on to the window, where the table
        // sees it. The focused widget's shortcuts work as usual.
        Window,
        // The same keys, which come before every shortcut of the application
        // (a host program's own included); keys typed into any other window
        // are never taken.
        WindowFirst,
    };

    struct Setup
    {
        std::vector<AcceleratorKey> table;
        Reach reach = Reach::Window;
        // Whether a command's key is let through now; a refused key goes on
        // to the focused widget. Empty: every command is.
        std::function<bool(int command)> enabled;
        std::function<void(int command)> run;
        // What Enter does outside a multi-line text box, as a dialog's
        // default button does. Empty: Enter is an ordinary key.
        std::function<void()> enter;
    };

    // Watches the application's key events for window until the object is
    // deleted; it is a child of window.
    Accelerators(QWidget *window, Setup setup);
    ~Accelerators() override;
    Q_DISABLE_COPY_MOVE(Accelerators)

    // The command of a key in table, or 0.
    static int CommandFor(const std::vector<AcceleratorKey> &table, QKeyCombination key);
    // A key event's key with the modifiers that tell keys apart (Shift,
    // Control, Alt, Meta; not the keypad).
    static QKeyCombination KeyOf(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool reaches(QWidget *target) const;
    // The table's command for a key, or 0 when there is none or it is off.
    int availableCommand(QKeyCombination key) const;

    QWidget *m_window = nullptr;
    Setup m_setup;
};

} // namespace qv::widgets
