// SPDX-License-Identifier: MIT
#include "webbrowser.h"

#include "page.h"
#include "pageaccessibility.h"

#include "toolkit/controlerror.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineView>

namespace {

// How long a requested load may take to show up before Busy stops waiting for
// it: the engine drops some requests silently (a javascript: address, the same
// fragment again).
constexpr int kRequestGraceMs = 3000;

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : WebBrowser(browser::Pages(), parent) {}

WebBrowser::WebBrowser(const browser::Pages &pages, QWidget *parent)
    : QWidget(parent)
    , mPages(pages) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mView = new QWebEngineView(this);
    layout->addWidget(mView);
    setFocusProxy(mView);
    browser::readAsPage(this, mView);

    // Qt 6's default profile is off the record: nothing of a visit is kept.
    mPage = new browser::Page(
        mView, [this](const QString &url) { onFrameLoaded(url); },
        [this](const QString &) { onPageLoaded(); });
    mView->setPage(mPage);

    connect(mPage, &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(mPage, &QWebEnginePage::urlChanged, this, &WebBrowser::onUrlChanged);
    connect(mPage, &QWebEnginePage::titleChanged, this, [this] {
        if (mLoading)
            mCommitted = true;
    });
    connect(mPage, &QWebEnginePage::navigationRequested, this,
            [this](QWebEngineNavigationRequest &request) {
                if (request.isMainFrame())
                    finishSupersededLoad();
            });
    connect(mPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                onRenderProcessTerminated(status);
            });

    mRequested = new QTimer(this);
    mRequested->setSingleShot(true);
    mRequested->setInterval(kRequestGraceMs);

    // Asking for the history makes Qt set up the page's empty document, and
    // with it the view's render widget, now, while the window is hidden. A
    // render widget that appears once the window is shown makes Qt destroy
    // and re-create the native window with the (OpenGL) surface the widget
    // needs, which the user sees as a flicker.
    mPage->history()->count();
}

WebBrowser::~WebBrowser() {
    // Destroyed under one of the page's dialogs (its window closed while the
    // dialog's event loop ran): the view and the page must outlive the call.
    if (mPage->dialogRunning())
        mPage->abandon();
}

void WebBrowser::Navigate(const QString &address) {
    const QUrl url = QUrl::fromUserInput(address);
    // "http://" alone parses, but names no place to load from.
    const QString scheme = url.scheme();
    const bool needsHost = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("ftp") || scheme == QLatin1String("ws") ||
                           scheme == QLatin1String("wss");
    if (address.trimmed().isEmpty() || url.isEmpty() || !url.isValid() ||
        (url.host().isEmpty() && needsHost))
        throw tk::ControlError(QStringLiteral("Invalid address: \"%1\"").arg(address));
    load(url);
}

void WebBrowser::load(const QUrl &url) {
    // A javascript: address runs in the page and loads nothing.
    if (url.scheme() != QLatin1String("javascript"))
        expectLoad();
    mPage->load(url);
}

void WebBrowser::expectLoad() {
    finishSupersededLoad();
    mRequested->start();
}

void WebBrowser::clearHandOver() {
    mSuperseded = false;
    mUnreported = false;
    mArrived = false;
}

void WebBrowser::GoBack() {
    if (!mPage->history()->canGoBack())
        throw tk::ControlError(QStringLiteral("There is no page to go back to"));
    expectLoad();
    mPage->triggerAction(QWebEnginePage::Back);
}

void WebBrowser::GoForward() {
    if (!mPage->history()->canGoForward())
        throw tk::ControlError(QStringLiteral("There is no page to go forward to"));
    expectLoad();
    mPage->triggerAction(QWebEnginePage::Forward);
}

void WebBrowser::GoHome() {
    load(mPages.home);
}

void WebBrowser::GoSearch() {
    load(mPages.search);
}

