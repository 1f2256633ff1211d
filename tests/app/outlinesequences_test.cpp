// SPDX-License-Identifier: MIT
// Random command sequences on the main window's outline, checked after every
// step against an independent model of the outline (outlinerules.h): the
// tree (its open topics too), the document and the saved file must all
// agree with it. Undo and
// Redo of the Item menu are two more steps: the model keeps the state
// before and after each change as the history's steps, and goes back and
// forth between them. Each
// sequence has a fixed seed; a failure names the seed and the steps that
// lead to it. QUORVEL_OUTLINE_SEQUENCES sets how many sequences run,
// QUORVEL_OUTLINE_SEED runs that one seed alone, QUORVEL_OUTLINE_STEPS
// sets the steps of each (30).
#include "outlinerules.h"
#include "windowfixture.h"

#include <QLineEdit>

#include <random>

namespace qv::app::test {

using core::MessageAnswer;
using core::NodeHandle;

namespace {

// Loads as slots 1 to 7: A holds a1 and a2, B holds b1 and b2, and C has no notes. The levels and
// formats differ on purpose of comparison: b2 has level 2 yet still sits directly under B, and
// both the document and a saved file must keep that 2.
std::vector<core::HelpItem> StartDocument()
{
    return {Item("A", "text A\r\nsecond line"), Item("a1", "text a1", 1),
            Item("a2", "", 1, {4, 0}),          Item("B", "text B"),
            Item("b1", "text b1", 1),           Item("b2", "text b2", 2, {0, 0}),
            Item("C", "text C", 0, {2, 1})};
}

// Notes before the first topic: they stay at the root and hold no notes.
std::vector<core::HelpItem> LeadingNotesDocument()
{
    // The model gives n0, n1 and T root nodes in slots 1 to 3 and puts t1 under T as slot 4. The
    // caret starts on n0, a root node whose level is not 0.
    return {Item("n0", "text n0", 1), Item("n1", "text n1", 3, {4, 1}), Item("T", "text T"), Item("t1", "text t1", 1)};
}

class Sequence final
{
public:
    // Every random choice comes from this one engine, so adding, removing or reordering a pick()
    // call changes what existing seeds do from that point on.
    explicit Sequence(unsigned seed)
        : m_seed(seed)
        , m_random(seed)
    {
    }

    // Runs steps steps; returns what went wrong, or an empty string.
    QString run(int steps)
    {
        m_path = m_fixture.path(QStringLiteral("outline.qvl"));
        m_steps.clear();
        m_stepIndex = 0;
        m_typing.reset();
        if (pick(8) == 0) {
            log(QStringLiteral("open a file that does not exist"));
            m_fixture.open(m_path);
        } else {
            const bool leadingNotes = pick(4) == 0;
            log(leadingNotes ? QStringLiteral("open a document that starts with notes")
                             : QStringLiteral("open the start document"));
            const auto items = leadingNotes ? LeadingNotesDocument() : StartDocument();
            m_fixture.open(m_fixture.writeDocument(QStringLiteral("outline.qvl"), items));
            m_model.load(items);
            m_helpTitle = "Help";
        }
        if (QString error = check(); !error.isEmpty())
            return error;
        for (int i = 0; i < steps; ++i) {
            step();
            if (QString error = check(); !error.isEmpty())
                return error;
        }
        return {};
    }

    QString report(const QString &error) const
    {
        // The error and the step list go into one arg() call, which replaces both markers in a
        // single pass. A percent sign inside the error text is therefore not taken for a marker.
        return QStringLiteral("seed %1: %2\nsteps:\n  %3").arg(m_seed).arg(error, m_log.join(QStringLiteral("\n  ")));
    }

private:
    // Gives 0 to n - 1, as the distribution includes both bounds; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool coin() { return pick(2) == 0; }
    void log(const QString &line) { m_log << line; }
    MainWindow &window() { return m_fixture.window(); }

    std::string word(int maxLength)
    {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string out;
        // The length runs from 1 to maxLength, so a word is never empty. Callers that want an
        // empty title choose it separately.
        const int length = 1 + pick(maxLength);
        // sizeof counts the terminating zero of the literal, so one is taken off to keep it out of
        // the picks.
        for (int i = 0; i < length; ++i)
            out.push_back(kLetters[pick(static_cast<int>(sizeof kLetters) - 1)]);
        return out;
    }

