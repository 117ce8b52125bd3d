// SPDX-License-Identifier: MIT
// frmMain: its toolbar's buttons, in one place.
#include "toolbarbuttons.h"

#include "frmmain.h"
#include "viewmodes.h"

#include "toolkit/views.h"

std::span<const ToolbarButton> frmMain::toolbarButtons() {
    using tk::ButtonStyle;
    using V = tk::ListView;
    static const ToolbarButton buttons[] = {
        {},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Back"), icons::back, nullptr, ButtonStyle::Default, true},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Forward"), icons::forward, nullptr, ButtonStyle::Default,
         true},
        {},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Cut"), icons::cut, &frmMain::mnuEditCut_Click},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Copy"), icons::copy, &frmMain::mnuEditCopy_Click},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Paste"), icons::paste, &frmMain::mnuEditPaste_Click},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Delete"), icons::del, &frmMain::mnuFileDelete_Click},
        {},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Properties"), icons::properties,
         &frmMain::mnuFileProperties_Click},
        {},
        // The view buttons, one group in mode order.
        {viewmodes::kButtonKeys[V::LargeIcons], icons::largeIcons, nullptr,
         ButtonStyle::ButtonGroup},
        {viewmodes::kButtonKeys[V::SmallIcons], icons::smallIcons, nullptr,
         ButtonStyle::ButtonGroup},
        {viewmodes::kButtonKeys[V::List], icons::list, nullptr, ButtonStyle::ButtonGroup},
        {viewmodes::kButtonKeys[V::Details], icons::details, nullptr, ButtonStyle::ButtonGroup},
    };
    return buttons;
}
