// SPDX-License-Identifier: MIT
// A question owned by one control rather than by its whole window: while it
// is open only that control is disabled, and the rest of the window (the
// tree beside a text box, say) stays usable behind it.
#pragma once

class QDialog;
class QWidget;

namespace qv::widgets {

// Runs dialog until it closes and returns its result (QDialog::Rejected
// when it went away or the application quit meanwhile). An owner that is a
// window of its own is disabled as usual for a modal dialog; a control
// inside a window is the only part of it disabled, and enabled again when
// the dialog has closed.
int RunOwnedDialog(QDialog &dialog, QWidget *owner);

} // namespace qv::widgets
