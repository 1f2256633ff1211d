// SPDX-License-Identifier: MIT
// The page layout that prints one help item: its title and a page label as
// each page's header, its text wrapped and tab-expanded below. The viewer
// and the main window print with it, each in its own style.
#pragma once

#include <QString>

namespace qv::core {
class Dialogs;
}

namespace qv::print {
class PrintDevice;
}

namespace qv::viewer {

// What differs between the two windows' printouts.
struct PrintStyle
{
    int bodyPoints = 9;
    // The title in 12 points underlined; otherwise in the body font.
    bool largeUnderlinedTitle = false;
    QString jobName;
    // An empty text prints a page with its header; otherwise nothing.
    bool printsEmptyText = true;
};

PrintStyle ViewerPrintStyle();
PrintStyle MainWindowPrintStyle();

// Prints title and text (paragraphs end in CR LF) on a printer the user
// chooses on device; a cancelled choice prints nothing. Printer errors go
// to dialogs.
void PrintHelpItem(print::PrintDevice &device, core::Dialogs &dialogs, const PrintStyle &style, const QString &title,
                   const QString &text);

} // namespace qv::viewer
