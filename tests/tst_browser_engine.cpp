// SPDX-License-Identifier: MIT
// The web-browser control on the real engine: its notifications and its safe
// defaults, against pages from a loopback server.
#include "browser_testmain.h"
#include "browsersite.h"

#include "browser/webbrowser.h"
#include "toolkit/controlerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

using lumivar::test::BrowserSite;
using lumivar::test::HttpServer;

namespace {

// Both values go in with one arg call, so a "%1" inside the title or script is not replaced in
// turn. The script stands after the title, which lets it overwrite document.title; tests read that
// back through LocationName. It is inserted as it is and must not contain a closing script tag.
QString scriptPage(const QString &title, const QString &script) {
    return QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>"
                          "<script>%2</script></body></html>")
        .arg(title, script);
}

} // namespace

// Loads pages from a local server into real browser widgets and checks what the widget reports and
// what it refuses to do. A test takes a view from newBrowser, adds routes if it needs its own,
// starts a load and waits for signals, Busy or the page title. Scripts report their findings
// through the title or by requesting a path whose hits are counted. One server is shared by all
// tests, so those that count hits use paths no other test requests. Views are deleted after each
// test or row.
class TestBrowserEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void navigateTakesWhatTheUserTyped_data();
    void navigateTakesWhatTheUserTyped();
    void unusableAddressIsRefused_data();
    void unusableAddressIsRefused();
    void backAndForwardWithoutPageAreRefused();
    void notificationsFollowTheNewState();
    void busyFromRequestToEnd();
    void stopEndsBusyAtOnce();
    void supersededPageCompletes();
    void navigationInsideTheDocument();
    void frameNavigationCompletes_data();
    void frameNavigationCompletes();
    void homeAndSearchPages();

    void pageSeesSafeDefaults_data();
    void pageSeesSafeDefaults();
    void popupsOpenNothing();
    void downloadsAreNotSaved();
    void localFilesCannotReadOtherFiles();
    void certificateErrorsAreRejected();
    void nothingOfAVisitIsKeptOnDisk();

private:
    WebBrowser *newBrowser();
    void loadAndWait(WebBrowser *b, const QString &address);

    BrowserSite mServer;
    // Guarded pointers, because a test may delete its view itself; the entry then turns null and
    // cleanup passes over it.
    QList<QPointer<WebBrowser>> mBrowsers;
};

// Runs before all tests and their data functions, which need the port for their addresses. A
// failed start here keeps the tests from running at all.
void TestBrowserEngine::initTestCase() {
    QVERIFY(mServer.serve());
    mServer.page(QStringLiteral("/fragments"), QStringLiteral("Fragments"),
                 QStringLiteral("<p id=there>there</p>"));
}

// Qt Test calls this after each row as well as after each test, also when one failed, so no view
// goes on loading into the next one.
void TestBrowserEngine::cleanup() {
    qDeleteAll(mBrowsers);
    mBrowsers.clear();
}

// The view has no parent; the list it is appended to is what gets it deleted.
WebBrowser *TestBrowserEngine::newBrowser() {
    auto *b = new WebBrowser(mServer.pages());
    b->resize(400, 300);
    b->show();
    mBrowsers.append(b);
    return b;
}

void TestBrowserEngine::loadAndWait(WebBrowser *b, const QString &address) {
    // The spy has to exist before the request, and being new for each call it does not count
    // earlier loads. The wait also asks for Busy to have ended, so callers may start another load
    // at once.
    QSignalSpy done(b, &WebBrowser::DownloadComplete);
    b->Navigate(address);
    BROWSER_WAIT(done.count() > 0 && !b->Busy());
}