    // Reads the title from the model as it is now, so the log line must be built before the model
    // changes. Rename, for example, logs the old title this way.
    QString itemName(int slot) const
    {
        return QStringLiteral("%1 \"%2\"").arg(slot).arg(QString::fromStdString(m_model.item(slot).title));
    }

    // Tree nodes carry the slot number as their value. The handle is looked up again on each use
    // instead of being kept, since commands can rebuild nodes; null means that the tree shows no
    // such item.
    NodeHandle nodeOf(int slot)
    {
        for (const NodeHandle node : m_fixture.outline().preOrder()) {
            if (m_fixture.outline().value(node) == slot)
                return node;
        }
        return nullptr;
    }

    // Selects a node as the user does: a click on its row when it shows,
    // the tree's own selection when its topic is collapsed.
    void select(int slot)
    {
        const NodeHandle node = nodeOf(slot);
        // A missing node leaves the null rectangle, which is not valid, so it takes the same path
        // as a hidden row. A row scrolled out of the viewport does too, because a click there
        // would not land on it.
        const QRect row = node != nullptr ? m_fixture.tree()->nodeRect(node) : QRect();
        if (row.isValid() && m_fixture.tree()->viewport()->rect().contains(row.center()))
            m_fixture.clickNode(node);
        else
            m_fixture.outline().select(node);
        m_model.select(slot);
    }
    int randomShown()
    {
        // Needs a model that is not empty, or pick() would get 0. Notes of collapsed topics are
        // candidates as well, since the model does not track which topics are expanded.
        const auto shown = m_model.shown();
        return shown[static_cast<size_t>(pick(static_cast<int>(shown.size())))].item;
    }

    // Types the title into the open title editor and presses Enter; an
    // empty title clears the editor.
    bool endTitleEdit(const std::string &title)
    {
        // A missing editor is reported through the return value. The callers keep it in
        // m_editorMissing, and check() turns it into the failure.
        QLineEdit *editor = m_fixture.titleEditor();
        if (editor == nullptr)
            return false;
        // With the old title selected, the typed one replaces it. Typing an empty string would
        // press no key and leave the old title, hence the separate clear().
        editor->selectAll();
        if (title.empty())
            editor->clear();
        else
            QTest::keyClicks(editor, QString::fromStdString(title));
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    }

    MessageAnswer answer(bool yes) { return yes ? MessageAnswer::Yes : MessageAnswer::No; }

    // The history as the model sees it: each step's state before and after.
    struct Step
    {
        OutlineRules before;
        OutlineRules after;
    };
    // A change of the model made by the command that follows: a new step.
    void startStep() { m_stepBefore = m_model; }
    void endStep()
    {
        m_steps.resize(m_stepIndex);
        m_steps.push_back({m_stepBefore, m_model});
        m_stepIndex = m_steps.size();
    }
    // The window stores the text typed into an item when the next command
    // leaves it or changes the document: that stretch of typing is a step,
    // shown on the item typed into.
    void storeTyping()
    {
        if (!m_typing)
            return;
        m_steps.resize(m_stepIndex);
        m_steps.push_back({*m_typing, m_model});
        m_stepIndex = m_steps.size();
        m_typing.reset();
    }
    static bool sameOutline(const OutlineRules &a, const OutlineRules &b)
    {
        // Items in the same places: their numbers, not only their data.
        const auto places = [](const OutlineRules &rules) {
            std::vector<std::pair<int, bool>> out;
            for (const OutlineRules::Shown &node : rules.shown())
                out.emplace_back(node.item, node.isNote);
            return out;
        };
        return places(a) == places(b);
    }
    // Selects as select() does; leaving the caret stores the typing.
    void selectStoring(int slot)
    {
        if (slot != m_model.caret())
            storeTyping();
        select(slot);
    }

