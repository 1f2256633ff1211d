// SPDX-License-Identifier: MIT
#include "textbox.h"

#include "widgets/linkhighlighter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>

namespace qv::app {

namespace {

constexpr int kDefaultTabSpaces = 8;

// Marks the changes made inside a scope as the program's, not the user's.
class ProgrammaticChange final
{
public:
    explicit ProgrammaticChange(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~ProgrammaticChange() { --m_depth; }
    ProgrammaticChange(const ProgrammaticChange &) = delete;
    ProgrammaticChange &operator=(const ProgrammaticChange &) = delete;

private:
    int &m_depth;
};

// A popup taking the keyboard (a menu opening) does not move the focus
// away from the text box as far as the window is concerned.
bool IsPopupFocusChange(const QFocusEvent *event)
{
    return event->reason() == Qt::PopupFocusReason;
}

} // namespace

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setViewportMargins(kMargin, 0, kMargin, 0);
    setBackgroundVisible(false);
    // The margins beside the viewport show the box's background (its colours
    // come from the pane), not the window's.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_programmatic == 0)
            emit userEdited();
    });
    // Each edit narrows what is known to be as shown: the characters before
    // it and those after it.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        Q_UNUSED(removed);
        if (m_programmatic != 0) {
            m_followingEdits = false;
            return;
        }
        const qsizetype length = document()->characterCount() - 1;
        m_kept.start = std::min<qsizetype>(m_kept.start, position);
        m_kept.end = std::min<qsizetype>(m_kept.end, std::max<qsizetype>(0, length - position - added));
        if (added > 0)
            emit userInserted(contentBetween(position, std::min<qsizetype>(length, position + added)));
    });
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMovedOn(now); });
    // A press on a scroll bar is a press on the box too.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
}

TextBox::~TextBox()
{
    disconnect(m_focusWatch);
}

void TextBox::showStoredText(const QString &text)
{
    const ProgrammaticChange guard(m_programmatic);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (holds(shown))
        startAfresh();
    else
        setPlainText(shown);
    takeContentAsShown(true);
}

bool TextBox::holds(const QString &shown) const
{
    // Every line break is one character in the box as in shown.
    return document()->characterCount() - 1 == shown.size() && content() == shown;
}

void TextBox::startAfresh()
{
    // What showing the same text anew leaves, without laying it out again:
    // the caret at the start with nothing selected, the text scrolled to its
    // start, a fresh undo history and the modification flag cleared.
    setTextCursor(QTextCursor(document()));
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // The links are drawn as they stand now (an item a reference names may
    // have come or gone since); a text whose marks stay is not laid out
    // again.
    for (QSyntaxHighlighter *highlighter : document()->findChildren<QSyntaxHighlighter *>())
        highlighter->rehighlight();
}

std::optional<TextBox::Kept> TextBox::keptSinceShown() const
{
    if (!m_followingEdits)
        return std::nullopt;
    // Untouched, the whole text is kept at the start.
    const qsizetype length = document()->characterCount() - 1;
    return Kept{m_kept.start, std::min(m_kept.end, length - m_kept.start)};
}

