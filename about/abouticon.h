// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace about {

// The About box's 32 x 32 picture: a lamp's light on a night-blue disc, in the
// 16 colours of the classic VGA palette, transparent around the disc. Drawn
// for a device pixel ratio; at 1 the designed 32 x 32 pixels.
QImage AboutIcon(qreal dpr = 1.0);

} // namespace about