    void step()
    {
        const bool empty = m_model.empty();
        int kind = empty ? pick(5) : pick(16);
        if (empty && kind >= 3)
            kind += 10;
        switch (kind) {
        case 0:
        case 1: {
            const bool topic = kind == 0;
            const std::string title = pick(5) == 0 ? std::string() : word(8);
            log(QStringLiteral("%1, title \"%2\"")
                    .arg(topic ? QStringLiteral("Add Topic") : QStringLiteral("Add Note"),
                         QString::fromStdString(title)));
            storeTyping();
            startStep();
            window().Command(topic ? CommandId::IDM_ADDTOPIC : CommandId::IDM_ADDNOTE);
            m_editorMissing = !endTitleEdit(title);
            m_model.add(topic, title);
            endStep();
            return;
        }
        case 13:
        case 14: {
            const bool undo = kind == 13;
            log(undo ? QStringLiteral("Undo") : QStringLiteral("Redo"));
            storeTyping();
            window().Command(undo ? CommandId::IDM_UNDOSTEP : CommandId::IDM_REDOSTEP);
            if (undo && m_stepIndex > 0) {
                const Step &taken = m_steps[--m_stepIndex];
                m_model.stepTo(taken.before, taken.after);
            } else if (!undo && m_stepIndex < m_steps.size()) {
                const Step &made = m_steps[m_stepIndex++];
                m_model.stepTo(made.after, made.before);
            } else {
                return;
            }
            // A step taken back or made again ends a pending move.
            if (m_model.movePending())
                m_model.move();
            return;
        }
        case 2: {
            log(QStringLiteral("Save"));
            storeTyping();
            save();
            return;
        }
        case 3: {
            const int slot = randomShown();
            log(QStringLiteral("select %1").arg(itemName(slot)));
            selectStoring(slot);
            return;
        }
        case 4: {
            const std::string title = word(8);
            log(QStringLiteral("Rename %1 to \"%2\"").arg(itemName(m_model.caret()), QString::fromStdString(title)));
            storeTyping();
            const bool renamed = m_model.item(m_model.caret()).title != title;
            startStep();
            window().Command(CommandId::IDM_RENAME);
            m_editorMissing = !endTitleEdit(title);
            m_model.rename(title);
            if (renamed)
                endStep();
            return;
        }
        case 5: {
            const int c = m_model.caret();
            // A note at the root has no topic to leave: nothing to model.
            if (m_model.item(c).level != 0 && m_model.isRoot(c))
                return;
            const bool yes = pick(4) != 0;
            log(QStringLiteral("Change Level of %1, %2").arg(itemName(c), yes ? "Yes" : "No"));
            const bool changes = m_model.changeLevelAsks() && yes;
            if (m_model.changeLevelAsks())
                m_fixture.dialogs().answerMessage(answer(yes));
            if (changes) {
                storeTyping();
                startStep();
            }
            window().Command(CommandId::IDM_CHANGELEVEL);
            if (changes) {
                m_model.changeLevel();
                endStep();
            }
            return;
        }
        case 6: {
            if (m_model.movePending()) {
                log(QStringLiteral("Cancel move"));
            } else {
                log(QStringLiteral("Move %1").arg(itemName(m_model.caret())));
                m_fixture.dialogs().answerMessage(MessageAnswer::Ok);
            }
            window().Command(CommandId::IDM_MOVE);
            m_model.move();
            return;
        }
        case 7:
        case 8: {
            if (!m_model.movePending())
                return;
            // Mostly onto a node chosen now.
            if (pick(4) != 0) {
                const int slot = randomShown();
                log(QStringLiteral("select %1").arg(itemName(slot)));
                selectStoring(slot);
            }
            const bool yes = pick(5) != 0;
            log(QStringLiteral("Move to %1, %2").arg(itemName(m_model.caret()), yes ? "Yes" : "No"));
            m_fixture.dialogs().answerMessage(answer(yes));
            const int caretBefore = m_model.caret();
            if (yes)
                storeTyping();
            startStep();
            // Answered No, the move ends and the moving item is selected.
            const OutlineRules beforeMove = m_model;
            window().Command(CommandId::IDM_MOVETO);
            m_model.moveTo(yes);
            // A move that leaves the item where it stood is no step.
            if (yes && !sameOutline(beforeMove, m_model)) {
                endStep();
            } else if (m_model.caret() != caretBefore && m_typing) {
                // Leaving the item typed into stores its text.
                const OutlineRules after = m_model;
                m_model = beforeMove;
                storeTyping();
                m_model = after;
            }
            return;
        }
        case 9: {
            const int c = m_model.caret();
            const bool yes = pick(4) != 0;
            log(QStringLiteral("Delete %1, %2").arg(itemName(c), yes ? "Yes" : "No"));
            m_expectedQuestion = m_model.item(c).level != 0
                                     ? QStringLiteral("Ok to delete this note?")
                                     : QStringLiteral("Ok to delete this topic and all of its notes?");
            m_fixture.dialogs().answerMessage(answer(yes));
            if (yes) {
                storeTyping();
                startStep();
            }
            window().Command(CommandId::IDM_DELETEITEM);
            if (yes) {
                m_model.remove();
                endStep();
            }
            return;
        }
        case 10: {
            const bool expand = coin();
            log(expand ? QStringLiteral("Expand all") : QStringLiteral("Collapse all"));
            storeTyping();
            window().Command(expand ? CommandId::IDM_EXPANDALL : CommandId::IDM_COLLAPSEALL);
            if (expand)
                m_model.expandAll();
            else
                m_model.collapseAll();
            return;
        }
        case 11: {
            const int slot = randomShown();
            std::string typed = word(6);
            const bool newLine = pick(4) == 0;
            log(QStringLiteral("type \"%1\"%2 at the end of the text of %3")
                    .arg(QString::fromStdString(typed), newLine ? QStringLiteral(" and Enter") : QString(),
                         itemName(slot)));
            selectStoring(slot);
            if (!m_typing)
                m_typing = m_model;
            m_fixture.clickTextBox();
            TextBox *box = window().textBox();
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromStdString(typed));
            if (newLine) {
                QTest::keyClick(box, Qt::Key_Return);
                typed += "\r\n";
            }
            m_model.item(slot).text += typed;
            return;
        }
        case 15: {
            // Opened or closed by hand, which is no step of the history.
            const std::vector<int> topics = m_model.rootsWithNotes();
            if (topics.empty())
                return;
            const int slot = topics[static_cast<size_t>(pick(static_cast<int>(topics.size())))];
            const bool open = !m_model.isOpen(slot);
            log(QStringLiteral("%1 %2 by hand")
                    .arg(open ? QStringLiteral("open") : QStringLiteral("close"), itemName(slot)));
            // Closing the caret's topic selects the topic, leaving the note.
            if (!open && m_model.parentOf(m_model.caret()) == slot)
                storeTyping();
            m_fixture.tree()->setExpanded(m_fixture.tree()->outlineModel()->indexOf(nodeOf(slot)), open);
            m_model.setOpen(slot, open);
            // The typing still to be stored makes a step without the change.
            if (m_typing)
                m_typing->setOpen(slot, open);
            return;
        }
        case 12: {
            log(QStringLiteral("Save and open again"));
            storeTyping();
            save();
            if (m_model.empty())
                return;
            // The window does not read its open document again: the saved
            // file is opened under a second name.
            const QString copy = m_fixture.path(QStringLiteral("outline-%1.qvl").arg(++m_reopened));
            if (!QFile::copy(m_path, copy))
                qFatal("cannot copy the saved file");
            m_path = copy;
            m_fixture.dialogs().answerFile(m_path);
            window().Command(CommandId::IDM_OPEN);
            m_model.load(m_model.saved());
            // The history starts anew with the document opened.
            m_steps.clear();
            m_stepIndex = 0;
            return;
        }
        }
    }

