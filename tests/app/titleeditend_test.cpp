// SPDX-License-Identifier: MIT
// A title being typed (Rename or Add Topic, Enter not pressed) is part of
// the document before a command saves or replaces it, and a click into the
// text box that ends the edit leaves the caret there.
#include "filecommandstest.h"

using namespace qv::app;
using enum qv::app::CommandId;
using namespace qv::app::test;
using qv::core::MessageAnswer;

namespace {

enum class Route { Save, SaveAs, RunHelp, New, Open, Recent, Exit, CloseBox };

constexpr auto kTyped = "Typed title";

// SmallOutline() with the edit made: Intro renamed, or a topic added after
// Intro and its notes.
std::vector<qv::core::HelpItem> Edited(bool added)
{
    std::vector<qv::core::HelpItem> items = SmallOutline();
    if (added)
        items.insert(items.begin() + 3, Item(kTyped, ""));
    else
        items[0].title = kTyped;
    return items;
}

} // namespace

class TitleEditEndTest final : public QObject
{
    Q_OBJECT

private slots:
    void commandsKeepTheTypedTitle_data();
    void commandsKeepTheTypedTitle();
    void clickIntoTextBoxKeepsTheCaretThere();
};

void TitleEditEndTest::commandsKeepTheTypedTitle_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<bool>("added");
    const struct
    {
        const char *name;
        Route route;
    } routes[] = {{"Save", Route::Save}, {"Save As", Route::SaveAs},    {"Run created Help", Route::RunHelp},
                  {"New", Route::New},   {"Open", Route::Open},         {"recent-file entry", Route::Recent},
                  {"Exit", Route::Exit}, {"close box", Route::CloseBox}};
    for (const auto &r : routes) {
        QTest::addRow("nominal: Rename, then %s", r.name) << int(r.route) << false;
        QTest::addRow("nominal: Add Topic, then %s", r.name) << int(r.route) << true;
    }
}

void TitleEditEndTest::commandsKeepTheTypedTitle()
{
    QFETCH(int, route);
    QFETCH(bool, added);

    WindowFixture f;
    // Opened as the first recent file; the second is the one to open.
    const QString small = f.writeDocument("small.qvl", SmallOutline());
    const QString other = f.writeDocument("other.qvl", {Item("Other", "other text")});
    f.writeSettings({small, other});
    MainWindow &w = f.open({});
    QCOMPARE(f.document().documentPath, small);
    // The document is unchanged when the edit starts, on Intro.
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    w.Command(added ? IDM_ADDTOPIC : IDM_RENAME);
    QVERIFY(w.titleEditing().isFocused());
    QTest::keyClicks(f.titleEditor(), kTyped);

    // What each command asks, and where the document lands.
    QString target = small;
    const char *question = nullptr;
    switch (Route(route)) {
    case Route::Save:
        question = kSaveNowText;
        f.dialogs().answerMessage(MessageAnswer::Yes);
        Trigger(w, IDM_SAVE);
        break;
    case Route::SaveAs:
        target = f.path("copy.qvl");
        f.dialogs().answerFile(target);
        Trigger(w, IDM_SAVEAS);
        break;
    case Route::RunHelp: {
        const ViewerSeen seen = RunViewer([&] { Trigger(w, IDM_RUNHELP); });
        QVERIFY(seen.opened);
        QCOMPARE(seen.items, 4 + (added ? 1 : 0));
        break;
    }
    case Route::New:
    case Route::Open:
    case Route::Recent:
        question = kSaveCurrentText;
        f.dialogs().answerMessage(MessageAnswer::Yes);
        if (Route(route) == Route::Open)
            f.dialogs().answerFile(other);
        if (Route(route) == Route::New)
            Trigger(w, IDM_NEW);
        else if (Route(route) == Route::Open)
            Trigger(w, IDM_OPEN);
        else
            TriggerRecent(w, 2);
        break;
    case Route::Exit:
    case Route::CloseBox:
        question = kQuitChangedText;
        f.dialogs().answerMessage(MessageAnswer::Yes);
        if (Route(route) == Route::Exit)
            Trigger(w, IDM_EXIT);
        else
            w.windowHandle()->close();
        QApplication::processEvents();
        QVERIFY(!w.isVisible());
        break;
    }

    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(question != nullptr ? 1 : 0));
    if (question != nullptr)
        QCOMPARE(messages[0].text, QString::fromLatin1(question));
    QCOMPARE(FileBytes(target), Encoded(Edited(added), "Help"));
    CheckScriptDone(f);
}

void TitleEditEndTest::clickIntoTextBoxKeepsTheCaretThere()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    w.Command(IDM_ADDTOPIC);
    QTest::keyClicks(f.titleEditor(), kTyped);
    // The click ends the edit; what the user types next goes where the keys
    // go, which is the text box.
    f.clickTextBox();
    QCOMPARE(f.titleEditor(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "body text");
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);

    std::vector<qv::core::HelpItem> items = Edited(true);
    items[3].text = "body text";
    QCOMPARE(FileBytes(f.document().documentPath), Encoded(items, "Help"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.textBox()));
    CheckScriptDone(f);
}

QTEST_MAIN(TitleEditEndTest)
#include "titleeditend_test.moc"
