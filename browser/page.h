// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWebEnginePage>

#include <functional>

namespace browser {

class PageDialog;

// The page a browser view shows, with the program's rules for pages: no
// access from local files to other local files, every permission denied, no
// windows of its own, the page's dialogs as boxes modal to its window, and a
// report of each frame's completed navigation.
class Page : public QWebEnginePage {
    Q_OBJECT
public:
    // `onFrameLoaded` gets the address of each subframe whose document is
    // ready, `onPageLoaded` the address of each main document that has
    // loaded in full (its load event). The page belongs to `view`.
    Page(QWidget *view, std::function<void(const QString &)> onFrameLoaded,
         std::function<void(const QString &)> onPageLoaded);

    bool dialogRunning() const { return mDialogs > 0; }

    // The browser that shows the page is being destroyed while one of the
    // page's dialogs runs. The engine is inside the call that asked for the
    // dialog and goes on using the page when it returns, so the view (which
    // owns the page) is handed over here: the dialogs close at once, and the
    // view goes once the last of them has returned.
    void abandon();

    // Shows, in place of a page whose renderer has gone, a notice that the
    // page at `address` stopped and that Refresh loads it again.
    void showStoppedNotice(const QString &address);
    // The notice's title.
    static QString stoppedTitle();

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override;

private:
    bool runDialog(const QUrl &origin, const QString &message, bool canCancel,
                   const QString *promptDefault, QString *result);

    QWidget *mView;
    // The frame report's marker, secret to this page's own script.
    const QString mFrameReportPrefix;
    std::function<void(const QString &)> mOnFrameLoaded;
    std::function<void(const QString &)> mOnPageLoaded;
    QList<QPointer<PageDialog>> mBoxes;
    int mDialogs = 0;
    bool mAbandoned = false;
};

} // namespace browser
