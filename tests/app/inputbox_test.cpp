// SPDX-License-Identifier: MIT
#include "app/inputbox.h"

#include "testing/scripteddialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using qv::app::InputBox;
using qv::app::InputBoxDialog;
using qv::app::InputOption;
using qv::app::RunInputBox;
using qv::core::PromptAnswer;
using qv::core::PromptRequest;

namespace {

// Runs the real modal box and plays keys into it once it shows.
PromptAnswer AnswerWithKeys(const PromptRequest &request, const std::function<void(InputBoxDialog &)> &play)
{
    // Queued before the box opens: RunInputBox returns only once the box is closed, so the zero
    // timer has to fire inside the box's own event loop. Play is captured by copy.
    QTimer::singleShot(0, [play] {
        auto *dialog = qobject_cast<InputBoxDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Play must end with something that closes the box, such as Enter, Escape or a click on
        // Ok; otherwise RunInputBox below does not return.
        play(*dialog);
    });
    return RunInputBox(request);
}

} // namespace

// Tested at three levels: the real modal box driven by keys, a dialog built but never run, for
// geometry and accessibility, and InputBox over scripted answers, where no window is involved.
class InputBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void layoutFollowsTheTextExtents();
    void multiLineDefaultText();
    void wholeWordIsSetOnlyByOk();
    void placedOverItsParent();
    void promptLabelsTheField();
};

void InputBoxTest::answers_data()
{
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finalKey");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");

    // Blanks at both ends are cut off, the one between the words stays.
    QTest::newRow("nominal: Enter confirms") << ""
                                             << "  hello world  " << int(Qt::Key_Return) << true << "hello world";
    // The default starts out selected, so the typed 4 replaces it; without the selection the
    // answer would be 84.
    QTest::newRow("nominal: typing replaces the selected default") << " 8"
                                                                   << "4" << int(Qt::Key_Return) << true << "4";
    QTest::newRow("nominal: the default kept") << " 8"
                                               << "" << int(Qt::Key_Enter) << true << "8";
    // Accepted stays true with an empty text: callers must look at accepted, not at the text, to
    // detect a cancel.
    QTest::newRow("edge: only blanks give an empty answer") << ""
                                                            << "   " << int(Qt::Key_Return) << true << "";
    QTest::newRow("cancel: Escape") << "x"
                                    << "typed" << int(Qt::Key_Escape) << false << "";
}

void InputBoxTest::answers()
{
    QFETCH(QString, defaultText);
    QFETCH(QString, typed);
    QFETCH(int, finalKey);
    QFETCH(bool, accepted);
    QFETCH(QString, text);

    const PromptRequest request{"Tab spaces", "Enter tab spaces:", defaultText, "Whole word", nullptr};
    const PromptAnswer answer = AnswerWithKeys(request, [&](InputBoxDialog &dialog) {
        QWidget *field = dialog.field();
        // The keyboard starts in the field even though this request also has a check box.
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, static_cast<Qt::Key>(finalKey));
    });
    QCOMPARE(answer.accepted, accepted);
    QCOMPARE(answer.text, text);

    // The close box cancels like Escape.
    const PromptAnswer closed = AnswerWithKeys(request, [&](InputBoxDialog &dialog) {
        // Text is typed first, so the empty answer below shows that it was dropped and not merely
        // missing.
        QTest::keyClicks(dialog.field(), typed);
        dialog.close();
    });
    QVERIFY(!closed.accepted);
    QCOMPARE(closed.text, QString());
}

void InputBoxTest::layoutFollowsTheTextExtents()
{
    const PromptRequest request{"Title for created help file   ", "Title:", "", "", nullptr};
    InputBoxDialog dialog(request, nullptr);
    const QFontMetrics metrics(dialog.font());
    const int promptW = metrics.horizontalAdvance("Title:");
    // Measured with five trailing blanks where the request's caption has three, and never less
    // than 150.
    const int captionW = std::max(metrics.horizontalAdvance("Title for created help file     "), 150);
    // The widest of three needs wins. With a prompt 30 wide and a caption of 170, that is max(160,
    // 170, 150) = 170.
    QCOMPARE(dialog.boxWidth(), std::max({130 + promptW, captionW, 150}));
    QCOMPARE(dialog.field()->geometry(), QRect(promptW + 10, 15, 135, metrics.height() + 10));
    // The label ends where the field begins: for a prompt 30 wide it covers 5 to 40, and the field
    // starts at 30 + 10 = 40.
    QCOMPARE(dialog.promptLabel()->geometry(), QRect(5, 15, promptW + 5, 20));
    // The button starts 60 before boxWidth and is 80 wide, so it reaches 20 beyond it: boxWidth is
    // a measure for the layout, not the right edge of the contents.
    QCOMPARE(dialog.okButton()->geometry(), QRect(dialog.boxWidth() - 60, dialog.fieldHeight() + 50, 80, 30));
    // An empty option text means no check box at all, so optionBox() may be null.
    QVERIFY(!dialog.hasOption());
    QCOMPARE(dialog.optionBox(), nullptr);

    const PromptRequest withOption{"Tab spaces", "Enter tab spaces:", " 8", "Turn off word wrap to preserve columns",
                                   nullptr};
    InputBoxDialog tabs(withOption, nullptr);
    QVERIFY(tabs.optionBox() != nullptr);
    QVERIFY(tabs.optionBox()->isChecked());
    QCOMPARE(tabs.optionBox()->geometry(), QRect(10, 50, 220, 15));
    QCOMPARE(tabs.optionBox()->text(), QString("Turn off word wrap to preserve columns"));
    auto *line = qobject_cast<QLineEdit *>(tabs.field());
    QVERIFY(line != nullptr);
    QCOMPARE(line->selectedText(), QString(" 8"));
}