void WebBrowser::Refresh() {
    // The notice's own document is not what Refresh reloads.
    if (!mStopped.isEmpty()) {
        load(QUrl(mStopped));
        return;
    }
    if (!mPage->url().isEmpty())
        expectLoad();
    mPage->triggerAction(QWebEnginePage::Reload);
}

void WebBrowser::Stop() {
    mPage->triggerAction(QWebEnginePage::Stop);
    // Busy ends at once; the engine reports the stopped load a little later.
    mRequested->stop();
    mLoading = false;
    clearHandOver();
}

bool WebBrowser::Busy() const {
    return mLoading || mRequested->isActive();
}

QString WebBrowser::LocationName() const {
    if (!mStopped.isEmpty())
        return browser::Page::stoppedTitle();
    return mPage->title();
}

QString WebBrowser::LocationURL() const {
    if (!mStopped.isEmpty())
        return mStopped;
    return mPage->url().toString(QUrl::FullyEncoded);
}

// A new navigation of the page ends a load whose document is already shown
// without the engine reporting its end: that navigation has completed.
void WebBrowser::finishSupersededLoad() {
    if (!mLoading)
        return;
    // The engine counts the new navigation as part of the load it replaces.
    mSuperseded = true;
    mArrived = false;
    if (!mCommitted)
        return;
    mCommitted = false;
    emit NavigateComplete2(this, LocationURL());
    emit DownloadComplete();
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // Any load but the notice's own ends the notice.
        if (mNoticeRequested)
            mNoticeRequested = false;
        else
            mStopped.clear();
        mRequested->stop();
        mLoading = true;
        mCommitted = false;
        clearHandOver();
        return;
    }
    // The end of the load a new request replaced, reported after the request
    // and before the new document arrived: it was reported when the request
    // was made. The engine, which had folded the new navigation into that
    // load, reports nothing more; the new document's own report ends it.
    if (mLoading && mSuperseded && !mArrived) {
        mSuperseded = false;
        mUnreported = true;
        mCommitted = false;
        return;
    }
    // Succeeded, stopped or failed. A navigation completed if the load put a
    // document (the page, part of it, or an error page) into the view.
    const bool completed = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                           info.isErrorPage() || mCommitted;
    // After Stop the load has ended already, and a request made since then
    // still waits for its own start.
    if (mLoading)
        mRequested->stop();
    mLoading = false;
    mCommitted = false;
    clearHandOver();
    if (completed)
        emit NavigateComplete2(this, LocationURL());
    emit DownloadComplete();
}

void WebBrowser::onUrlChanged() {
    if (mLoading) {
        mCommitted = true;
        mArrived = true;
        return;
    }
    // A navigation inside the document (a fragment, the history API).
    mRequested->stop();
    emit NavigateComplete2(this, LocationURL());
}

void WebBrowser::onPageLoaded() {
    // Only a load the engine leaves unreported ends here, once its document
    // has arrived: an earlier report is the replaced document's.
    if (!mLoading || !mUnreported || !mArrived)
        return;
    mRequested->stop();
    mLoading = false;
    mCommitted = false;
    clearHandOver();
    emit NavigateComplete2(this, LocationURL());
    emit DownloadComplete();
}

void WebBrowser::onFrameLoaded(const QString &url) {
    // Frames that load with the page are covered by the page's own completion.
    if (!mLoading)
        emit NavigateComplete2(this, url);
}

void WebBrowser::onRenderProcessTerminated(int status) {
    // The view stays usable: the next Navigate or Refresh starts a new renderer.
    const bool wasBusy = Busy();
    mRequested->stop();
    mLoading = false;
    mCommitted = false;
    clearHandOver();
    // A renderer that died stands in the view as a notice, which is shown
    // once: should the notice's own renderer die too, nothing more is tried.
    const QString address = LocationURL();
    if (status != QWebEnginePage::NormalTerminationStatus && mStopped.isEmpty() &&
        !address.isEmpty()) {
        mStopped = address;
        mNoticeRequested = true;
        mPage->showStoppedNotice(address);
    }
    if (wasBusy)
        emit DownloadComplete();
}
