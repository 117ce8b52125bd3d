// SPDX-License-Identifier: MIT
#pragma once
// Rows that need Qt started at another scale or DPI run again in a copy of
// the test executable with the variable set, since Qt reads them only once.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace lumivar::test {

// The variables that change Qt's scale; a copy has none but its row's own.
inline constexpr const char *kScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                                  "QT_FONT_DPI"};

// Whether this process runs with `variable` at `value` (none of them when
// `variable` is empty) and no other scale variable set.
inline bool runsAtScale(const QByteArray &variable, const QByteArray &value) {
    for (const char *v : kScaleVariables) {
        const QByteArray here = qgetenv(v);
        if (variable == v ? here != value : !here.isEmpty())
            return false;
    }
    return true;
}

// Runs the current row of `function` again in a copy of this executable with
// only `variable` set to `value`; the row fails unless the copy ran it and it
// passed (a skipped row fails too).
inline void runRowAtScale(const char *function, const QByteArray &variable,
                          const QByteArray &value) {
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : kScaleVariables)
        env.remove(QLatin1String(v));
    if (!variable.isEmpty())
        env.insert(QLatin1String(variable), QLatin1String(value));
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    const QString row = QLatin1String(QTest::currentDataTag());
    copy.start(QCoreApplication::applicationFilePath(),
               {QLatin1String(function) + QLatin1Char(':') + row});
    QVERIFY(copy.waitForFinished(240000));
    const QByteArray output = copy.readAll();
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, output.constData());
    const QByteArray ran = "::" + QByteArray(function) + '(' + row.toUtf8() + ')';
    bool passed = false;
    for (const QByteArray &line : output.split('\n'))
        passed = passed || (line.startsWith("PASS   : ") && line.trimmed().endsWith(ran));
    QVERIFY2(passed, output.constData());
}

} // namespace lumivar::test
