// SPDX-License-Identifier: MIT
// Real X input for tests that run on a display of their own
// (tests/support/ondisplay.py): keys, text and mouse buttons sent through
// xdotool, which the X server delivers as a user's input to the window that
// has the focus or lies under the pointer.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace qv::test {

// True when the test runs on a real X display.
inline bool OnRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs xdotool once for each list of arguments, one after the other, in a
// process of their own. Keys that open a modal dialog must be sent in the
// same call as those that answer it: the dialog's own loop runs below the
// caller until it is answered.
inline void XDoTool(const QList<QStringList> &runs)
{
    QString script;
    for (const QStringList &arguments : runs) {
        script += QStringLiteral("xdotool");
        for (QString argument : arguments)
            script +=
                QStringLiteral(" '") + argument.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
        script += QStringLiteral(" && ");
    }
    script += QStringLiteral("true");
    QProcess tool;
    tool.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    // The program's own events are handled while the tool runs. A key may
    // open a window with a loop of its own, inside which the tool's end is
    // seen; waitForFinished then never returns true, so the state is asked.
    while (tool.state() != QProcess::NotRunning) {
        tool.waitForFinished(10);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Keys as xdotool names them: "ctrl+shift+f", "Return", "alt+Left".
inline void XKeys(const QStringList &keys)
{
    XDoTool({QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys});
}

inline void XType(const QString &text)
{
    XDoTool({{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}});
}

// Moves the pointer to a point on the screen and clicks button there (1
// left, 4 and 5 the wheel, 8 back, 9 forward), with modifiers held
// ("ctrl") when given.
inline void XClick(const QPoint &global, int button, const QString &modifiers = {})
{
    QStringList arguments{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                          QStringLiteral("sleep"), QStringLiteral("0.1")};
    if (!modifiers.isEmpty())
        arguments << QStringLiteral("keydown") << modifiers;
    arguments << QStringLiteral("click") << QString::number(button);
    if (!modifiers.isEmpty())
        arguments << QStringLiteral("keyup") << modifiers;
    XDoTool({arguments});
}

} // namespace qv::test