void TestBrowserEngine::navigateTakesWhatTheUserTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reported");
    const QString port = QString::number(mServer.port());
    const QString a = mServer.url(QStringLiteral("/a"));
    QTest::newRow("full address") << a << a;
    // An address without a scheme is taken as http; the blanks in the next row are cut off before
    // the address is used.
    QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:%1/a").arg(port) << a;
    QTest::newRow("surrounding blanks") << QStringLiteral("  %1 ").arg(a) << a;
    // An empty path is reported as "/", so LocationURL can differ from the text that was passed
    // in.
    QTest::newRow("host only gains a slash") << QStringLiteral("http://127.0.0.1:%1").arg(port)
                                             << QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

void TestBrowserEngine::navigateTakesWhatTheUserTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, reported);
    WebBrowser *b = newBrowser();
    loadAndWait(b, typed);
    QCOMPARE(b->LocationURL(), reported);
}

void TestBrowserEngine::unusableAddressIsRefused_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("scheme alone") << QStringLiteral("http://");
    QTest::newRow("secure scheme alone") << QStringLiteral("https:");
}

void TestBrowserEngine::unusableAddressIsRefused() {
    QFETCH(QString, address);
    WebBrowser *b = newBrowser();
    // The refusal comes straight from the call, before any state changes: the view is not left
    // busy and still has no address.
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->Navigate(address));
    QVERIFY(!b->Busy());
    QCOMPARE(b->LocationURL(), QString());
}

void TestBrowserEngine::backAndForwardWithoutPageAreRefused() {
    WebBrowser *b = newBrowser();
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->GoBack());
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->GoForward());
    loadAndWait(b, mServer.url(QStringLiteral("/a")));
    // One page is one history entry, so there is nothing before it. Starting with an empty view
    // adds no entry of its own to go back to.
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->GoBack());
    loadAndWait(b, mServer.url(QStringLiteral("/b")));
    // Attached after both loads, so it counts moves through the history only: 1 after going back,
    // 2 after going forward.
    QSignalSpy navigated(b, &WebBrowser::NavigateComplete2);
    b->GoBack();
    BROWSER_WAIT(navigated.count() == 1 && !b->Busy());
    QCOMPARE(b->LocationURL(), mServer.url(QStringLiteral("/a")));
    // The view is at the first of two entries again; after GoForward it is at the last, and the
    // opposite call is refused.
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->GoBack());
    b->GoForward();
    BROWSER_WAIT(navigated.count() == 2 && !b->Busy());
    QCOMPARE(b->LocationName(), QStringLiteral("Page B"));
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b->GoForward());
}

// Each notification finds LocationName and LocationURL telling the new page;
// the page's own completion comes before the end of its load.
void TestBrowserEngine::notificationsFollowTheNewState() {
    WebBrowser *b = newBrowser();
    QStringList seen;
    // The state is read inside the handler, at the moment of the signal. Reading it after the wait
    // would not show whether the title and address were already up to date when the signal was
    // sent.
    connect(b, &WebBrowser::NavigateComplete2, b, [&](QObject *browser, const QString &url) {
        seen << QStringLiteral("navigate %1 %2 %3 %4")
                    .arg(browser == b ? QStringLiteral("self") : QStringLiteral("other"), url,
                         b->LocationURL(), b->LocationName());
    });
    connect(b, &WebBrowser::DownloadComplete, b, [&] {
        seen << QStringLiteral("download %1 %2").arg(b->LocationURL(), b->LocationName());
    });
    const QString a = mServer.url(QStringLiteral("/a"));
    loadAndWait(b, a);
    // The first string uses its address twice, once for the signal's argument and once for
    // LocationURL, so both must agree. The list also fixes the order and that each signal came
    // once.
    QCOMPARE(seen, QStringList({QStringLiteral("navigate self %1 %1 Page A").arg(a),
                                QStringLiteral("download %1 Page A").arg(a)}));
}

