// SPDX-License-Identifier: MIT
#include "keyvalue.h"

#include "platform/registry.h"
#include "toolkit/controlerror.h"

namespace about {

QString KeyValueText(quint32 type, QByteArrayView buffer, const QString &callerText) {
    const QString whole = QString::fromLocal8Bit(buffer);
    const qsizetype nul = whole.indexOf(QChar(u'\0'));
    if (nul < 0)
        throw tk::ControlError(QStringLiteral("Invalid procedure call or argument"));
    switch (type) {
    case platform::REG_SZ:
        return whole.left(nul);
    case platform::REG_DWORD: {
        // All four bytes count, so 256 (00 01 00 00) keeps its value. A number
        // is shown as the registry editor shows it: unsigned decimal.
        quint32 n = 0;
        for (qsizetype i = 0; i < 4 && i < buffer.size(); ++i)
            n |= quint32(static_cast<unsigned char>(buffer[i])) << (8 * i);
        return QString::number(n);
    }
    default:
        return callerText;
    }
}

} // namespace about
