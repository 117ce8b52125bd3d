// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QLineEdit;

namespace browser {

// A page's alert, confirm or prompt box (a leave-page question comes as a
// confirm). Its texts come from the page and are shown as plain text. However
// long the text, the box stays within the screen's available area: the text
// scrolls inside it, and the buttons stay on the screen.
class PageDialog : public QDialog {
    Q_OBJECT
public:
    PageDialog(QWidget *parent, const QUrl &origin, const QString &message, bool canCancel,
               const QString *promptDefault);

    QString input() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToScreen();

    QLineEdit *mInput = nullptr;
};

} // namespace browser
