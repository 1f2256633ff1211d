// SPDX-License-Identifier: MIT
// What the shared viewer library adds to the viewer: its own version, for a
// host to compare with the header it was built against.
#include "quorvel/viewer.h"

namespace qv::viewer {

const char *ViewerLibraryVersion()
{
    return QUORVEL_VIEWER_VERSION_STRING;
}

} // namespace qv::viewer
