// SPDX-License-Identifier: MIT
// qvl-view FILE [TITLE]: shows a help file in the viewer, on its own.
#include "viewerprogram.h"

#include "core/programoptions.h"
#include "quorvel/version.h"
#include "widgets/fonts.h"
#include "widgets/qtdialogs.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qv::core::ProgramOptions options(
        QStringLiteral("qvl-view"), QStringLiteral(QUORVEL_VERSION_STRING), QStringLiteral("[options] FILE [TITLE]"),
        QStringLiteral("Shows a Quorvel help file (.qvl) read-only: its outline, the selected item's\n"
                       "text and a search through the texts.\n\n"
                       "Exit status: 0 when the file was shown, 1 when it cannot be shown (the\n"
                       "viewer says so in a message box), 2 for a mistake on the command line."));
    options.parser().addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The help file to show."));
    options.parser().addPositionalArgument(QStringLiteral("TITLE"),
                                           QStringLiteral("The window's caption (default: \"Application Help\")."),
                                           QStringLiteral("[TITLE]"));

    // A mistake on the command line, or nothing.
    const auto mistakeIn = [&options](const QStringList &arguments) -> std::optional<QString> {
        if (std::optional<QString> mistake = options.parse(arguments))
            return mistake;
        const QStringList positional = options.parser().positionalArguments();
        if (positional.isEmpty())
            return options.usageError(QStringLiteral("Missing FILE."));
        if (positional.size() > 2)
            return options.usageError(QStringLiteral("Too many arguments: only FILE and TITLE are read."));
        return std::nullopt;
    };

    // Help and version need no display: answered before the window system.
    const QStringList raw = qv::core::ProgramOptions::RawArguments(argc, argv);
    if (const std::optional<QString> information = options.informationRequested(raw)) {
        std::fputs(qPrintable(*information), stdout);
        return 0;
    }
    if (!qv::core::ProgramOptions::WindowSystemNamed(raw)) {
        if (const std::optional<QString> mistake = mistakeIn(raw)) {
            std::fputs(qPrintable(*mistake), stderr);
            return qv::core::kUsageErrorStatus;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-view"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION_STRING));
    if (const std::optional<QString> mistake = mistakeIn(QApplication::arguments())) {
        std::fputs(qPrintable(*mistake), stderr);
        return qv::core::kUsageErrorStatus;
    }
    const QStringList args = options.parser().positionalArguments();
    // A host's default font: the viewer's own controls set theirs.
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));

    qv::widgets::QtDialogs dialogs;
    return qv::viewer::RunViewerProgram(dialogs, args.at(0), args.value(1));
}
