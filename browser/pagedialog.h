// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QSize>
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

// The largest client size a box may take so that it and its frame fit in
// `available`, given the frame and client sizes as Qt reads them now. A
// decoration that would take half the area or more is no frame: Qt reads
// the root window as the frame while the window manager is still taking the
// box in, and its margins then span the whole screen.
QSize roomOnScreen(QSize available, QSize frame, QSize client);

} // namespace browser
