// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QPainter;

// The main window's 16 x 16 toolbar pictures, drawn in the 16-colour palette
// on the light-grey mask colour that the image list makes transparent. Their
// black is the ink: the toolbar draws it in the palette's button text colour
// where black would not stand out (dark and high-contrast themes), so every
// stroke meant to read as the foreground is drawn in exactly black. On those
// themes the toolbar also brings any other colour that lies on the face (the
// navy rings and lines) to stand out from it.
namespace icons {

constexpr int kSize = 16;

// A picture as it is drawn on the mask colour, in logical pixels.
using Drawing = void (*)(QPainter &);

// The pictures of the toolbar's buttons (see toolbarbuttons.h).
void back(QPainter &p);
void forward(QPainter &p);
void cut(QPainter &p);
void copy(QPainter &p);
void paste(QPainter &p);
void del(QPainter &p);
void properties(QPainter &p);
void largeIcons(QPainter &p);
void smallIcons(QPainter &p);
void list(QPainter &p);
void details(QPainter &p);

// The picture `drawing` draws, for a device pixel ratio; at 1 the designed
// 16 x 16 pixels.
QImage picture(Drawing drawing, qreal dpr = 1.0);

} // namespace icons
