// SPDX-License-Identifier: MIT
// The document operations every handler of the main window goes through:
// arrays to outline and back, loading and saving, storing the text box.
#pragma once

#include "document/documentview.h"
#include "document/filestamp.h"
#include "document/helpdocument.h"
#include "document/settings.h"
#include "document/showntext.h"
#include "core/codepage.h"
#include "core/dialogs.h"
#include "core/outline.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QUndoStack;

namespace qv::document {

class DocumentStep;

// The question when an unfinished save left a copy of the file: after the
// sentence that names them, this; the answers Yes and No are these buttons.
inline constexpr auto kInterruptedSaveQuestion =
    QT_TRANSLATE_NOOP("DocumentSession", "Open the earlier version instead? It opens as a changed "
                                         "document; the file is replaced only when you save it.");
inline constexpr auto kInterruptedSaveCaption = QT_TRANSLATE_NOOP("DocumentSession", "Interrupted save");
inline constexpr auto kOpenEarlierButton = QT_TRANSLATE_NOOP("DocumentSession", "Open the &earlier version");
inline constexpr auto kOpenAsItIsButton = QT_TRANSLATE_NOOP("DocumentSession", "Open the &file as it is");

class DocumentSession final : private core::OutlineObserver
{
public:
    // How many steps the history keeps, and how many bytes of the document
    // they may hold together; the oldest go first.
    static constexpr int kHistorySteps = 1000;
    static constexpr size_t kHistoryBytes = size_t(128) << 20;

    // historyBytes: what the history's steps may hold together.
    DocumentSession(core::Outline &outline, DocumentView &view, core::Dialogs &dialogs, RecentFiles &recentFiles,
                    std::shared_ptr<const core::CodePage> codePage = core::CodePage::System(),
                    size_t historyBytes = kHistoryBytes);
    ~DocumentSession() override;
    DocumentSession(const DocumentSession &) = delete;
    DocumentSession &operator=(const DocumentSession &) = delete;

    // The document as it stands, to read. It changes only through the
    // operations below, which keep its change state, its current item and
    // its tree order true.
    const HelpDocument &document() const { return m_document; }
    core::Outline &outline() { return m_outline; }
    const core::Outline &outline() const { return m_outline; }
    RecentFiles &recentFiles() { return m_recentFiles; }
    const RecentFiles &recentFiles() const { return m_recentFiles; }
    // The code page of the document's strings: the one its file names, or
    // the locale's ANSI page for a file that names none and for a new
    // document. The search, the print layout and the exports take it from
    // here; it changes when a document is loaded or its page is changed.
    const core::CodePage &codePage() const { return *m_document.codePage; }
    std::shared_ptr<const core::CodePage> sharedCodePage() const { return m_document.codePage; }
    // The locale's page, in which a file without an extension block is read.
    const std::shared_ptr<const core::CodePage> &localeCodePage() const { return m_codePage; }
    // True when the document's page is the locale's: its file carries no
    // extension block.
    bool inLocaleCodePage() const;

    // Byte strings of the document to and from what the widgets show.
    QString toUnicode(const std::string &bytes) const { return m_document.codePage->toUnicode(bytes); }
    std::string fromUnicode(const QString &text) const { return m_document.codePage->fromUnicode(text); }

    // What changing the document's code page found.
    struct CodePageChange
    {
        bool changed = false;
        // When it was refused: the items (in outline order) with a title or
        // text the page cannot hold, or that it would make longer than a
        // string can be; at most kMostNamedItems of them.
        std::vector<int> items;
        size_t itemCount = 0;   // all such items, named or not
        bool helpTitle = false; // the help title cannot be held
    };
    static constexpr size_t kMostNamedItems = 5;
    // Converts every title, text and the help title to page, character for
    // character, and makes it the document's page; the document is changed.
    // Refused, with nothing changed, when a character has no place in page,
    // also one typed into the text box and not yet stored. A pending text
    // edit is stored afterwards, in the new page.
    CodePageChange ChangeCodePage(std::shared_ptr<const core::CodePage> page);
    // Counts the documents this session has held: it moves on at every load
    // and new document.
    std::uint64_t generation() const { return m_generation; }

