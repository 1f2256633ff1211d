// SPDX-License-Identifier: MIT
// The program `quorvel`: the authoring window on the document named by the
// first argument, or on the most recently saved one.
#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "core/programoptions.h"
#include "core/translations.h"
#include "quorvel/version.h"
#include "widgets/fonts.h"
#include "widgets/qtdialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The program's command line, its texts in the language of the translations
// installed when it is made.
std::unique_ptr<qv::core::ProgramOptions> Options()
{
    auto options = std::make_unique<qv::core::ProgramOptions>(
        QStringLiteral("quorvel"), QStringLiteral(QUORVEL_VERSION_STRING),
        //: What follows the program's name on the help's usage line.
        QCoreApplication::translate("quorvel", "[options] [FILE]"),
        QCoreApplication::translate("quorvel",
                                    "Quorvel, the help-authoring window: edits a help document (.qvl), an outline\n"
                                    "of topics and notes, each with a title and a text."));
    // --screenshot FILE: save a picture of the window once the tree is
    // filled, print its path and quit (for headless runs).
    options->parser().addOption(QCommandLineOption(
        QStringLiteral("screenshot"),
        QCoreApplication::translate("quorvel",
                                    "Save a picture of the window as FILE once it shows, print the path and quit."),
        QStringLiteral("FILE")));
    options->parser().addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("quorvel",
                                    "The help document to open; without it, the most recently saved one. Only the "
                                    "first non-empty argument counts; after --, a name may begin with a dash."),
        QStringLiteral("[FILE]"));
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help and version need no display: answered before the window system,
    // as is a mistake on the command line where Qt would find no display.
    const QStringList raw = qv::core::ProgramOptions::RawArguments(argc, argv);
    std::unique_ptr<qv::core::ProgramOptions> options = Options();
    const bool information = options->informationRequested(raw).has_value();
    if (information || (!qv::core::ProgramOptions::WindowSystemNamed(raw) && options->parse(raw))) {
        const qv::core::EarlyTranslations translations;
        options = Options();
        if (const std::optional<QString> text = options->informationRequested(raw)) {
            std::fputs(qPrintable(*text), stdout);
            return 0;
        }
        std::fputs(qPrintable(options->parse(raw).value_or(QString())), stderr);
        return qv::core::kUsageErrorStatus;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION_STRING));
    // The desktop entry the window belongs to, for docks and Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.marrowfen.Quorvel"));
    // The interface in the user's language, Qt's dialogs included.
    const qv::core::Translations translations;
    options = Options();
    if (const std::optional<QString> mistake = options->parse(QApplication::arguments())) {
        std::fputs(qPrintable(*mistake), stderr);
        return qv::core::kUsageErrorStatus;
    }
    // The program's default font, for its dialogs, menus and status bar.
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));

    const QString screenshot = options->parser().value(QStringLiteral("screenshot"));
    // The document is the first argument that is not empty ("" is skipped).
    QStringList args = options->parser().positionalArguments();
    args.removeAll(QString());
    qv::widgets::QtDialogs dialogs;
    qv::app::MainWindow window(dialogs, {args.value(0), qv::document::ChooseAppFolders()});
    // A logout or a kill closes the window as its close box does.
    qv::app::QuitSignals quitSignals(window);
    QObject::connect(&quitSignals, &qv::app::QuitSignals::received, &window, &qv::app::MainWindow::KeepUnsavedWork);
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
