// SPDX-License-Identifier: MIT
// A help file as a Qt Help project, for Qt Assistant and a program's
// QHelpEngine: the project (.qhp) and its pages, and the compiled
// collection (.qch) when Qt's qhelpgenerator is installed.
#pragma once

#include "core/codepage.h"
#include "core/helpfile.h"

#include <QString>

#include <functional>

namespace qv::cli {

class FolderOutput;

struct QtHelpResult
{
    bool ok = true;
    QString error;
    bool compiled = false; // the .qch was written
    QString note;          // why it was not, when qhelpgenerator is missing
};

// Writes NAME.qhp (its table of contents the outline, every title a
// keyword), a page per item (item-N.html) and, with qhelpgenerator, NAME.qch,
// into output. NAME is baseName; the namespace is made of the help title.
QtHelpResult WriteQtHelp(const core::HelpFileContents &contents, const core::CodePage &codePage,
                         const QString &baseName, FolderOutput &output,
                         const std::function<void(std::size_t, std::size_t)> &progress = {});

// The qhelpgenerator that Qt installed, or an empty string.
QString FindHelpGenerator();

} // namespace qv::cli
