// SPDX-License-Identifier: MIT
// A file opened and saved changes only where the user changed it: texts that
// were shown and not edited keep their bytes, and an edited text keeps the
// bytes of every character the user left alone.
#include "filecommandstest.h"

#include "document/showntext.h"

#include <random>

using namespace qv::app;
using enum qv::app::CommandId;
using namespace qv::app::test;
using qv::core::MessageAnswer;

namespace {

// 65,504 bytes that cycle through the control characters, NUL, lone CRs and
// lone LFs among them: with every line break written as CR LF the text
// would no longer fit its 16-bit length.
std::string ControlCharacters()
{
    std::string text;
    for (int i = 0; text.size() < 65504; ++i)
        text += static_cast<char>(i % 32);
    return text;
}

// The first item is the one shown when the file opens.
std::vector<qv::core::HelpItem> AwkwardItems()
{
    return {{"Controls", ControlCharacters(), 0, {8, 1}},
            Item("Breaks", "L1\nL2\rL3", 1),
            Item("Space",
                 "no\xA0"
                 "break\xA0"
                 "space",
                 1),
            Item("Plain", "plain text")};
}

enum class Route { Save, SaveAs, TypedAndUndone, ClickedIntoText };

} // namespace

class StoredBytesTest final : public QObject
{
    Q_OBJECT

private slots:
    void unchangedSave_data();
    void unchangedSave();
    void editKeepsUntouchedCharacters();
    void editsStoredFromWhatTheyTouched();
};

void StoredBytesTest::unchangedSave_data()
{
    QTest::addColumn<int>("current"); // pre-order position of the item selected at the save
    QTest::addColumn<int>("route");
    QTest::newRow("nominal: control characters shown at opening, Save") << 0 << int(Route::Save);
    QTest::newRow("nominal: lone LF and CR, Save") << 1 << int(Route::Save);
    QTest::newRow("nominal: no-break spaces, Save") << 2 << int(Route::Save);
    QTest::newRow("nominal: no-break spaces, Save As") << 2 << int(Route::SaveAs);
    QTest::newRow("edge: lone LF and CR, typed and undone") << 1 << int(Route::TypedAndUndone);
    QTest::newRow("edge: control characters, a click into the text") << 0 << int(Route::ClickedIntoText);
}

void StoredBytesTest::unchangedSave()
{
    QFETCH(int, current);
    QFETCH(int, route);

    WindowFixture f;
    const QString file = f.writeDocument(QStringLiteral("awkward.qvl"), AwkwardItems());
    const QByteArray original = FileBytes(file);
    MainWindow &w = f.open(file);

    // Every item is shown on the way to the one current at the save.
    for (int i = 0; i < f.outline().count(); ++i)
        f.clickNode(f.node(i));
    f.clickNode(f.node(current));
    QCOMPARE(f.document().currentItem, current + 1);
    if (Route(route) == Route::TypedAndUndone) {
        TypeText(f, "x");
        QTest::keyClick(w.textBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.document().modified, ChangeState::TextPending);
    } else if (Route(route) == Route::ClickedIntoText) {
        f.clickTextBox();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
    }

    QString target = file;
    if (Route(route) == Route::SaveAs) {
        target = f.path("copy.qvl");
        f.dialogs().answerFile(target);
        Trigger(w, IDM_SAVEAS);
    } else {
        f.dialogs().answerMessage(MessageAnswer::Yes);
        Trigger(w, IDM_SAVE);
    }
    // Saved, not refused: the only question was the one answered.
    QCOMPARE(f.dialogs().messages().size(), size_t(Route(route) == Route::SaveAs ? 0 : 1));
    QCOMPARE(Recent(w).front(), target);
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(FileBytes(target), original);
    CheckScriptDone(f);
}

void StoredBytesTest::editKeepsUntouchedCharacters()
{
    WindowFixture f;
    std::vector<qv::core::HelpItem> items = AwkwardItems();
    items[1].text = "L1\nL2\rL3 a\xA0"
                    "b";
    const QString file = f.writeDocument(QStringLiteral("awkward.qvl"), items);
    MainWindow &w = f.open(file);

    // Lone LF and CR and a no-break space in the line typed into; a typed
    // line break is CR LF.
    f.clickNode(f.node(1));
    TypeText(f, "!");
    QTest::keyClick(w.textBox(), Qt::Key_Return);
    QTest::keyClicks(w.textBox(), "new");
    QTest::keyClick(w.textBox(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w.textBox(), "<");
    // The control characters, one typed at the end: one byte more.
    f.clickNode(f.node(0));
    TypeText(f, "z");
    // The selection change stored the first edit, the save the second.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);

    items[1].text = "<L1\nL2\rL3 a\xA0"
                    "b!\r\nnew";
    items[0].text += "z";
    QCOMPARE(FileBytes(file), Encoded(items, "Help"));
    CheckScriptDone(f);
}

void StoredBytesTest::editsStoredFromWhatTheyTouched()
{
    // Keys at random in an item of lone and paired breaks: the box tells
    // what its edits touched, and storing that part alone gives the bytes
    // that storing its whole content gives.
    WindowFixture f;
    std::vector<qv::core::HelpItem> items = AwkwardItems();
    items[1].text = "L1\nL2\rL3 a\xA0"
                    "b\r\n\r\nend\n";
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("awkward.qvl"), items));
    f.clickNode(f.node(1));
    f.clickTextBox();
    const auto slot = static_cast<size_t>(f.document().currentItem);
    const qv::core::CodePage &codePage = w.session().codePage();
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_X, {}},
                {Qt::Key_Return, {}},
                {Qt::Key_Backspace, {}},
                {Qt::Key_Delete, {}},
                {Qt::Key_Left, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_Home, {}},
                {Qt::Key_End, {}},
                {Qt::Key_Home, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Right, Qt::ShiftModifier}};
    std::mt19937 random(7);
    std::string stored = f.document().texts[slot];
    for (int round = 0; round < 80; ++round) {
        for (int i = 1 + static_cast<int>(random() % 3); i > 0; --i) {
            const auto &k = keys[random() % std::size(keys)];
            QTest::keyClick(w.textBox(), k.key, k.modifiers);
        }
        const std::string expected =
            qv::document::ShownText(stored, codePage).storeBack(w.textBox()->content(), codePage);
        QVERIFY(w.textEdit().has_value());
        w.session().StoreCurrentText();
        QCOMPARE(f.document().texts[slot], expected);
        stored = expected;
    }
}

QTEST_MAIN(StoredBytesTest)
#include "storedbytes_test.moc"
