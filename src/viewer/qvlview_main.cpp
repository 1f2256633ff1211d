// SPDX-License-Identifier: MIT
// qvl-view FILE [TITLE] [--topic TITLE | --item N]: shows a help file in the
// viewer, on its own, at its first item or the one asked for.
#include "viewerprogram.h"

#include "core/programoptions.h"
#include "core/translations.h"
#include "quorvel/version.h"
#include "widgets/fonts.h"
#include "widgets/qtdialogs.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr auto kTopic = "topic";
constexpr auto kItem = "item";

// The program's command line, its texts in the language of the translations
// installed when it is made.
std::unique_ptr<qv::core::ProgramOptions> Options()
{
    auto options = std::make_unique<qv::core::ProgramOptions>(
        QStringLiteral("qvl-view"), QStringLiteral(QUORVEL_VERSION_STRING),
        //: What follows the program's name on the help's usage line.
        QCoreApplication::translate("qvl-view", "[options] FILE [TITLE]"),
        QCoreApplication::translate("qvl-view",
                                    "Shows a Quorvel help file (.qvl) read-only: its outline, the selected item's\n"
                                    "text and a search through the texts.\n\n"
                                    "Exit status: 0 when the file was shown, 1 when it cannot be shown (the\n"
                                    "viewer says so in a message box), 2 for a mistake on the command line."));
    QCommandLineParser &parser = options->parser();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("qvl-view", "The help file to show."));
    parser.addPositionalArgument(QStringLiteral("TITLE"),
                                 //: "Application Help" is the viewer's own caption, as the viewer window shows it.
                                 QCoreApplication::translate("qvl-view", "The window's caption (default: \"%1\").")
                                     .arg(QCoreApplication::translate("ViewerWindow", "Application Help")),
                                 QStringLiteral("[TITLE]"));
    parser.addOption(QCommandLineOption(
        QLatin1String(kTopic),
        QCoreApplication::translate("qvl-view", "Open at the first item titled TITLE (letter case counts); an "
                                                "unknown title opens at the first item."),
        QStringLiteral("TITLE")));
    parser.addOption(QCommandLineOption(
        QLatin1String(kItem),
        QCoreApplication::translate(
            "qvl-view", "Open at item N (1 is the file's first item); a number past the last opens at the first item."),
        QStringLiteral("N")));
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<qv::core::ProgramOptions> options = Options();

    // The item asked for; set once the arguments have been found fine.
    qv::viewer::HelpTopic topic;

    // A mistake on the command line, or nothing.
    const auto mistakeIn = [&](const QStringList &arguments) -> std::optional<QString> {
        if (std::optional<QString> mistake = options->parse(arguments))
            return mistake;
        const QCommandLineParser &parser = options->parser();
        const QStringList positional = parser.positionalArguments();
        if (positional.isEmpty())
            return options->usageError(QCoreApplication::translate("qvl-view", "Missing FILE."));
        if (positional.size() > 2)
            return options->usageError(
                QCoreApplication::translate("qvl-view", "Too many arguments: only FILE and TITLE are read."));
        if (parser.isSet(QLatin1String(kTopic)) && parser.isSet(QLatin1String(kItem)))
            return options->usageError(
                QCoreApplication::translate("qvl-view", "Give either --topic or --item, not both."));
        topic = {};
        if (parser.isSet(QLatin1String(kTopic))) {
            topic.title = parser.value(QLatin1String(kTopic));
            if (topic.title.isEmpty())
                return options->usageError(QCoreApplication::translate("qvl-view", "--topic needs a title."));
        }
        if (parser.isSet(QLatin1String(kItem))) {
            bool ok = false;
            topic.itemNumber = parser.value(QLatin1String(kItem)).toInt(&ok);
            if (!ok || topic.itemNumber < 1)
                //: %1 is what was given instead.
                return options->usageError(
                    QCoreApplication::translate("qvl-view", "--item needs a whole number from 1: %1")
                        .arg(parser.value(QLatin1String(kItem))));
        }
        return std::nullopt;
    };

    // Help and version need no display: answered before the window system,
    // as is a mistake on the command line where Qt would find no display.
    const QStringList raw = qv::core::ProgramOptions::RawArguments(argc, argv);
    const bool information = options->informationRequested(raw).has_value();
    if (information || (!qv::core::ProgramOptions::WindowSystemNamed(raw) && mistakeIn(raw))) {
        const qv::core::EarlyTranslations translations;
        options = Options();
        if (const std::optional<QString> text = options->informationRequested(raw)) {
            std::fputs(qPrintable(*text), stdout);
            return 0;
        }
        std::fputs(qPrintable(mistakeIn(raw).value_or(QString())), stderr);
        return qv::core::kUsageErrorStatus;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-view"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION_STRING));
    // The viewer in the user's language, Qt's dialogs included.
    const qv::core::Translations translations;
    options = Options();
    if (const std::optional<QString> mistake = mistakeIn(QApplication::arguments())) {
        std::fputs(qPrintable(*mistake), stderr);
        return qv::core::kUsageErrorStatus;
    }
    const QStringList args = options->parser().positionalArguments();
    // A host's default font: the viewer's own controls set theirs.
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));

    qv::widgets::QtDialogs dialogs;
    return qv::viewer::RunViewerProgram(dialogs, args.at(0), args.value(1), topic);
}
