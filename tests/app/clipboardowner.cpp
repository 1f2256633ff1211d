// SPDX-License-Identifier: MIT
// A program that owns the clipboard and the selection with TEXT until its
// standard input ends, then exits: the owner that leaves the clipboard
// empty behind it, for the tests that paste in the real window. With
// --print it prints the clipboard's text in UTF-8 instead, for the tests
// that read a window's text back through a copy.
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: clipboardowner TEXT | --print\n", stderr);
        return 2;
    }
    if (QByteArray(argv[1]) == "--print") {
        const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return 0;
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
