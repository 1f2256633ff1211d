// SPDX-License-Identifier: MIT
// The main window at work: the selection change, the focus rules and the
// Item/Edit switch, title editing, F2 and the two context menus.
#include "windowfixture.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
using qv::core::NodeHandle;

class EditingTest final : public QObject
{
    Q_OBJECT

private slots:
    void typedTextIsStoredIntoItsItem();
    void programmaticTextIsNoEdit();
    void sameTextShownAgain_data();
    void sameTextShownAgain();
    void itemViewSettings();
    void longTitleIsCut();
    void longTitleIsDrawnWholeInTheTree();
    void focusRules();
    void emptyDocumentRefusesTextBox();
    void openMenuKeepsFocusState();
    void menuClosedWithEscKeepsFocusState();
    void clickOnSelectedTitleNeverEdits();
    void titleEdit_data();
    void titleEdit();
    void escapeDuringEditReachesFindCancel();
    void findCancelDuringEdit();
    void switchFocus();
    void treeContextMenu();
    void treeContextMenuFromKeyboard();
    void textContextMenu();
};

namespace {

// Starts an in-place edit of the current item's title with Rename.
QLineEdit *StartTitleEdit(WindowFixture &f)
{
    f.window().Command(IDM_RENAME);
    return f.titleEditor();
}

} // namespace

void EditingTest::typedTextIsStoredIntoItsItem()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QCOMPARE(f.document().modified, ChangeState::Unchanged);

    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.textBox(), " world");
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(f.document().texts[1], std::string("Hello"));

    // Another item: the typed text goes into the item it was typed for.
    f.clickNode(f.node(1));
    QCOMPARE(f.document().texts[1], std::string("Hello world"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(f.document().currentItem, 2);
    QCOMPARE(w.textBox()->storedText(), QStringLiteral("One\r\nTwo"));
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("One\nTwo"));
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("     First note"));
    QCOMPARE(w.statusBar()->text(1), QStringLiteral("Intro : First note"));
    QCOMPARE(w.statusBar()->text(2), QStringLiteral("Size:  8"));
    QCOMPARE(f.document().texts[2], std::string("One\r\nTwo"));

    // A line break typed into a note is stored as CR LF.
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.textBox(), Qt::Key_Return);
    QTest::keyClicks(w.textBox(), "3");
    f.clickNode(f.node(2));
    QCOMPARE(f.document().texts[2], std::string("One\r\nTwo\r\n3"));
    QCOMPARE(w.statusBar()->text(2), QStringLiteral("Size:  0"));
}

