// SPDX-License-Identifier: MIT
#pragma once

// Collects what the code under test writes to standard error while it lives.

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace lumivar::test {

class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        mFile.open();
        dup2(mFile.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Stops collecting and returns everything written so far.
    QString text() {
        restore();
        mFile.seek(0);
        return QString::fromLocal8Bit(mFile.readAll());
    }
    // The same, one line each, blank lines left out.
    QStringList lines() { return text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private:
    void restore() {
        if (mSaved < 0)
            return;
        std::fflush(stderr);
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
        mSaved = -1;
    }
    QTemporaryFile mFile;
    int mSaved = -1;
};

} // namespace lumivar::test
