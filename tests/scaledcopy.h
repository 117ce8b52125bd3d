// SPDX-License-Identifier: MIT
#pragma once
// Rows that need Qt started at another scale or DPI, or on a desktop whose
// sans-serif is another family, run again in a copy of the test executable
// with the variable set, since Qt reads them only once.

#include "testmain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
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

// What a copy of the test runs in: only `scaleVariable` of the scale
// variables set, to `scaleValue` (none when it is empty), and the desktop's
// sans-serif in `family` (the suite's own when it is empty).
struct CopyEnvironment {
    QByteArray scaleVariable;
    QByteArray scaleValue;
    QString family;
};

// Runs `rows` of `function` in one copy of this executable; what it wrote.
// The copy has to end of itself and normally (a failed row does not stop
// the others), else every row fails.
inline QByteArray runRowsInCopy(const char *function, const QStringList &rows,
                                const CopyEnvironment &environment) {
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : kScaleVariables)
        env.remove(QLatin1String(v));
    if (!environment.scaleVariable.isEmpty())
        env.insert(QLatin1String(environment.scaleVariable), QLatin1String(environment.scaleValue));
    if (!environment.family.isEmpty())
        env.insert(QLatin1String(kSansFamilyVariable), environment.family);
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const QString &row : rows)
        arguments << QLatin1String(function) + QLatin1Char(':') + row;
    copy.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = copy.waitForFinished(240000);
    QByteArray output = copy.readAll();
    if (!finished || copy.exitStatus() != QProcess::NormalExit)
        output += "\nthe copy did not finish\n";
    return output;
}

// Whether `output` says that `row` of `function` passed.
inline bool rowPassed(const QByteArray &output, const char *function, const QString &row) {
    const QByteArray ran = "::" + QByteArray(function) + '(' + row.toUtf8() + ')';
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("PASS   : ") && line.trimmed().endsWith(ran))
            return true;
    }
    return false;
}

// What `output` says about `row` of `function`: its own lines, each with
// the lines that continue it; all of it when it says nothing of the row.
inline QByteArray rowReport(const QByteArray &output, const char *function, const QString &row) {
    const QByteArray ran = "::" + QByteArray(function) + '(' + row.toUtf8() + ')';
    QByteArray report;
    bool inRow = false;
    for (const QByteArray &line : output.split('\n')) {
        const bool starts = !line.startsWith(' ') && line.contains(" : ");
        if (starts)
            inRow = line.contains(ran);
        if (inRow)
            report += line + '\n';
    }
    return report.isEmpty() ? output : report;
}

// Runs the current row of `function` again in a copy of this executable with
// only `variable` set to `value`; the row fails unless the copy ran it and it
// passed (a skipped row fails too).
inline void runRowAtScale(const char *function, const QByteArray &variable,
                          const QByteArray &value) {
    const QString row = QLatin1String(QTest::currentDataTag());
    const QByteArray output = runRowsInCopy(function, {row}, {variable, value, {}});
    QVERIFY2(rowPassed(output, function, row), output.constData());
}

} // namespace lumivar::test
