// SPDX-License-Identifier: MIT
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using qv::platform::MessageAnswer;
using qv::platform::MessageButtons;
using qv::platform::MessageIcon;
using qv::platform::QtDialogs;

// Opens a real message box for each row of the table, presses Escape in it and compares the answer
// it returns with the row's. The call blocks until the box is gone, so the key press is queued
// beforehand and runs in the box's own event loop.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void escapeAnswers_data();
    void escapeAnswers();
};

void DialogsTest::escapeAnswers_data()
{
    // Both enums travel as int, so the table needs no metatype for them.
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
        // Does nothing where Escape has already closed the box. A Yes/No box must refuse this too,
        // or the click on Yes below would be skipped.
        box->close();
        // Still open: answer Yes.
        if (box->isVisible() && box->button(QMessageBox::Yes) != nullptr)
            box->button(QMessageBox::Yes)->click();
    });
    QtDialogs dialogs;
    const MessageAnswer got =
        dialogs.message({"Save current file?", "Current File Changed", static_cast<MessageButtons>(buttons),
                         MessageIcon::Question, nullptr});
    QCOMPARE(int(got), answer);
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
