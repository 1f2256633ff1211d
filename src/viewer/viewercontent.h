// SPDX-License-Identifier: MIT
// What a viewer window shows: the items read from its help file and the code
// page their bytes are in. The window fills it once; its handlers read it.
#pragma once

#include "viewerfile.h"

#include "core/codepage.h"

#include <memory>

namespace qv::viewer {

struct ViewerContent
{
    ViewerDocument doc;
    std::shared_ptr<const core::CodePage> codePage;

    bool holds(int item) const { return item >= 1 && item <= doc.count(); }
};

} // namespace qv::viewer
