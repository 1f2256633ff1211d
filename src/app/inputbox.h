// SPDX-License-Identifier: MIT
// The main window's one-line question: a prompt, a text field, an optional
// check box and an "Ok" button, laid out from the texts' extents.
#pragma once

#include "core/dialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv::app {

enum class InputOption { None, WordWrap, WholeWord };

// The check box text for an option; "" for none.
QString InputOptionText(InputOption option);

class InputBoxDialog final : public QDialog
{
    Q_OBJECT

public:
    // parent: the window the box is centred over (nullptr: the screen).
    InputBoxDialog(const core::PromptRequest &request, QWidget *parent);

    // The field's text as typed, untrimmed.
    QString text() const;
    bool optionChecked() const;
    bool hasOption() const { return m_option != nullptr; }
    bool multiLine() const { return m_multiLine != nullptr; }

    QLabel *promptLabel() const { return m_prompt; }
    QWidget *field() const;
    QCheckBox *optionBox() const { return m_option; }
    QPushButton *okButton() const { return m_ok; }

    // The layout figures, for the layout test.
    int boxWidth() const { return m_boxWidth; }
    int fieldHeight() const { return m_fieldHeight; }

private:
    QLabel *m_prompt = nullptr;
    QLineEdit *m_singleLine = nullptr;
    QPlainTextEdit *m_multiLine = nullptr;
    QCheckBox *m_option = nullptr;
    QPushButton *m_ok = nullptr;
    int m_boxWidth = 0;
    int m_fieldHeight = 0;
};

// Shows the box modally and returns its answer: accepted only through Ok;
// the text with leading and trailing blanks removed.
core::PromptAnswer RunInputBox(const core::PromptRequest &request);

// Asks through the dialog interface (a test script answers in place of the
// real box). findWholeWord is cleared on every opening and set only when Ok
// confirms a checked "Whole word" box. The answer's text is trimmed.
core::PromptAnswer InputBox(core::Dialogs &dialogs, QWidget *parent, const QString &prompt, const QString &caption,
                            const QString &defaultText, InputOption option, bool &findWholeWord);

} // namespace qv::app
