// SPDX-License-Identifier: MIT
// What qvl-view does with the file it is given: the exit status tells
// whether there was anything to show.
#include "viewer/viewerprogram.h"

#include "viewertestsupport.h"

#include <QDir>
#include <QTimer>

using namespace qv::viewer;
using namespace qv::viewer::test;

class ViewerProgramTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then runs nothingToShow() once for each
    // row.
    void nothingToShow_data();
    void nothingToShow();
    void shownUntilClosed();
};

void ViewerProgramTest::nothingToShow_data()
{
    QTest::addColumn<QString>("name");
    // A null array differs from an empty one here: isNull() decides whether the test writes a file
    // at all.
    QTest::addColumn<QByteArray>("bytes"); // null: no file of that name
    QTest::addColumn<QString>("message");
    QTest::newRow("a missing file") << "missing.qvl" << QByteArray() << "No help available";
    // Four zero bytes are a count of 0. The file exists but holds no items, hence a different
    // message from the missing one.
    QTest::newRow("no items") << "empty.qvl" << QByteArray(4, '\0') << "No help content";
    QTest::newRow("a folder") << "folder" << QByteArray() << "No help available";
}

void ViewerProgramTest::nothingToShow()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(name);
    if (!bytes.isNull())
        path = WriteFile(dir, name, bytes.toStdString());
    // This row wrote no file, so the folder can take the name; the path then exists but is still
    // not a help file.
    if (name == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(path));

    qv::core::ScriptedDialogs dialogs;
    // The answer is queued before the run, because the message is raised inside
    // RunViewerProgram().
    dialogs.answerMessage(qv::core::MessageAnswer::Ok);
    QCOMPARE(RunViewerProgram(dialogs, path, QString()), kNotShownStatus);
    // The user was told, as the viewer always does.
    QCOMPARE(dialogs.messages().size(), size_t(1));
    QCOMPARE(dialogs.messages()[0].text, message);
    QVERIFY(viewerWindow() == nullptr);
}

void ViewerProgramTest::shownUntilClosed()
{
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes({{"Intro", "Hello"}}));
    // A name relative to the working folder.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back right after the run,
    // before the checks: a failing QCOMPARE returns from the test at once.
    QVERIFY(QDir::setCurrent(dir.path()));

    qv::core::ScriptedDialogs dialogs;
    QString caption;
    bool wasOpen = false;
    // Queued before the blocking call below and run by its event loop. It closes the window, which
    // lets the call return, and only records what it saw for the checks afterwards.
    QTimer::singleShot(0, [&] {
        QWidget *window = viewerWindow();
        wasOpen = window != nullptr;
        if (window != nullptr) {
            caption = window->windowTitle();
            window->close();
        }
    });
    const int status = RunViewerProgram(dialogs, QStringLiteral("help.qvl"), QStringLiteral("My Help"));
    QDir::setCurrent(previous);

    QCOMPARE(status, kShownStatus);
    QVERIFY(wasOpen);
    QCOMPARE(caption, QStringLiteral("My Help"));
    // The relative name has become a full path, and it can still be asked for after the window has
    // closed.
    QCOMPARE(viewerFile(), dir.filePath(QStringLiteral("help.qvl")));
    QVERIFY(dialogs.messages().empty());
}

QTEST_MAIN(ViewerProgramTest)
#include "viewerprogram_test.moc"
