// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

// The main window's 16 x 16 toolbar pictures, drawn in the 16-colour palette
// on the light-grey mask colour that the image list makes transparent.
namespace icons {

constexpr int kSize = 16;
// Keys in image-list order: Back, Forward, Cut, Copy, Paste, Delete,
// Properties, View Large Icons, View Small Icons, View List, View Details.
QImage toolbarPicture(const QString &key);

} // namespace icons
