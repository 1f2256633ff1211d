// SPDX-License-Identifier: MIT
#include "owneddialog.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace qv::widgets {

int RunOwnedDialog(QDialog &dialog, QWidget *owner)
{
    if (owner == nullptr || owner->isWindow())
        return dialog.exec();

    // QDialog::exec() would block the owner's whole window: the dialog runs
    // without modality, and only its owner waits, disabled.
    const QPointer<QDialog> guard(&dialog);
    const QPointer<QWidget> ownerGuard(owner);
    // A disabled widget disables its children, windows among them: the
    // dialog hangs on the owner's window instead, where it stays.
    const QPoint at = dialog.pos();
    dialog.setParent(owner->window(), dialog.windowFlags());
    dialog.move(at);
    dialog.setWindowModality(Qt::NonModal);
    // A disabled control gives its focus away; it gets it back afterwards,
    // as a window that becomes active again gives its control the focus.
    const bool hadFocus = owner->window()->focusWidget() == owner;
    owner->setEnabled(false);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.activateWindow();
    loop.exec(QEventLoop::DialogExec);
    if (ownerGuard) {
        ownerGuard->setEnabled(true);
        if (hadFocus)
            ownerGuard->setFocus(Qt::OtherFocusReason);
    }
    if (!guard)
        return QDialog::Rejected;
    // The application quit while the dialog was open: it counts as cancelled.
    if (guard->isVisible()) {
        guard->hide();
        return QDialog::Rejected;
    }
    return guard->result();
}

} // namespace qv::widgets
