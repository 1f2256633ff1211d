// SPDX-License-Identifier: MIT
// The "Text to Find" dialog: an edit field, the "Whole word" check box and
// an Ok button; Escape or the close box cancel it.
#pragma once

#include "core/dialogs.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace qv::viewer {

class FindTextDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit FindTextDialog(const core::PromptRequest &request, QWidget *owner = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QCheckBox *wholeWordBox() const { return m_wholeWord; }

protected:
    // On opening the edit field has the focus.
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    QCheckBox *m_wholeWord = nullptr;
};

// Runs the dialog modally for a request and returns what the user chose.
core::PromptAnswer RunFindTextDialog(const core::PromptRequest &request);

} // namespace qv::viewer