void EditingTest::programmaticTextIsNoEdit()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    // Every item shown once, by the mouse and by the program.
    for (int i = 0; i < 4; ++i)
        f.clickNode(f.node(i));
    f.outline().select(f.node(1));
    w.showText(QStringLiteral("put there by the program"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QVERIFY(!w.textBox()->document()->isModified());

    // Leaving an item that was not edited changes nothing.
    f.clickNode(f.node(0));
    QCOMPARE(f.document().texts[2], std::string("One\r\nTwo"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
}

void EditingTest::sameTextShownAgain_data()
{
    QTest::addColumn<bool>("wraps");
    QTest::newRow("wrapped") << true;
    QTest::newRow("not wrapped") << false;
}

void EditingTest::sameTextShownAgain()
{
    // Two boxes in the same state, the caret inside a selection, scrolled
    // down and sideways, with an edit and its undoing behind them: one is
    // shown its own text again, the other gets the text from the editor
    // itself, as a text shown anew does.
    QFETCH(bool, wraps);
    QString stored;
    for (int line = 0; line < 120; ++line)
        stored += QStringLiteral("Line %1 of a text far longer than the box is wide, so that it wraps or scrolls\r\n")
                      .arg(line);
    const QString shown = QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const auto prepare = [&](TextBox &box) {
        box.resize(260, 160);
        box.setWraps(wraps);
        box.showStoredText(stored);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(900);
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
        cursor.setPosition(1200);
        cursor.setPosition(1230, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
        box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum() / 2);
        QCOMPARE(box.content(), shown);
        QVERIFY(box.document()->isUndoAvailable());
        QVERIFY(box.document()->isModified());
    };
    TextBox again;
    TextBox reference;
    prepare(again);
    prepare(reference);
    QVERIFY(again.verticalScrollBar()->value() > 0);
    QCOMPARE(again.horizontalScrollBar()->value() > 0, !wraps);

    // The text is not put in anew: it keeps its layout.
    QSignalSpy changes(again.document(), &QTextDocument::contentsChange);
    again.showStoredText(stored);
    reference.QPlainTextEdit::setPlainText(shown);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(again.content(), reference.content());
    QCOMPARE(again.textCursor().position(), reference.textCursor().position());
    QCOMPARE(again.textCursor().anchor(), reference.textCursor().anchor());
    QCOMPARE(again.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
    QCOMPARE(again.horizontalScrollBar()->value(), reference.horizontalScrollBar()->value());
    QCOMPARE(again.document()->isUndoAvailable(), reference.document()->isUndoAvailable());
    QCOMPARE(again.document()->isRedoAvailable(), reference.document()->isRedoAvailable());
    QCOMPARE(again.document()->isModified(), reference.document()->isModified());
    QCOMPARE(again.grab().toImage(), reference.grab().toImage());
    // Edits are followed from the text as shown again.
    QCOMPARE(again.keptSinceShown()->start, shown.size());

    // Another text, even one of the same length, is put in.
    QString other = shown;
    other[5] = QLatin1Char('?');
    again.showStoredText(other);
    QCOMPARE(again.content(), other);
    QVERIFY(!changes.isEmpty());
}

void EditingTest::itemViewSettings()
{
    WindowFixture f;
    MainWindow &w = f.open(
        f.writeDocument(QStringLiteral("formats.qvl"), {Item("Wrapped", "a\tb", 0, {4, 1}),
                                                        Item("Plain", "c", 0, {0, 0}), Item("Odd", "d", 0, {2, 7})}));
    QVERIFY(w.textBox()->wraps());
    QCOMPARE(w.textBox()->tabSpaces(), 4);
    QCOMPARE(w.textBox()->tabStopDistance(), qreal(w.textBox()->tabDistanceFor(4)));
    QVERIFY(w.menus().barAction(IDM_WORDWRAP)->isChecked());

    f.clickNode(f.node(1));
    QVERIFY(!w.textBox()->wraps());
    QCOMPARE(w.textBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!w.menus().barAction(IDM_WORDWRAP)->isChecked());
    // No tab distance: the default stops, never a zero distance.
    QCOMPARE(w.textBox()->tabStopDistance(), qreal(w.textBox()->tabDistanceFor(8)));
    QVERIFY(w.textBox()->tabStopDistance() > 0);

    // Any value but 1 is no wrapping, however often the item is shown.
    f.clickNode(f.node(2));
    QVERIFY(!w.textBox()->wraps());
    f.clickNode(f.node(0));
    QVERIFY(w.textBox()->wraps());
    f.clickNode(f.node(2));
    QVERIFY(!w.textBox()->wraps());
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
}

void EditingTest::longTitleIsCut()
{
    WindowFixture f;
    const std::string title(300, 'T');
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("long.qvl"), {Item(title.c_str(), "")}));
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("     ") + QString(255, QLatin1Char('T')));
    QCOMPARE(w.statusBar()->text(1), QString(255, QLatin1Char('T')));
}

void EditingTest::longTitleIsDrawnWholeInTheTree()
{
    WindowFixture f;
    const QString title(300, QLatin1Char('T'));
    MainWindow &w = f.open(
        f.writeDocument(QStringLiteral("long.qvl"), {Item(title.toLatin1().constData(), ""), Item("Short", "")}));
    qv::widgets::OutlineView *tree = w.tree();
    QWidget *viewport = tree->viewport();

    // No ellipsis: the row is as wide as the whole title and the tree scrolls
    // sideways to reach its end.
    QCOMPARE(tree->textElideMode(), Qt::ElideNone);
    QTRY_VERIFY(tree->horizontalScrollBar()->maximum() > 0);
    QVERIFY(tree->nodeRect(f.node(0)).width() >= tree->fontMetrics().horizontalAdvance(title));
    QCOMPARE(tree->currentIndex().data().toString(), title);
    // A short title's row still spans the tree, so a click right of it selects it.
    QVERIFY(tree->nodeRect(f.node(1)).right() >= viewport->width() - 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      QPoint(viewport->width() - 5, tree->nodeRect(f.node(1)).center().y()));
    QCOMPARE(f.outline().caret(), f.node(1));

    // The menu key opens the menu over the part of the long title that is seen.
    f.outline().select(f.node(0));
    QPoint at;
    QMenu *menu = WatchPopup([&] { QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier); }, &at);
    QCOMPARE(menu, w.menus().treeMenu());
    const QRect seen(viewport->mapToGlobal(QPoint()), viewport->size());
    QVERIFY2(seen.contains(at), qPrintable(QStringLiteral("menu at %1,%2").arg(at.x()).arg(at.y())));
}

