// SPDX-License-Identifier: MIT
#include "inputbox.h"

#include "widgets/fonts.h"
#include "widgets/owneddialog.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace qv::app {

namespace {

// The window's outer size in the layout rule includes a modal frame of
// 3 pixels a side and a 23-pixel caption; Qt sizes the client area.
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 29;

int TextWidth(const QFontMetrics &metrics, const QString &text)
{
    return metrics.horizontalAdvance(text.left(255));
}

// The client area of a window: below the menu bar for the main window,
// inside the frame and scroll bars for a text box.
QWidget *ClientOf(QWidget *widget)
{
    if (auto *main = qobject_cast<QMainWindow *>(widget); main != nullptr && main->centralWidget() != nullptr)
        return main->centralWidget();
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(widget))
        return scroll->viewport();
    return widget;
}

struct ClientArea
{
    QPoint origin; // global
    QSize size;
};

// Where the box is placed: the parent's client size, measured from the top
// left of its top-level window's client area; the work area without one.
ClientArea PlacementArea(QWidget *parent)
{
    if (parent == nullptr) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return {};
        return {screen->geometry().topLeft(), screen->availableGeometry().size()};
    }
    return {ClientOf(parent->window())->mapToGlobal(QPoint(0, 0)), ClientOf(parent)->size()};
}

} // namespace

namespace {

constexpr auto kWordWrapOption = QT_TRANSLATE_NOOP("InputBox", "Turn off word wrap to preserve columns");
constexpr auto kWholeWordOption = QT_TRANSLATE_NOOP("InputBox", "Whole word");
constexpr int kOptionWidth = 220;

// The check box is as wide as the layout has it for the program's own
// texts; a translated text that needs more room gets it, and the box widens
// with it.
int OptionWidth(const QCheckBox &option)
{
    const QString text = option.text();
    if (text == QLatin1String(kWordWrapOption) || text == QLatin1String(kWholeWordOption))
        return kOptionWidth;
    return std::max(kOptionWidth, option.sizeHint().width());
}

// Room beside a caption for the window's icon and its caption buttons.
constexpr int kCaptionButtonsRoom = 120;

// True when the interface shows translated texts: the written layout is
// kept for the written texts, and widened where a translation needs room.
bool Translated()
{
    return QCoreApplication::translate("InputBox", "Ok") != QLatin1String("Ok");
}

} // namespace

QString InputOptionText(InputOption option)
{
    switch (option) {
    case InputOption::None: return {};
    case InputOption::WordWrap: return QCoreApplication::translate("InputBox", kWordWrapOption);
    case InputOption::WholeWord: return QCoreApplication::translate("InputBox", kWholeWordOption);
    }
    return {};
}

InputBoxDialog::InputBoxDialog(const core::PromptRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(request.caption);
    // The program's dialog font, whatever font the owner shows.
    setFont(widgets::UiFont(QStringLiteral("Arial"), 10));

    const QFontMetrics metrics(font());
    const int promptW = TextWidth(metrics, request.prompt);
    const int textW = std::max(TextWidth(metrics, request.defaultText + QStringLiteral("  ")), 130);
    const int captionW = std::max(TextWidth(metrics, request.caption + QStringLiteral("  ")), 150);
    const int lineH = metrics.height();
    const int lines = static_cast<int>(request.defaultText.count(QStringLiteral("\r\n"))) + 1;
    m_boxWidth = std::max({textW + promptW, captionW, 150});
    if (Translated()) {
        // A translated caption shows whole in the title bar.
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        m_boxWidth =
            std::max(m_boxWidth, title.horizontalAdvance(request.caption) + kCaptionButtonsRoom - (40 - kFrameWidth));
    }
    m_fieldHeight = lines * lineH + 10;

    m_prompt = new QLabel(request.prompt, this);
    m_prompt->setGeometry(5, 15, promptW + 5, 20);

    const QRect fieldRect(promptW + 10, 15, textW + 5, m_fieldHeight);
    if (lines == 1) {
        m_singleLine = new QLineEdit(request.defaultText, this);
        m_singleLine->setGeometry(fieldRect);
        m_singleLine->selectAll();
    } else {
        // Several lines: Enter starts a new line in the field.
        m_multiLine = new QPlainTextEdit(this);
        m_multiLine->setPlainText(QString(request.defaultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_multiLine->setGeometry(fieldRect);
        m_multiLine->setTabChangesFocus(true);
        m_multiLine->selectAll();
    }

    if (!request.optionText.isEmpty()) {
        m_option = new QCheckBox(request.optionText, this);
        const int optionWidth = OptionWidth(*m_option);
        m_option->setGeometry(10, 50, optionWidth, 15);
        m_option->setChecked(true);
        // Room for a wider translated check box: its left margin again on
        // its right, inside the window's client width.
        m_boxWidth = std::max(m_boxWidth, 10 + optionWidth + 10 - (40 - kFrameWidth));
    }

    // The prompt labels the field for screen readers.
    m_prompt->setBuddy(field());

    m_ok = new QPushButton(QCoreApplication::translate("InputBox", "Ok"), this);
    // A longer translation widens the button to the left; its right edge
    // stays where the layout puts it.
    const int okWidth = Translated() ? std::max(80, m_ok->sizeHint().width()) : 80;
    m_ok->setGeometry(m_boxWidth + 20 - okWidth, m_fieldHeight + 50, okWidth, 30);
    m_ok->setDefault(!m_multiLine);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(m_boxWidth + 40 - kFrameWidth, m_fieldHeight + 120 - kFrameHeight);

    // Centred across and a quarter down the parent's client area, counted
    // from the client area of the parent's top-level window.
    const ClientArea area = PlacementArea(parent);
    const int x = static_cast<int>(std::lround(area.size.width() / 2.0 - m_boxWidth / 2.0));
    const int y = static_cast<int>(std::lround(area.size.height() / 4.0));
    move(area.origin + QPoint(x, y));

    field()->setFocus();
}

QWidget *InputBoxDialog::field() const
{
    return m_singleLine != nullptr ? static_cast<QWidget *>(m_singleLine) : m_multiLine;
}

QString InputBoxDialog::text() const
{
    if (m_singleLine != nullptr)
        return m_singleLine->text();
    return m_multiLine->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool InputBoxDialog::optionChecked() const
{
    return m_option != nullptr && m_option->isChecked();
}

core::PromptAnswer RunInputBox(const core::PromptRequest &request)
{
    InputBoxDialog dialog(request, request.owner);
    core::PromptAnswer answer;
    // Over the text box only the text box waits for the answer.
    answer.accepted = widgets::RunOwnedDialog(dialog, request.owner) == QDialog::Accepted;
    if (answer.accepted) {
        answer.text = core::TrimBlanks(dialog.text());
        answer.option = dialog.optionChecked();
    }
    return answer;
}

core::PromptAnswer InputBox(core::Dialogs &dialogs, QWidget *parent, const QString &prompt, const QString &caption,
                            const QString &defaultText, InputOption option, bool &findWholeWord)
{
    findWholeWord = false;
    const core::PromptRequest request{caption, prompt, defaultText, InputOptionText(option), parent};
    core::PromptAnswer answer = dialogs.prompt(request, RunInputBox);
    answer.text = core::TrimBlanks(answer.text);
    if (!answer.accepted) {
        answer.text.clear();
        answer.option = false;
    }
    if (answer.accepted && option == InputOption::WholeWord && answer.option)
        findWholeWord = true;
    return answer;
}

} // namespace qv::app
