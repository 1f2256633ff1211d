// SPDX-License-Identifier: MIT
#include "widgets/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using qv::core::MessageAnswer;
using qv::core::MessageButtons;
using qv::core::MessageIcon;
using qv::widgets::QtDialogs;

// QtDialogs::message() returns only once its box is answered, so each test queues a zero timer
// first, and its lambda works the box from inside the modal event loop.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void escapeAnswers_data();
    void escapeAnswers();
    void wideEnoughForItsCaption();
};

void DialogsTest::escapeAnswers_data()
{
    // The enums travel as int, which QtTest can already store and print; escapeAnswers() casts the
    // buttons back.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    // A Yes/No question ignores Escape and waits for its Yes (clicked below).
    QTest::newRow("Yes/No: Escape ignored") << int(MessageButtons::YesNo) << int(MessageAnswer::Yes);
    QTest::newRow("Yes/No/Cancel: Escape cancels") << int(MessageButtons::YesNoCancel) << int(MessageAnswer::Cancel);
    QTest::newRow("Ok: Escape is Ok") << int(MessageButtons::Ok) << int(MessageAnswer::Ok);
}

void DialogsTest::escapeAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        // Closing the window is tried as well as Escape. For Yes/No both must leave the box open:
        // had either answered it, the click on Yes would be skipped and the answer would differ
        // from the expected Yes.
        box->close();
        // Still open: answer Yes.
        if (box->isVisible() && box->button(QMessageBox::Yes) != nullptr)
            box->button(QMessageBox::Yes)->click();
    });
    QtDialogs dialogs;
    const MessageAnswer got = dialogs.message({"Save current file?", "Current File Changed",
                                               static_cast<MessageButtons>(buttons), MessageIcon::Question, nullptr});
    QCOMPARE(int(got), answer);
}

void DialogsTest::wideEnoughForItsCaption()
{
    // The caption is much longer than the message text, so the text alone does not account for the
    // width demanded below.
    const QString caption = QStringLiteral("A rather long item title that is the caption of this question");
    // Stays 0 if the lambda never reaches the box, which fails the width check. Capturing the
    // local by reference works because message() is still running when the lambda writes it.
    int width = 0;
    QTimer::singleShot(0, [&width] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        // Read while the box is still open; the click on Yes then ends message().
        width = box->width();
        box->button(QMessageBox::Yes)->click();
    });
    QtDialogs dialogs;
    dialogs.message({"Ok to delete this note?", caption, MessageButtons::YesNo, MessageIcon::Question, nullptr});
    // Beside the caption a title bar holds the window's icon and its buttons.
    QVERIFY2(width >= QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) + 100,
             qPrintable(QString::number(width)));
}

QTEST_MAIN(DialogsTest)
#include "qtdialogs_test.moc"
