// SPDX-License-Identifier: MIT
// The document's code page in the main window: File > Unicode (UTF-8), and
// the question when a character typed, pasted or given as a title has no
// place in the document's page.
#include "windowfixture.h"

#include "core/codepage.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
using qv::core::MessageAnswer;

class EncodingTest final : public QObject
{
    Q_OBJECT

private slots:
    void anUnheldCharacterIsAskedAboutOncePerItem_data();
    void anUnheldCharacterIsAskedAboutOncePerItem();
    void aTitleSwitchedToUnicodeIsStoredWhole();
    void theMenuSwitchesAndRefusesTheWayBack();
};

namespace {

constexpr auto kCaption = "Character not in code page";

QAction *UnicodeEntry(MainWindow &w)
{
    return w.menus().barAction(IDM_UNICODE);
}

// Types text a character at a time, as a keyboard (or an input method)
// gives characters beyond Latin-1.
void Type(QWidget *widget, const QString &text)
{
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Lets the question queued after an edit come.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

void EncodingTest::anUnheldCharacterIsAskedAboutOncePerItem_data()
{
    QTest::addColumn<bool>("paste");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

void EncodingTest::anUnheldCharacterIsAskedAboutOncePerItem()
{
    QFETCH(bool, paste);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const auto enter = [&](const QString &text) {
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            w.Command(IDM_PASTE);
        } else {
            Type(w.textBox(), text);
        }
        Settle();
    };
    QVERIFY(!UnicodeEntry(w)->isChecked());

    // Characters the page holds ask nothing.
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_End, Qt::ControlModifier);
    enter(QStringLiteral(" caf\u00E9 \u20AC"));
    QVERIFY(f.dialogs().messages().empty());

    // The first one it lacks asks, once for this item: kept as it is, it
    // is stored as '?' as before.
    f.dialogs().answerMessage(MessageAnswer::No);
    enter(QStringLiteral(" \u2713"));
    QCOMPARE(f.dialogs().messages().size(), size_t{1});
    const qv::core::MessageRequest &asked = f.dialogs().messages()[0];
    QCOMPARE(asked.caption, QString::fromLatin1(kCaption));
    QCOMPARE(asked.buttons, qv::core::MessageButtons::YesNo);
    QVERIFY2(asked.text.contains(QStringLiteral("\u2713 (U+2713)")), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(QStringLiteral("CP1252")), qPrintable(asked.text));
    enter(QStringLiteral("\u5506"));
    QCOMPARE(f.dialogs().messages().size(), size_t{1});
    f.clickNode(f.node(1));
    QCOMPARE(f.document().texts[1], std::string("Hello caf\xE9 \x80 ??"));

    // Another item asks again; Yes makes the document Unicode, and what
    // was typed is stored whole.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_End, Qt::ControlModifier);
    enter(QStringLiteral(" \u552F\u7136"));
    QCOMPARE(f.dialogs().messages().size(), size_t{2});
    QVERIFY(UnicodeEntry(w)->isChecked());
    QCOMPARE(w.session().codePage().name(), std::string("UTF-8"));
    QCOMPARE(f.document().texts[1], std::string("Hello caf\xC3\xA9 \xE2\x82\xAC ??"));
    f.clickNode(f.node(0));
    QCOMPARE(f.document().texts[2], std::string("One\r\nTwo \xE5\x94\xAF\xE7\x84\xB6"));
    // The size is still the bytes stored: 15 characters, 18 bytes in UTF-8.
    QCOMPARE(w.statusBar()->text(2), QStringLiteral("Size:  18"));
    QVERIFY(f.dialogs().scriptUsed());
}

void EncodingTest::aTitleSwitchedToUnicodeIsStoredWhole()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(3));
    f.dialogs().answerMessage(MessageAnswer::Yes);
    w.Command(IDM_RENAME);
    QLineEdit *editor = f.titleEditor();
    QVERIFY(editor != nullptr);
    editor->selectAll();
    Type(editor, QStringLiteral("Usage \u2713"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    QCOMPARE(f.dialogs().messages().size(), size_t{1});
    QCOMPARE(f.document().titles[4], std::string("Usage \xE2\x9C\x93"));
    QCOMPARE(f.outline().title(f.node(3)), QStringLiteral("Usage \u2713"));
}

void EncodingTest::theMenuSwitchesAndRefusesTheWayBack()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("western.qvl"),
                                           {Item("Caf\xE9", "\x80"), Item("Note", "n", 1), Item("Other", "o")}));
    UnicodeEntry(w)->trigger();
    QVERIFY(UnicodeEntry(w)->isChecked());
    QCOMPARE(f.document().titles[1], std::string("Caf\xC3\xA9"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QVERIFY(f.dialogs().messages().empty());

    // A character only Unicode holds keeps the document there.
    f.clickNode(f.node(2));
    w.Command(IDM_RENAME);
    f.titleEditor()->selectAll();
    Type(f.titleEditor(), QStringLiteral("\u041E\u0442"));
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    Settle();
    QVERIFY(f.dialogs().messages().empty()); // UTF-8 holds it: nothing to ask
    f.dialogs().answerMessage(MessageAnswer::Ok);
    UnicodeEntry(w)->trigger();
    QCOMPARE(f.dialogs().messages().size(), size_t{1});
    QCOMPARE(f.dialogs().messages()[0].text,
             QStringLiteral("The document stays in Unicode (UTF-8): the code page CP1252 cannot hold all the "
                            "characters of \"\u041E\u0442\" (item 3)."));
    QVERIFY(UnicodeEntry(w)->isChecked());

    // Without it the way back is open, and the file is written as before.
    w.Command(IDM_RENAME);
    f.titleEditor()->selectAll();
    QTest::keyClicks(f.titleEditor(), QStringLiteral("Other"));
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    UnicodeEntry(w)->trigger();
    QVERIFY(!UnicodeEntry(w)->isChecked());
    QCOMPARE(f.document().titles[1], std::string("Caf\xE9"));
    const QString copy = f.path(QStringLiteral("copy.qvl"));
    f.dialogs().answerFile(copy);
    w.Command(IDM_SAVEAS);
    QFile original(f.path(QStringLiteral("western.qvl")));
    QFile saved(copy);
    QVERIFY(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), original.readAll());
}

QTEST_MAIN(EncodingTest)
#include "encoding_test.moc"
