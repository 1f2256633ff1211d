// SPDX-License-Identifier: MIT
// A help file as a static web help site: one page per item with the
// outline as navigation, previous and next links, and a search that runs in
// the browser over an index written beside the pages.
#pragma once

#include "core/codepage.h"
#include "core/helpfile.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace qv::cli {

class FolderOutput;

using PageProgress = std::function<void(std::size_t done, std::size_t total)>;

// Writes the site into output: index.html (the help title and the whole
// contents), item-N.html for each item (N its position in the file),
// style.css, search.js and search-index.js. The pages load nothing from
// outside the folder, escape every string and read well without scripts;
// with them, the search box finds the items whose titles and texts hold
// every word typed (as a word or the start of one). The help title, or
// fallbackTitle when it is empty, heads every page. false when a write
// failed (output says why).
bool WriteHtmlSite(const core::HelpFileContents &contents, const core::CodePage &codePage, const QString &fallbackTitle,
                   FolderOutput &output, const PageProgress &progress = {});

// The words the search finds an item by: runs of letters, marks and
// digits, lower-cased, as the browser's script splits a query; in a script
// written without blanks (Han, kana, Thai...) each character of a run and
// each pair of neighbours.
QStringList SearchWords(const QString &text);

} // namespace qv::cli
