// SPDX-License-Identifier: MIT
// The qvl tool's commands: dump, info, outline, build, export and print.
#pragma once

#include <QStringList>

#include <ostream>

namespace qv::cli {

enum ExitCode {
    kExitOk = 0,
    kExitRefused = 1, // a refused file, bad input, a failed write
    kExitUsage = 2,
};

// Runs qvl with its arguments (without the program name), writing UTF-8 to
// out and err. Returns the exit code.
int RunQvl(const QStringList &arguments, std::ostream &out, std::ostream &err);

// The usage text that --help prints.
std::string UsageText();

} // namespace qv::cli
