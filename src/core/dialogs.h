// SPDX-License-Identifier: MIT
// Every question and dialog the programs put to the user goes through this
// interface, which knows no widget: the widgets library shows real Qt
// dialogs (QtDialogs), ScriptedDialogs answers tests.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace qv::core {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest
{
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    QWidget *owner = nullptr; // nullptr: a box of its own, without owner
    // Texts for the Yes, No and Cancel buttons, in that order, where the
    // answers need words of their own; a button without one keeps its
    // standard text.
    QStringList buttonTexts = {};
    // The answer Enter gives; nothing: the box's usual one (Yes, or Ok).
    std::optional<MessageAnswer> defaultAnswer = {};
};

struct FileDialogRequest
{
    QString caption;
    // Qt filter strings, e.g. "Help files (*.qvl)"; the first is preselected.
    QStringList filters;
    QString defaultSuffix; // appended when the user types a name without one
    QString initialFolder;
    QString initialName;
    bool overwritePrompt = false; // save dialogs: ask before replacing a file
    // Show each filter by its name alone, without Qt's added pattern list.
    bool hideFilterPatterns = false;
    QWidget *owner = nullptr;
};

// A one-line question with an optional check box (the input box, the
// viewer's find dialog).
struct PromptRequest
{
    QString caption;
    QString prompt;
    QString defaultText;
    QString optionText; // empty: no check box
    QWidget *owner = nullptr;
};

struct PromptAnswer
{
    bool accepted = false; // false: cancelled (Escape, the close box)
    QString text;          // as typed; callers trim as they need
    bool option = false;   // the check box, when there is one
};

// An answer's text without the blanks at its ends, as both programs take
// it; tabs and other white space stay.
inline QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// The print dialog. What it answers is the printer to print on: an empty
// printerName and outputFile ask for the default printer; an outputFile
// prints into that PDF file. The choice holds for one print job.
struct PrintDialogRequest
{
    QWidget *owner = nullptr;
};

struct PrinterChoice
{
    QString printerName;
    QString outputFile;
    int copies = 1;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual MessageAnswer message(const MessageRequest &request) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest &request) = 0;
    // showDialog runs the program's own modal dialog for the request; the Qt
    // implementation calls it, a script answers in its place.
    virtual PromptAnswer prompt(const PromptRequest &request,
                                const std::function<PromptAnswer(const PromptRequest &)> &showDialog) = 0;
    // showDialog runs the print dialog on the printer about to print and
    // returns what the user chose, or nothing for Cancel; a script answers in
    // its place. Without an override the real dialog runs.
    virtual std::optional<PrinterChoice>
    choosePrinter(const PrintDialogRequest &request,
                  const std::function<std::optional<PrinterChoice>(const PrintDialogRequest &)> &showDialog)
    {
        return showDialog(request);
    }
};

} // namespace qv::core
