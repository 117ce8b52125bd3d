// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

// The browser toolbar's pictures, 24 x 24 pixels, drawn on the mask colour
// (which the image list makes transparent). What they draw in exactly black
// the toolbar draws in the palette's button text colour on a dark theme.
namespace browser::icons {

constexpr int kSize = 24;
inline QColor maskColor() {
    return QColor(192, 192, 192);
}

QImage back();    // a cyan arrow pointing left
QImage forward(); // a cyan arrow pointing right
QImage stop();    // a red disc with a white X
QImage refresh(); // a page with two green circular arrows
QImage home();    // a house
QImage search();  // a globe under a magnifying glass

} // namespace browser::icons
