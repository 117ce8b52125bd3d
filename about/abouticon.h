// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace about {

// The About box's 32 x 32 picture: the program's own icon in the 16 colours
// of the classic VGA palette, outlined in black, transparent around it. Drawn
// for a device pixel ratio from the icon's largest picture; at 1 the designed
// 32 x 32 pixels.
QImage AboutIcon(qreal dpr = 1.0);

} // namespace about
