// SPDX-License-Identifier: MIT
#include "linkopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv::widgets {

void DesktopLinkOpener::open(const QString &address)
{
    // The result is not looked at: an address that no program takes is
    // ignored silently.
    (void)QDesktopServices::openUrl(QUrl(address));
}

LinkOpener &DesktopLinks()
{
    static DesktopLinkOpener opener;
    return opener;
}

} // namespace qv::widgets
