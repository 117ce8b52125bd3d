// SPDX-License-Identifier: MIT
#pragma once

#include "pages.h"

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
// Open one with `auto *w = new frmBrowser(pages); w->StartingAddress = a;
// w->Show();`; it deletes itself when closed. The window is its own client
// area.
class frmBrowser : public tk::ClientArea {
    Q_OBJECT
public:
    // Home and Search go to `pages`.
    explicit frmBrowser(const browser::Pages &pages, QWidget *parent = nullptr);
    // Home and Search go to the default pages.
    explicit frmBrowser(QWidget *parent = nullptr);
    ~frmBrowser() override;

    // The address the window loads. Set it before the first Show(), which
    // reads it once; later changes have no effect.
    QString StartingAddress;

    // The first call loads the window: the Load handler shows it, lays it out
    // and starts loading StartingAddress. Later calls only show it.
    void Show();

    QTimer *timTimer = nullptr;
    QWidget *picAddress = nullptr;
    AddressBox *cboAddress = nullptr;
    QLabel *lblAddress = nullptr;
    tk::ImageList imlToolbarIcons;
    tk::Toolbar *tbToolBar = nullptr;
    WebBrowser *brwWebBrowser = nullptr;

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createControls(const browser::Pages &pages);
    void createToolBar();
    void createKeys();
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
    // The desktop's browser keys run the toolbar's handler for their button.
    void pressToolbarButton(const QString &key);
    void focusAddressBox();

    bool mLoaded = false;
    bool mbSuppressNavigate = false;
};
