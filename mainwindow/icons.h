// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

// The main window's 16 x 16 toolbar pictures, drawn in the 16-colour palette
// on the light-grey mask colour that the image list makes transparent. Their
// black is the ink: the toolbar draws it in the palette's button text colour
// where black would not stand out (dark and high-contrast themes), so every
// stroke meant to read as the foreground is drawn in exactly black. On those
// themes the toolbar also brings any other colour that lies on the face (the
// navy rings and lines) to stand out from it.
namespace icons {

constexpr int kSize = 16;
// Keys in image-list order: Back, Forward, Cut, Copy, Paste, Delete,
// Properties, View Large Icons, View Small Icons, View List, View Details.
// Drawn for a device pixel ratio; at 1 the designed 16 x 16 pixels.
QImage toolbarPicture(const QString &key, qreal dpr = 1.0);

} // namespace icons