    // Saves to the document's file (Save As for a document without one),
    // answering Yes to "Save file now?".
    void save()
    {
        m_fixture.dialogs().answerMessage(MessageAnswer::Yes);
        m_expectedQuestion = QStringLiteral("Save file now?");
        if (m_fixture.document().documentPath.isEmpty())
            m_fixture.dialogs().answerFile(m_path);
        window().Command(CommandId::IDM_SAVE);
        // The file is not read here but at the end of the next check(), so a difference in the
        // tree or the document is reported before one in the file.
        m_checkFile = true;
    }

    QString checkFile()
    {
        const core::ReadResult read = core::ReadHelpFile(m_path);
        const std::vector<core::HelpItem> expected = m_model.saved();
        // For an empty outline the reader must find no items. This has to come before the test for
        // Ok, which that status would fail.
        if (expected.empty())
            return read.status == core::ReadStatus::NoItems ? QString()
                                                            : QStringLiteral("an empty outline saved as items");
        if (read.status != core::ReadStatus::Ok)
            return QStringLiteral("the saved file does not read");
        // Equal sizes are established first, so the loop can index both lists with i.
        if (read.contents.items.size() != expected.size())
            return QStringLiteral("the file holds %1 items, the outline %2")
                .arg(read.contents.items.size())
                .arg(expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const core::HelpItem &got = read.contents.items[i];
            const core::HelpItem &want = expected[i];
            if (got != want)
                return QStringLiteral("file item %1 is \"%2\" level %3 format {%4, %5} text \"%6\", "
                                      "expected \"%7\" level %8 format {%9, %10} text \"%11\"")
                    .arg(i + 1)
                    .arg(QString::fromStdString(got.title))
                    .arg(got.level)
                    .arg(got.format.tabSpaces)
                    .arg(got.format.wordWrap)
                    .arg(QString::fromStdString(got.text).toHtmlEscaped())
                    .arg(QString::fromStdString(want.title))
                    .arg(want.level)
                    .arg(want.format.tabSpaces)
                    .arg(want.format.wordWrap)
                    .arg(QString::fromStdString(want.text).toHtmlEscaped());
        }
        // Compared only when items were saved, since the empty outline has returned above.
        if (read.contents.helpTitle != m_helpTitle)
            return QStringLiteral("the help title was not kept");
        return {};
    }