// Busy holds from the request on, before the engine reports the start, and ends
// with the load; a request the engine runs without loading does not leave it set.
void TestBrowserEngine::busyFromRequestToEnd() {
    WebBrowser *b = newBrowser();
    QVERIFY(!b->Busy());
    b->Navigate(mServer.url(QStringLiteral("/a")));
    // No events have been processed since the call, so Navigate itself must have set this.
    QVERIFY(b->Busy());
    BROWSER_WAIT(!b->Busy());
    QCOMPARE(b->LocationName(), QStringLiteral("Page A"));
    // This address runs a script and loads no page, so no end of a load would come to clear Busy.
    // It has to be false as soon as the call returns.
    b->Navigate(QStringLiteral("javascript:void(0)"));
    QVERIFY(!b->Busy());
}

void TestBrowserEngine::stopEndsBusyAtOnce() {
    WebBrowser *b = newBrowser();
    QSignalSpy navigated(b, &WebBrowser::NavigateComplete2);
    QSignalSpy done(b, &WebBrowser::DownloadComplete);
    b->Navigate(mServer.url(QStringLiteral("/slow")));
    // The part that arrived is shown while the rest never comes.
    BROWSER_WAIT(b->LocationName() == QLatin1String("Slow"));
    // The title is already there but the load is still open, so a known title does not mean that
    // the load has ended.
    QVERIFY(b->Busy());
    b->Stop();
    // Checked without a wait: Busy ends within Stop, while the DownloadComplete signal may follow
    // later.
    QVERIFY(!b->Busy());
    BROWSER_WAIT(done.count() == 1);
    // The stopped page was shown, so it counts as one navigation and keeps its address.
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(b->LocationURL(), mServer.url(QStringLiteral("/slow")));
    // A stop with nothing loading does nothing.
    b->Stop();
    QVERIFY(!b->Busy());
}

// A navigation that replaces a partly loaded page: the engine reports no end
// for the page shown meanwhile, yet its navigation has completed.
void TestBrowserEngine::supersededPageCompletes() {
    WebBrowser *b = newBrowser();
    QStringList urls;
    connect(b, &WebBrowser::NavigateComplete2, b,
            [&](QObject *, const QString &url) { urls << url; });
    b->Navigate(mServer.url(QStringLiteral("/slow")));
    // Waits until the first page is shown. Replaced earlier, it might not have become the view's
    // page at all, and the list below would not be certain to hold it.
    BROWSER_WAIT(b->LocationName() == QLatin1String("Slow"));
    b->Navigate(mServer.url(QStringLiteral("/b")));
    BROWSER_WAIT(!b->Busy() && b->LocationName() == QLatin1String("Page B"));
    // The replaced page is reported once and before its successor, even though its load did not
    // end normally.
    QCOMPARE(urls, QStringList(
                       {mServer.url(QStringLiteral("/slow")), mServer.url(QStringLiteral("/b"))}));
}

void TestBrowserEngine::navigationInsideTheDocument() {
    WebBrowser *b = newBrowser();
    const QString page = mServer.url(QStringLiteral("/fragments"));
    loadAndWait(b, page);
    QSignalSpy navigated(b, &WebBrowser::NavigateComplete2);
    b->Navigate(page + QStringLiteral("#there"));
    // A jump to a fragment is reported like any other navigation and must also end Busy, although
    // no document is loaded.
    BROWSER_WAIT(navigated.count() == 1);
    QCOMPARE(b->LocationURL(), page + QStringLiteral("#there"));
    BROWSER_WAIT(!b->Busy());
    // The single hit is that of the first load, which shows that the jump did not fetch the page
    // again.
    QCOMPARE(mServer.hits(QStringLiteral("/fragments")), 1);
}

