// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QStringList>

namespace qv::widgets {

QFont UiFont(const QString &family, int points)
{
    QFont font;
    // Qt tries the families in order, so the requested one wins wherever it is installed.
    font.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
    // The hint guides Qt's choice when none of the listed families is found.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace qv::widgets
