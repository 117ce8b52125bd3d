// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/clientarea.h"
#include "toolkit/imagelist.h"

#include <QString>

#include <initializer_list>

class AddressBox;
class QAction;
class QLabel;
class QTimer;
class WebBrowser;

namespace tk {
class Toolbar;
}

// The web-browser window: a toolbar, an address strip and the browser view.
// Open one with `auto *w = new frmBrowser; w->StartingAddress = a; w->Show();`;
// it deletes itself when closed. The window is its own client area.
class frmBrowser : public tk::ClientArea {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);
    ~frmBrowser() override;

    // Read once, when the window loads; set it before the first show.
    QString StartingAddress;

    // Shows the window; the first show loads it.
    void Show() { show(); }
    void setVisible(bool visible) override;

    QTimer *timTimer = nullptr;
    QWidget *picAddress = nullptr;
    AddressBox *cboAddress = nullptr;
    QLabel *lblAddress = nullptr;
    tk::ImageList imlToolbarIcons;
    tk::Toolbar *tbToolBar = nullptr;
    WebBrowser *brwWebBrowser = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void createControls();
    void createToolBar();
    void arrangeTabOrder(std::initializer_list<QWidget *> order);

    void Form_Load();
    void Form_Resize();
    void refreshCaption();
    void setCaption(const QString &text);
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete2();
    void cboAddress_Click();
    void cboAddress_KeyPress(int keyAscii);
    void timTimer_Timer();
    void tbToolBar_ButtonClick(QAction *button);

    bool mLoaded = false;
    bool mbSuppressNavigate = false;
};