QString TextBox::contentBetween(qsizetype start, qsizetype end) const
{
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // The raw characters, as content() gives them.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TextBox::takeContentAsShown(bool shown)
{
    m_followingEdits = shown;
    const qsizetype length = document()->characterCount() - 1;
    m_kept = {length, length};
}

QString TextBox::content() const
{
    // The raw text, as toPlainText() would turn a no-break space into a
    // space; each block ends in a paragraph separator.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString TextBox::storedText() const
{
    QString text = content();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TextBox::setWraps(bool wraps)
{
    const ProgrammaticChange guard(m_programmatic);
    m_wraps = wraps;
    const bool modified = document()->isModified();
    setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    document()->clearUndoRedoStacks();
    document()->setModified(modified);
    setReadOnly(false);
    // The tab stops go back to the default until the caller sets the
    // item's own.
    setTabStopDistance(tabDistanceFor(0));
}

int TextBox::averageCharWidth() const
{
    // The average width of the 52 Latin letters, rounded to a pixel.
    const int letters =
        fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (letters / 26 + 1) / 2;
}

int TextBox::tabDistanceFor(int tabSpaces) const
{
    // One tab space is one average character wide.
    const int spaces = tabSpaces < 1 ? kDefaultTabSpaces : tabSpaces;
    // A huge answer stays a huge distance without overflowing.
    constexpr qint64 kWidest = 1 << 20;
    return static_cast<int>(std::min<qint64>(qint64{spaces} * averageCharWidth(), kWidest));
}

void TextBox::applyTabStops(int tabSpaces)
{
    const ProgrammaticChange guard(m_programmatic);
    m_tabSpaces = tabSpaces;
    setTabStopDistance(tabDistanceFor(tabSpaces));
}

qsizetype TextBox::textPositionAt(const QPoint &viewportPoint) const
{
    // The nearest place between two characters lies within one character
    // of a point on the text; a point past a line's end, or below the last
    // line, is on no text.
    const QTextCursor cursor = cursorForPosition(viewportPoint);
    const QRect caret = cursorRect(cursor);
    const bool onText = std::abs(caret.center().x() - viewportPoint.x()) <= fontMetrics().averageCharWidth() &&
                        viewportPoint.y() >= caret.top() && viewportPoint.y() <= caret.bottom();
    return onText ? cursor.position() : -1;
}

void TextBox::removeSelection()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (IsPopupFocusChange(event))
        return;
    if (m_lentToMenuBar) {
        // Back from the menu bar: the box never lost the focus to another
        // control, so there is nothing to tell.
        m_lentToMenuBar = false;
        return;
    }
    emit focusGained();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (IsPopupFocusChange(event))
        return;
    if (event->reason() == Qt::MenuBarFocusReason) {
        m_lentToMenuBar = true;
        return;
    }
    emit focusLost();
}

void TextBox::focusMovedOn(QWidget *now)
{
    if (!m_lentToMenuBar || now == nullptr || now == this || qobject_cast<QMenuBar *>(now) != nullptr)
        return;
    m_lentToMenuBar = false;
    emit focusLost();
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint at = event->globalPos();
    m_menuPosition = textCursor().position();
    if (event->reason() == QContextMenuEvent::Keyboard)
        at = viewport()->mapToGlobal(cursorRect().bottomLeft());
    else
        m_menuPosition = textPositionAt(viewport()->mapFromGlobal(at));
    emit contextMenuRequested(at);
    event->accept();
}

namespace {

bool IsLeftPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

bool TextBox::event(QEvent *event)
{
    // The margins beside the text belong to the box itself, not to its
    // viewport, whose presses arrive in mousePressEvent.
    if (IsLeftPress(event))
        emit leftButtonPressed();
    return QPlainTextEdit::event(event);
}

bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == verticalScrollBar() || watched == horizontalScrollBar()) && IsLeftPress(event))
        emit leftButtonPressed();
    return QPlainTextEdit::eventFilter(watched, event);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    // Ctrl and a click on a link follows it and leaves the caret where it is.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        const QPoint point = event->position().toPoint();
        const QTextCursor cursor = cursorForPosition(point);
        int position = cursor.position();
        // The character clicked: after the nearest boundary, or before it
        // when the boundary lies right of the point.
        if (cursorRect(cursor).left() > point.x() && position > cursor.block().position())
            --position;
        if (const std::optional<core::TextLink> link = widgets::LinkHighlighter::LinkAt(*document(), position)) {
            event->accept();
            emit linkClicked(*link);
            return;
        }
    }
    if (event->button() == Qt::LeftButton)
        emit leftButtonPressed();
    QPlainTextEdit::mousePressEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 asks for the context menu as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        m_menuPosition = textCursor().position();
        emit contextMenuRequested(viewport()->mapToGlobal(cursorRect().bottomLeft()));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source != nullptr && !isReadOnly() && source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    // The box holds plain text only, so the text is inserted here rather
    // than by Qt's own insertion, which reads the first of the data's
    // formats without asking whether it has one: an empty clipboard (its
    // owner has exited) would crash it. A read-only box takes nothing.
    if (!canInsertFromMimeData(source))
        return;
    insertPlainText(source->text());
    ensureCursorVisible();
}

} // namespace qv::app
