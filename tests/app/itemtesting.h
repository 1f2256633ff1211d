// SPDX-License-Identifier: MIT
// What the item operation tests share: a three-topic outline, the outline
// as a string, choosing a command by each of its ways, and the checks of a
// question, the Move menus and a saved file.
#pragma once

#include "windowfixture.h"

#include "app/itemoperations.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace qv::app::test {

using qv::core::HelpItem;
using qv::core::MessageButtons;
using qv::core::MessageIcon;
using qv::core::NodeHandle;

// Three topics: A with two notes, B with two notes (the second of level 2),
// C with one note. Every text names its item.
// Counts the changes of the tree's rows while it lives: an operation on a
// block of nodes should be a change per block, not one per node.
class RowChanges final
{
public:
    explicit RowChanges(const QAbstractItemModel &model)
        : m_inserted(&model, &QAbstractItemModel::rowsInserted)
        , m_removed(&model, &QAbstractItemModel::rowsRemoved)
        , m_moved(&model, &QAbstractItemModel::rowsMoved)
    {
    }
    int insertedOrRemoved() const { return int(m_inserted.count() + m_removed.count()); }
    int moved() const { return int(m_moved.count()); }

private:
    QSignalSpy m_inserted;
    QSignalSpy m_removed;
    QSignalSpy m_moved;
};

inline std::vector<core::HelpItem> Letters()
{
    return {Item("A", "text A"),      Item("a1", "text a1", 1), Item("a2", "text a2", 1), Item("B", "text B"),
            Item("b1", "text b1", 1), Item("b2", "text b2", 2), Item("C", "text C"),      Item("c1", "text c1", 1)};
}

inline MainWindow &OpenLetters(WindowFixture &f)
{
    return f.open(f.writeDocument(QStringLiteral("letters.qvl"), Letters()));
}

// The outline as shown: titles in display order, notes marked with "-".
inline QString Shape(WindowFixture &f)
{
    QStringList parts;
    for (const NodeHandle node : f.outline().preOrder())
        parts << (f.outline().parent(node) != nullptr ? QStringLiteral("-") : QString()) + f.outline().fullTitle(node);
    return parts.join(QLatin1Char('|'));
}

inline NodeHandle Find(WindowFixture &f, const QString &title)
{
    for (const NodeHandle node : f.outline().preOrder()) {
        if (f.outline().fullTitle(node) == title)
            return node;
    }
    return nullptr;
}

// How a test chooses a command.
enum Via { Dispatch, MenuBar, TreeMenu };

// Chooses id: through the window's dispatch, the menu bar's item, or a
// right click on the caret node and a click on the context menu's item.
inline void Choose(WindowFixture &f, CommandId id, Via via)
{
    MainWindow &w = f.window();
    if (via == Dispatch) {
        w.Command(id);
    } else if (via == MenuBar) {
        QAction *action = w.menus().barAction(id);
        QVERIFY(action != nullptr);
        QVERIFY(action->isEnabled());
        action->trigger();
    } else {
        const NodeHandle node = f.outline().caret();
        QVERIFY(node != nullptr);
        QMenu *menu =
            WatchPopup([&] { f.clickNode(node, Qt::RightButton); }, nullptr,
                       [&](QMenu *shown) {
                           // The popup's own activation first: arriving after the click,
                           // it would take the focus from the title editor the command
                           // opens.
                           QApplication::processEvents();
                           QAction *action = w.menus().treeMenuAction(id);
                           QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(action).center());
                       });
        QCOMPARE(menu, w.menus().treeMenu());
    }
}

// Saves to a file of its own and reads it back: the file holds the outline
// as shown, every item with its own text.
inline void ExpectSavedAsShown(WindowFixture &f, bool namedTexts = true)
{
    f.dialogs().answerFile(f.path(QStringLiteral("saved.qvl")));
    f.window().Command(qv::app::CommandId::IDM_SAVEAS);
    QCOMPARE(f.document().documentPath, f.path(QStringLiteral("saved.qvl")));
    const auto read = qv::core::ReadHelpFile(f.document().documentPath);
    QCOMPARE(read.status, qv::core::ReadStatus::Ok);

    // The outline the file opens as: a non-zero level is a note of the topic
    // before it, or a root node when no topic came yet.
    QStringList saved;
    bool topicSeen = false;
    for (const core::HelpItem &item : read.contents.items) {
        saved << (item.level != 0 && topicSeen ? QStringLiteral("-") : QString()) + QString::fromStdString(item.title);
        topicSeen = topicSeen || item.level == 0;
    }
    QCOMPARE(saved.join(QLatin1Char('|')), Shape(f));
    // Every shown node's own item, text and format included.
    const auto nodes = f.outline().preOrder();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto slot = static_cast<size_t>(f.outline().value(nodes[i]));
        const core::HelpItem &item = read.contents.items[i];
        QCOMPARE(item.text, f.document().texts[slot]);
        QCOMPARE(item.level, f.document().levels[slot]);
        QCOMPARE(item.format, f.document().formats[slot]);
        // Letters() names each item in its text (a test may type more
        // after it); added items are empty.
        if (namedTexts && !item.text.empty())
            QVERIFY2(item.text.starts_with("text " + item.title), item.title.c_str());
    }
}

// Selects the item titled title and types at the end of its text: the
// edit is pending.
inline void TypeIntoText(WindowFixture &f, const QString &title, const QString &typed)
{
    f.clickNode(Find(f, title));
    f.clickTextBox();
    QTest::keyClick(f.window().textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.window().textBox(), typed);
    QCOMPARE(f.document().modified, ChangeState::TextPending);
}

inline void ExpectMoveMenus(MainWindow &w, const QString &moveText, bool moveToEnabled)
{
    for (QAction *move : {w.menus().barAction(IDM_MOVE), w.menus().treeMenuAction(IDM_MOVE)}) {
        QCOMPARE(move->text(), moveText);
        QVERIFY(move->isEnabled());
    }
    QCOMPARE(w.menus().barAction(IDM_MOVETO)->isEnabled(), moveToEnabled);
    QCOMPARE(w.menus().treeMenuAction(IDM_MOVETO)->isEnabled(), moveToEnabled);
}

inline void ExpectQuestion(WindowFixture &f, const QString &text, const QString &caption, MessageButtons buttons,
                           MessageIcon icon)
{
    QVERIFY(!f.dialogs().messages().empty());
    const auto &asked = f.dialogs().messages().back();
    QCOMPARE(asked.text, text);
    QCOMPARE(asked.caption, caption);
    QCOMPARE(asked.buttons, buttons);
    QCOMPARE(asked.icon, icon);
}

} // namespace qv::app::test