void TestBrowserEngine::frameNavigationCompletes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("frameUrl");
    const QString f2 = mServer.url(QStringLiteral("/f2"));
    // In each row the frame moves only after the fetch is answered. The path after "/go-" has to
    // match the row's own path without its slash, because the test builds the held route from it.
    QTest::newRow("script sets the frame's location")
        << QStringLiteral("/frame-script")
        << QStringLiteral("fetch('/go-frame-script').then(() => { frames[0].location = '/f2'; });")
        << f2;
    QTest::newRow("link into the frame")
        << QStringLiteral("/frame-link")
        << QStringLiteral("fetch('/go-frame-link').then(() => "
                          "document.getElementById('into').click());")
        << f2;
    // Another site's frame runs in a renderer process of its own.
    const QString otherSite = QStringLiteral("http://localhost:%1/f2").arg(mServer.port());
    QTest::newRow("frame goes to another site")
        << QStringLiteral("/frame-site")
        << QStringLiteral("fetch('/go-frame-site').then(() => { frames[0].location = '%1'; });")
               .arg(otherSite)
        << otherSite;
}

// Qt's widgets have no frame notifications; a frame's navigation must still be
// reported, once per navigation, and frames loading with the page add nothing.
void TestBrowserEngine::frameNavigationCompletes() {
    QFETCH(QString, path);
    QFETCH(QString, script);
    QFETCH(QString, frameUrl);
    // Dropping the leading slash turns "/frame-link" into "/go-frame-link", the address that row's
    // script fetches.
    const QString go = QStringLiteral("/go-") + path.mid(1);
    HttpServer::Reply held;
    // The server keeps this answer back until release is called. A pending fetch does not hold up
    // the page's load, so the page can finish first and the frame's move comes at a time the test
    // chooses.
    held.held = true;
    held.contentType = "text/plain";
    held.body = "go";
    mServer.route(go, held);
    HttpServer::Reply page;
    page.body = QStringLiteral("<!DOCTYPE html><title>Framed</title>"
                               "<iframe name=inner src='/f1'></iframe>"
                               "<a id=into href='/f2' target=inner>into the frame</a>"
                               "<script>%1</script>")
                    .arg(script)
                    .toUtf8();
    mServer.route(path, page);

    WebBrowser *b = newBrowser();
    QStringList urls;
    connect(b, &WebBrowser::NavigateComplete2, b,
            [&](QObject *, const QString &url) { urls << url; });
    loadAndWait(b, mServer.url(path));
    // The frame's first document, /f1, has loaded with the page by now and must not have been
    // reported separately.
    QCOMPARE(urls, QStringList{mServer.url(path)});
    // The request has to be waiting at the server before it can be released.
    BROWSER_WAIT(mServer.hits(go) == 1);
    mServer.release(go);
    BROWSER_WAIT(urls.size() == 2);
    // The signal carries the frame's address, while LocationURL and LocationName go on telling the
    // outer page. A receiver therefore cannot take the signal's address for that of the view.
    QCOMPARE(urls.at(1), frameUrl);
    // The top-level page is what the view reports.
    QCOMPARE(b->LocationURL(), mServer.url(path));
    QCOMPARE(b->LocationName(), QStringLiteral("Framed"));
    QVERIFY(!b->Busy());
}

void TestBrowserEngine::homeAndSearchPages() {
    WebBrowser *b = newBrowser();
    // One spy serves all three loads, so the expected counts rise from 1 to 3.
    QSignalSpy done(b, &WebBrowser::DownloadComplete);
    b->GoHome();
    BROWSER_WAIT(done.count() == 1);
    QCOMPARE(b->LocationName(), QStringLiteral("Home"));
    b->GoSearch();
    BROWSER_WAIT(done.count() == 2);
    QCOMPARE(b->LocationName(), QStringLiteral("Search"));
    b->Refresh();
    BROWSER_WAIT(done.count() == 3);
    // One hit comes from GoSearch and one from Refresh, which shows that the refresh asked the
    // server again.
    QCOMPARE(mServer.hits(QStringLiteral("/search")), 2);
}

