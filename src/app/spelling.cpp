// SPDX-License-Identifier: MIT
#include "spelling.h"

#include "app/textbox.h"
#include "core/dialogs.h"
#include "spelling/personalwords.h"
#include "spelling/speller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <utility>

namespace qv::app {

using spelling::Dictionary;
using spelling::Speller;
using spelling::WordSpan;

namespace {

// A pause in typing this long starts a check of the whole text; a text
// shown anew is checked at once.
constexpr int kTypingPauseMs = 250;
// At most this many suggestions head the context menu.
constexpr int kMostSuggestions = 8;

QTextCharFormat MarkFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    format.setProperty(Spelling::kMarkProperty, true);
    return format;
}

} // namespace

Spelling::Spelling(const Services &services, spelling::SpellingSetup setup)
    : m_textBox(services.textBox)
    , m_dialogs(services.dialogs)
    , m_window(services.window)
    , m_setup(std::move(setup))
    , m_dictionaries(spelling::InstalledDictionaries(m_setup.dictionaryFolders))
{
    m_thread.setObjectName(QStringLiteral("spelling"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);

    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        // Keys typed since the timer started moved the check's time on.
        if (!m_checkDue.hasExpired()) {
            m_delay.start(static_cast<int>(m_checkDue.remainingTime()));
            return;
        }
        startCheck();
    });
    connect(m_textBox.document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        ++m_edits;
        // A text shown anew (or replaced whole) is checked at once, an edit
        // once the typing pauses.
        const bool whole = position == 0 && removed > 0 && added >= m_textBox.document()->characterCount() - 1;
        checkSoon(whole ? 0 : kTypingPauseMs);
    });

    connect(m_textBox.verticalScrollBar(), &QScrollBar::valueChanged, this, &Spelling::showMarksInView);
    m_textBox.viewport()->installEventFilter(this);

    //: The submenu of the text box's context menu that chooses the
    //: dictionary the text is checked with.
    m_dictionaryMenu = new QMenu(tr("Spelling"), &m_window);
    m_dictionaryGroup = new QActionGroup(m_dictionaryMenu);
    const std::optional<Dictionary> chosen = spelling::DictionaryForLocales(m_setup.localeNames, m_dictionaries);
    for (const Dictionary &dictionary : m_dictionaries) {
        QAction *action = m_dictionaryMenu->addAction(spelling::DictionaryDisplayName(dictionary.name));
        action->setToolTip(dictionary.name);
        action->setCheckable(true);
        action->setChecked(chosen && chosen->name == dictionary.name);
        m_dictionaryGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, dictionary] { chooseDictionary(dictionary); });
    }
    if (!m_dictionaries.empty())
        m_dictionaryMenu->addSeparator();
    //: In the Spelling submenu: no spelling check at all.
    QAction *off = m_dictionaryMenu->addAction(tr("Off"));
    off->setCheckable(true);
    off->setChecked(!chosen);
    m_dictionaryGroup->addAction(off);
    connect(off, &QAction::triggered, this, [this] { chooseDictionary(std::nullopt); });

    chooseDictionary(chosen);
}

