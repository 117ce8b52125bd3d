// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace about {

// The About box's 32 x 32 picture: a lamp's light on a night-blue disc, in the
// 16 colours of the classic VGA palette, transparent around the disc.
QImage AboutIcon();

} // namespace about
