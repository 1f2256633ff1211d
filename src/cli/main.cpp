// SPDX-License-Identifier: MIT
// qvl: dumps, describes, builds and exports help files from the command line.
#include "cli/commands.h"

#include <QStringList>

#include <iostream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return qv::cli::RunQvl(arguments, std::cout, std::cerr);
}
