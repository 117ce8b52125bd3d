// SPDX-License-Identifier: MIT
#include "webbrowser.h"

#include "toolkit/controlerror.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>
#include <utility>

namespace {

QUrl &homePage() {
    static QUrl url(QStringLiteral("https://www.wikipedia.org/"));
    return url;
}

QUrl &searchPage() {
    static QUrl url(QStringLiteral("https://duckduckgo.com/"));
    return url;
}

// How long a requested load may take to show up before Busy stops waiting for
// it: the engine drops some requests silently (a javascript: address, the same
// fragment again).
constexpr int kRequestGraceMs = 3000;

// Qt's widgets offer no frame API, so a frame's completed navigation is
// reported by a script that runs in every subframe, in a world of its own that
// the page's scripts cannot reach, once the frame's document is ready. It
// reports through the console with a per-process secret, so that a page cannot
// fake the report.
const QString &frameReportPrefix() {
    static const QString prefix =
        QStringLiteral("lumivar-frame-%1-%2 ")
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return prefix;
}

QWebEngineScript frameReportScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("lumivar-frame-report"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral("if (window !== window.top) console.log('%1' + "
                                        "location.href);")
                             .arg(frameReportPrefix()));
    return script;
}

// A page's alert, confirm or prompt box (a leave-page question comes as a
// confirm). Its texts come from the page and are shown as plain text.
class PageDialog : public QDialog {
public:
    PageDialog(QWidget *parent, const QUrl &origin, const QString &message, bool canCancel,
               const QString *promptDefault)
        : QDialog(parent) {
        const QString from = origin.toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                             QUrl::RemoveQuery | QUrl::RemoveFragment);
        setWindowTitle(from.isEmpty() || from == QLatin1String("null")
                           ? QApplication::applicationName()
                           : QStringLiteral("The page at %1 says").arg(from));
        auto *layout = new QVBoxLayout(this);
        auto *text = new QLabel(message, this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(text);
        if (promptDefault) {
            mInput = new QLineEdit(*promptDefault, this);
            mInput->selectAll();
            layout->addWidget(mInput);
        }
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        if (canCancel)
            buttons->addButton(QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    QString input() const { return mInput ? mInput->text() : QString(); }

private:
    QLineEdit *mInput = nullptr;
};

class Page : public QWebEnginePage {
public:
    Page(QWidget *view, std::function<void(const QString &)> onFrameLoaded)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), view)
        , mView(view)
        , mOnFrameLoaded(std::move(onFrameLoaded)) {}

    bool dialogRunning() const { return mDialogs > 0; }

    // The browser that shows the page is being destroyed while one of the
    // page's dialogs runs. The engine is inside the call that asked for the
    // dialog and goes on using the page when it returns, so the view (which
    // owns the page) is handed over here: the dialogs close at once, and the
    // view goes once the last of them has returned.
    void abandon() {
        mAbandoned = true;
        mOnFrameLoaded = nullptr;
        mView->hide();
        mView->setParent(nullptr);
        for (const QPointer<PageDialog> &box : std::as_const(mBoxes)) {
            if (box)
                box->reject();
        }
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override {
        if (message.startsWith(frameReportPrefix())) {
            if (mOnFrameLoaded)
                mOnFrameLoaded(message.mid(frameReportPrefix().size()));
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
    }

    void javaScriptAlert(const QUrl &origin, const QString &message) override {
        runDialog(origin, message, false, nullptr, nullptr);
    }

    bool javaScriptConfirm(const QUrl &origin, const QString &message) override {
        return runDialog(origin, message, true, nullptr, nullptr);
    }

    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override {
        return runDialog(origin, message, true, &defaultValue, result);
    }

private:
    // The engine wants the answer before the call returns (the widget API
    // offers no later answer), so the box runs an event loop of its own. It is
    // modal to the page's window alone: the other windows take input meanwhile,
    // though the engine itself does no other work, for any page, until the
    // answer is given. The box belongs to the view, which outlives the call
    // however the window ends (see abandon()).
    bool runDialog(const QUrl &origin, const QString &message, bool canCancel,
                   const QString *promptDefault, QString *result) {
        if (mAbandoned)
            return false;
        QPointer<PageDialog> box = new PageDialog(mView, origin, message, canCancel, promptDefault);
        box->setWindowModality(Qt::WindowModal);
        mBoxes.append(box);
        ++mDialogs;
        const int answer = box->exec();
        --mDialogs;
        mBoxes.removeAll(box);
        const bool accepted = box && answer == QDialog::Accepted && !mAbandoned;
        if (accepted && result)
            *result = box->input();
        delete box;
        if (mAbandoned && mDialogs == 0)
            mView->deleteLater();
        return accepted;
    }

    QWidget *mView;
    std::function<void(const QString &)> mOnFrameLoaded;
    QList<QPointer<PageDialog>> mBoxes;
    int mDialogs = 0;
    bool mAbandoned = false;
};

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mView = new QWebEngineView(this);
    layout->addWidget(mView);
    setFocusProxy(mView);

    // Qt 6's default profile is off the record: nothing of a visit is kept.
    mPage = new Page(mView, [this](const QString &url) { onFrameLoaded(url); });
    mView->setPage(mPage);

    QWebEngineSettings *settings = mPage->settings();
    // Qt lets a page from a local file read any other local file; Chromium does not.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    mPage->scripts().insert(frameReportScript());

    // Every permission a page asks for is denied; unanswered it would stay
    // pending for ever. Nothing else is connected on purpose: without
    // createWindow the engine opens no window for window.open or
    // target=_blank; with downloadRequested unconnected a download is
    // cancelled; with certificateError unconnected a bad certificate is
    // rejected.
    connect(mPage, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                mPage->setFeaturePermission(origin, feature,
                                            QWebEnginePage::PermissionDeniedByUser);
            });
    connect(mPage, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(mPage, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });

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
            &WebBrowser::onRenderProcessTerminated);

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
    auto *page = static_cast<Page *>(mPage);
    if (page->dialogRunning())
        page->abandon();
}