void TestBrowserEngine::pageSeesSafeDefaults_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // Unanswered, these requests would stay pending and the title unchanged.
    QTest::newRow("geolocation is denied")
        << QStringLiteral("navigator.geolocation.getCurrentPosition("
                          "() => document.title = 'granted',"
                          "e => document.title = 'error ' + e.code);")
        << QStringLiteral("error 1");
    QTest::newRow("notifications are denied")
        << QStringLiteral("Notification.requestPermission().then(p => document.title = p);")
        << QStringLiteral("denied");
    // Using typeof on a name that does not exist gives "undefined" and no error, so the script
    // reaches the title whether or not the objects are there.
    QTest::newRow("no object of the program")
        << QStringLiteral("document.title = typeof qt + ' ' + typeof QWebChannel;")
        << QStringLiteral("undefined undefined");
}

void TestBrowserEngine::pageSeesSafeDefaults() {
    QFETCH(QString, script);
    QFETCH(QString, expected);
    // Gives each row its own route: "geolocation is denied" becomes "/safe-geolocation-is-denied".
    const QString path =
        QStringLiteral("/safe-") +
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    HttpServer::Reply page;
    page.body = scriptPage(QStringLiteral("waiting"), script).toUtf8();
    mServer.route(path, page);
    WebBrowser *b = newBrowser();
    loadAndWait(b, mServer.url(path));
    // The answer may come after the load has ended, so the title is waited for and not compared
    // once.
    BROWSER_WAIT_COMPARE(b->LocationName(), expected);
}

// Neither window.open nor a target=_blank link opens a window or loads anything.
void TestBrowserEngine::popupsOpenNothing() {
    HttpServer::Reply page;
    // The last request, sent half a second after the two attempts, tells the test when to look.
    // Without it, zero hits could merely mean that the page had not got that far.
    page.body = scriptPage(QStringLiteral("Opener"),
                           QStringLiteral("window.open('/popup-script');"
                                          "document.getElementById('blank').click();"
                                          "setTimeout(() => fetch('/popup-done'), 500);"))
                    .toUtf8();
    // The link is put in front of the script because the script runs while the page is being read
    // and can only find elements that come before it.
    page.body.replace("<script>", "<a id=blank href='/popup-link' target=_blank>new</a><script>");
    mServer.route(QStringLiteral("/opener"), page);
    WebBrowser *b = newBrowser();
    // Counted after the view is shown, so the comparison below sees only windows that the page
    // caused.
    const int windows = QApplication::topLevelWidgets().size();
    loadAndWait(b, mServer.url(QStringLiteral("/opener")));
    BROWSER_WAIT(mServer.hits(QStringLiteral("/popup-done")) == 1);
    QCOMPARE(mServer.hits(QStringLiteral("/popup-script")), 0);
    QCOMPARE(mServer.hits(QStringLiteral("/popup-link")), 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(b->LocationURL(), mServer.url(QStringLiteral("/opener")));
}

void TestBrowserEngine::downloadsAreNotSaved() {
    HttpServer::Reply file;
    file.contentType = "application/octet-stream";
    file.extraHeaders = "Content-Disposition: attachment; filename=\"payload.bin\"\r\n";
    file.body = QByteArray(4096, 'x');
    mServer.route(QStringLiteral("/payload.bin"), file);
    WebBrowser *b = newBrowser();
    // Gives the view a page to stay on before the download is requested.
    loadAndWait(b, mServer.url(QStringLiteral("/a")));
    b->Navigate(mServer.url(QStringLiteral("/payload.bin")));
    // A download brings no new page, yet Busy must still end; the hit shows that the request
    // really went out.
    BROWSER_WAIT(mServer.hits(QStringLiteral("/payload.bin")) == 1 && !b->Busy());
    // The view stays on its page and still loads.
    loadAndWait(b, mServer.url(QStringLiteral("/b")));
    QCOMPARE(b->LocationName(), QStringLiteral("Page B"));
    // Looks for the beginning of the name only, so a copy stored under a numbered name or with an
    // added ending is found as well.
    QDirIterator it(lumivar::test::home().path(), {QStringLiteral("payload*")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

void TestBrowserEngine::localFilesCannotReadOtherFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    // Closing writes the buffered content out before the engine looks at the file.
    secret.close();
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(
        scriptPage(QStringLiteral("waiting"),
                   QStringLiteral("const x = new XMLHttpRequest();"
                                  "x.onload = () => document.title = 'read ' + x.responseText;"
                                  "x.onerror = () => document.title = 'refused';"
                                  "x.open('GET', 'secret.txt'); x.send();"))
            .toUtf8());
    page.close();
    WebBrowser *b = newBrowser();
    // A plain file path is passed in, and the check below shows that it is turned into a file
    // address.
    loadAndWait(b, page.fileName());
    QCOMPARE(b->LocationURL(), QUrl::fromLocalFile(page.fileName()).toString());
    // A successful read would make the title "read secret". Waiting for "refused" also rules out a
    // script that did not run, which would leave "waiting".
    BROWSER_WAIT_COMPARE(b->LocationName(), QStringLiteral("refused"));
}

// A server whose certificate nobody vouches for: the engine must not load it.
void TestBrowserEngine::certificateErrorsAreRejected() {
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    const QString pemPath = QFINDTESTDATA("browser_selfsigned.pem");
    QFile pem(pemPath);
    QVERIFY(pem.open(QIODevice::ReadOnly));
    const QByteArray pemData = pem.readAll();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(pemData));
    tls.setPrivateKey(QSslKey(pemData, QSsl::Rsa));
    // Without a usable certificate and key the handshake would fail on the server's side, and the
    // test would pass without having tried the certificate check.
    QVERIFY(!tls.localCertificate().isNull() && !tls.privateKey().isNull());
    QSslServer server;
    server.setSslConfiguration(tls);
    int requests = 0;
    connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
        // One signal may stand for several waiting connections, so the loop takes all of them.
        while (QTcpSocket *s = server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, s, [&requests, s] {
                // Data can be read only after the TLS handshake, so this counts requests sent by a
                // client that accepted the certificate, not mere connection attempts.
                ++requests;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                         "<title>Secret</title>");
                s->disconnectFromHost();
            });
        }
    });
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    WebBrowser *b = newBrowser();
    // The helper waits for DownloadComplete, so a load that is refused must also signal its end.
    loadAndWait(b, QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    QCOMPARE(requests, 0);
    QVERIFY(b->LocationName() != QLatin1String("Secret"));
}

