// SPDX-License-Identifier: MIT
// qvl-view FILE [TITLE] [--topic TITLE | --item N]: shows a help file in the
// viewer, on its own, at its first item or the one asked for.
#include "viewerprogram.h"

#include "core/programoptions.h"
#include "quorvel/version.h"
#include "widgets/fonts.h"
#include "widgets/qtdialogs.h"

#include <QApplication>

#include <cstdio>

// Checks the command line, then hands the file, the caption and the wanted item to
// RunViewerProgram, whose result becomes the exit status. The lambda mistakeIn both validates the
// arguments and fills topic, and it can run twice: on the raw arguments before QApplication
// exists, and on those QApplication leaves. Requests for information are answered before either
// check, so they work without FILE. The positional arguments are read from the parser only after
// the second check has passed.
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
    const QCommandLineOption topicOption(
        QStringLiteral("topic"),
        QStringLiteral("Open at the first item titled TITLE (letter case counts); an unknown title opens at the "
                       "first item."),
        QStringLiteral("TITLE"));
    const QCommandLineOption itemOption(
        QStringLiteral("item"),
        QStringLiteral("Open at item N (1 is the file's first item); a number past the last opens at the first item."),
        QStringLiteral("N"));
    options.parser().addOption(topicOption);
    options.parser().addOption(itemOption);

    // The item asked for; set once the arguments have been found fine.
    qv::viewer::HelpTopic topic;

    // A mistake on the command line, or nothing.
    const auto mistakeIn = [&](const QStringList &arguments) -> std::optional<QString> {
        if (std::optional<QString> mistake = options.parse(arguments))
            return mistake;
        const QStringList positional = options.parser().positionalArguments();
        if (positional.isEmpty())
            return options.usageError(QStringLiteral("Missing FILE."));
        if (positional.size() > 2)
            return options.usageError(QStringLiteral("Too many arguments: only FILE and TITLE are read."));
        const QCommandLineParser &parser = options.parser();
        // Both together would be ambiguous: findTopic looks at the number only when the title is
        // empty, so --item would be silently ignored.
        if (parser.isSet(topicOption) && parser.isSet(itemOption))
            return options.usageError(QStringLiteral("Give either --topic or --item, not both."));
        // Starts afresh on each run, so the second check inherits nothing from the first.
        topic = {};
        if (parser.isSet(topicOption)) {
            topic.title = parser.value(topicOption);
            // An empty title means "look by number" to findTopic, so it cannot stand for a title
            // here.
            if (topic.title.isEmpty())
                return options.usageError(QStringLiteral("--topic needs a title."));
        }
        if (parser.isSet(itemOption)) {
            bool ok = false;
            topic.itemNumber = parser.value(itemOption).toInt(&ok);
            // "abc" or a number too large for an int clears ok; "0" converts but fails the range
            // test, as item numbers start at 1.
            if (!ok || topic.itemNumber < 1)
                return options.usageError(
                    QStringLiteral("--item needs a whole number from 1: %1").arg(parser.value(itemOption)));
        }
        return std::nullopt;
    };

    // Help and version need no display: answered before the window system.
    const QStringList raw = qv::core::ProgramOptions::RawArguments(argc, argv);
    if (const std::optional<QString> information = options.informationRequested(raw)) {
        std::fputs(qPrintable(*information), stdout);
        return 0;
    }
    // Arguments that name a window system skip this early check and are judged only after
    // QApplication has taken out the options it handles itself. In the other case a mistake is
    // reported even where no display can be opened.
    if (!qv::core::ProgramOptions::WindowSystemNamed(raw)) {
        if (const std::optional<QString> mistake = mistakeIn(raw)) {
            std::fputs(qPrintable(*mistake), stderr);
            return qv::core::kUsageErrorStatus;
        }
    }

    // Removes the options Qt recognises from argc and argv, which is why raw was taken beforehand.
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
    // at(0) is valid because mistakeIn refuses an empty list; value(1) gives an empty string when
    // TITLE was left out.
    return qv::viewer::RunViewerProgram(dialogs, args.at(0), args.value(1), topic);
}