void WebBrowser::Navigate(const QString &address) {
    const QUrl url = QUrl::fromUserInput(address);
    // "http://" alone parses, but names no place to load from.
    static const QStringList needHost = {QStringLiteral("http"), QStringLiteral("https"),
                                         QStringLiteral("ftp"), QStringLiteral("ws"),
                                         QStringLiteral("wss")};
    if (address.trimmed().isEmpty() || url.isEmpty() || !url.isValid() ||
        (url.host().isEmpty() && needHost.contains(url.scheme())))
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
    load(homePage());
}

void WebBrowser::GoSearch() {
    load(searchPage());
}

void WebBrowser::Refresh() {
    if (!mPage->url().isEmpty())
        expectLoad();
    mPage->triggerAction(QWebEnginePage::Reload);
}

void WebBrowser::Stop() {
    mPage->triggerAction(QWebEnginePage::Stop);
    // Busy ends at once; the engine reports the stopped load a little later.
    mRequested->stop();
    mLoading = false;
}

bool WebBrowser::Busy() const {
    return mLoading || mRequested->isActive();
}

QString WebBrowser::LocationName() const {
    return mPage->title();
}

QString WebBrowser::LocationURL() const {
    return mPage->url().toString(QUrl::FullyEncoded);
}

QUrl WebBrowser::HomePage() {
    return homePage();
}
QUrl WebBrowser::SearchPage() {
    return searchPage();
}
void WebBrowser::SetHomePage(const QUrl &url) {
    homePage() = url;
}
void WebBrowser::SetSearchPage(const QUrl &url) {
    searchPage() = url;
}

// A new navigation of the page ends a load whose document is already shown
// without the engine reporting its end: that navigation has completed.
void WebBrowser::finishSupersededLoad() {
    if (!mLoading || !mCommitted)
        return;
    mCommitted = false;
    emit NavigateComplete2(this, LocationURL());
    emit DownloadComplete();
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        mRequested->stop();
        mLoading = true;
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
    if (completed)
        emit NavigateComplete2(this, LocationURL());
    emit DownloadComplete();
}

void WebBrowser::onUrlChanged() {
    if (mLoading) {
        mCommitted = true;
        return;
    }
    // A navigation inside the document (a fragment, the history API).
    mRequested->stop();
    emit NavigateComplete2(this, LocationURL());
}

void WebBrowser::onFrameLoaded(const QString &url) {
    // Frames that load with the page are covered by the page's own completion.
    if (!mLoading)
        emit NavigateComplete2(this, url);
}

void WebBrowser::onRenderProcessTerminated() {
    // The view stays usable: the next Navigate or Refresh starts a new renderer.
    const bool wasBusy = Busy();
    mRequested->stop();
    mLoading = false;
    if (wasBusy)
        emit DownloadComplete();
}
