// SPDX-License-Identifier: MIT
#include "commondialog.h"

#include "controlerror.h"

#include <QFileDialog>

namespace tk {

// Runs a modal dialog that picks one existing file, offering the filters that nameFilters() makes
// from the caller's text. The picked path is kept for the caller to read afterwards.
QStringList CommonDialog::nameFilters(const QString &filter) {
    QStringList out;
    const QStringList fields = filter.split(QLatin1Char('|'));
    // Fields are taken in pairs, so a last description without a pattern is dropped.
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*)".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QStringList patterns = fields.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        out.append(fields.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
    }
    return out;
}

void CommonDialog::ShowOpen() {
    QFileDialog dialog(mOwner, DialogTitle);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        mFileName = dialog.selectedFiles().constFirst();
        return;
    }
    // A cancel leaves mFileName as it was before the call.
    if (CancelError)
        throw ControlError(QStringLiteral("Cancel was selected."));
}

} // namespace tk
