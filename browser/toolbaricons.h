// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The browser toolbar's pictures, 24 x 24 pixels, drawn on tk::kMaskColor
// (which the image list makes transparent). What they draw in exactly black
// the toolbar draws in the palette's button text colour on a dark theme. Each
// is drawn for a device pixel ratio; at 1 the designed 24 x 24 pixels.
namespace browser::icons {

constexpr int kSize = 24;

QImage back(qreal dpr = 1.0);    // a cyan arrow pointing left
QImage forward(qreal dpr = 1.0); // a cyan arrow pointing right
QImage stop(qreal dpr = 1.0);    // a red disc with a white X
QImage refresh(qreal dpr = 1.0); // a page with two green circular arrows
QImage home(qreal dpr = 1.0);    // a house
QImage search(qreal dpr = 1.0);  // a globe under a magnifying glass

} // namespace browser::icons
