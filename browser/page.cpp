// SPDX-License-Identifier: MIT
#include "page.h"

#include "pagedialog.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <utility>

namespace browser {

namespace {

QString randomPrefix() {
    return QStringLiteral("lumivar-frame-%1-%2 ")
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The main document's report follows the frame report's marker with this
// word; a frame's address never starts with it.
const QLatin1String kPageReport("page ");

// Qt's widgets offer no frame API, so a frame's completed navigation is
// reported by a script that runs in every subframe, in a world of its own that
// the page's scripts cannot reach, once the frame's document is ready. It
// reports through the console with a secret marker, so that a page cannot
// fake the report. In the main frame it reports the end of the document's
// load, which the engine leaves unreported when a load it counted as ended
// hands over to a navigation it had already folded into that load.
QWebEngineScript frameReportScript(const QString &prefix) {
    QWebEngineScript script;
    script.setName(QStringLiteral("lumivar-frame-report"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral("if (window !== window.top) {"
                                        " console.log('%1' + location.href);"
                                        "} else {"
                                        " const report = () => console.log('%1%2' + location.href);"
                                        " if (document.readyState === 'complete') report();"
                                        " else addEventListener('load', report, { once: true });"
                                        "}")
                             .arg(prefix, kPageReport));
    return script;
}

} // namespace

Page::Page(QWidget *view, std::function<void(const QString &)> onFrameLoaded,
           std::function<void(const QString &)> onPageLoaded)
    : QWebEnginePage(QWebEngineProfile::defaultProfile(), view)
    , mView(view)
    , mFrameReportPrefix(randomPrefix())
    , mOnFrameLoaded(std::move(onFrameLoaded))
    , mOnPageLoaded(std::move(onPageLoaded)) {
    // Qt lets a page from a local file read any other local file; Chromium does not.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    scripts().insert(frameReportScript(mFrameReportPrefix));

    // Every permission a page asks for is denied; unanswered it would stay
    // pending for ever. Nothing else is connected on purpose: without
    // createWindow the engine opens no window for window.open or
    // target=_blank; with downloadRequested unconnected a download is
    // cancelled; with certificateError unconnected a bad certificate is
    // rejected.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
}

void Page::abandon() {
    mAbandoned = true;
    mOnFrameLoaded = nullptr;
    mOnPageLoaded = nullptr;
    mView->hide();
    mView->setParent(nullptr);
    for (const QPointer<PageDialog> &box : std::as_const(mBoxes)) {
        if (box)
            box->reject();
    }
}

QString Page::stoppedTitle() {
    //: The caption of the notice a page leaves when it stopped working.
    return QCoreApplication::translate("frmBrowser", "Page stopped");
}

// The notice is a document of its own, without scripts, from no site (a data
// address has an opaque origin); the address in it is text.
void Page::showStoppedNotice(const QString &address) {
    // The texts are the user's; the markup around them is not theirs to change.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html lang=\"%1\" dir=\"auto\"><head><meta charset=\"utf-8\">"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
            "'none'; style-src 'unsafe-inline'\"><title>%2</title><style>"
            "body { font-family: sans-serif; margin: 2em; } "
            "p.address { word-break: break-all; }</style></head><body>"
            "<h1>%3</h1><p>%4</p><p class=\"address\">%5</p><p>%6</p></body></html>")
            .arg(QCoreApplication::translate("frmBrowser", "en",
                                             "The language code of this catalogue's language")
                     .toHtmlEscaped(),
                 stoppedTitle().toHtmlEscaped(),
                 QCoreApplication::translate("frmBrowser", "This page stopped").toHtmlEscaped(),
                 QCoreApplication::translate("frmBrowser",
                                             "The page stopped working before it could be shown:")
                     .toHtmlEscaped(),
                 address.toHtmlEscaped(),
                 //: Refresh is the toolbar button that loads the page again.
                 QCoreApplication::translate("frmBrowser", "Refresh loads it again.")
                     .toHtmlEscaped());
    setHtml(html);
}

void Page::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                    int lineNumber, const QString &sourceID) {
    if (message.startsWith(mFrameReportPrefix)) {
        const QString report = message.mid(mFrameReportPrefix.size());
        if (report.startsWith(kPageReport)) {
            if (mOnPageLoaded)
                mOnPageLoaded(report.mid(kPageReport.size()));
        } else if (mOnFrameLoaded) {
            mOnFrameLoaded(report);
        }
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

void Page::javaScriptAlert(const QUrl &origin, const QString &message) {
    runDialog(origin, message, false, nullptr, nullptr);
}

bool Page::javaScriptConfirm(const QUrl &origin, const QString &message) {
    return runDialog(origin, message, true, nullptr, nullptr);
}

bool Page::javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                            QString *result) {
    return runDialog(origin, message, true, &defaultValue, result);
}

// The engine wants the answer before the call returns (the widget API offers
// no later answer), so the box runs an event loop of its own. It is modal to
// the page's window alone: the other windows take input meanwhile, though the
// engine itself does no other work, for any page, until the answer is given.
// The box belongs to the view, which outlives the call however the window
// ends (see abandon()).
bool Page::runDialog(const QUrl &origin, const QString &message, bool canCancel,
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

} // namespace browser
