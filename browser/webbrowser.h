// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTimer;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineView;

// The web-browser control: one web engine view with the members the browser
// window uses. Operations that start loading return at once; the two
// notifications report on the GUI thread once LocationName and LocationURL
// describe the new state.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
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

    // The component's own home and search pages (public defaults).
    static QUrl HomePage();
    static QUrl SearchPage();
    static void SetHomePage(const QUrl &url);
    static void SetSearchPage(const QUrl &url);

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
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onUrlChanged();
    void onFrameLoaded(const QString &url);
    void onRenderProcessTerminated();

    QWebEngineView *mView = nullptr;
    QWebEnginePage *mPage = nullptr;
    // A load asked for and not yet reported by the engine, which starts it a
    // little later; ends by itself should the engine never start it.
    QTimer *mRequested = nullptr;
    bool mLoading = false;
    bool mCommitted = false;
};
