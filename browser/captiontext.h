// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace browser {

// A page's name as a window caption shows it: a text from outside, shown and
// never obeyed. Control characters (C0, DEL, C1) are dropped, those that
// break a line (tab, line feed, the line and paragraph separators) becoming
// one blank, and so are the bidirectional controls (embeddings, overrides,
// isolates and the directional marks), so that the caption reads in the
// order it was written and on one line. Everything else stays as it is.
QString captionText(const QString &pageName);

} // namespace browser
