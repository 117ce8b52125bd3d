// SPDX-License-Identifier: MIT
#pragma once

#include "icons.h"

#include "toolkit/toolbar.h"

class frmMain;

// One entry of the main window's toolbar (frmMain::toolbarButtons()): a
// button, or a separator when it has no key. The key is what the clicks are
// told apart by and the button's tip before translation (context "frmMain");
// the image list holds the buttons' pictures under their keys, in the bar's
// order.
struct ToolbarButton {
    const char *key = nullptr;
    icons::Drawing picture = nullptr;
    // What a click runs; none: the view buttons pick their mode, the others
    // say that the button has no code yet.
    void (frmMain::*command)() = nullptr;
    tk::ButtonStyle style = tk::ButtonStyle::Default;
    // The picture points along the bar (Back, Forward) and turns with it.
    bool pointsAlong = false;
};
