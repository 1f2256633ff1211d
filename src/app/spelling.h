// SPDX-License-Identifier: MIT
// The spelling check of the text box: misspelt words underlined with a red
// wave, checked on a thread of its own over a copy of the text so that
// typing never waits for it; and the context menu's entries for the word
// under the pointer (its suggestions, "Add to dictionary", "Ignore") and
// the choice of the dictionary. The text changes only when a suggestion
// is picked, as an edit of the user's.
#pragma once

#include "spelling/dictionaries.h"
#include "spelling/setup.h"
#include "spelling/words.h"

#include <QList>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

namespace qv::core {
class Dialogs;
}
namespace qv::spelling {
class Speller;
}

namespace qv::app {

class TextBox;

class Spelling final : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        TextBox &textBox;
        core::Dialogs &dialogs;
        // Where the dictionary menu and the messages belong.
        QWidget &window;
    };

    // The marks are extra selections of the text box whose format carries
    // this property; others' extra selections stay as they are.
    static constexpr int kMarkProperty = QTextFormat::UserProperty + 28;

    Spelling(const Services &services, spelling::SpellingSetup setup);
    ~Spelling() override;
    Spelling(const Spelling &) = delete;
    Spelling &operator=(const Spelling &) = delete;

    // Before the text box's context menu opens for the text at position:
    // the entries for a misspelt word there go before the menu's own, the
    // dictionary choice after them. removeMenuEntries takes them out again
    // once the menu has closed.
    void addMenuEntries(QMenu &menu, qsizetype position);
    void removeMenuEntries(QMenu &menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseDictionary(const std::optional<spelling::Dictionary> &dictionary);
    void dictionaryOpened(quint64 request, std::shared_ptr<spelling::Speller> speller);
    void checkSoon(int delayMs);
    void startCheck();
    void showMarks(quint64 request, quint64 edits, const std::vector<spelling::WordSpan> &wrong);
    // The marks within a screen's height of the shown part of the text go
    // to the text box: the box's cost of every key grows with the extra
    // selections it holds, however far from the key they lie.
    void showMarksInView();
    void setMarks(const QList<QTextEdit::ExtraSelection> &marks);
    void unmarkWord(const QString &word);
    void replaceWord(spelling::WordSpan span, const QString &word, const QString &replacement);
    void ignoreWord(const QString &word);
    void addWord(const QString &word);
    // Runs work on the check thread.
    template<typename Work> void onCheckThread(Work &&work);

    TextBox &m_textBox;
    core::Dialogs &m_dialogs;
    QWidget &m_window;
    const spelling::SpellingSetup m_setup;
    const std::vector<spelling::Dictionary> m_dictionaries;

    std::shared_ptr<spelling::Speller> m_speller;
    // Every misspelt word of the text as checked last, in order; the
    // cursors follow the edits made since.
    std::vector<QTextCursor> m_marks;
    std::vector<QTextCursor> m_marksShown;
    QSet<QString> m_ignored;
    // Every change of the text counts; a check's result whose copy of the
    // text is older is not shown.
    quint64 m_edits = 0;
    // The latest request to the check thread; older ones stop early.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_dictionaryRequest = 0;
    QTimer m_delay;
    QDeadlineTimer m_checkDue;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread

    QMenu *m_dictionaryMenu = nullptr;
    QActionGroup *m_dictionaryGroup = nullptr;
    // What addMenuEntries put into the menu.
    QList<QAction *> m_menuEntries;
};

} // namespace qv::app
