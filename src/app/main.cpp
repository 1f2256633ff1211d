// SPDX-License-Identifier: MIT
// The program `quorvel`: the authoring window on the document named by the
// first argument, or on the most recently saved one.
#include "app/mainwindow.h"
#include "widgets/qtdialogs.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's default font, for its dialogs, menus and status bar.
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));

    // --screenshot FILE: save a picture of the window once the tree is
    // filled, print its path and quit (for headless runs).
    QStringList args = QApplication::arguments().mid(1);
    QString screenshot;
    if (const qsizetype at = args.indexOf(QStringLiteral("--screenshot")); at >= 0 && at + 1 < args.size()) {
        screenshot = args.at(at + 1);
        args.remove(at, 2);
    }

    // The document is the first argument that is not empty ("" is skipped).
    args.removeAll(QString());
    qv::widgets::QtDialogs dialogs;
    qv::app::MainWindow window(dialogs, {args.value(0), qv::document::ChooseAppFolders()});
    window.show();

    if (!screenshot.isEmpty()) {
        // The tree is filled by the first turn of the event loop; the grab
        // waits a moment longer so the window has painted.
        QTimer::singleShot(500, &window, [&window, screenshot] {
            const bool saved = window.grab().save(screenshot);
            std::printf("%s\n", saved ? qPrintable(screenshot) : "screenshot not saved");
            std::fflush(stdout);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
