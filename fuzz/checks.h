// SPDX-License-Identifier: MIT
// The properties the fuzz targets hold the readers, the writer, the Markdown
// builder and the code pages to. Each check aborts with a message on the
// first broken property, so libFuzzer keeps the input and the corpus replay
// in the test suite fails on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::fuzz {

// The editor's reader on any bytes: the count rules, a complete file
// written back byte for byte, and every readable file written and read back
// to the same contents.
void CheckHelpFile(std::string_view bytes);

// The viewer's reader beside the editor's: the same status, and the same
// texts, titles and levels wherever the file holds all of them.
void CheckViewerReader(std::string_view bytes);

// qvl build on any source, mostly with --import: a built file reads back as
// the contents the builder reports, one item per heading of the outline.
void CheckMarkdownBuild(std::string_view bytes);

// Any readable file exported as Markdown in CP1252, where every byte
// survives decoding: the export never refuses, and qvl build reads it back
// as the same document.
void CheckMarkdownExport(std::string_view bytes);

// Every byte string decoded and encoded again in every code page the
// program offers: single-byte pages give every byte back, and text that a
// page can hold comes back as the same text.
void CheckCodePages(std::string_view bytes);

struct Target
{
    const char *name;
    void (*check)(std::string_view);
};

// The targets by name: helpfile, viewer, markdown, export, codepage.
const std::vector<Target> &Targets();
const Target *FindTarget(std::string_view name);

} // namespace qv::fuzz
