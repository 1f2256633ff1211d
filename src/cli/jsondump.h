// SPDX-License-Identifier: MIT
// The help file as JSON, its strings converted to UTF-8.
#pragma once

#include "core/helpfile.h"
#include "core/codepage.h"

#include <QString>

#include <ostream>
#include <string>

namespace qv::cli {

// A JSON string literal in UTF-8, quotes included. Control characters
// (C0, DEL and C1) are written as escapes, so that CR LF reads as \r\n and a
// byte that the code page leaves undefined stays visible; every other
// character is written as it is.
std::string JsonString(const QString &text);

// {"helpTitle": S, "items": [{"title": S, "text": S, "level": N,
// "tabSpaces": N, "wordWrap": N}, ...]} in file order, one item a line,
// ending with a newline.
std::string DumpJson(const core::HelpFileContents &contents, const core::CodePage &codePage);
// The same, written item by item, so a document of many items is never held
// twice in memory.
void WriteJson(std::ostream &out, const core::HelpFileContents &contents, const core::CodePage &codePage);

} // namespace qv::cli
