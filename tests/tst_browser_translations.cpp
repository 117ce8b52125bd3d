// SPDX-License-Identifier: MIT
// The browser window's own texts in each of the program's catalogues, on the
// real engine: the address label, the toolbar's tips and names, the caption
// while a page loads, a page's message box and the stopped-page notice's name.
#include "browser_testmain.h"
#include "browserpage.h"
#include "httpserver.h"
#include "modalhelper.h"

#include "app/translations.h"
#include "browser/addressbox.h"
#include "browser/frmbrowser.h"
#include "browser/page.h"
#include "browser/pages.h"
#include "browser/webbrowser.h"
#include "toolkit/accessibility.h"
#include "toolkit/toolbar.h"
#include "toolkit/views.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <QWebEnginePage>

#include <csignal>
#include <memory>

using lumivar::test::enginePage;
using lumivar::test::HttpServer;
using lumivar::test::pageText;

// Runs one scenario once per locale row. The local server and the page addresses are set up once
// and shared by the rows, while each row builds its own translations and window, then drives that
// window through a page that stays loading, a page with an alert and a page whose renderer is
// killed. The steps depend on their order, since each starts from the state the last one left.
class TestBrowserTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFollowsLanguage_data();
    void windowFollowsLanguage();

private:
    HttpServer mServer;
    browser::Pages mPages;
};

// Qt Test calls this once before the first row, so the routes exist by the time a window asks for
// them.
void TestBrowserTranslations::initTestCase() {
    QVERIFY(mServer.start());
    HttpServer::Reply held;
    // A held reply keeps the window in its loading state, so the caption shown meanwhile can be
    // checked without racing a finished load.
    held.held = true;
    mServer.route(QStringLiteral("/held"), held);
    mServer.page(QStringLiteral("/plain"), QStringLiteral("Plain"));
    // The script calls alert as the page is parsed, so navigating there is enough to bring up the
    // message box.
    mServer.page(QStringLiteral("/alert"), QStringLiteral("Alert"),
                 QStringLiteral("<script>alert('hello');</script>"));
    // Home and search also point at the local server, so neither address leads outside the test.
    mPages.home = QUrl(mServer.url(QStringLiteral("/held")));
    mPages.search = QUrl(mServer.url(QStringLiteral("/held")));
}

// The column names here must match the names fetched in windowFollowsLanguage, and a further
// catalogue needs only a further row.
void TestBrowserTranslations::windowFollowsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("address");
    // Listed in toolbar order without separators, because the whole list is compared at once,
    // first with the tooltips and then with the accessible names.
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("pageSays");
    QTest::addColumn<QString>("stopped");
    QTest::addColumn<QString>("notice");

    const QStringList english{"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
    QTest::newRow("C") << "C"
                       << "&Address:" << english << "Working..."
                       << "The page at %1 says"
                       << "Page stopped"
                       << "This page stopped";
    QTest::newRow("en_US") << "en_US"
                           << "&Address:" << english << "Working..."
                           << "The page at %1 says"
                           << "Page stopped"
                           << "This page stopped";
    QTest::newRow("de_DE") << "de_DE"
                           << "&Adresse:" << QStringList{"Zurück",    "Vorwärts",   "Stopp",
                                                         "Neu laden", "Startseite", "Suchen"}
                           << "Wird geladen..."
                           << "Die Seite %1 meldet"
                           << "Seite angehalten"
                           << "Diese Seite wurde angehalten";
    // Texts are compared character for character: this row and the Spanish one expect the single
    // character "…" where the others expect three dots.
    QTest::newRow("fr_FR") << "fr_FR"
                           << "&Adresse :" << QStringList{"Précédent",  "Suivant", "Arrêter",
                                                          "Actualiser", "Accueil", "Rechercher"}
                           << "Chargement…"
                           << "La page %1 indique"
                           << "Page arrêtée"
                           << "Cette page s'est arrêtée";
    QTest::newRow("es_ES") << "es_ES"
                           << "&Dirección:" << QStringList{"Atrás",           "Adelante", "Detener",
                                                           "Volver a cargar", "Inicio",   "Buscar"}
                           << "Cargando…"
                           << "La página en %1 dice"
                           << "Página detenida"
                           << "Esta página se detuvo";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "アドレス(&A):"
                           << QStringList{"戻る", "進む", "中止", "再読み込み", "ホーム", "検索"}
                           << "読み込み中..."
                           << "%1 のページからのメッセージ"
                           << "ページが停止しました"
                           << "このページは停止しました";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "ال&عنوان:" << QStringList{"رجوع",          "للأمام",   "إيقاف",
                                                         "إعادة التحميل", "الرئيسية", "بحث"}
                           << "جارٍ التحميل..."
                           << "رسالة من الصفحة %1"
                           << "توقفت الصفحة"
                           << "توقفت هذه الصفحة";
    QTest::newRow("he_IL") << "he_IL"
                           << "&כתובת:" << QStringList{"חזרה",       "קדימה",   "עצירה",
                                                       "טעינה מחדש", "דף הבית", "חיפוש"}
                           << "בטעינה..."
                           << "הודעה מהדף %1"
                           << "הדף נעצר"
                           << "דף זה נעצר";
}

