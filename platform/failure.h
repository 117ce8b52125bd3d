// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

#include <exception>
#include <stdexcept>
#include <utility>

namespace platform {

// The error by which a control or a platform service refuses a value or an operation it cannot
// honour (a negative size, a view mode out of range, Back with no page to go back to...).
class LUMIVAR_CORE_EXPORT ControlError : public std::runtime_error {
public:
    explicit ControlError(const QString &description)
        : std::runtime_error(description.toStdString())
        , mDescription(description) {}
    QString description() const { return mDescription; }

private:
    QString mDescription;
};

// Describes whatever a failed step threw, for a message box or a log line.
LUMIVAR_CORE_EXPORT QString describe(const std::exception &e);

// Runs one step of a guarded handler: a failure is swallowed so that the next
// step still runs. Returns whether the step succeeded.
template <typename F> bool guarded(F &&step) noexcept {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception &) {
        return false;
    } catch (...) {
        return false;
    }
}

// Runs an unguarded handler. Qt cannot carry an exception out of an event
// handler, so a failure stops the handler here and is reported as one line on
// standard error; the program goes on running.
LUMIVAR_CORE_EXPORT void reportFailure(const char *where, const QString &description);

template <typename F> void unguarded(const char *where, F &&handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception &e) {
        reportFailure(where, describe(e));
    } catch (...) {
        reportFailure(where, QStringLiteral("unknown failure"));
    }
}

} // namespace platform
