// SPDX-License-Identifier: MIT
// The page layout that prints one help item: its title and a page label as
// each page's header, its text wrapped and tab-expanded below. The viewer
// and the main window print with it, each in its own style.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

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

// One item of a manual, in outline order.
struct ManualItem
{
    QString title;
    QString text;
    bool topic = true;
};

// Where an item begins in a manual: its page (counted from 1, the title
// page) and the top of its title there, in inches from the paper's top.
struct ManualPlace
{
    int page = 0;
    double y = 0;
};

struct ManualLayout
{
    std::vector<ManualPlace> places; // one for each item; empty when nothing was printed
    int pages = 0;
    double paperHeight = 0; // inches
};

// Told after each item is printed: how many of how many.
using ManualProgress = std::function<void(std::size_t done, std::size_t total)>;

// Prints the items as one manual on a printer the user chooses on device:
// a title page with manualTitle, the contents (every item's title with its
// page number), then each topic from the top of a page under its title,
// with its text and its notes following (each note's title in bold), laid
// out as one item is, the page labels counting on through the manual.
ManualLayout PrintManual(print::PrintDevice &device, core::Dialogs &dialogs, const PrintStyle &style,
                         const QString &manualTitle, const std::vector<ManualItem> &items,
                         const ManualProgress &progress = {});

} // namespace qv::viewer