    QString check()
    {
        core::ScriptedDialogs &dialogs = m_fixture.dialogs();
        if (dialogs.unanswered() != 0 || !dialogs.scriptUsed()) {
            const QString last = dialogs.messages().empty() ? QString() : dialogs.messages().back().text;
            return QStringLiteral("the window asked %1 than expected (last message: \"%2\")")
                .arg(dialogs.unanswered() != 0 ? QStringLiteral("more questions") : QStringLiteral("fewer questions"),
                     last);
        }
        if (!m_expectedQuestion.isEmpty() &&
            (dialogs.messages().empty() || dialogs.messages().back().text != m_expectedQuestion))
            return QStringLiteral("the question was not \"%1\"").arg(m_expectedQuestion);
        m_expectedQuestion.clear();
        if (m_editorMissing)
            return QStringLiteral("no title editor opened");
        if (m_fixture.titleEditor() != nullptr)
            return QStringLiteral("a title edit is still open");

        const core::Outline &outline = m_fixture.outline();
        const document::HelpDocument &doc = m_fixture.document();
        const auto nodes = outline.preOrder();
        const auto shown = m_model.shown();
        if (nodes.size() != shown.size())
            return QStringLiteral("the tree shows %1 nodes, the model %2").arg(nodes.size()).arg(shown.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const int slot = shown[i].item;
            const core::HelpItem &want = m_model.item(slot);
            const auto value = outline.value(nodes[i]);
            if (value != slot)
                return QStringLiteral("node %1 shows item %2, expected %3").arg(i).arg(value).arg(itemName(slot));
            if ((outline.parent(nodes[i]) != nullptr) != shown[i].isNote)
                return QStringLiteral("item %1 is %2 under a topic").arg(itemName(slot), shown[i].isNote ? "not" : "");
            if (outline.fullTitle(nodes[i]) != QString::fromStdString(want.title))
                return QStringLiteral("the tree shows \"%1\" for %2").arg(outline.fullTitle(nodes[i]), itemName(slot));
            // A topic with notes shows them or not; an empty one shows nothing.
            const QModelIndex index = m_fixture.tree()->outlineModel()->indexOf(nodes[i]);
            if (!shown[i].isNote && outline.childCount(nodes[i]) != 0 &&
                m_fixture.tree()->isExpanded(index) != m_model.isOpen(slot))
                return QStringLiteral("topic %1 shows %2, expected %3")
                    .arg(itemName(slot), m_model.isOpen(slot) ? QStringLiteral("closed") : QStringLiteral("open"),
                         m_model.isOpen(slot) ? QStringLiteral("open") : QStringLiteral("closed"));
            if (!doc.isItem(slot))
                return QStringLiteral("item %1 has no slot in the document").arg(itemName(slot));
            const auto at = static_cast<size_t>(slot);
            if (doc.titles[at] != want.title || doc.levels[at] != want.level || doc.formats[at] != want.format)
                return QStringLiteral("the document's title, level or format of %1 differs: \"%2\" level %3")
                    .arg(itemName(slot), QString::fromStdString(doc.titles[at]))
                    .arg(doc.levels[at]);
            const bool pending = doc.modified == document::ChangeState::TextPending && doc.currentItem == slot;
            if (!pending && doc.texts[at] != want.text)
                return QStringLiteral("the document's text of %1 is \"%2\", expected \"%3\"")
                    .arg(itemName(slot), QString::fromStdString(doc.texts[at]).toHtmlEscaped(),
                         QString::fromStdString(want.text).toHtmlEscaped());
        }
        if (doc.itemCount != m_model.itemCount())
            return QStringLiteral("the document counts %1 items, the model %2")
                .arg(doc.itemCount)
                .arg(m_model.itemCount());

        const NodeHandle caret = outline.caret();
        const int caretSlot = caret != nullptr ? static_cast<int>(outline.value(caret)) : 0;
        if (caretSlot != m_model.caret())
            return QStringLiteral("the caret is on item %1, expected %2").arg(caretSlot).arg(m_model.caret());
        const QString shownText = window().textBox()->storedText();
        const QString wantText =
            m_model.caret() != 0 ? QString::fromStdString(m_model.item(m_model.caret()).text) : QString();
        if (shownText != wantText)
            return QStringLiteral("the text box shows \"%1\", expected \"%2\"")
                .arg(shownText.toHtmlEscaped(), wantText.toHtmlEscaped());
        if ((window().menus().isCommandEnabled(IDM_MOVETO)) != m_model.movePending())
            return QStringLiteral("a move is %1 pending").arg(m_model.movePending() ? "not" : "still");

        if (m_checkFile) {
            m_checkFile = false;
            return checkFile();
        }
        return {};
    }