void EditingTest::focusRules()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(1));
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());

    f.clickTextBox();
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(!w.menus().isItemMenuEnabled() && w.menus().isEditMenuEnabled());
    QVERIFY(f.outline().isBold(f.node(1)));
    QVERIFY(!w.textBox()->textCursor().hasSelection());

    // Back in the tree on another item: the bold mark moves off.
    f.clickNode(f.node(3));
    QVERIFY(!w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());
    QVERIFY(!f.outline().isBold(f.node(1)));
    QVERIFY(!f.outline().isBold(f.node(3)));
}

void EditingTest::emptyDocumentRefusesTextBox()
{
    WindowFixture f;
    MainWindow &w = f.open({});
    f.clickTextBox();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.titleLabel()));
    QVERIFY(!w.menus().isEditMenuEnabled());
    QVERIFY(!w.menus().isEditMenuEnabled());
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(w.textBox()->toPlainText(), QString());
}

void EditingTest::openMenuKeepsFocusState()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickTextBox();
    // Opening the Edit menu takes the keyboard for a moment, not the focus.
    QMenu *menu = WatchPopup([&] { w.menus().editMenu()->popup(w.mapToGlobal(QPoint(100, 0))); });
    QCOMPARE(menu, w.menus().editMenu());
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isEditMenuEnabled());
}

namespace {

// Opens a menu of the bar with a click on its title and closes it with Esc,
// which leaves the bar in keyboard mode holding the keyboard.
void OpenAndEscape(MainWindow &w, QMenu *menu)
{
    QMenuBar *bar = w.menus().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(menu));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bar));
}

} // namespace

void EditingTest::menuClosedWithEscKeepsFocusState()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(w.textBox()->textCursor().hasSelection());

    // The text box is still the one being edited: Edit stays usable.
    OpenAndEscape(w, w.menus().editMenu());
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(!w.menus().isItemMenuEnabled() && w.menus().isEditMenuEnabled());
    QVERIFY(f.outline().isBold(f.node(0)));
    // A second Esc gives the keyboard back; the selection is untouched.
    QTest::keyClick(w.menus().menuBar(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
    QVERIFY(w.menus().isEditMenuEnabled() && w.menus().isEditMenuEnabled());
    QVERIFY(w.textBox()->textCursor().hasSelection());

    // F2 while the bar holds the keyboard goes from the text box to the tree.
    OpenAndEscape(w, w.menus().editMenu());
    QTest::keyClick(w.menus().menuBar(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.tree()));
    QVERIFY(!w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());

    // From the tree: F2 goes on to the text box.
    OpenAndEscape(w, w.menus().itemMenu());
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());
    QTest::keyClick(w.menus().menuBar(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
    QVERIFY(w.menus().isEditMenuEnabled() && w.menus().isEditMenuEnabled());

    // A click on the tree while the bar holds the keyboard ends the text
    // box's turn as any focus change does.
    OpenAndEscape(w, w.menus().editMenu());
    f.clickNode(f.node(3));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.tree()));
    QVERIFY(!w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());
}

void EditingTest::clickOnSelectedTitleNeverEdits()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(1));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    f.clickNode(f.node(1));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(w.tree()->viewport(), Qt::LeftButton, {}, f.rowCentre(f.node(1)));
    QTest::keyClick(w.tree(), Qt::Key_F2);
    QCOMPARE(f.titleEditor(), nullptr);
    // Without Rename an edit asked for is refused, and the caret becomes current.
    f.outline().editTitle(f.node(1));
    QCOMPARE(f.titleEditor(), nullptr);
    QCOMPARE(f.outline().caret(), f.node(1));
}

