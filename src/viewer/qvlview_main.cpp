// SPDX-License-Identifier: MIT
// qvl-view FILE [TITLE]: shows a help file in the viewer, on its own.
#include "helpviewer.h"

#include "widgets/fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A host's default font: the viewer's own controls set theirs.
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));
    QApplication::setApplicationName(QStringLiteral("qvl-view"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "usage: qvl-view FILE [TITLE]\n";
        return 2;
    }
    // Without a caller window the viewer is placed by its offsets from the
    // screen's corner.
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    qv::viewer::ShowHelpFile(path, args.size() > 2 ? args.at(2) : QString(), nullptr);
    return 0;
}
