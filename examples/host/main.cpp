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
#include <QEventLoop>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>
#include <functional>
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

// F1 in a window of the program opens the help at that window's topic: a
// shortcut of the window, as a Qt program gives its keys. It works while the
// help is open too, which never takes a key from the program's windows.
int helpRequests = 0;

void AddHelpKey(QWidget *window)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window, [window] {
        ++helpRequests;
        ShowHelp(window);
    });
}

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
    AddHelpKey(&dialog);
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
        AddHelpKey(this);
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

// Sends a key press and its release to the focused control of window.
void PressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// With the help open and the program's window active: F1, Ctrl+F and Escape
// pressed there are the program's, not the help's. Prints what each did.
void PressKeysInHost(HostWindow &host, const std::function<void()> &done)
{
    host.activateWindow();
    auto *wait = new QTimer(&host);
    QObject::connect(wait, &QTimer::timeout, wait, [wait, &host, done] {
        if (QApplication::activeWindow() != &host)
            return;
        wait->deleteLater();
        const int before = helpRequests;
        PressKey(&host, Qt::Key_F1);
        const bool f1 = helpRequests > before;
        host.activateWindow();
        // A find box that opens runs a loop of its own: it is closed from
        // inside it.
        bool findBox = false;
        QTimer::singleShot(100, [&findBox] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                findBox = true;
                dialog->close();
            }
        });
        PressKey(&host, Qt::Key_F, Qt::ControlModifier);
        Wait(200);
        PressKey(&host, Qt::Key_Escape);
        Wait(200);
        std::printf("with the help open, in the host: F1 %s, Ctrl+F %s, Escape %s\n",
                    f1 ? "reached the host" : "did not reach the host",
                    findBox ? "opened the help's find box" : "opened no find box",
                    qv::viewer::viewerWindow() != nullptr ? "left the help open" : "closed the help");
        std::fflush(stdout);
        done();
    });
    wait->start(20);
}

// A scripted run for the tests: opens the window named (main, settings or
// printing) as the user would, presses F1 in it, prints where the help
// opened (with hostKeys, presses keys in the program's window while the help
// is open, see above), closes it all and ends; 1 when no help opened.
void PressF1In(HostWindow &host, const QString &which, bool hostKeys)
{
    auto *poll = new QTimer(&host);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &host, hostKeys] {
        QWidget *viewer = qv::viewer::viewerWindow();
        if (viewer == nullptr)
            return;
        poll->stop();
        const qv::viewer::HelpTopic shown = qv::viewer::viewerShownTopic();
        std::printf("help opened at \"%s\" (item %d) in \"%s\"\n", qPrintable(shown.title), shown.itemNumber,
                    qPrintable(viewer->windowTitle()));
        std::fflush(stdout);
        const auto finish = [] {
            if (QWidget *open = qv::viewer::viewerWindow())
                open->close();
            QTimer::singleShot(0, [] {
                if (QWidget *dialog = QApplication::activeModalWidget())
                    dialog->close();
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            });
        };
        if (hostKeys)
            PressKeysInHost(host, finish);
        else
            finish();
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
            PressKey(window, Qt::Key_F1);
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
    const QCommandLineOption hostKeys(QStringLiteral("keys-in-host"),
                                      QStringLiteral("With the help open, press F1, Ctrl+F and Escape in the main "
                                                     "window and report what they did."));
    parser.addOption(hostKeys);
    parser.process(app);

    HostWindow host;
    host.show();
    if (parser.isSet(press))
        PressF1In(host, parser.value(press), parser.isSet(hostKeys));
    return app.exec();
}