void EditingTest::titleEdit_data()
{
    // How the edit ends: 0 Enter, 1 a click on another item, 2 a click into the text box.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("nominal: Enter keeps the edit") << "Renamed" << int(0) << "Renamed" << 1;
    QTest::newRow("nominal: a click on another item keeps it") << "Clicked" << 1 << "Clicked" << 0;
    QTest::newRow("nominal: a click into the text box keeps it") << "Text" << 2 << "Text" << 1;
    QTest::newRow("edge: an empty title keeps the old one") << "" << int(0) << "First note" << 1;
}

void EditingTest::titleEdit()
{
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QString, expected);
    QFETCH(int, caretAfter);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(1));
    // A pending text edit is stored when the title edit marks the change.
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w.textBox(), "x");
    f.clickNode(f.node(1));
    QCOMPARE(f.document().modified, ChangeState::TextPending);

    QLineEdit *editor = StartTitleEdit(f);
    QVERIFY(editor != nullptr);
    QVERIFY(f.titleEditorFocused());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    f.commands().clear();
    if (ending == 0)
        QTest::keyClick(editor, Qt::Key_Return);
    else if (ending == 1)
        f.clickNode(f.node(0));
    else
        f.clickTextBox();

    QCOMPARE(f.titleEditor(), nullptr);
    QCOMPARE(f.outline().title(f.node(1)), expected);
    QCOMPARE(f.document().titles[2], expected.toStdString());
    QVERIFY(f.titleEditor() == nullptr);
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(f.document().texts[2], std::string("xOne\r\nTwo"));
    QCOMPARE(f.outline().caret(), f.node(caretAfter));
    // The end of an edit gives the tree the focus, unless the click that
    // ended it went into the text box: the caret is there then.
    if (ending == 2) {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
        QVERIFY(!w.menus().isItemMenuEnabled());
        QVERIFY(w.menus().isEditMenuEnabled());
    } else {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.tree()));
        QVERIFY(w.menus().isItemMenuEnabled());
    }
    if (ending != 1) {
        QCOMPARE(w.titleLabel()->text(), QStringLiteral("     ") + expected);
        QCOMPARE(w.statusBar()->text(1), expected); // without the topic's title
    }
    if (ending == 0)
        QCOMPARE(f.commands(), std::vector<CommandId>({IDOK}));
}

void EditingTest::escapeDuringEditReachesFindCancel()
{
    WindowFixture f;
    f.openSmall();
    f.clickNode(f.node(0));
    QLineEdit *editor = StartTitleEdit(f);
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "Typed");
    f.commands().clear();
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(f.commands(), std::vector<CommandId>({IDM_FINDCANCEL}));
    // The editor did not see it: the edit goes on.
    QCOMPARE(f.titleEditor(), editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.outline().title(f.node(0)), QStringLiteral("Typed"));
}

void EditingTest::findCancelDuringEdit()
{
    // Rename: the Search menu's Find cancel cancels the edit; the old title stays.
    {
        WindowFixture f;
        MainWindow &w = f.openSmall();
        f.clickNode(f.node(3));
        QLineEdit *editor = StartTitleEdit(f);
        QTest::keyClicks(editor, "Changed");
        w.menus().barAction(IDCANCEL)->trigger();
        QCOMPARE(f.titleEditor(), nullptr);
        QCOMPARE(f.outline().title(f.node(3)), QStringLiteral("Usage"));
        QCOMPARE(f.document().titles[4], std::string("Usage"));
        QVERIFY(f.titleEditor() == nullptr);
    }
    // An added item: Find cancel removes it with its edit.
    {
        WindowFixture f;
        MainWindow &w = f.openSmall();
        f.clickNode(f.node(2));
        w.Command(IDM_ADDNOTE);
        QVERIFY(f.titleEditor() != nullptr);
        const NodeHandle added = f.node(3);
        QCOMPARE(f.outline().title(added), QStringLiteral("Add Note"));
        w.menus().barAction(IDCANCEL)->trigger();
        QVERIFY(!f.outline().contains(added));
        QCOMPARE(f.outline().count(), 4);
        QVERIFY(f.titleEditor() == nullptr);
        QCOMPARE(f.titleEditor(), nullptr);
    }
}

