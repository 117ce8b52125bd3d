// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Where the children placed in twips stand from their parent's leading edge
// (its left edge, or its right one when it lays out right to left), in
// pixels. A child keeps that offset when its parent's width or direction
// changes, when it changes its own width (a label that sizes itself to its
// text) and when it is put into another parent: in a right-to-left parent
// the children keep their distance from its right edge, as Qt's mirrored
// layouts keep theirs.
namespace tk::leading {

// Whether the child's client coordinates are mirrored (its parent lays out
// right to left).
bool mirrored(const QWidget *w);

// The pixel x at which a child `width` wide stands at `offset` from its
// parent's leading edge.
int visualX(const QWidget *w, int offset, int width);

// The child's offset. Left to right, where it stands (whoever put it there);
// mirrored, the one it was given, or in a child that was never given one,
// the one its place gives.
int offsetOf(const QWidget *w);

// Gives the child `offset` and keeps it there from now on; it is not moved
// here.
void keep(QWidget *w, int offset);

} // namespace tk::leading
