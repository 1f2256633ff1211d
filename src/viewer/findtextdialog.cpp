// SPDX-License-Identifier: MIT
#include "findtextdialog.h"

#include "widgets/owneddialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace qv::viewer {

namespace {

// The dialog's own texts keep the written layout. A translated text that
// needs more room than its written place gets it, and the dialog widens.
int RoomFor(const QWidget &control, int written, const char *source)
{
    if (QCoreApplication::translate("ViewerFind", source) == QLatin1String(source))
        return written;
    return std::max(written, control.sizeHint().width());
}

} // namespace

FindTextDialog::FindTextDialog(const core::PromptRequest &request, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(request.caption);

    auto *label = new QLabel(request.prompt, this);
    const int promptWidth = RoomFor(*label, 70, "Enter text: ");
    label->setGeometry(5, 10, promptWidth, 15);
    setFixedSize(std::max(250, promptWidth + 180), 110);

    m_edit = new QLineEdit(request.defaultText, this);
    m_edit->setGeometry(5 + promptWidth, 10, 160, 20);
    // The prompt labels the field for screen readers.
    label->setBuddy(m_edit);

    m_wholeWord = new QCheckBox(request.optionText, this);
    m_wholeWord->setGeometry(10, 45, RoomFor(*m_wholeWord, 100, "Whole word"), 15);
    m_wholeWord->setChecked(true);
    m_wholeWord->setVisible(!request.optionText.isEmpty());

    auto *ok = new QPushButton(QCoreApplication::translate("ViewerFind", "Ok"), this);
    // A longer translation widens the button to the right.
    ok->setGeometry(140, 70, RoomFor(*ok, 60, "Ok"), 30);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(m_edit, m_wholeWord);
    setTabOrder(m_wholeWord, ok);

    // Centred in the work area of the screen.
    const QScreen *screen =
        owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void FindTextDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set after the base handler, and on every show rather than once in the constructor.
    m_edit->setFocus(Qt::OtherFocusReason);
}

core::PromptAnswer RunFindTextDialog(const core::PromptRequest &request)
{
    // On the heap: the owner may go away while the dialog runs its loop.
    const QPointer<FindTextDialog> dialog = new FindTextDialog(request, request.owner);
    // Only the owner, the viewer's text box, waits: the tree stays usable.
    const bool accepted = widgets::RunOwnedDialog(*dialog, request.owner) == QDialog::Accepted;
    // Returned unchanged if the dialog was destroyed during its loop; the QPointer is null then,
    // and the widgets must not be read.
    core::PromptAnswer answer;
    if (dialog == nullptr)
        return answer;
    answer.accepted = accepted;
    // After a cancel, text and option keep their defaults, so callers should look at accepted
    // first.
    if (accepted) {
        answer.text = dialog->edit()->text();
        answer.option = dialog->wholeWordBox()->isChecked();
    }
    // Deleted only after the fields have been read, since the edit and the check box are its
    // children and go with it.
    delete dialog;
    return answer;
}

} // namespace qv::viewer