    // Rebuilds the outline from the arrays and selects the first item. With
    // no items it leaves the outline as it is.
    void FillTree();
    // FillTree, unless nothing has happened to the outline or the document's
    // change state and current item since the last FillTree: the fill would
    // only make the same outline again.
    void FillTreeUnlessShown();
    // Reads the outline's display order back into treeItems/treeCount.
    void ReadTreeOrder();
    // Reads it back only when the outline's nodes or their order changed
    // since the last reading: afterwards treeItems is the display order.
    void RefreshTreeOrder();
    // Shows item's text in the text box (no text for 0) and remembers the
    // bytes it was shown from.
    void ShowItemText(int item);
    // Copies the text box into the current item's text when the user changed
    // what the box shows: a text shown and not edited keeps its bytes, and an
    // edited one keeps the bytes of every character the edit left alone.
    void StoreCurrentText();
    // The user changed the text box: the edit is pending until it is stored.
    void TextEdited();
    // A text edit still pending becomes the current item's text, and the
    // document is changed. Every operation that reads or leaves the current
    // item's text goes through this first.
    void StorePendingText();
    // Marks the document changed; a pending text edit is stored first.
    void MarkChanged();
    // The document is as the file holds it again (the point a save leaves),
    // whatever the text box's own modified flag says.
    void MarkUnchanged();
    // True while the document holds work that is not in its file: its change
    // state, or an edit the text box reports.
    bool HasUnsavedChanges() const;

    // What happened to the document, for whoever keeps a copy of its
    // unsaved work: a change (an edit, an operation; the document may even
    // be unchanged again), another document in its place, or the document
    // as its file holds it again (saved).
    enum class DocumentEvent { Edited, Replaced, Clean };
    void setChangeListener(std::function<void(DocumentEvent)> listener) { m_changeListener = std::move(listener); }

    // The selection came to item (0: no item): the edit pending for the item
    // being left is stored, item becomes current and its text is shown.
    void ItemSelected(int item);
    // Makes item the one the commands act on, without showing it.
    void MakeCurrent(int item);

    enum class ItemKind { Topic, Note };
    // A new item with title, an empty text and the default format, in a new
    // slot (deleted items keep theirs). A topic goes after the caret's topic
    // and all its notes (without a caret, last); a note after the caret note,
    // or first under the caret topic (without a caret, first at the root).
    // The document is changed; a pending text edit is stored first. Returns
    // the new node, not yet selected.
    core::NodeHandle AddItem(ItemKind kind, const QString &title);
    // The current item's stored title (a title ended as it was shown keeps
    // its bytes: title equal to the stored one changes nothing).
    void SetCurrentTitle(const QString &title);
    // A title edit ended: node shows title, and the current item stores it
    // as SetCurrentTitle does. The title of an item just added completes
    // its adding, one step with it.
    void SetEditedTitle(core::NodeHandle node, const QString &title);
    // item's level: 0 a topic, 1 a note.
    void SetLevel(int item, std::int32_t level);
    // Change Level of node, asked and answered: a topic with all its notes
    // becomes the last notes of the topic before it; a note becomes a topic
    // right after its own topic (its notes after it stay there). The node
    // is replaced by one that is selected and returned; nothing happens
    // (nullptr) for the first root node and for a note at the root.
    core::NodeHandle ChangeLevel(core::NodeHandle node);
    // Move to: the node moving (its item number item, a topic or a note as
    // Move found it) goes to target: a note onto a topic becomes its first
    // note, a topic onto a note goes after that note's topic, otherwise it
    // goes right after target; a topic's notes go with it. The new node is
    // selected and returned.
    core::NodeHandle MoveItem(core::NodeHandle moving, core::NodeHandle target, int item, bool topic);
    // The current item's tab spaces and word wrap.
    void SetCurrentFormat(core::ItemFormat format);
    // The help title; the document is changed.
    void SetHelpTitle(const QString &title);
    // The path the document is saved to ("" for none), without saving.
    void SetDocumentPath(const QString &path);
    // Removes node (a topic with its notes) and selects the node that takes
    // its place: its next sibling, else its previous one, else its topic.
    // The slots of removed items stay in the arrays. When the outline is left
    // empty the document has no items any more, and the view shows none.
    void RemoveNode(core::NodeHandle node);

