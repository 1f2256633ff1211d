// SPDX-License-Identifier: MIT
// Short human descriptions of a help file: the info line and the outline.
#pragma once

#include "core/helpfile.h"
#include "core/codepage.h"

#include <QString>

#include <string>

namespace qv::cli {

// "FILE: N items (T topics, M notes), help title "S", B bytes"
std::string InfoLine(const QString &path, const core::ReadResult &read, const core::CodePage &codePage);

// One title a line, in file order: topics at column 0, notes indented by two
// spaces under their topic. As in the authoring window's tree, a note before
// the first topic stands at the root, at column 0. Control characters in a
// title are shown as blanks, so that each item keeps to its line.
std::string OutlineText(const core::HelpFileContents &contents, const core::CodePage &codePage);

} // namespace qv::cli