// Off the record: a page that stores a cookie and local storage leaves no
// profile data under the user's directories.
void TestBrowserEngine::nothingOfAVisitIsKeptOnDisk() {
    HttpServer::Reply page;
    // Max-Age makes this a lasting cookie. A session cookie would not be expected on disk in any
    // profile and would prove little.
    page.extraHeaders = "Set-Cookie: visit=1; Max-Age=86400; Path=/\r\n";
    page.body =
        scriptPage(QStringLiteral("waiting"), QStringLiteral("localStorage.setItem('visit', '1');"
                                                             "document.title = 'stored';"))
            .toUtf8();
    mServer.route(QStringLiteral("/store"), page);
    WebBrowser *b = newBrowser();
    loadAndWait(b, mServer.url(QStringLiteral("/store")));
    // The title is set after the storage call, so seeing "stored" means that setItem went through
    // without an exception.
    BROWSER_WAIT_COMPARE(b->LocationName(), QStringLiteral("stored"));
    // Deleted before the search, so anything written when a view closes would be found too.
    delete b;
    // Application data often lies below directories whose names begin with a dot; the Hidden flag
    // makes the search go into them.
    QDirIterator it(lumivar::test::home().path(), {QStringLiteral("QtWebEngine")},
                    QDir::Dirs | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

LUMIVAR_BROWSER_TEST_MAIN(TestBrowserEngine)
#include "tst_browser_engine.moc"
