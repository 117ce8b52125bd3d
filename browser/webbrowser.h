// SPDX-License-Identifier: MIT
#pragma once

#include "pages.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QTimer;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace browser {
class Page;
}

// The web-browser control: one web engine view with the members the browser
// window uses. Operations that start loading return at once; the two
// notifications report on the GUI thread once LocationName and LocationURL
// describe the new state. A page whose renderer dies gives way to a notice
// that says so; LocationURL stays the page's address, LocationName is the
// notice's title, and Refresh loads the page again.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    // Home and Search go to `pages`.
    explicit WebBrowser(const browser::Pages &pages, QWidget *parent = nullptr);
    // Home and Search go to the default pages.
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // Loads what a user typed (a scheme may be left out). An empty or unusable
    // address is refused with ControlError.
    void Navigate(const QString &address);
    // Refused with ControlError when the view has no page that way.
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();

    bool Busy() const;
    QString LocationName() const;
    QString LocationURL() const;

    const browser::Pages &pages() const { return mPages; }

signals:
    // A load of the page has finished, been stopped or failed.
    void DownloadComplete();
    // A navigation of the page or of one of its frames has completed; `url` is
    // the address of the page or frame concerned.
    void NavigateComplete2(QObject *browser, const QString &url);

private:
    void load(const QUrl &url);
    void expectLoad();
    void finishSupersededLoad();
    void clearHandOver();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onUrlChanged();
    void onPageLoaded();
    void onFrameLoaded(const QString &url);
    void onRenderProcessTerminated(int status);

    const browser::Pages mPages;
    QWebEngineView *mView = nullptr;
    browser::Page *mPage = nullptr;
    // A load asked for and not yet reported by the engine, which starts it a
    // little later; ends by itself should the engine never start it.
    QTimer *mRequested = nullptr;
    bool mLoading = false;
    bool mCommitted = false;
    // A request replaced the running load, which the engine carries on into
    // the new navigation.
    bool mSuperseded = false;
    // The engine ended the replaced load before the new document arrived and
    // reports nothing of the new load: the page's own report ends it.
    bool mUnreported = false;
    // The new document has arrived since the load was replaced.
    bool mArrived = false;
    // The address of the page whose renderer died, while the notice stands in
    // for it; empty otherwise.
    QString mStopped;
    // The notice has been asked for and its load has not started yet.
    bool mNoticeRequested = false;
};
