// SPDX-License-Identifier: MIT
// Writes a help file as one self-contained HTML page.
#pragma once

#include "core/helpfile.h"
#include "core/codepage.h"

#include <QHash>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace qv::cli {

// An HTML5 page in UTF-8 with its style inline and no script: the help title
// (or pageTitle when the help title is empty) as its title and heading, the
// outline as a navigation list of links (topics with their notes nested),
// then each item as a section (id "item-N", N its position in the file) with
// its title as a heading and its text preformatted with the item's tab size
// and word wrap. Every string is escaped; control characters are shown as
// symbols. The page is also well-formed XML.
std::string ExportHtml(const core::HelpFileContents &contents, const core::CodePage &codePage,
                       const QString &pageTitle);

// The text as HTML character data: markup characters escaped, CR LF, a lone
// CR and a lone LF as one line break (a blank in a title).
QString HtmlEscape(const QString &text, bool title);

// Each title of titles (the items' titles in file order) with the position
// of the first item that bears it, as references [[Title]] find it.
QHash<QString, size_t> FirstOfTitle(const std::vector<QString> &titles);

// A text as HTML character data with its links made links: a web or mail
// address leads to itself, a reference [[Title]] to itemAddress of the first
// item of that title (from FirstOfTitle); a reference to no item stays text,
// marked "missing". The text shown is the text as written.
QString LinkedTextHtml(const QString &text, const QHash<QString, size_t> &firstOfTitle,
                       const std::function<QString(size_t)> &itemAddress);

// A title on one line, as a page's title or a contents entry shows it: CR LF,
// a lone CR and a lone LF each become a blank.
QString OneLineTitle(const QString &title);

} // namespace qv::cli
