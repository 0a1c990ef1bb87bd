#include "mainwin/windowfont.h"

#include <QStringList>

namespace kerno {

QFont windowFont(int pointSize)
{
    // Same widths as Arial, so every layout measured in letter widths holds.
    static const bool substituted = [] {
        if (!QFont::substitutes(QStringLiteral("Arial")).contains(QStringLiteral("Liberation Sans")))
            QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace kerno
