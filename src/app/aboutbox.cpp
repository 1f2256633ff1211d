// SPDX-License-Identifier: MIT
// Not built yet: see the header.
#include "aboutbox.h"

namespace qv::app {

AboutBox::AboutBox(QWidget *owner)
    : m_owner(owner)
{
}

void AboutBox::Show() {}

} // namespace qv::app
