// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>

// The text of a registry value as the About box reads it: the whole data
// buffer is taken from the 8-bit code page and cut before its first NUL.
namespace about {

constexpr std::size_t kValueBufferSize = 1024;

// REG_SZ gives the cut text; REG_DWORD the unsigned decimal number of the
// buffer's first four bytes (least significant first); any other type leaves
// `callerText` as it was. Throws ControlError when the buffer holds no NUL.
QString KeyValueText(quint32 type, QByteArrayView buffer, const QString &callerText);

} // namespace about