void InputBoxTest::multiLineDefaultText()
{
    // The line break in the default is what makes the field a many-line one.
    const PromptRequest request{"Caption", "Prompt:", "one\r\ntwo", "", nullptr};
    const PromptAnswer answer = AnswerWithKeys(request, [](InputBoxDialog &dialog) {
        QVERIFY(dialog.multiLine());
        const QFontMetrics metrics(dialog.font());
        // Two lines of default text give two line heights plus the same 10 that the one-line field
        // adds.
        QCOMPARE(dialog.field()->height(), 2 * metrics.height() + 10);
        // Moves to the end of the default, so that the new line follows "two".
        QTest::keyClick(dialog.field(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(dialog.field(), Qt::Key_Return); // a new line, not Ok
        QTest::keyClicks(dialog.field(), "three");
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    QVERIFY(answer.accepted);
    // The break typed in the box comes back as CR LF, like the one in the default.
    QCOMPARE(answer.text, QString("one\r\ntwo\r\nthree"));
}

void InputBoxTest::wholeWordIsSetOnlyByOk()
{
    qv::core::ScriptedDialogs dialogs;
    // Starts true, so the cancelled call has to clear it actively.
    bool wholeWord = true;

    dialogs.answerPrompt({false, "cat", true}); // Escape with the box checked
    PromptAnswer a = InputBox(dialogs, nullptr, "Find:", "Text to Find", "", InputOption::WholeWord, wholeWord);
    QVERIFY(!a.accepted);
    QCOMPARE(a.text, QString());
    QVERIFY(!wholeWord);

    dialogs.answerPrompt({true, " cat ", true});
    // The scripted answer still has its blanks, so the trimming seen here is InputBox's own work.
    a = InputBox(dialogs, nullptr, "Find:", "Text to Find", "", InputOption::WholeWord, wholeWord);
    QCOMPARE(a.text, QString("cat"));
    QVERIFY(wholeWord);

    // Any other box clears it, checked or not.
    dialogs.answerPrompt({true, "4", true});
    InputBox(dialogs, nullptr, "Enter tab spaces:", "Tab spaces", " 8", InputOption::WordWrap, wholeWord);
    QVERIFY(!wholeWord);

    dialogs.answerPrompt({true, "", false});
    a = InputBox(dialogs, nullptr, "Title:", "Title for created help file   ", "", InputOption::None, wholeWord);
    QVERIFY(a.accepted); // an empty answer is told apart from a cancel
    QCOMPARE(dialogs.prompts().back().optionText, QString());
    // The requests are kept in call order: index 0 is the first Find box, back() the latest one.
    QCOMPARE(dialogs.prompts()[0].optionText, QString("Whole word"));
}

void InputBoxTest::placedOverItsParent()
{
    // A window with a menu bar and a text box in its client area.
    QMainWindow window;
    // The menu bar pushes the client area down, so a position counted from the window's corner
    // would differ from the expected one.
    window.menuBar()->addMenu("File");
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *textBox = new QPlainTextEdit(client);
    textBox->setGeometry(300, 40, 320, 210);
    window.resize(640, 400);
    window.show();
    // The layout must be settled before the client origin and sizes are read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const PromptRequest request{"Text to Find", "Find:", "", "Whole word", nullptr};
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    for (QWidget *parent : {static_cast<QWidget *>(&window), static_cast<QWidget *>(textBox)}) {
        InputBoxDialog dialog(request, parent);
        // Sizes come from the program's dialog font, not the owner's.
        QCOMPARE(dialog.font().family(), QString("Arial"));
        QCOMPARE(dialog.font().pointSize(), 10);
        // The parent's client size, counted from the top-level client area.
        const QSize area = parent == textBox ? textBox->viewport()->size() : client->size();
        // Centred across, a quarter of the way down: an area 640 wide and a box 180 wide give x =
        // 320 - 90 = 230.
        const QPoint expected(qRound(area.width() / 2.0 - dialog.boxWidth() / 2.0), qRound(area.height() / 4.0));
        // The text box lends only its size: its own offset of 300, 40 is not added to the
        // position.
        QCOMPARE(dialog.pos(), origin + expected);
    }
}

// A screen reader reads the prompt as the field's name, the one field and
// the many-line one alike.
void InputBoxTest::promptLabelsTheField()
{
    // The empty default gives the one-line field, the one with a line break the many-line field.
    for (const QString &defaultText : {QString(), QStringLiteral("one\r\ntwo")}) {
        const PromptRequest request{"Text to Find", "Find:", defaultText, "Whole word", nullptr};
        InputBoxDialog dialog(request, nullptr);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(dialog.field());
        QVERIFY(field != nullptr);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Find:"));
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        // Compares the object itself, so a different label with the same text would not pass.
        QCOMPARE(labels.front().first->object(), dialog.promptLabel());
    }
}

QTEST_MAIN(InputBoxTest)
#include "inputbox_test.moc"
