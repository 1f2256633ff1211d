// SPDX-License-Identifier: MIT
// Example Host: a small Qt program whose help is a Quorvel help file. F1
// opens the help at the topic of the window in front: each dialog names its
// topic, and the main window opens the help at its start.
#include <quorvel/viewer.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char kHelpTopic[] = "helpTopic"; // the property naming a window's help topic

// The help file, built beside the program.
QString HelpFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/examplehost.qvl");
}

void ShowHelp(QWidget *window)
{
    qv::viewer::HelpTopic topic;
    topic.title = window->property(kHelpTopic).toString();
    qv::viewer::ShowHelpFile(HelpFile(), QStringLiteral("Example Host Help"), window, topic);
}

// F1 anywhere in the program, except in the help viewer, which has keys of
// its own, opens the help at the topic of the window it was pressed in.
class HelpKey final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
            !watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window == qv::viewer::viewerWindow())
            return false;
        ShowHelp(window);
        return true;
    }
};

// Runs a dialog with its help topic. Window-modal rather than
// application-modal, so the help that F1 opens from it takes input while the
// dialog stays open.
void RunDialog(QDialog &dialog, const QString &title, const QString &topic)
{
    dialog.setWindowTitle(title);
    dialog.setProperty(kHelpTopic, topic);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    static_cast<QFormLayout *>(dialog.layout())->addRow(buttons);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
}

class HostWindow final : public QMainWindow
{
public:
    HostWindow()
    {
        setWindowTitle(QStringLiteral("Example Host"));
        setCentralWidget(new QLabel(QStringLiteral("Press F1 for help, also in the dialogs."), this));
        QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Settings..."), this, &HostWindow::settings);
        file->addAction(QStringLiteral("&Print options..."), this, &HostWindow::printOptions);
        file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
        QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("&Contents\tF1"), this, [this] { ShowHelp(this); });
    }

    void settings()
    {
        QDialog dialog(this);
        auto *form = new QFormLayout(&dialog);
        form->addRow(QStringLiteral("Your name:"), new QLineEdit(&dialog));
        form->addRow(new QCheckBox(QStringLiteral("Greet me at start"), &dialog));
        RunDialog(dialog, QStringLiteral("Settings"), QStringLiteral("Settings"));
    }

    void printOptions()
    {
        QDialog dialog(this);
        auto *form = new QFormLayout(&dialog);
        form->addRow(QStringLiteral("Margins (mm):"), new QSpinBox(&dialog));
        RunDialog(dialog, QStringLiteral("Print options"), QStringLiteral("Margins"));
    }

protected:
    // The help does not outlive the program's window.
    void closeEvent(QCloseEvent *event) override
    {
        if (QWidget *viewer = qv::viewer::viewerWindow())
            viewer->close();
        event->accept();
    }
};

// A scripted run for the tests: opens the window named (main, settings or
// printing) as the user would, presses F1 in it, prints where the help
// opened, closes it all and ends; 1 when no help opened.
void PressF1In(HostWindow &host, const QString &which)
{
    auto *poll = new QTimer(&host);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget *viewer = qv::viewer::viewerWindow();
        if (viewer == nullptr)
            return;
        poll->stop();
        const qv::viewer::HelpTopic shown = qv::viewer::viewerShownTopic();
        std::printf("help opened at \"%s\" (item %d) in \"%s\"\n", qPrintable(shown.title), shown.itemNumber,
                    qPrintable(viewer->windowTitle()));
        std::fflush(stdout);
        viewer->close();
        QTimer::singleShot(0, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    });
    QTimer::singleShot(20000, qApp, [] {
        std::fputs("examplehost: the help did not open\n", stderr);
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, &host, [&host, which, poll] {
        poll->start(20);
        // F1 goes to the focused control of the window in front, once open.
        QTimer::singleShot(100, [&host] {
            QWidget *window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &host;
            QWidget *target = window->focusWidget() ? window->focusWidget() : window;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        });
        if (which == QStringLiteral("settings"))
            host.settings();
        else if (which == QStringLiteral("printing"))
            host.printOptions();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (std::strcmp(qv::viewer::ViewerLibraryVersion(), QUORVEL_VIEWER_VERSION_STRING) != 0)
        std::fprintf(stderr, "examplehost: built with the viewer %s, running with %s\n", QUORVEL_VIEWER_VERSION_STRING,
                     qv::viewer::ViewerLibraryVersion());

    QCommandLineParser parser;
    const QCommandLineOption press(QStringLiteral("press-f1-in"),
                                   QStringLiteral("Open WINDOW (main, settings, printing), press F1, report, end."),
                                   QStringLiteral("WINDOW"));
    parser.addOption(press);
    parser.process(app);

    HelpKey helpKey;
    app.installEventFilter(&helpKey);
    HostWindow host;
    host.show();
    if (parser.isSet(press))
        PressF1In(host, parser.value(press));
    return app.exec();
}
