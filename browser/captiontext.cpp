// SPDX-License-Identifier: MIT
#include "captiontext.h"

#include <QList>

namespace browser {

namespace {

// Rebuilds a text code point by code point as a one-line caption, using three range tests:
// captionText looks for line breaks first, then drops whatever the other two match.
bool bidirectionalControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

bool breaksTheLine(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString captionText(const QString &pageName) {
    QString caption;
    caption.reserve(pageName.size());
    for (const char32_t c : pageName.toUcs4()) {
        // This test must come first: tab (0x09) is also below 0x20, so control() would drop it and
        // join the words around it. A CR LF pair gives two blanks.
        if (breaksTheLine(c))
            caption += QLatin1Char(' ');
        else if (!control(c) && !bidirectionalControl(c))
            caption += QStringView(QChar::fromUcs4(c));
    }
    return caption;
}

} // namespace browser