void EditingTest::switchFocus()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(1));
    QTest::keyClick(w.tree(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(f.outline().isBold(f.node(1)));
    QVERIFY(w.menus().isEditMenuEnabled());

    QTest::keyClick(w.textBox(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(w.textBox(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(w.textBox(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.tree()));
    QVERIFY(!w.menus().isEditMenuEnabled());
    QVERIFY(!f.outline().isBold(f.node(1)));
    QCOMPARE(f.outline().caret(), f.node(1));
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    QVERIFY(w.menus().isItemMenuEnabled() && !w.menus().isEditMenuEnabled());
}

void EditingTest::treeContextMenu()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(0));

    // A right click on another item selects it and opens the menu there.
    QPoint at;
    const QPoint click = f.rowCentre(f.node(3));
    QMenu *menu = WatchPopup([&] { f.clickNode(f.node(3), Qt::RightButton); }, &at);
    QCOMPARE(menu, w.menus().treeMenu());
    QCOMPARE(at, w.tree()->viewport()->mapToGlobal(click));
    QCOMPARE(f.outline().caret(), f.node(3));
    QCOMPARE(f.document().currentItem, 4);
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("     Usage"));

    // Empty space below the items opens nothing.
    const QPoint empty(20, w.tree()->viewport()->height() - 5);
    QVERIFY(f.tree()->nodeAt(empty) == nullptr);
    QCOMPARE(WatchPopup([&] { f.rightClick(w.tree()->viewport(), empty); }), nullptr);

    // A chosen item arrives at the dispatch.
    f.commands().clear();
    WatchPopup([&] { f.clickNode(f.node(1), Qt::RightButton); }, nullptr,
               [&](QMenu *shown) {
                   QAction *rename = w.menus().treeMenuAction(IDM_RENAME);
                   QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(rename).center());
               });
    QCOMPARE(f.commands(), std::vector<CommandId>({IDM_RENAME}));
}

void EditingTest::treeContextMenuFromKeyboard()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(1));
    QPoint at;
    QMenu *menu = WatchPopup([&] { QTest::keyClick(w.tree(), Qt::Key_F10, Qt::ShiftModifier); }, &at);
    QCOMPARE(menu, w.menus().treeMenu());
    // At the middle of the selected title, on its row.
    const QRect row(w.tree()->viewport()->mapToGlobal(f.tree()->nodeRect(f.node(1)).topLeft()),
                    f.tree()->nodeRect(f.node(1)).size());
    QVERIFY2(row.contains(at), qPrintable(QStringLiteral("menu at %1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(at.x() < row.center().x());
    QCOMPARE(at.y(), row.top() + (row.height()) / 2);

    // With nothing selected it does nothing.
    f.outline().select(nullptr);
    QCOMPARE(f.outline().caret(), nullptr);
    QCOMPARE(WatchPopup([&] { QTest::keyClick(w.tree(), Qt::Key_F10, Qt::ShiftModifier); }), nullptr);

    // Inside an open title editor the key stays with the editor.
    f.clickNode(f.node(1));
    QLineEdit *editor = StartTitleEdit(f);
    QVERIFY(editor != nullptr);
    QCOMPARE(WatchPopup([&] { QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier); }), nullptr);
    QCOMPARE(f.titleEditor(), editor);
}

void EditingTest::textContextMenu()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickTextBox();
    f.commands().clear();
    QPoint at;
    const QPoint click(40, 12);
    QMenu *menu = WatchPopup([&] { f.rightClick(w.textBox()->viewport(), click); }, &at,
                             [&](QMenu *shown) {
                                 QAction *all = w.menus().textMenuAction(IDM_SELECTALL);
                                 QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(all).center());
                             });
    QCOMPARE(menu, w.menus().textMenu());
    QCOMPARE(at, w.textBox()->viewport()->mapToGlobal(click));
    QCOMPARE(f.commands(), std::vector<CommandId>({IDM_SELECTALL}));
    // The menu did not take the text box's focus state away.
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isEditMenuEnabled());
}

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
