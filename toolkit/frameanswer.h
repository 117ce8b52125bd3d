// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

class QWidget;

namespace tk {

// How long a window's last frame may wait for the compositor's answer before
// the window goes all the same: a compositor answers within a frame or two
// (16 ms at 60 Hz), but one that shows the window nowhere may never answer.
inline constexpr int kFrameAnswerBoundMs = 500;

// Returns once the compositor has answered the last frame drawn into the
// top-level window `widget`, or after kFrameAnswerBoundMs; at once where the
// window is not visible or the platform is not Wayland. A window Qt counts as
// unexposed (one whose answer is late) is waited for all the same. Call it right before
// the window is hidden or its native window destroyed.
//
// On Wayland every frame committed asks the compositor to say when it has
// shown it; Qt (6.4) takes the answer on its frame-event thread and frees the
// request there, while hiding or destroying the window on the GUI thread
// frees a request still outstanding and then the window's own state, with no
// lock between the two: a window that goes while the answer is being taken
// frees the same request twice, or leaves that thread a freed window, and the
// program aborts or crashes. An update asked for now is given only after an
// outstanding answer has been taken (at once when none is outstanding); if
// the window draws in that update, it commits a new frame, and that one is
// waited for in turn. Events other than user input are handled meanwhile.
LUMIVAR_CORE_EXPORT void WaitForLastFrameAnswered(QWidget *widget);

} // namespace tk
