// SPDX-License-Identifier: MIT
// What the program qvl-view does once its command line is read: shows one
// help file and tells its caller whether there was anything to show.
#pragma once

#include "quorvel/viewer.h"

#include <QString>

namespace qv::core {
class Dialogs;
}

namespace qv::viewer {

// Exit statuses of qvl-view (a mistake on the command line gives 2).
inline constexpr int kShownStatus = 0;
inline constexpr int kNotShownStatus = 1;

// Shows the help file at path (relative to the working folder) and returns
// once its window has been closed: kShownStatus. A file that cannot be
// shown (missing, a folder, no items) is reported to the user through
// dialogs as the viewer always does, and gives kNotShownStatus at once. The
// window opens at topic when it names an item.
int RunViewerProgram(core::Dialogs &dialogs, const QString &path, const QString &title, const HelpTopic &topic = {});

} // namespace qv::viewer
