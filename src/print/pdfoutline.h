// SPDX-License-Identifier: MIT
// Adds an outline (the bookmarks a PDF reader shows beside the pages) to a
// PDF that QPdfWriter wrote, which has no way to write one itself.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace qv::print {

struct PdfOutlineEntry
{
    QString title;
    bool topLevel = true; // else under the top-level entry before it
    int page = 0;         // counted from 0
    double top = 0;       // the point shown at the window's top, in points from the page's bottom
};

// Appends the outline to pdf as an incremental update (new objects, the
// catalog pointing at them, a cross-reference section and a trailer), so
// the bytes already written stay as they are and the reader opens with the
// outline shown. An entry after every top-level one's notes stands at the
// top level too. Returns an empty string, or why pdf could not be read
// (it is left unchanged then).
QString AddPdfOutline(QByteArray &pdf, const std::vector<PdfOutlineEntry> &entries);

} // namespace qv::print
