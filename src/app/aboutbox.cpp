// SPDX-License-Identifier: MIT
// Not built yet: see the header.
#include "aboutbox.h"

namespace qv::app {

AboutBox::AboutBox(MainWindow &window)
    : m_window(window)
{
}

void AboutBox::Show() {}

} // namespace qv::app
