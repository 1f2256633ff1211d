// SPDX-License-Identifier: MIT
#include "icon.h"

#include <QSize>

// Resources of a static library are registered by hand, outside any namespace.
static bool InitIconResource()
{
    Q_INIT_RESOURCE(quorvel);
    return true;
}

namespace qv::widgets {

QIcon ProgramIcon()
{
    static const bool registered = InitIconResource();
    (void)registered;
    const QIcon icon(QStringLiteral(":/quorvel/quorvel.svg"));
    // Without an image reader for it the icon draws nothing.
    return icon.pixmap(QSize(16, 16)).isNull() ? QIcon() : icon;
}

} // namespace qv::widgets