void TestBrowserTranslations::windowFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, address);
    QFETCH(QStringList, tips);
    QFETCH(QString, working);
    QFETCH(QString, pageSays);
    QFETCH(QString, stopped);
    QFETCH(QString, notice);

    // Made before the window and alive until the function returns, so texts produced late, such as
    // the message box caption and the stopped notice, are also checked under this locale.
    const ProgramTranslations translations{QLocale(locale),
                                           QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
    QPointer<frmBrowser> w = new frmBrowser(mPages);
    w->StartingAddress = mServer.url(QStringLiteral("/held"));
    w->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QCOMPARE(w->lblAddress->text(), address);
    // The expected name is derived from the label's text, so the address column covers both.
    QCOMPARE(w->cboAddress->accessibleName(), tk::LabelName(address));
    QStringList seenTips, seenNames, keys;
    for (QAction *button : w->tbToolBar->AllButtons()) {
        if (button->isSeparator())
            continue;
        keys << tk::Toolbar::Key(button);
        seenTips << button->toolTip();
        // A button without a widget adds no name, which leaves seenNames shorter than tips and
        // fails the comparison below.
        if (QWidget *face = w->tbToolBar->widgetForAction(button))
            seenNames << face->accessibleName();
    }
    // The keys the window dispatches on stay English.
    QCOMPARE(keys, QStringList({"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
    QCOMPARE(seenTips, tips);
    QCOMPARE(seenNames, tips);
    // The held page never comes: the caption says the window is working.
    BROWSER_WAIT_COMPARE(w->windowTitle(), working);
    QCOMPARE(browser::Page::stoppedTitle(), stopped);

    // A page's message box is captioned with the page's site.
    QString caption;
    bool answered = false;
    // Set up before the navigation, so that the handler is already waiting when the script opens
    // its box.
    lumivar::test::onNextModal(
        [&](QWidget *box) {
            caption = box->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(box))
                dialog->reject();
            // Set last, so that the wait below ends only after the caption has been stored and the
            // dialog dismissed.
            answered = true;
        },
        30000);
    // Typing an address and pressing Return takes the same way through the address box as a user
    // does.
    w->cboAddress->setEditText(mServer.url(QStringLiteral("/alert")));
    QTest::keyClick(w->cboAddress, Qt::Key_Return);
    BROWSER_WAIT(answered);
    QCOMPARE(caption, pageSays.arg(QStringLiteral("http://127.0.0.1:%1").arg(mServer.port())));

    // A renderer that ends leaves the notice, in the language too.
    w->cboAddress->setEditText(mServer.url(QStringLiteral("/plain")));
    QTest::keyClick(w->cboAddress, Qt::Key_Return);
    // The title shows that the new page has arrived, so the process id read next belongs to the
    // renderer showing it.
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Plain"));
    const qint64 renderer = enginePage(w->brwWebBrowser)->renderProcessPid();
    // This must hold before the kill: given 0, kill would signal the test's own process group, and
    // given -1 every process it may signal.
    QVERIFY(renderer > 0);
    QCOMPARE(::kill(static_cast<pid_t>(renderer), SIGKILL), 0);
    BROWSER_WAIT(pageText(w->brwWebBrowser).contains(notice));
    BROWSER_WAIT_COMPARE(w->windowTitle(), stopped);
    delete w;
}

LUMIVAR_BROWSER_TEST_MAIN(TestBrowserTranslations)
#include "tst_browser_translations.moc"