Spelling::~Spelling()
{
    // The check under way stops at its next word; nothing it posts arrives.
    m_latest->store(~quint64{0});
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

template<typename Work> void Spelling::onCheckThread(Work &&work)
{
    QMetaObject::invokeMethod(m_worker, std::forward<Work>(work), Qt::QueuedConnection);
}

void Spelling::chooseDictionary(const std::optional<Dictionary> &dictionary)
{
    const quint64 request = ++m_dictionaryRequest;
    m_speller.reset();
    m_latest->fetch_add(1);
    m_marks.clear();
    showMarksInView();
    if (!dictionary)
        return;
    // A dictionary takes a while to read: the thread opens it, with the
    // personal words and those ignored in this session accepted.
    const QString wordsPath = m_setup.personalWordsPath;
    const QSet<QString> ignored = m_ignored;
    onCheckThread([this, request, dictionary = *dictionary, wordsPath, ignored] {
        std::shared_ptr<Speller> speller = Speller::Open(dictionary);
        if (speller) {
            for (const QString &word : spelling::PersonalWords(wordsPath).load())
                speller->accept(word);
            for (const QString &word : ignored)
                speller->accept(word);
        }
        QMetaObject::invokeMethod(
            this,
            [this, request, speller = std::move(speller)]() mutable { dictionaryOpened(request, std::move(speller)); },
            Qt::QueuedConnection);
    });
}

void Spelling::dictionaryOpened(quint64 request, std::shared_ptr<Speller> speller)
{
    if (request != m_dictionaryRequest)
        return;
    m_speller = std::move(speller);
    checkSoon(0);
}

void Spelling::checkSoon(int delayMs)
{
    if (!m_speller)
        return;
    // A newer text stops the check under way.
    m_latest->fetch_add(1);
    // A key only moves the time on; the timer is started again only when
    // it must fire sooner, which costs a key far more.
    m_checkDue = QDeadlineTimer(delayMs);
    if (!m_delay.isActive() || m_delay.remainingTime() > delayMs)
        m_delay.start(delayMs);
}

void Spelling::startCheck()
{
    if (!m_speller)
        return;
    const quint64 request = m_latest->fetch_add(1) + 1;
    const quint64 edits = m_edits;
    std::shared_ptr<const Speller> speller = m_speller;
    std::shared_ptr<std::atomic<quint64>> latest = m_latest;
    onCheckThread([this, request, edits, speller, latest, text = m_textBox.content()] {
        const auto stale = [&] { return latest->load() != request; };
        std::vector<WordSpan> wrong = speller->misspellings(text, stale);
        if (stale())
            return;
        QMetaObject::invokeMethod(
            this, [this, request, edits, wrong = std::move(wrong)] { showMarks(request, edits, wrong); },
            Qt::QueuedConnection);
    });
}

void Spelling::showMarks(quint64 request, quint64 edits, const std::vector<WordSpan> &wrong)
{
    // The text changed since it was copied: the check that change started
    // will show its own marks.
    if (request != m_latest->load() || edits != m_edits || !m_speller)
        return;
    m_marks.clear();
    m_marks.reserve(wrong.size());
    for (const WordSpan &span : wrong) {
        QTextCursor cursor(m_textBox.document());
        cursor.setPosition(static_cast<int>(span.start));
        cursor.setPosition(static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
        m_marks.push_back(cursor);
    }
    showMarksInView();
}

bool Spelling::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textBox.viewport() && event->type() == QEvent::Resize)
        showMarksInView();
    return QObject::eventFilter(watched, event);
}

void Spelling::showMarksInView()
{
    std::vector<QTextCursor> inView;
    if (!m_marks.empty()) {
        const QRect area = m_textBox.viewport()->rect();
        const int first = m_textBox.cursorForPosition(area.topLeft()).position();
        const int last = m_textBox.cursorForPosition(area.bottomRight()).position();
        // A screen's worth above and below, so that scrolling a little
        // finds the marks in place.
        const int from = first - (last - first);
        const int to = last + (last - first);
        auto mark = std::lower_bound(m_marks.begin(), m_marks.end(), from, [](const QTextCursor &cursor, int position) {
            return cursor.selectionEnd() < position;
        });
        for (; mark != m_marks.end() && mark->selectionStart() <= to; ++mark) {
            if (mark->hasSelection())
                inView.push_back(*mark);
        }
    }
    if (inView == m_marksShown)
        return;
    m_marksShown = std::move(inView);
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(static_cast<qsizetype>(m_marksShown.size()));
    const QTextCharFormat format = MarkFormat();
    for (const QTextCursor &cursor : m_marksShown)
        marks.append({cursor, format});
    setMarks(marks);
}

void Spelling::setMarks(const QList<QTextEdit::ExtraSelection> &marks)
{
    // Others' extra selections (a search hit, a link) stay; only the marks
    // are replaced.
    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection &selection : m_textBox.extraSelections()) {
        if (!selection.format.hasProperty(kMarkProperty))
            selections.append(selection);
    }
    if (marks.isEmpty() && selections.size() == m_textBox.extraSelections().size())
        return;
    selections.append(marks);
    m_textBox.setExtraSelections(selections);
}

void Spelling::unmarkWord(const QString &word)
{
    std::erase_if(m_marks, [&](const QTextCursor &cursor) { return cursor.selectedText() == word; });
    showMarksInView();
}

