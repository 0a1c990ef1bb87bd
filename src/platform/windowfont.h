// The font of Kerno's windows: Arial 11, which Linux machines provide as the
// metric-compatible Liberation Sans.
#pragma once

#include <QFont>

namespace kerno {

/** \brief Maps "Arial" to Liberation Sans (once) and returns Arial at the given
 *  point size. */
QFont windowFont(int pointSize = 11);

} // namespace kerno
