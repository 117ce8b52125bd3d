// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"
#include "platform/regtypes.h"

#include <QString>
#include <QtGlobal>

// The registry, read from a hive file in the registry editor's export format:
//
//   Windows Registry Editor Version 5.00      (or REGEDIT4)
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Some Key]
//   "Text"="C:\\Tools\\a \"quoted\" word"      REG_SZ
//   "Number"=dword:0000abcd                   REG_DWORD
//   "Bytes"=hex:01,02,ff                       REG_BINARY
//   "Other"=hex(7):61,00,00,\                  any type, raw bytes; a trailing
//     00                                       backslash continues the line
//   @="the key's default value"
//
// Key and value names compare case-insensitively. Lines that cannot be read
// (and every value after a section header that cannot be read, up to the next
// good one) are ignored; deletions ("-") define nothing. Only HKEY_LOCAL_MACHINE
// has a hive: MachineHivePath(). The file is read whenever a key is opened
// (hiveparser.h); a file larger than kLargestHive is not read and counts as
// no registry export.
//
// Access rights are judged from the hive file's mode bits alone, for every
// user alike (root included): the owner's bits when the caller's effective uid
// owns the file, else the group's bits when the file's group is one of the
// caller's, else the others' bits. Read rights need the read bit, every other
// right the write bit.
namespace platform {

using HKEY = quintptr;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_BADDB = 1009; // the hive file is not a registry export

constexpr quint32 KEY_QUERY_VALUE = 0x0001;
constexpr quint32 KEY_SET_VALUE = 0x0002;
constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
constexpr quint32 KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr quint32 KEY_NOTIFY = 0x0010;
constexpr quint32 KEY_CREATE_LINK = 0x0020;
constexpr quint32 READ_CONTROL = 0x00020000;
constexpr quint32 KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr quint32 KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// Opens `subKey` (levels separated by "\"; empty or null: the key itself)
// below a root or an open key. Statuses: ERROR_SUCCESS; ERROR_FILE_NOT_FOUND
// for no such key or no hive file; ERROR_ACCESS_DENIED when the rights are
// refused or the file cannot be read; ERROR_BADDB for a file that is not a
// registry export; ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER.
LUMIVAR_CORE_EXPORT long RegOpenKeyExA(HKEY root, const char *subKey, quint32 options,
                                       quint32 samDesired, HKEY *result);

// Reads a value (null or empty name: the default value). `reserved` must be
// null. On success `*cbData` is the data's size; REG_SZ data carries its
// terminating NUL. Data larger than `*cbData` gives ERROR_MORE_DATA with the
// size needed in `*cbData` and the buffer untouched; a null `data` asks for the
// size only. A missing value gives ERROR_FILE_NOT_FOUND; a key opened without
// KEY_QUERY_VALUE gives ERROR_ACCESS_DENIED.
LUMIVAR_CORE_EXPORT long RegQueryValueExA(HKEY key, const char *valueName, quint32 *reserved,
                                          quint32 *type, unsigned char *data, quint32 *cbData);

LUMIVAR_CORE_EXPORT long RegCloseKey(HKEY key);

// $LUMIVAR_MACHINE_HIVE when set, else <sysconfdir>/lumivar/machine.reg.
LUMIVAR_CORE_EXPORT QString MachineHivePath();

} // namespace platform
