// SPDX-License-Identifier: MIT
// A program that owns the clipboard and the selection with TEXT until its
// standard input ends, then exits: the owner that leaves the clipboard
// empty behind it, for the tests that paste in the real window.
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: clipboardowner TEXT\n", stderr);
        return 2;
    }
    const QString text = QString::fromLocal8Bit(argv[1]);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    if (clipboard->text(QClipboard::Clipboard) != text) {
        std::fputs("clipboardowner: the clipboard was not taken\n", stderr);
        return 1;
    }
    std::puts("owned");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QGuiApplication::quit();
        }
    });
    return QGuiApplication::exec();
}
