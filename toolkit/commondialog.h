// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tk {

// The common file dialog: set DialogTitle, CancelError and Filter, call
// ShowOpen, read FileName. With CancelError on, a cancel throws ControlError.
class LUMIVAR_CORE_EXPORT CommonDialog {
public:
    explicit CommonDialog(QWidget *owner = nullptr)
        : mOwner(owner) {}

    QString DialogTitle;
    bool CancelError = false;
    // "description|pattern|description|pattern..."
    QString Filter;

    void ShowOpen();
    QString FileName() const { return mFileName; }

    // The Filter text as Qt name filters, "description (patterns)". A pattern
    // "*.*" matches every file, as it does on the platform the text comes from.
    static QStringList nameFilters(const QString &filter);

private:
    QPointer<QWidget> mOwner;
    QString mFileName;
};

} // namespace tk