    enum class LoadOutcome {
        Loaded,      // the file's document is shown
        NewDocument, // path names no existing file: a new document under that name
        Refused,     // the file was refused with a message; the previous document stays
    };
    // Loads path into the document, or starts a new document when path names
    // no existing file or a folder. A refused file (a named pipe, a device,
    // a socket, or a file that cannot be read) leaves the previous document,
    // its path and the outline as they were. When an unfinished save left a
    // complete earlier copy beside the file, the user is told and may open
    // that copy instead: it becomes the document at path, changed, and is
    // removed once the document has been saved to path.
    LoadOutcome LoadDocument(const QString &path);
    // The new document: one topic "First Topic"; the help title stays.
    void NewDocument(const QString &path);

    // Writes the document to documentPath (which must not be empty) in
    // outline order, atomically. On success the change state is cleared and
    // the path goes to the top of the recent-file list. On failure a message
    // names the file and the reason, and the document stays changed. A
    // settings file that cannot be written is reported once a session.
    bool SaveDocument();
    // Saves under path; on success it becomes the document's path, on
    // failure the document keeps its own.
    bool SaveDocumentAs(const QString &path);

    // True when the document's file has been changed or replaced by another
    // program since this session read or last wrote it. False for a file the
    // session has neither read nor written, and for one that is gone.
    bool FileChangedSinceRead() const;

    // The document in outline order, as it would be written.
    core::HelpFileContents ContentsInTreeOrder();
    // The bytes a save would write now, the text being typed included, put
    // in bytes (whose room is used) without storing the text: nothing
    // changes in the document. False, bytes empty, when the document has no
    // items or cannot be written (a string too long).
    bool UnsavedBytes(std::string &bytes);
    // Puts contents in place of the document, at path ("" for a document
    // never saved), as a changed document that is not yet in its file.
    void RestoreDocument(const QString &path, core::HelpFileContents contents);

    // The history of the document's changes, one step for each: an item
    // added with its title, a rename, a level, a move, a deletion, an item's
    // tab spaces and word wrap, the help title, a stretch of typing stored.
    // New, Open and every load start it anew; its clean point is the file
    // as last loaded or saved.
    const QUndoStack &history() const { return *m_history; }
    // Takes back the last step, or makes the next one again: the outline,
    // the texts and the file's bytes become what they were at that point,
    // and the item selected then is selected and shown. An edit still
    // pending is stored as a step of its own first. Where the history
    // reaches its clean point the document is unchanged again.
    void Undo();
    void Redo();
    // Whether Undo and Redo have a step to go to (the history may have
    // forgotten its oldest steps: undo ends above them).
    bool CanUndo() const;
    bool CanRedo() const;

    // What a step records of one change (documentstep.h).
    struct Change;

private:
    friend class DocumentStep;
    // Where a node stands: its row among the topics, and its row among the
    // topic's notes (-1 for the topic itself). No node: row -1.
    struct NodePlace
    {
        int row = -1;
        int child = -1;
    };
    // Opens a step of the history, or joins the one that is open; every
    // change recorded goes into it until the outermost scope closes it.
    class StepScope;
    StepScope OpenStep(const QString &name);
    void CloseStep();
    // The step of an item added waits for its title before it is pushed.
    void PushPendingAdd();
    void Push(std::unique_ptr<DocumentStep> step);
    void Record(Change change);
    bool recording() const;
    // The history starts anew; clean when the document is as its file holds it.
    void StartHistory(bool clean);
    // Applies a step forwards (redo) or backwards (undo), then selects the
    // node the step had selected.
    void ApplyStep(DocumentStep &step, bool forwards);
    void Apply(Change &change, bool forwards);
    void AfterHistoryMove();
    void SelectPlace(NodePlace place);

