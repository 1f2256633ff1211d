// SPDX-License-Identifier: MIT
// The main window's text box: a borderless multi-line editor that tells the
// window about focus, the user's own edits, context-menu requests and left
// clicks, and keeps the per-item view settings (wrapping, tab stops).
#pragma once

#include "core/textlinks.h"

#include <QPlainTextEdit>

#include <optional>

namespace qv::app {

class TextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int kMargin = 12; // left and right, in pixels

    explicit TextBox(QWidget *parent = nullptr);
    ~TextBox() override;

    // Shows text (CR LF line breaks) as an item's stored text: not an edit,
    // with a fresh undo history and the modification flag cleared.
    void showStoredText(const QString &text);
    // The content as the box holds it: '\n' for every line break, every
    // other character as it is (a no-break space stays one).
    QString content() const;
    // The content with CR LF line breaks.
    QString storedText() const;

    // How much of the start and the end of what was last shown (or taken
    // as shown) the user's edits left alone since; nothing when a change of
    // the program's came between.
    struct Kept
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    std::optional<Kept> keptSinceShown() const;
    // The content of [start, end), '\n' for every line break.
    QString contentBetween(qsizetype start, qsizetype end) const;
    // The content as it is counts as shown (true), or edits are no longer
    // followed until the next text is shown (false).
    void takeContentAsShown(bool shown);

    bool wraps() const { return m_wraps; }
    // Switches wrapping; the text and its modification flag stay, the undo
    // history starts afresh, the box is writable and has the default tab
    // stops.
    void setWraps(bool wraps);

    // One tab stop every tabSpaces average characters; below 1 the default
    // of eight.
    void applyTabStops(int tabSpaces);
    int tabSpaces() const { return m_tabSpaces; }
    // The tab distance in pixels for a number of tab spaces with this font.
    int tabDistanceFor(int tabSpaces) const;

    // Removes the selection and keeps the caret where it is.
    void removeSelection();

    // The position in the text the last context menu was asked for: under
    // the pointer (-1 when it was on no text), or the caret's for the
    // keyboard.
    qsizetype menuPosition() const { return m_menuPosition; }

signals:
    void focusGained();
    void focusLost();
    // The user changed the text (typing, cut, paste, undo...), never a
    // programmatic change.
    void userEdited();
    // What a user's edit put into the box (typed, pasted, dropped), '\n'
    // for every line break.
    void userInserted(const QString &text);
    // globalPos is where the menu goes; keyboard requests give the caret.
    void contextMenuRequested(const QPoint &globalPos);
    // A left-button press anywhere on the box: its text, its margins or its
    // scroll bars.
    void leftButtonPressed();
    // Ctrl and a click on a link of the text.
    void linkClicked(const qv::core::TextLink &link);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Every paste and drop comes here: Ctrl+V, Shift+Insert, the middle
    // button, Edit > Paste and the context menu's Paste.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int averageCharWidth() const;
    qsizetype textPositionAt(const QPoint &viewportPoint) const;
    // After the menu bar held the keyboard, the focus went on to now.
    void focusMovedOn(QWidget *now);
    // Whether the box holds shown ('\n' line breaks) already, character for
    // character.
    bool holds(const QString &shown) const;
    // The box as after showing its own content anew.
    void startAfresh();

    bool m_wraps = true;
    qsizetype m_menuPosition = 0;
    int m_tabSpaces = 0;
    int m_programmatic = 0; // nesting depth of programmatic changes
    // What the user's edits left alone since the text was shown.
    bool m_followingEdits = false;
    Kept m_kept;
    // The menu bar holds the keyboard for a while (a menu closed with Esc
    // leaves it in keyboard mode); the box counts as focused until the
    // focus goes on to another control.
    bool m_lentToMenuBar = false;
    // The application-wide focus watch; cut before the box is destroyed,
    // since the focus moves on while its base classes are taken down.
    QMetaObject::Connection m_focusWatch;
};

} // namespace qv::app
