// SPDX-License-Identifier: MIT
#include "qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>

namespace qv::widgets {

using core::FileDialogRequest;
using core::MessageAnswer;
using core::MessageButtons;
using core::MessageIcon;
using core::MessageRequest;
using core::PromptAnswer;
using core::PromptRequest;

namespace {

// A value outside the enumerators falls past the switch to a lone OK, so the box can still be
// answered.
QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Error becomes Qt's Critical icon; a value outside the enumerators shows no icon, as None does.
QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A Yes/No question has no way out but its two answers: Escape and the
// close box do nothing, so a stray Escape never answers No (which may
// discard a document) on the user's behalf.
class EscapeBlocker final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true ends the event's delivery here, so the box's own handling never sees it. Only
    // a plain Escape is held back: with a modifier down the key goes on to the box.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier)
            return true;
        // The filter's parent is the box it is installed on, so parent() names the window to keep
        // open. The event must also be ignored, since QWidget::close() hides the window when its
        // close event comes back accepted.
        if (event->type() == QEvent::Close && watched == parent()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// A message box is at least as wide as its caption, so the caption (often
// the item's title) shows whole.
void WidenForCaption(QMessageBox &box, const QString &caption)
{
    // Without a grid layout the box simply keeps its own width.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (grid == nullptr)
        return;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // Room for the window's icon and its caption buttons beside the text.
    const int width = metrics.horizontalAdvance(caption) + 120;
    // A spacer of no height in a new last row, spanning every column, sets a minimum width for the
    // whole grid: a caption 200 pixels long asks for 320. The layout takes ownership of the
    // spacer.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void Configure(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.caption);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.hideFilterPatterns);
    dialog.setNameFilters(request.filters);
    // An empty list has no front() to select.
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.front());
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The folder is set before the name, so that a bare name is taken in that folder.
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
}

} // namespace

MessageAnswer QtDialogs::message(const MessageRequest &request)
{
    QMessageBox box(IconOf(request.icon), request.caption, request.text, ButtonsOf(request.buttons), request.owner);
    WidenForCaption(box, request.caption);
    // The box orders its buttons by role; the texts follow the answers.
    const QMessageBox::StandardButton order[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    // Custom texts are used for the Yes/No kinds alone; OK and OK/Cancel keep the standard ones.
    if (!request.buttonTexts.isEmpty() && request.buttons != MessageButtons::Ok &&
        request.buttons != MessageButtons::OkCancel) {
        qsizetype next = 0;
        // A text is used up only by a button the box has. With YesNoCancel and two texts, Yes
        // takes the first, No the second, and Cancel keeps its standard text.
        for (const QMessageBox::StandardButton standard : order) {
            if (QAbstractButton *button = box.button(standard); button != nullptr && next < request.buttonTexts.size())
                button->setText(request.buttonTexts.at(next++));
        }
    }
    if (request.defaultAnswer) {
        const QMessageBox::StandardButton standard = *request.defaultAnswer == MessageAnswer::Yes  ? QMessageBox::Yes
                                                     : *request.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                     : *request.defaultAnswer == MessageAnswer::Ok
                                                         ? QMessageBox::Ok
                                                         : QMessageBox::Cancel;
        // A default the box has no button for, such as Cancel on a Yes/No question, is passed over
        // and the box picks its own.
        if (box.button(standard) != nullptr)
            box.setDefaultButton(standard);
    }
    if (request.buttons == MessageButtons::YesNo) {
        // The flag is changed before exec(), because changing window flags hides a window already
        // shown.
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
        // The box is the filter's parent and deletes it.
        box.installEventFilter(new EscapeBlocker(&box));
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
        // Escape and the close box: Cancel where there is one, else the
        // box's only or negative answer.
        if (request.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (request.buttons == MessageButtons::YesNo)
            return MessageAnswer::No;
        return MessageAnswer::Cancel;
    }
}

std::optional<QString> QtDialogs::openFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(request.owner);
    Configure(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is a valid answer: it starts a new document.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A cancelled dialog gives nullopt, and so does an accepted one with no file, which keeps
    // front() off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(request.owner);
    Configure(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Unless this option is set, the dialog itself asks before it accepts the name of an existing
    // file.
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// The caller's function shows the dialog and its answer is returned unchanged. An empty function
// would throw when called, so it yields a default-made answer instead.
PromptAnswer QtDialogs::prompt(const PromptRequest &request,
                               const std::function<PromptAnswer(const PromptRequest &)> &showDialog)
{
    return showDialog ? showDialog(request) : PromptAnswer{};
}

} // namespace qv::widgets
