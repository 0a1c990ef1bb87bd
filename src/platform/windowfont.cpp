#include "platform/windowfont.h"

#include "platform/platformsetup.h"

namespace kerno {

QFont windowFont(int pointSize)
{
    // Liberation Sans has Arial's widths, so every layout measured in letter
    // widths holds where Arial itself is missing.
    installFigureFonts();
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace kerno