    unsigned m_seed;
    std::mt19937 m_random;
    WindowFixture m_fixture;
    OutlineRules m_model;
    QString m_path;
    QStringList m_log;
    QString m_expectedQuestion;
    bool m_editorMissing = false;
    bool m_checkFile = false;
    int m_reopened = 0;
    std::string m_helpTitle; // the start document's; none without a file
    std::vector<Step> m_steps;
    size_t m_stepIndex = 0; // the steps before it are done, the others undone
    OutlineRules m_stepBefore;
    // The model as it was when typing began into an item not yet stored.
    std::optional<OutlineRules> m_typing;
};

// Gives the fallback when the variable is unset or does not hold a whole number. Negative values
// pass through.
int EnvNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class OutlineSequencesTest final : public QObject
{
    Q_OBJECT

private slots:
    // The seeds in batches of 500, so a long run shows how far it got.
    void randomSequences_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The fallback of -1 stands for no seed chosen, so 0 can be run alone although the batches
        // start at 1.
        const int only = EnvNumber("QUORVEL_OUTLINE_SEED", -1);
        if (only >= 0) {
            QTest::addRow("seed %d", only) << only << only;
            return;
        }
        const int sequences = EnvNumber("QUORVEL_OUTLINE_SEQUENCES", 1000);
        for (int first = 1; first <= sequences; first += kBatch) {
            // The last batch may be shorter: 1200 sequences give the rows 1 to 500, 501 to 1000
            // and 1001 to 1200.
            const int last = std::min(sequences, first + kBatch - 1);
            QTest::addRow("seeds %d to %d", first, last) << first << last;
        }
    }
    void randomSequences()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        for (int seed = first; seed <= last; ++seed) {
            Sequence sequence(static_cast<unsigned>(seed));
            const QString error = sequence.run(EnvNumber("QUORVEL_OUTLINE_STEPS", kSteps));
            // QFAIL returns from the function, so the first failing seed ends its batch; the other
            // rows still run.
            if (!error.isEmpty())
                QFAIL(qPrintable(sequence.report(error)));
        }
    }

private:
    static constexpr int kSteps = 30;
    static constexpr int kBatch = 500;
};

} // namespace qv::app::test

// Qt Test's main, with its watchdog (five minutes for a test function)
// lifted for a long run asked for with QUORVEL_OUTLINE_SEQUENCES.
int main(int argc, char **argv)
{
    // The value is in milliseconds and amounts to 24 hours. It is set before qExec() starts the
    // tests, and a timeout already present in the environment is left alone.
    if (qEnvironmentVariableIsSet("QUORVEL_OUTLINE_SEQUENCES") && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    QApplication app(argc, argv);
    // Fixes the font resolution at 96 DPI, so that the layout the clicks rely on does not vary
    // with the screen's setting.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    qv::app::test::OutlineSequencesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "outlinesequences_test.moc"