void Spelling::addMenuEntries(QMenu &menu, qsizetype position)
{
    removeMenuEntries(menu);
    QAction *first = menu.actions().value(0);
    const auto addBefore = [&](QAction *action) {
        menu.insertAction(first, action);
        m_menuEntries.append(action);
    };
    const QString text = m_textBox.content();
    const std::optional<WordSpan> span = m_speller ? spelling::CheckableWordAt(text, position) : std::nullopt;
    const QString word = span ? text.sliced(span->start, span->length) : QString();
    if (span && !m_speller->isCorrect(word)) {
        // A search keeps the box read-only: nothing may change the text then.
        const bool writable = !m_textBox.isReadOnly();
        const QStringList suggestions = m_speller->suggestions(word).mid(0, kMostSuggestions);
        for (const QString &suggestion : suggestions) {
            auto *action = new QAction(suggestion, &menu);
            action->setEnabled(writable);
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            connect(action, &QAction::triggered, this,
                    [this, span = *span, word, suggestion] { replaceWord(span, word, suggestion); });
            addBefore(action);
        }
        if (suggestions.isEmpty()) {
            //: Shown, not choosable, in place of the suggestions for a
            //: misspelt word when the dictionary has none.
            auto *none = new QAction(tr("No suggestions"), &menu);
            none->setEnabled(false);
            addBefore(none);
        }
        //: Adds the misspelt word under the pointer to the user's personal
        //: word list, so that it is never marked again.
        auto *add = new QAction(tr("Add to dictionary"), &menu);
        connect(add, &QAction::triggered, this, [this, word] { addWord(word); });
        addBefore(add);
        //: Stops marking the misspelt word under the pointer until the
        //: program ends.
        auto *ignore = new QAction(tr("Ignore"), &menu);
        connect(ignore, &QAction::triggered, this, [this, word] { ignoreWord(word); });
        addBefore(ignore);
        auto *separator = new QAction(&menu);
        separator->setSeparator(true);
        addBefore(separator);
    }
    // After the menu's own entries: the dictionary to check with.
    auto *separator = new QAction(&menu);
    separator->setSeparator(true);
    menu.addAction(separator);
    m_menuEntries.append(separator);
    menu.addAction(m_dictionaryMenu->menuAction());
    m_menuEntries.append(m_dictionaryMenu->menuAction());
}

void Spelling::removeMenuEntries(QMenu &menu)
{
    for (QAction *action : std::exchange(m_menuEntries, {})) {
        menu.removeAction(action);
        if (action != m_dictionaryMenu->menuAction())
            action->deleteLater();
    }
}

void Spelling::replaceWord(WordSpan span, const QString &word, const QString &replacement)
{
    if (m_textBox.isReadOnly() || m_textBox.content().sliced(span.start, span.length) != word)
        return;
    // An edit of the user's, as if the word had been typed over: the text
    // box reports it as one, and Undo takes it back.
    QTextCursor cursor(m_textBox.document());
    cursor.setPosition(static_cast<int>(span.start));
    cursor.setPosition(static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
    m_textBox.setTextCursor(cursor);
}

void Spelling::ignoreWord(const QString &word)
{
    m_ignored.insert(word);
    if (m_speller)
        m_speller->accept(word);
    unmarkWord(word);
    checkSoon(0);
}

void Spelling::addWord(const QString &word)
{
    const core::WriteResult written = spelling::PersonalWords(m_setup.personalWordsPath).add(word);
    // Not kept for later sessions, the word is still accepted in this one.
    m_ignored.insert(word);
    if (m_speller)
        m_speller->accept(word);
    unmarkWord(word);
    checkSoon(0);
    if (!written.ok) {
        m_dialogs.message({
            //: %1 is the word, %2 says which file could not be written and why.
            .text = tr("\"%1\" could not be added to the personal word list: %2").arg(word, written.error),
            //: The caption of the message above.
            .caption = tr("Add to dictionary"),
            .buttons = core::MessageButtons::Ok,
            .icon = core::MessageIcon::Warning,
            .owner = &m_window,
        });
    }
}

} // namespace qv::app
