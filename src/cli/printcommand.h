// SPDX-License-Identifier: MIT
// qvl print: one item of a help file laid out as either window prints it,
// written to a PDF file without a display.
#pragma once

#include "core/helpfile.h"

#include <QString>

#include <optional>
#include <ostream>

namespace qv::core {
class CodePage;
}

namespace qv::cli {

struct PrintRequest
{
    std::optional<int> itemNumber; // 1-based, in file order
    std::optional<QString> title;  // else the first item with this title
    QString output;
    bool viewerStyle = false;
    std::optional<QString> paper; // "Letter" or "A4"; else the locale's
};

// Prints the item into request.output. Returns the exit code; a refusal is
// told on err and leaves no output file.
int PrintItemToPdf(const core::HelpFileContents &contents, const core::CodePage &codePage, const PrintRequest &request,
                   std::ostream &err);

class ProgressLine;

struct PublishPdfRequest
{
    QString output;
    bool viewerStyle = false;
    std::optional<QString> paper; // "Letter" or "A4"; else the locale's
    QString fallbackTitle;        // the title page's when the help title is empty
    ProgressLine *progress = nullptr;
};

// Writes the whole help as one PDF manual into request.output: a title
// page, the contents with page numbers, every item in outline order in the
// print layout, an outline of bookmarks and the help title as its
// metadata title. Returns the exit code; a refusal leaves no output file.
int PublishPdf(const core::HelpFileContents &contents, const core::CodePage &codePage, const PublishPdfRequest &request,
               std::ostream &err);

} // namespace qv::cli
