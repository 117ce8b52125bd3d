// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

class QWidget;

namespace tk {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };

// A modal message box with the OK button only. An empty title gives the
// application's name. Returns when the user has dismissed it.
LUMIVAR_CORE_EXPORT void MsgBox(QWidget *owner, const QString &text, MsgIcon icon = MsgIcon::None,
                                const QString &title = {});

} // namespace tk
