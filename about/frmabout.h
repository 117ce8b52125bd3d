// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

// The About box: title, version, two fixed texts, and a button that starts the
// system-information tool. One instance serves the application.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner = nullptr);

    // Shows the box modally, owned by `owner`'s window, and returns when it
    // has been closed. The instance is created on first use.
    static void ShowModal(QWidget *owner);
    // The instance ShowModal uses, or null before its first use.
    static frmAbout *instance();

    // Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot` into
    // `KeyVal` (see KeyValueText for the text of each type). False, with an
    // empty `KeyVal`, when the key cannot be opened for reading and writing or
    // the value cannot be read into 1024 bytes. Throws ControlError for data
    // that fills the whole buffer without a NUL.
    static bool GetKeyValue(quintptr &KeyRoot, QString &KeyName, QString &SubKeyRef,
                            QString &KeyVal);

    void setVisible(bool visible) override;

    // A line drawn on the box, in twips of its client area.
    struct Line {
        QPoint from;
        QPoint to;
        QColor colour;
        int pixels; // line width
    };

    QLabel *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblTitle = nullptr;
    std::array<Line, 2> Line1{};
    QLabel *lblVersion = nullptr;
    QLabel *lblDisclaimer = nullptr;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void fitButtons();
    void applyInk();
    void centreOnOwner();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();
};
