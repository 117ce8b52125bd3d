// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

// Whether a file the program reads code or texts from may be trusted: the
// dynamic loader's rule for secure paths, which the plugin loader and the
// catalogues follow alike. Every path given must have no symbolic links left
// in it. Each answer is empty when the path may be trusted, else the reason
// it may not, naming the path concerned.
namespace platform {

// A file or directory may be trusted when root or the user the program runs
// as owns it and no one else (its group, others) may write to it.
LUMIVAR_CORE_EXPORT QString untrustedReason(const QString &path);

// The directories above `dir`, up to the root, by the same rule: whoever may
// write to one of them could put another directory in place of the one
// checked between the check and the read. A sticky directory root owns (as
// /tmp) may be writable by all: others may add entries to it, but not rename
// or remove the ones they do not own.
LUMIVAR_CORE_EXPORT QString untrustedAncestorReason(const QString &dir);

// A file, its directory and every directory above, in that order from the
// top: once all of them may be trusted, only root or the user can change
// what the path names.
LUMIVAR_CORE_EXPORT QString untrustedFileReason(const QString &file);

} // namespace platform
