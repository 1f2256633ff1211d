// SPDX-License-Identifier: MIT
#include "documentsession.h"
#include "documentstep.h"

#include "core/files.h"
#include "core/outlinefill.h"

#include <QCoreApplication>
#include <QFile>
#include <QUndoStack>

#include <algorithm>

namespace qv::document {

using core::MessageAnswer;
using core::MessageButtons;
using core::MessageIcon;
using core::NodeHandle;
using core::Outline;

DocumentSession::DocumentSession(core::Outline &outline, DocumentView &view, core::Dialogs &dialogs,
                                 RecentFiles &recentFiles, std::shared_ptr<const core::CodePage> codePage,
                                 size_t historyBytes)
    : m_outline(outline)
    , m_view(view)
    , m_dialogs(dialogs)
    , m_recentFiles(recentFiles)
    , m_codePage(codePage ? std::move(codePage) : core::CodePage::System())
    , m_history(std::make_unique<QUndoStack>())
    , m_historyBytes(historyBytes)
{
    m_history->setUndoLimit(kHistorySteps);
    m_outline.addObserver(this);
    m_document.codePage = m_codePage;
}

bool DocumentSession::inLocaleCodePage() const
{
    return m_document.codePage == m_codePage || m_document.codePage->name() == m_codePage->name();
}

DocumentSession::CodePageChange DocumentSession::ChangeCodePage(std::shared_ptr<const core::CodePage> page)
{
    CodePageChange change;
    HelpDocument &d = m_document;
    if (!page)
        return change;
    const core::CodePage &from = *d.codePage;
    // Converts one string, or says it cannot be held: a character the page
    // lacks, or more bytes than a string may have.
    const auto convert = [&from, &page](const std::string &bytes, std::string &out) {
        const QString text = from.toUnicode(bytes);
        if (page->firstUnencodable(text) >= 0)
            return false;
        out = page->fromUnicode(text);
        return out.size() <= core::kMaxStringBytes;
    };
    std::vector<std::string> titles(d.titles.size());
    std::vector<std::string> texts(d.texts.size());
    std::vector<bool> converted(d.titles.size(), false);
    // A text being typed is stored once the page has changed, in the new
    // page: it must fit that page too.
    const bool pending = d.modified == ChangeState::TextPending && d.isItem(d.currentItem);
    const QString typed = pending ? m_view.text() : QString();
    for (const size_t slot : SlotsInTreeOrder()) {
        converted[slot] = true;
        const bool typedFits = !pending || static_cast<int>(slot) != d.currentItem || page->canEncode(typed);
        if (!convert(d.titles[slot], titles[slot]) || !convert(d.texts[slot], texts[slot]) || !typedFits) {
            if (change.items.size() < kMostNamedItems)
                change.items.push_back(static_cast<int>(slot));
            ++change.itemCount;
        }
    }
    std::string helpTitle;
    change.helpTitle = !convert(d.helpTitle, helpTitle);
    if (change.itemCount != 0 || change.helpTitle)
        return change;

    for (size_t slot = 1; slot < titles.size(); ++slot) {
        if (converted[slot]) {
            d.titles[slot] = std::move(titles[slot]);
            d.texts[slot] = std::move(texts[slot]);
        } else {
            // A deleted item's slot, which the user cannot see: it follows
            // as well as the page lets it, so that an item brought back
            // reads in the document's page.
            d.titles[slot] = page->fromUnicode(from.toUnicode(d.titles[slot]));
            d.texts[slot] = page->fromUnicode(from.toUnicode(d.texts[slot]));
        }
    }
    d.helpTitle = std::move(helpTitle);
    d.codePage = std::move(page);
    // Every byte the history holds is in the page left behind: it starts
    // anew, and no earlier point is the file any more.
    StartHistory(false);
    // The text box shows the same characters; what it was shown from is
    // now these bytes. A pending edit is stored in the new page.
    if (d.isItem(m_shownItem))
        m_shown = ShownText(d.texts[static_cast<size_t>(m_shownItem)], *d.codePage);
    MarkChanged();
    change.changed = true;
    return change;
}

DocumentSession::~DocumentSession()
{
    m_outline.removeObserver(this);
    // The outline reads its titles from the arrays, which go now.
    m_outline.forgetTitleSource();
}

void DocumentSession::FillTree()
{
    HelpDocument &d = m_document;
    if (d.itemCount == 0)
        return;
    d.treeCount = d.itemCount;
    // The outline is made anew from the arrays: no earlier step fits it.
    StartHistory(d.modified == ChangeState::Unchanged);

    d.fillingTree = true;
    m_outline.clear();
    d.fillingTree = false;

    {
        // The list of nodes goes before the view lays its rows out.
        const std::vector<NodeHandle> nodes = core::AppendItems(
            m_outline, d.itemCount, [&d](int i) { return d.levels[static_cast<size_t>(i)]; },
            // Converted when a title is read: the outline holds no copy of the
            // titles until one is edited.
            [this, &d](int i) { return d.isItem(i) ? toUnicode(d.titles[static_cast<size_t>(i)]) : QString(); });
        d.treeItems.assign(1, nullptr);
        d.treeItems.insert(d.treeItems.end(), nodes.begin(), nodes.end());
    }
    // Every topic opens with its notes, in one pass.
    m_outline.setAllExpanded(true);

    NodeHandle first = d.treeItems[1];
    m_outline.select(first);

    // Show the selected item directly as well.
    NodeHandle selected = m_outline.caret();
    const int item = static_cast<int>(m_outline.value(selected));
    m_view.showTitleLabel(QStringLiteral("     ") + m_outline.title(selected));
    ShowItemText(item);
    m_view.showDocumentPath(d.documentPath);
    m_view.activateItemMenu();
    m_treeOrderRevision = m_outline.orderRevision();
    m_lastFill = FillMark{m_outline.revision(), d.modified, d.currentItem};
}

void DocumentSession::FillTreeUnlessShown()
{
    const HelpDocument &d = m_document;
    if (m_lastFill && m_lastFill->revision == m_outline.revision() && m_lastFill->modified == d.modified &&
        m_lastFill->currentItem == d.currentItem)
        return;
    FillTree();
}

void DocumentSession::ReadTreeOrder()
{
    HelpDocument &d = m_document;
    const std::vector<NodeHandle> order = m_outline.preOrder();
    d.treeCount = static_cast<int>(order.size());
    d.treeItems.assign(1, nullptr);
    d.treeItems.insert(d.treeItems.end(), order.begin(), order.end());
    m_treeOrderRevision = m_outline.orderRevision();
}

void DocumentSession::RefreshTreeOrder()
{
    if (m_outline.orderRevision() != m_treeOrderRevision)
        ReadTreeOrder();
}

void DocumentSession::ShowItemText(int item)
{
    const HelpDocument &d = m_document;
    m_shownItem = d.isItem(item) ? item : 0;
    const NodeHandle caret = m_outline.caret();
    m_textNode = m_shownItem != 0 && m_outline.value(caret) == item ? caret : nullptr;
    m_shown = ShownText(m_shownItem != 0 ? d.texts[static_cast<size_t>(item)] : std::string(), *d.codePage);
    m_view.showText(m_shown.display());
}

void DocumentSession::StoreCurrentText()
{
    HelpDocument &d = m_document;
    if (d.itemCount == 0 || !d.isItem(d.currentItem))
        return;
    std::string &text = d.texts[static_cast<size_t>(d.currentItem)];
    // The box shows another item's text only if a caller changed the current
    // item without showing it; its content is then taken as typed anew.
    const bool shownElsewhere = m_shownItem != d.currentItem;
    if (shownElsewhere) {
        m_shownItem = d.currentItem;
        m_shown = ShownText(text, *d.codePage);
    }
    // Later edits are measured from what is stored now, so that an edit
    // undone after this store is stored as well. Where the box tells what
    // its user's edits touched, only that part is read and stored.
    if (const std::optional<DocumentView::TextEdit> edit = shownElsewhere ? std::nullopt : m_view.textEdit()) {
        const ShownText::EditStored stored =
            m_shown.storeEdit(edit->keptStart, edit->keptEnd, edit->between, *d.codePage);
        if (stored != ShownText::EditStored::NotTaken) {
            const std::string before = std::move(text);
            text = m_shown.bytes();
            recordText(d.currentItem, before);
            m_view.textStored(stored == ShownText::EditStored::ShownAsContent);
            return;
        }
    }
    const QString content = m_view.text();
    if (content == m_shown.display())
        return;
    m_shown = m_shown.storedBack(content, *d.codePage);
    const std::string before = std::move(text);
    text = m_shown.bytes();
    recordText(d.currentItem, before);
    m_view.textStored(m_shown.display() == content);
}

void DocumentSession::TextEdited()
{
    m_document.modified = ChangeState::TextPending;
    Notify(DocumentEvent::Edited);
}

void DocumentSession::StorePendingText()
{
    HelpDocument &d = m_document;
    if (d.modified != ChangeState::TextPending || !d.isItem(d.currentItem))
        return;
    StoreCurrentText();
    d.modified = ChangeState::Changed;
}

void DocumentSession::MarkChanged()
{
    StorePendingText();
    m_document.modified = ChangeState::Changed;
    Notify(DocumentEvent::Edited);
}

void DocumentSession::MarkUnchanged()
{
    m_document.modified = ChangeState::Unchanged;
    Notify(DocumentEvent::Clean);
}

bool DocumentSession::HasUnsavedChanges() const
{
    return m_document.modified != ChangeState::Unchanged || m_view.isTextModified();
}

void DocumentSession::Notify(DocumentEvent event) const
{
    if (m_changeListener)
        m_changeListener(event);
}

void DocumentSession::ItemSelected(int item)
{
    // The text typed into the item being left becomes its text.
    StorePendingText();
    m_document.currentItem = item;
    ShowItemText(item);
}

void DocumentSession::MakeCurrent(int item)
{
    m_document.currentItem = item;
}

NodeHandle DocumentSession::AddItem(ItemKind kind, const QString &title)
{
    HelpDocument &d = m_document;
    // A pending text edit belongs to the item being left: it is stored
    // first, a step of its own.
    StorePendingText();
    const bool topic = kind == ItemKind::Topic;
    //: A step of the Item menu's Undo and Redo; %1 is the item's title.
    const StepScope step =
        OpenStep(topic ? QCoreApplication::translate("qv::document::DocumentSession", "Add Topic '%1'")
                       : QCoreApplication::translate("qv::document::DocumentSession", "Add Note '%1'"));
    const int countBefore = d.itemCount;
    const int n = d.appendSlot();
    const auto slot = static_cast<size_t>(n);
    Record({Change::SlotAdded{countBefore, n, {}}});

    const NodeHandle c = m_outline.caret();
    const NodeHandle p = m_outline.parent(c);
    NodeHandle node = nullptr;
    if (topic)
        node = m_outline.insertAfter(p != nullptr ? p : c, title, n);
    else if (p == nullptr)
        // Without a caret (an empty tree) there is no topic to go under.
        node = m_outline.insert(c, Outline::Place::First, title, n);
    else
        node = m_outline.insertAfter(c, title, n);
    recordInsertion(node);
    // A new note shows: the topic it goes under opens, part of the step.
    m_outline.setExpanded(m_outline.parent(node), true);
    d.levels[slot] = topic ? 0 : 1;
    d.titles[slot] = fromUnicode(title);
    d.texts[slot].clear(); // also when an earlier document used the slot
    d.formats[slot] = {8, 1};
    MarkChanged();
    if (m_step) {
        // The step waits for the title the user gives the item.
        m_step->after = placeOf(node);
        m_step->afterGiven = true;
        m_step->addsTopic = topic;
        m_step->setText(m_step->text().arg(stepTitle(n)));
    }
    m_pendingAddNode = node;
    return node;
}

void DocumentSession::SetCurrentTitle(const QString &title)
{
    SetEditedTitle(nullptr, title);
}

void DocumentSession::SetEditedTitle(NodeHandle node, const QString &title)
{
    HelpDocument &d = m_document;
    // Typing pending in the item renamed is a step of its own, before the
    // rename's. (Typing shown for another item stays pending.)
    if (m_shownItem == d.currentItem)
        StorePendingText();
    // The title of an item just added completes its step.
    const bool completesAdd = m_pendingAdd && node != nullptr && node == m_pendingAddNode;
    if (completesAdd) {
        m_step = std::move(m_pendingAdd);
        m_stepDepth = 0;
    }
    {
        //: A step of the Item menu's Undo and Redo; %1 is the item's title.
        const StepScope step =
            completesAdd ? OpenStep(QString())
                         : OpenStep(QCoreApplication::translate("qv::document::DocumentSession", "Rename '%1'"));
        if (node != nullptr)
            setNodeTitleRecorded(node, title);
        if (d.isItem(d.currentItem)) {
            // A title ended as it was shown keeps its bytes.
            if (title != toUnicode(d.titles[static_cast<size_t>(d.currentItem)]))
                setTitleRecorded(d.currentItem, fromUnicode(title));
        }
        if (m_step) {
            if (completesAdd) {
                //: A step of the Item menu's Undo and Redo; %1 is the item's title.
                m_step->setText((*m_step->addsTopic
                                     ? QCoreApplication::translate("qv::document::DocumentSession", "Add Topic '%1'")
                                     : QCoreApplication::translate("qv::document::DocumentSession", "Add Note '%1'"))
                                    .arg(stepTitle(d.currentItem)));
                m_step->addsTopic.reset();
            } else {
                m_step->setText(m_step->text().arg(stepTitle(d.currentItem)));
            }
        }
    }
    m_pendingAddNode = nullptr;
}

void DocumentSession::SetLevel(int item, std::int32_t level)
{
    if (!m_document.isItem(item))
        return;
    //: A step of the Item menu's Undo and Redo; %1 is the item's title.
    const StepScope step = OpenStep(
        QCoreApplication::translate("qv::document::DocumentSession", "Change Level '%1'").arg(stepTitle(item)));
    setLevelRecorded(item, level);
}

NodeHandle DocumentSession::ChangeLevel(NodeHandle node)
{
    Outline &outline = m_outline;
    const int item = static_cast<int>(outline.value(node));
    if (node == nullptr || node == outline.root() || !m_document.isItem(item))
        return nullptr;
    if (m_document.levels[static_cast<size_t>(item)] == 0) {
        // A topic with all its notes becomes notes of the topic before it.
        const NodeHandle q = outline.previous(node);
        if (q == nullptr || outline.parent(node) != nullptr)
            return nullptr;
        StorePendingText();
        //: A step of the Item menu's Undo and Redo; %1 is the item's title.
        const StepScope step = OpenStep(
            QCoreApplication::translate("qv::document::DocumentSession", "Change Level '%1'").arg(stepTitle(item)));
        setLevelRecorded(item, 1);
        // Two steps, whatever the number of notes: the notes, in order and
        // keeping their item numbers and levels, become the last notes of
        // q, then the topic itself goes in front of them.
        const int row = outline.childCount(q);
        moveRecorded(node, 0, outline.childCount(node), q, row);
        moveRecorded(nullptr, outline.row(node), 1, q, row);
        SelectMoved(node);
        MarkChanged();
        return node;
    }
    // A note becomes a topic right after its own topic; the notes that
    // followed it stay with that topic. A note at the root has no topic to
    // follow and stays as it is.
    const NodeHandle p = outline.parent(node);
    if (p == nullptr)
        return nullptr;
    StorePendingText();
    //: A step of the Item menu's Undo and Redo; %1 is the item's title.
    const StepScope step = OpenStep(
        QCoreApplication::translate("qv::document::DocumentSession", "Change Level '%1'").arg(stepTitle(item)));
    setLevelRecorded(item, 0);
    moveAfterRecorded(node, p);
    SelectMoved(node);
    MarkChanged();
    return node;
}

NodeHandle DocumentSession::MoveItem(NodeHandle moving, NodeHandle target, int item, bool topic)
{
    Outline &outline = m_outline;
    if (moving == nullptr || target == nullptr)
        return nullptr;
    StorePendingText();
    //: A step of the Item menu's Undo and Redo; %1 is the item's title.
    const StepScope step =
        OpenStep(QCoreApplication::translate("qv::document::DocumentSession", "Move '%1'").arg(stepTitle(item)));
    NodeHandle t = target;
    NodeHandle p = outline.parent(t);
    // Onto one of its own notes is onto itself: the item stays in its place.
    if (p == moving) {
        t = moving;
        p = outline.parent(moving);
    }
    // Where the node goes: under which parent, and the node it follows
    // there (none: first).
    NodeHandle parent = nullptr;
    NodeHandle after = nullptr;
    if (p == nullptr && !topic && t != moving) {
        // A note onto a topic: its first note.
        parent = t;
    } else if (p != nullptr && topic) {
        // A topic onto a note: after that note's topic and its notes.
        after = p;
    } else {
        parent = p;
        after = t;
    }

    // The node goes with its notes as they stand now, not as they stood at
    // Move: notes may have been added since. A moved topic shows closed,
    // its notes hidden. At the root the node takes its notes along in one
    // step; where it becomes a note itself, which cannot hold notes, they
    // follow it as notes of its topic, in a second step. (A note at the
    // root, where Add Note puts it in an empty tree, can hold notes too.)
    const size_t changesBefore = m_step ? m_step->changes.size() : 0;
    outline.setExpanded(moving, false);
    if (parent == nullptr || outline.childCount(moving) == 0) {
        if (after != nullptr)
            moveAfterRecorded(moving, after);
        else
            moveRecorded(outline.parent(moving), outline.row(moving), 1, parent, 0);
    } else {
        const int row = after != nullptr ? outline.row(after) + 1 : 0;
        moveRecorded(moving, 0, outline.childCount(moving), parent, row);
        moveRecorded(outline.parent(moving), outline.row(moving), 1, parent, row);
    }
    SelectMoved(moving);
    // The topics closed and opened are part of the step when the node moved;
    // a node that stays where it stood makes no step, though it shows closed
    // and its topic open.
    if (recording() &&
        std::none_of(m_step->changes.begin() + static_cast<std::ptrdiff_t>(changesBefore), m_step->changes.end(),
                     [](const Change &change) { return std::holds_alternative<Change::Moved>(change.what); }))
        m_step->changes.erase(m_step->changes.begin() + static_cast<std::ptrdiff_t>(changesBefore),
                              m_step->changes.end());
    MarkChanged();
    return moving;
}

void DocumentSession::SelectMoved(NodeHandle node)
{
    // A node that moved while it was the caret is shown again as if it had
    // been selected: its topic opens and the status bar names its new place.
    if (m_outline.caret() == node)
        m_outline.reselect();
    else
        m_outline.select(node);
}

void DocumentSession::SetCurrentFormat(core::ItemFormat format)
{
    HelpDocument &d = m_document;
    if (!d.isItem(d.currentItem))
        return;
    const core::ItemFormat before = d.formats[static_cast<size_t>(d.currentItem)];
    if (before == format)
        return;
    StorePendingText();
    const StepScope step = OpenStep(
        //: A step of the Item menu's Undo and Redo; %1 is the item's title.
        (before.tabSpaces != format.tabSpaces
             ? QCoreApplication::translate("qv::document::DocumentSession", "Tab Spaces of '%1'")
             : QCoreApplication::translate("qv::document::DocumentSession", "Word wrap of '%1'"))
            .arg(stepTitle(d.currentItem)));
    setFormatRecorded(d.currentItem, format);
}

void DocumentSession::SetHelpTitle(const QString &title)
{
    StorePendingText();
    {
        const StepScope step = OpenStep(QCoreApplication::translate("qv::document::DocumentSession", "Help title"));
        std::string bytes = fromUnicode(title);
        if (bytes != m_document.helpTitle)
            Record({Change::HelpTitle{m_document.helpTitle, bytes}});
        m_document.helpTitle = std::move(bytes);
    }
    MarkChanged();
}

void DocumentSession::SetDocumentPath(const QString &path)
{
    m_document.documentPath = core::AbsolutePath(path);
}

void DocumentSession::RemoveNode(NodeHandle node)
{
    if (node == nullptr)
        return;
    std::optional<StepScope> step;
    if (m_pendingAdd && node == m_pendingAddNode) {
        // The item being added goes again before it had its title: its
        // adding is not kept in the history.
        m_pendingAdd.reset();
        m_pendingAddNode = nullptr;
    } else {
        StorePendingText();
        const int item = static_cast<int>(m_outline.value(node));
        //: A step of the Item menu's Undo and Redo; %1 is the item's title.
        step.emplace(
            OpenStep(QCoreApplication::translate("qv::document::DocumentSession", "Delete '%1'").arg(stepTitle(item))));
    }
    NodeHandle follower = m_outline.next(node);
    if (follower == nullptr)
        follower = m_outline.previous(node);
    if (follower == nullptr)
        follower = m_outline.parent(node);

    // A topic goes with its notes in one step: the tree hears of one removal,
    // not one for each note and one more for the topic.
    removeRecorded(node);

    if (follower != nullptr) {
        m_outline.select(follower);
        return;
    }
    if (m_outline.count() != 0)
        return;
    // The outline is empty: the document has no items, and the next added
    // item starts again at slot 1. The history keeps the arrays.
    HelpDocument &d = m_document;
    Record({Change::Emptied{d.itemCount, std::move(d.titles), std::move(d.texts), std::move(d.levels),
                            std::move(d.formats)}});
    d.recreate(0);
    ShowNoItems();
}

void DocumentSession::ShowNoItems()
{
    m_document.currentItem = 0;
    m_view.showTitleLabel(QString());
    ShowItemText(0);
    m_view.activateItemMenu();
}

DocumentSession::LoadOutcome DocumentSession::LoadDocument(const QString &path)
{
    HelpDocument &d = m_document;
    const QString caption = QCoreApplication::translate("DocumentSession", "Open help file");
    // Opening a pipe or a device could wait or read for ever: only a
    // regular file is a document. A folder starts a new document as a
    // missing name does.
    if (core::IsSpecialFile(path)) {
        m_dialogs.message({core::ReadErrorText(core::ReadStatus::NotAFile, path), caption, MessageButtons::Ok,
                           MessageIcon::Error, nullptr});
        return LoadOutcome::Refused;
    }
    if (!core::FileExists(path)) {
        NewDocument(path);
        return LoadOutcome::NewDocument;
    }

    // A save in place that was cut off leaves the file torn and its whole
    // earlier version beside it.
    QString readFrom = path;
    if (const std::optional<QString> backup = core::InterruptedSaveBackup(path)) {
        const MessageAnswer answer =
            m_dialogs.message({core::InterruptedSaveText(path, *backup) + QStringLiteral("\n\n") +
                                   QCoreApplication::translate("DocumentSession", kInterruptedSaveQuestion),
                               QCoreApplication::translate("DocumentSession", kInterruptedSaveCaption),
                               MessageButtons::YesNoCancel,
                               MessageIcon::Warning,
                               nullptr,
                               {QCoreApplication::translate("DocumentSession", kOpenEarlierButton),
                                QCoreApplication::translate("DocumentSession", kOpenAsItIsButton)}});
        if (answer == MessageAnswer::Cancel)
            return LoadOutcome::Refused;
        if (answer == MessageAnswer::Yes)
            readFrom = *backup;
    }

    // Stamped before it is read: a change made while it is read shows at
    // the next save.
    const std::optional<FileStamp> stamp = StampFile(path);
    core::ReadResult read = core::ReadHelpFile(readFrom);
    if (read.status != core::ReadStatus::Ok) {
        m_dialogs.message(
            {core::ReadErrorText(read, readFrom), caption, MessageButtons::Ok, MessageIcon::Error, nullptr});
        return LoadOutcome::Refused;
    }

    TakeContents(std::move(read.contents));
    // The full path: the recent-file list keeps it, and it names the same
    // file from any folder.
    d.documentPath = core::AbsolutePath(path);
    // The earlier version is not in the file yet.
    const bool fromBackup = readFrom != path;
    d.modified = fromBackup ? ChangeState::Changed : ChangeState::Unchanged;
    m_stamp = stamp;
    m_stampPath = d.documentPath;
    m_takenBackup = fromBackup ? readFrom : QString();
    m_backupFor = fromBackup ? d.documentPath : QString();
    m_view.clearTextModified();
    FillTree();
    Notify(DocumentEvent::Replaced);
    return LoadOutcome::Loaded;
}

void DocumentSession::TakeContents(core::HelpFileContents &&contents)
{
    HelpDocument &d = m_document;
    // The strings move from the read into the arrays: the file's bytes are
    // held once.
    auto &items = contents.items;
    d.recreate(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        d.texts[i + 1] = std::move(items[i].text);
        d.titles[i + 1] = std::move(items[i].title);
        d.levels[i + 1] = items[i].level;
        d.formats[i + 1] = items[i].format;
    }
    // Emptied with its allocation: the arrays are all that stays.
    std::vector<core::HelpItem>().swap(items);
    d.helpTitle = std::move(contents.helpTitle);
    d.codePage = core::FileCodePage(contents, m_codePage);
    ++m_generation;
}

void DocumentSession::RestoreDocument(const QString &path, core::HelpFileContents contents)
{
    HelpDocument &d = m_document;
    TakeContents(std::move(contents));
    d.documentPath = core::AbsolutePath(path);
    // Not in the file yet: a save writes it there.
    d.modified = ChangeState::Changed;
    // The file as it is now is the one the restored work replaces.
    m_stamp = d.documentPath.isEmpty() ? std::nullopt : StampFile(d.documentPath);
    m_stampPath = d.documentPath;
    m_takenBackup.clear();
    m_backupFor.clear();
    m_view.clearTextModified();
    FillTree();
    Notify(DocumentEvent::Replaced);
}

void DocumentSession::NewDocument(const QString &path)
{
    HelpDocument &d = m_document;
    d.recreate(1);
    //: The title of a new document's one topic, until the user types another.
    d.titles[1] = fromUnicode(QCoreApplication::translate("DocumentSession", "First Topic"));
    // A new document starts in the locale's page.
    d.codePage = m_codePage;
    ++m_generation;
    d.documentPath = core::AbsolutePath(path);
    d.modified = ChangeState::Unchanged;
    m_stamp.reset();
    m_stampPath.clear();
    m_takenBackup.clear();
    m_backupFor.clear();
    m_view.clearTextModified();
    FillTree();
    // A new document is in no file: nothing in its history is.
    m_history->resetClean();
    Notify(DocumentEvent::Replaced);
}

std::vector<size_t> DocumentSession::SlotsInTreeOrder()
{
    const HelpDocument &d = m_document;
    RefreshTreeOrder();
    std::vector<size_t> itemOrder;
    itemOrder.reserve(static_cast<size_t>(d.treeCount));
    for (int p = 1; p <= d.treeCount && p < static_cast<int>(d.treeItems.size()); ++p) {
        const int k = static_cast<int>(m_outline.value(d.treeItems[static_cast<size_t>(p)]));
        if (d.isItem(k))
            itemOrder.push_back(static_cast<size_t>(k));
    }
    return itemOrder;
}

core::HelpFileContents DocumentSession::ContentsInTreeOrder()
{
    const HelpDocument &d = m_document;
    core::HelpFileContents contents;
    contents.helpTitle = d.helpTitle;
    contents.codePage = inLocaleCodePage() ? nullptr : d.codePage;
    const std::vector<size_t> itemOrder = SlotsInTreeOrder();
    contents.items.reserve(itemOrder.size());
    for (const size_t slot : itemOrder)
        contents.items.push_back({d.titles[slot], d.texts[slot], d.levels[slot], d.formats[slot]});
    return contents;
}

namespace {

// The document's items in outline order, read where they are for the writer;
// one slot's text may be given in place of the stored one.
class TreeOrderSource final : public core::HelpFileSource
{
public:
    TreeOrderSource(const HelpDocument &document, std::vector<size_t> itemOrder,
                    std::shared_ptr<const core::CodePage> blockPage, size_t textSlot = 0,
                    const std::string *text = nullptr)
        : m_document(document)
        , m_slots(std::move(itemOrder))
        , m_blockPage(std::move(blockPage))
        , m_textSlot(text != nullptr ? textSlot : 0)
        , m_text(text)
    {
    }
    size_t count() const override { return m_slots.size(); }
    const std::string &text(size_t p) const override
    {
        return m_slots[p] == m_textSlot && m_textSlot != 0 ? *m_text : m_document.texts[m_slots[p]];
    }
    const std::string &title(size_t p) const override { return m_document.titles[m_slots[p]]; }
    std::int32_t level(size_t p) const override { return m_document.levels[m_slots[p]]; }
    core::ItemFormat format(size_t p) const override { return m_document.formats[m_slots[p]]; }
    const std::string &helpTitle() const override { return m_document.helpTitle; }
    std::shared_ptr<const core::CodePage> codePage() const override { return m_blockPage; }

private:
    const HelpDocument &m_document;
    std::vector<size_t> m_slots;
    std::shared_ptr<const core::CodePage> m_blockPage;
    size_t m_textSlot;
    const std::string *m_text;
};

} // namespace

std::optional<std::string> DocumentSession::PendingText() const
{
    const HelpDocument &d = m_document;
    if (d.modified != ChangeState::TextPending || !d.isItem(d.currentItem) || m_shownItem != d.currentItem)
        return std::nullopt;
    // As StoreCurrentText would store it, on a copy of what was shown.
    if (const std::optional<DocumentView::TextEdit> edit = m_view.textEdit()) {
        ShownText shown = m_shown;
        if (shown.storeEdit(edit->keptStart, edit->keptEnd, edit->between, *d.codePage) !=
            ShownText::EditStored::NotTaken)
            return shown.bytes();
    }
    const QString content = m_view.text();
    if (content == m_shown.display())
        return std::nullopt;
    return m_shown.storeBack(content, *d.codePage);
}

bool DocumentSession::UnsavedBytes(std::string &bytes)
{
    const HelpDocument &d = m_document;
    bytes.clear();
    if (d.itemCount == 0)
        return false;
    const std::optional<std::string> text = PendingText();
    // Named in the copy as a save names it in the file.
    const TreeOrderSource source(d, SlotsInTreeOrder(), inLocaleCodePage() ? nullptr : d.codePage,
                                 static_cast<size_t>(d.currentItem), text ? &*text : nullptr);
    if (!core::CheckHelpFile(source).ok)
        return false;
    // At most one allocation for the whole file (none where bytes has the
    // room): its size is known from the strings.
    size_t size = 6 + 16 * source.count() + source.helpTitle().size();
    for (size_t p = 0; p < source.count(); ++p)
        size += source.text(p).size() + source.title(p).size();
    bytes.reserve(size);
    core::AppendHelpFile(source, bytes);
    return true;
}

bool DocumentSession::SaveDocument()
{
    HelpDocument &d = m_document;
    if (d.documentPath.isEmpty())
        return false;
    // Streamed from the arrays: nothing is copied and the file's bytes are
    // never held whole. A pipe or a device is never opened.
    // Only a document in another page than the locale's names it in the
    // file; any other is written exactly as it always was.
    const TreeOrderSource source(d, SlotsInTreeOrder(), inLocaleCodePage() ? nullptr : d.codePage);
    std::uint64_t checksum = 0;
    const core::EncodeResult checked = core::CheckHelpFile(source);
    const core::WriteResult written = !checked.ok ? core::WriteResult{false, checked.error}
                                                  : core::WriteFileAtomically(
                                                        d.documentPath,
                                                        [&source, &checksum](core::ByteSink &sink) {
                                                            ChecksumSink counted(sink);
                                                            const bool streamed = core::StreamHelpFile(source, counted);
                                                            checksum = counted.checksum();
                                                            return streamed;
                                                        },
                                                        core::SpecialTarget::Refuse);
    if (!written.ok) {
        // Every message names the file, also when the content was refused.
        const QString text = written.error.contains(d.documentPath)
                                 ? written.error
                                 : QStringLiteral("%1: %2").arg(d.documentPath, written.error);
        m_dialogs.message({text, QCoreApplication::translate("DocumentSession", "Save file"), MessageButtons::Ok,
                           MessageIcon::Error, nullptr});
        return false;
    }
    if (!m_recentFiles.update(d.documentPath) && !m_settingsFailureReported) {
        // Told once a run: the list in memory still works, and every later
        // save would fail the same way.
        m_settingsFailureReported = true;
        //: %1 says why the settings file could not be written.
        m_dialogs.message({QCoreApplication::translate("DocumentSession",
                                                       "The document is saved, but the list of recent files could not "
                                                       "be written: it is lost when Quorvel closes.\n\n%1")
                               .arg(m_recentFiles.writeError()),
                           QCoreApplication::translate("DocumentSession", "Recent files"), MessageButtons::Ok,
                           MessageIcon::Warning, nullptr});
    }
    m_stamp = StampWrittenFile(d.documentPath, checksum);
    m_stampPath = d.documentPath;
    // The document is whole in its file again: the copy it was opened from
    // has served.
    if (!m_takenBackup.isEmpty() && SamePath(m_backupFor, d.documentPath)) {
        QFile::remove(m_takenBackup);
        m_takenBackup.clear();
        m_backupFor.clear();
    }
    m_view.recentFilesChanged();
    d.modified = ChangeState::Unchanged;
    m_view.clearTextModified();
    // Undoing back to here makes the document unchanged again.
    PushPendingAdd();
    m_history->setClean();
    Notify(DocumentEvent::Clean);
    return true;
}

bool DocumentSession::FileChangedSinceRead() const
{
    const QString &path = m_document.documentPath;
    return m_stamp && SamePath(m_stampPath, path) && ChangedSince(path, *m_stamp);
}

bool DocumentSession::SaveDocumentAs(const QString &path)
{
    // An existing file of that name is not removed first: the save replaces
    // it only once the new content is complete.
    const QString previousPath = m_document.documentPath;
    m_document.documentPath = core::AbsolutePath(path);
    if (SaveDocument())
        return true;
    // Nothing was written under the new name: the document keeps its own.
    m_document.documentPath = previousPath;
    return false;
}

} // namespace qv::document