    NodePlace placeOf(core::NodeHandle node) const;
    core::NodeHandle nodeAt(NodePlace place) const;
    core::NodeHandle insertAt(NodePlace place, const QString &title, std::int64_t value);
    // The outline's and the arrays' changes, recorded in the open step.
    core::NodeHandle recordInsertion(core::NodeHandle node);
    void removeRecorded(core::NodeHandle node);
    void setNodeTitleRecorded(core::NodeHandle node, const QString &title);
    // Outline::moveNodes, recorded; false where the outline refuses it.
    bool moveRecorded(core::NodeHandle fromParent, int first, int count, core::NodeHandle toParent, int toRow);
    // Outline::moveAfter, recorded.
    bool moveAfterRecorded(core::NodeHandle node, core::NodeHandle sibling);
    void SelectMoved(core::NodeHandle node);
    void setTitleRecorded(int item, std::string title);
    void setLevelRecorded(int item, std::int32_t level);
    void setFormatRecorded(int item, core::ItemFormat format);
    void recordText(int item, const std::string &before);
    // The view with no item: the outline has been emptied.
    void ShowNoItems();
    QString stepTitle(int item) const;

    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void nodeExpandedChanged(core::NodeHandle node) override;
    void outlineAboutToBeCleared() override;

    // The item numbers in outline order, reading the order back when it
    // changed.
    std::vector<size_t> SlotsInTreeOrder();
    // The current item's text with the edit pending in the text box, as a
    // store would make it, without storing it; nothing when no edit is
    // pending.
    std::optional<std::string> PendingText() const;
    // Replaces the arrays with contents' items and help title.
    void TakeContents(core::HelpFileContents &&contents);
    void Notify(DocumentEvent event) const;

    HelpDocument m_document;
    core::Outline &m_outline;
    DocumentView &m_view;
    core::Dialogs &m_dialogs;
    RecentFiles &m_recentFiles;
    std::shared_ptr<const core::CodePage> m_codePage;
    bool m_settingsFailureReported = false;
    std::uint64_t m_generation = 0;
    // The document's file as it was read or last written.
    std::optional<FileStamp> m_stamp;
    QString m_stampPath;
    // The copy an unfinished save left, opened in place of the file at
    // m_backupFor; removed once the document is saved there.
    QString m_takenBackup;
    QString m_backupFor;
    // What the text box was last given, and for which item.
    ShownText m_shown;
    int m_shownItem = 0;
    // The outline's order revision when treeItems was last read.
    std::uint64_t m_treeOrderRevision = 0;
    // What the last FillTree left: the outline's revision, the change state
    // and the current item.
    struct FillMark
    {
        std::uint64_t revision = 0;
        ChangeState modified = ChangeState::Unchanged;
        int currentItem = 0;
    };
    std::optional<FillMark> m_lastFill;
    std::function<void(DocumentEvent)> m_changeListener;

    std::unique_ptr<QUndoStack> m_history;
    size_t m_historyBytes;
    std::unique_ptr<DocumentStep> m_step; // the step being recorded
    int m_stepDepth = 0;
    // The outline's batch of changes while a step is recorded.
    std::optional<core::OutlineChanges> m_stepChanges;
    std::unique_ptr<DocumentStep> m_pendingAdd;
    core::NodeHandle m_pendingAddNode = nullptr;
    bool m_applying = false;
    // The topics a step being applied opens or closes, in the order they
    // came up, opened or closed once its nodes are all in place.
    std::vector<std::pair<core::NodeHandle, bool>> m_expandAfterStep;
    // The node of the item whose text the text box shows, while it lives.
    core::NodeHandle m_textNode = nullptr;
};

} // namespace qv::document
