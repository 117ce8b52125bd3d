// SPDX-License-Identifier: MIT
// The browser window on the real web engine, against pages from a loopback
// server: composition, loading, layout, address history, busy indicator and
// toolbar.
#include "browser_testmain.h"
#include "browserpage.h"
#include "browsersite.h"
#include "direction.h"

#include "browser/addressbox.h"
#include "browser/captiontext.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "run/application.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/windowstyle.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>

#include <functional>
#include <memory>

#include <signal.h>

using lumivar::test::BrowserSite;
using lumivar::test::designX;
using lumivar::test::enginePage;
using lumivar::test::HttpServer;
using lumivar::test::LayoutDirectionScope;
using lumivar::test::pageText;
using tk::twips::toPixelsX;
using tk::twips::toPixelsY;

namespace {

// A page address of the running row's own, so that its page is served fresh.
QString rowPath(const char *prefix) {
    return QLatin1String(prefix) +
           QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
}

QStringList entries(const frmBrowser *w) {
    QStringList list;
    for (int i = 0; i < w->cboAddress->ListCount(); ++i)
        list << w->cboAddress->List(i);
    return list;
}

void typeAddress(frmBrowser *w, const QString &text) {
    w->cboAddress->setFocus();
    w->cboAddress->lineEdit()->selectAll();
    QTest::keyClicks(w->cboAddress, text);
}

void typeAndEnter(frmBrowser *w, const QString &text) {
    typeAddress(w, text);
    QTest::keyClick(w->cboAddress, Qt::Key_Return);
}

// The user opens the closed box's list and picks an entry.
void pick(frmBrowser *w, int index) {
    w->cboAddress->showPopup();
    QAbstractItemView *view = w->cboAddress->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

void clickButton(frmBrowser *w, const QString &key) {
    w->tbToolBar->ButtonWidget(key)->click();
}

// Every caption the window shows from now on.
class CaptionRecorder : public QObject {
public:
    explicit CaptionRecorder(QWidget *w)
        : mWindow(w) {
        w->installEventFilter(this);
    }
    QStringList captions;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == mWindow && e->type() == QEvent::WindowTitleChange)
            captions << mWindow->windowTitle();
        return false;
    }

private:
    QWidget *mWindow;
};

// Counts the native window being made anew or torn down.
class NativeWindowWatcher : public QObject {
public:
    explicit NativeWindowWatcher(QWidget *w) { w->installEventFilter(this); }
    int winIdChanges = 0;
    int surfacesDestroyed = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::WinIdChange)
            ++winIdChanges;
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++surfacesDestroyed;
        return false;
    }
};

// The page dialogs on screen.
QList<QDialog *> pageDialogs() {
    QList<QDialog *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QDialog *>(w);
        if (box && box->isVisible() && box->findChild<QDialogButtonBox *>())
            found << box;
    }
    return found;
}

// A page dialog runs an event loop of its own, which the test's own waiting
// cannot leave until the dialog has ended; so the test acts from a timer that
// fires in that loop once `count` page dialogs are on screen. `act` runs at
// most once; `*acted` tells whether it did.
std::shared_ptr<bool> whenPageDialogs(int count, std::function<void(QList<QDialog *>)> act) {
    auto acted = std::make_shared<bool>(false);
    auto remaining = std::make_shared<int>(3000);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [count, act, acted, remaining, poll] {
        const QList<QDialog *> boxes = pageDialogs();
        if (boxes.size() >= count) {
            *acted = true;
            *poll = nullptr; // break the cycle
            act(boxes);
            return;
        }
        if (--*remaining > 0)
            QTimer::singleShot(10, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
    return acted;
}

// Delivers a click through the window system, where a modal box blocks the
// windows it is modal to.
void clickThroughWindow(QWidget *target) {
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(window, target->rect().center()));
}

QString labelText(QDialog *box) {
    const QLabel *label = box->findChild<QLabel *>();
    return label ? label->text() : QString();
}

// The same server under another name, so that the engine gives the page a
// renderer process of its own: a renderer waiting for one page's dialog runs
// none of its other pages' scripts.
QString otherSite(QString url) {
    return url.replace(QStringLiteral("//127.0.0.1:"), QStringLiteral("//localhost:"));
}

int engineViewsLeft() {
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += w->inherits("QWebEngineView") ? 1 : 0;
    return n;
}

} // namespace

// The window is idle again: its busy indicator has found the view done.
#define WAIT_IDLE(w) BROWSER_WAIT(!(w)->timTimer->isActive() && !(w)->brwWebBrowser->Busy())

class TestBrowserWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void composition_data();
    void composition();
    void loadingLaysOutAndNavigates();
    void firstShowKeepsTheNativeWindow();
    void emptyStartingAddressLoadsNothing();
    void startAddressInTheHistory_data();
    void startAddressInTheHistory();
    void historyRecordsCompletedVisits();
    void choosingTheTopEntryAgainKeepsTheList();
    void addressesDifferingInCaseAreTwoEntries();
    void enterInAnEmptyBox();
    void enterOnTypedEntryNavigatesOnce();
    void arrowKeysNavigateAtEachStep();
    void stopEndsBusyIndicatorAtOnce();
    void linkInThePageNeverShowsWorking();
    void frameNavigationUpdatesTheHistory();
    void toolbarDispatch_data();
    void toolbarDispatch();
    void killedRendererLeavesTheWindowUsable_data();
    void killedRendererLeavesTheWindowUsable();
    void twoWindowsAreIndependent();
    void resizeLayout_data();
    void resizeLayout();
    void pageTakesItsOwnDirection_data();
    void pageTakesItsOwnDirection();
    void altAFocusesTheAddressBox();
    void captionShowsThePageNameAsItIs();
    void captionDoesNotObeyThePageName();

    void pageDialogAnswersThePage_data();
    void pageDialogAnswersThePage();
    void pageDialogBlocksItsOwnWindowOnly();
    void pageDialogFitsTheScreen_data();
    void pageDialogFitsTheScreen();
    void newAddressAfterAPageDialog();
    void windowsEndUnderTheirPageDialogs_data();
    void windowsEndUnderTheirPageDialogs();

private:
    frmBrowser *open(const QString &start);

    BrowserSite mServer;
    QList<QPointer<frmBrowser>> mWindows;
};

void TestBrowserWindow::initTestCase() {
    QVERIFY(mServer.serve());
    mServer.redirect(QStringLiteral("/start"), QStringLiteral("/landing"));
    mServer.page(QStringLiteral("/landing"), QStringLiteral("Landing"));
    mServer.page(QStringLiteral("/plain"), QStringLiteral("Plain"));
    mServer.page(QStringLiteral("/case"), QStringLiteral("lower"));
    mServer.page(QStringLiteral("/Case"), QStringLiteral("upper"));
    mServer.page(QStringLiteral("/target"), QStringLiteral("Target"));
    HttpServer::Reply held;
    held.held = true;
    held.contentType = "text/plain";
    held.body = "go";
    mServer.route(QStringLiteral("/go-link"), held);
    mServer.route(QStringLiteral("/go-frame"), held);
    mServer.page(QStringLiteral("/linkpage"), QStringLiteral("Links"),
                 QStringLiteral("<a id=l href='/target'>target</a><script>"
                                "fetch('/go-link').then(() => document.getElementById('l')"
                                ".click());</script>"));
    mServer.page(QStringLiteral("/framed"), QStringLiteral("Framed"),
                 QStringLiteral("<iframe src='/f1'></iframe><script>"
                                "fetch('/go-frame').then(() => { frames[0].location = '/f2'; });"
                                "</script>"));
}

void TestBrowserWindow::cleanup() {
    for (const QPointer<frmBrowser> &w : std::as_const(mWindows))
        delete w;
    mWindows.clear();
}

frmBrowser *TestBrowserWindow::open(const QString &start) {
    // As the main window opens one: no reference kept, shown without owner.
    auto *w = new frmBrowser(mServer.pages());
    mWindows << w;
    w->StartingAddress = start;
    w->Show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("browser window not exposed");
    return w;
}

void TestBrowserWindow::composition_data() {
    lumivar::test::addDirectionColumn();
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) { row("window"); });
}

// Mirrored, the toolbar runs from the right and the address strip's label,
// box and the view stand at their parent's width - Left - Width.
void TestBrowserWindow::composition() {
    QFETCH(Qt::LayoutDirection, direction);
    const LayoutDirectionScope scope(direction);
    auto *w = new frmBrowser;
    mWindows << w;
    QCOMPARE(w->windowTitle(), QString());
    QVERIFY(w->isWindow());
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(w->geometry(),
             QRect(toPixelsX(3060), toPixelsY(3345), toPixelsX(6540), toPixelsY(5130)));
    QVERIFY(!tk::Forms::Contains(w));

    QCOMPARE(w->timTimer->interval(), 5);
    QVERIFY(!w->timTimer->isActive());
    QVERIFY(w->cboAddress->isEditable());
    QCOMPARE(w->cboAddress->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(w->cboAddress->ListCount(), 0);
    QCOMPARE(w->cboAddress->parentWidget(), w->picAddress);
    QCOMPARE(w->lblAddress->parentWidget(), w->picAddress);
    QCOMPARE(w->lblAddress->text(), QStringLiteral("&Address:"));
    QCOMPARE(w->lblAddress->buddy(), w->cboAddress);
    QCOMPARE(w->tbToolBar->geometry(), QRect(0, 0, w->width(), toPixelsY(540)));
    QCOMPARE(w->picAddress->geometry(), QRect(0, toPixelsY(540), w->width(), toPixelsY(675)));
    QCOMPARE(w->lblAddress->geometry(),
             QRect(designX(direction, w->picAddress, 45, toPixelsX(3075)), toPixelsY(60),
                   toPixelsX(3075), toPixelsY(255)));
    QCOMPARE(w->cboAddress->geometry(),
             QRect(designX(direction, w->picAddress, 45, toPixelsX(3795)), toPixelsY(300),
                   toPixelsX(3795), toPixelsY(315)));
    QCOMPARE(w->brwWebBrowser->geometry(),
             QRect(designX(direction, w, 45, toPixelsX(4440)), toPixelsY(1320), toPixelsX(4440),
                   toPixelsY(3495)));
    QCOMPARE(w->brwWebBrowser->LocationURL(), QString());
    // Tab order: the view, the label (whose access key leads on to the box),
    // the box, the toolbar, the strip.
    const QList<QWidget *> order = {w->brwWebBrowser, w->lblAddress, w->cboAddress, w->tbToolBar,
                                    w->picAddress};
    QList<QWidget *> chain;
    for (QWidget *next = w->brwWebBrowser; chain.size() < 200; next = next->nextInFocusChain()) {
        if (order.contains(next) && !chain.contains(next))
            chain << next;
        if (next->nextInFocusChain() == w->brwWebBrowser)
            break;
    }
    QCOMPARE(chain, order);

    const QStringList keys = {QStringLiteral("Back"), QStringLiteral("Forward"),
                              QStringLiteral("Stop"), QStringLiteral("Refresh"),
                              QStringLiteral("Home"), QStringLiteral("Search")};
    const QList<QAction *> buttons = w->tbToolBar->AllButtons();
    QCOMPARE(buttons.size(), keys.size());
    QCOMPARE(w->imlToolbarIcons.Count(), 6);
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(tk::Toolbar::Key(buttons.at(i)), keys.at(i));
        QCOMPARE(buttons.at(i)->toolTip(), keys.at(i));
        QVERIFY(buttons.at(i)->text().isEmpty());
        QVERIFY(!buttons.at(i)->icon().isNull());
        const QImage picture = w->imlToolbarIcons.Picture(i + 1).toImage();
        QCOMPARE(picture.size(), QSize(24, 24));
        // The grey background is see-through, the drawing is not.
        int clear = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x)
                clear += picture.pixelColor(x, y).alpha() == 0;
        }
        QVERIFY2(clear > 0 && clear < 24 * 24 - 60, qPrintable(keys.at(i)));
    }
    // Shown, the toolbar lays its buttons out: Back first, from the leading edge.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect back = w->tbToolBar->ButtonWidget(QStringLiteral("Back"))->geometry();
    const QRect search = w->tbToolBar->ButtonWidget(QStringLiteral("Search"))->geometry();
    if (direction == Qt::RightToLeft)
        QVERIFY(back.left() > search.right());
    else
        QVERIFY(back.right() < search.left());
    // Back and Forward point along the bar: they turn round with it.
    const auto picture = [w](const QString &key) {
        return w->tbToolBar->Buttons(key)->icon().pixmap(QSize(24, 24)).toImage();
    };
    const QImage backPicture = picture(keys[0]), stopPicture = picture(keys[2]);
    w->tbToolBar->setLayoutDirection(direction == Qt::RightToLeft ? Qt::LeftToRight
                                                                  : Qt::RightToLeft);
    QCOMPARE(picture(keys[0]), backPicture.mirrored(true, false));
    QCOMPARE(picture(keys[2]), stopPicture);
}

void TestBrowserWindow::loadingLaysOutAndNavigates() {
    const QString start = mServer.url(QStringLiteral("/plain"));
    frmBrowser *w = open(start);
    QVERIFY(w->isVisible());
    QVERIFY(tk::Forms::Contains(w));
    // In the window manager's switcher: no skip-taskbar hint (tst_switcher
    // reads what the window manager sees).
    QVERIFY(!tk::IsKeptOutOfTaskbar(w));
    QCOMPARE(w->geometry().topLeft(), QPoint(toPixelsX(3060), toPixelsY(3345)));
    // Right after loading: the start address, as given, in the box and its list.
    QCOMPARE(w->cboAddress->Text(), start);
    QCOMPARE(entries(w), QStringList{start});
    QVERIFY(w->timTimer->isActive());
    QVERIFY(w->brwWebBrowser->Busy());
    // Laid out: the box moved to 50, 330, box and view as wide as the client
    // less 100, the view reaching 100 below the strip's bottom.
    const double labelBottom = tk::Top(w->lblAddress) + tk::Height(w->lblAddress);
    QCOMPARE(labelBottom, 315.0);
    QCOMPARE(w->cboAddress->pos(), QPoint(toPixelsX(50), toPixelsY(labelBottom + 15)));
    QCOMPARE(w->cboAddress->pos(), QPoint(toPixelsX(50), toPixelsY(330)));
    QCOMPARE(w->cboAddress->width(), toPixelsX(tk::Width(w) - 100));
    QCOMPARE(w->brwWebBrowser->pos(), QPoint(toPixelsX(45), toPixelsY(1320)));
    QCOMPARE(w->brwWebBrowser->width(), toPixelsX(tk::Width(w) - 100));
    QCOMPARE(w->brwWebBrowser->height(),
             toPixelsY(tk::Height(w) - (tk::Top(w->picAddress) + tk::Height(w->picAddress)) - 100));
    // The view has the keyboard focus.
    QWidget *focus = w->focusWidget();
    QVERIFY(focus && (focus == w->brwWebBrowser || w->brwWebBrowser->isAncestorOf(focus)));

    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Plain"));
    QCOMPARE(entries(w), QStringList{start});
    QCOMPARE(w->cboAddress->pos(), QPoint(toPixelsX(50), toPixelsY(330)));
}

// The view switches the window to the surface its renderer needs; done after
// the window appeared, Qt would tear the native window down and make it anew.
void TestBrowserWindow::firstShowKeepsTheNativeWindow() {
    auto *w = new frmBrowser;
    mWindows << w;
    w->StartingAddress = mServer.url(QStringLiteral("/a"));
    const WId created = w->internalWinId();
    QVERIFY(created);
    NativeWindowWatcher watcher(w);
    w->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Page A"));
    QCOMPARE(watcher.surfacesDestroyed, 0);
    QCOMPARE(watcher.winIdChanges, 0);
    QCOMPARE(w->internalWinId(), created);
    QVERIFY(!tk::IsKeptOutOfTaskbar(w));
}

void TestBrowserWindow::emptyStartingAddressLoadsNothing() {
    const int hits = mServer.totalHits();
    frmBrowser *w = open(QString());
    QVERIFY(w->isVisible());
    QCOMPARE(entries(w), QStringList());
    QCOMPARE(w->cboAddress->Text(), QString());
    QVERIFY(!w->timTimer->isActive());
    QVERIFY(!w->brwWebBrowser->Busy());
    QCOMPARE(w->brwWebBrowser->LocationURL(), QString());
    QCOMPARE(w->windowTitle(), QString());
    QCOMPARE(w->cboAddress->pos(), QPoint(toPixelsX(50), toPixelsY(330)));
    QCOMPARE(w->cboAddress->width(), toPixelsX(tk::Width(w) - 100));
    QCOMPARE(mServer.totalHits(), hits);
}

void TestBrowserWindow::startAddressInTheHistory_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("afterLoad");
    const QString plain = mServer.url(QStringLiteral("/plain"));
    const QString bare = QStringLiteral("127.0.0.1:%1/plain").arg(mServer.port());
    const QString start = mServer.url(QStringLiteral("/start"));
    QTest::newRow("reported as given") << plain << QStringList{plain};
    QTest::newRow("redirected") << start
                                << QStringList{mServer.url(QStringLiteral("/landing")), start};
    QTest::newRow("given without scheme") << bare << QStringList{plain, bare};
}

void TestBrowserWindow::startAddressInTheHistory() {
    QFETCH(QString, start);
    QFETCH(QStringList, afterLoad);
    frmBrowser *w = open(start);
    QCOMPARE(entries(w), QStringList{start});
    WAIT_IDLE(w);
    QCOMPARE(entries(w), afterLoad);
    QCOMPARE(w->cboAddress->Text(), afterLoad.first());
    QCOMPARE(w->cboAddress->currentIndex(), 0);
}

// Start s (the view reports s'), a typed, b typed, a chosen from the list,
// Back, Home.
void TestBrowserWindow::historyRecordsCompletedVisits() {
    const QString s = mServer.url(QStringLiteral("/start"));
    const QString s2 = mServer.url(QStringLiteral("/landing"));
    const QString a = mServer.url(QStringLiteral("/a"));
    const QString b = mServer.url(QStringLiteral("/b"));
    const QString h = mServer.url(QStringLiteral("/home"));
    frmBrowser *w = open(s);
    struct Step {
        const char *what;
        std::function<void()> act;
        QStringList list;
        QString caption;
    };
    const Step steps[] = {
        {"the start page completes", [] {}, {s2, s}, QStringLiteral("Landing")},
        {"a typed", [&] { typeAndEnter(w, a); }, {a, s2, s}, QStringLiteral("Page A")},
        {"b typed", [&] { typeAndEnter(w, b); }, {b, a, s2, s}, QStringLiteral("Page B")},
        {"a chosen from the list", [&] { pick(w, 1); }, {a, b, s2, s}, QStringLiteral("Page A")},
        {"Back",
         [&] { clickButton(w, QStringLiteral("Back")); },
         {b, a, s2, s},
         QStringLiteral("Page B")},
        {"Home",
         [&] { clickButton(w, QStringLiteral("Home")); },
         {h, b, a, s2, s},
         QStringLiteral("Home")},
    };
    for (const Step &step : steps) {
        step.act();
        WAIT_IDLE(w);
        QVERIFY2(entries(w) == step.list,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.what),
                                                         entries(w).join(QLatin1Char(' ')))));
        QCOMPARE(w->cboAddress->Text(), step.list.first());
        QCOMPARE(w->windowTitle(), step.caption);
    }
}

void TestBrowserWindow::choosingTheTopEntryAgainKeepsTheList() {
    const QString s = mServer.url(QStringLiteral("/start"));
    const QString s2 = mServer.url(QStringLiteral("/landing"));
    frmBrowser *w = open(s);
    WAIT_IDLE(w);
    const int loads = mServer.hits(QStringLiteral("/landing"));
    pick(w, 0);
    QVERIFY(w->timTimer->isActive());
    WAIT_IDLE(w);
    QCOMPARE(mServer.hits(QStringLiteral("/landing")), loads + 1);
    QCOMPARE(entries(w), QStringList({s2, s}));
}

void TestBrowserWindow::addressesDifferingInCaseAreTwoEntries() {
    const QString lower = mServer.url(QStringLiteral("/case"));
    const QString upper = mServer.url(QStringLiteral("/Case"));
    frmBrowser *w = open(lower);
    WAIT_IDLE(w);
    typeAndEnter(w, upper);
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("upper"));
    QCOMPARE(entries(w), QStringList({upper, lower}));
}

void TestBrowserWindow::enterInAnEmptyBox() {
    frmBrowser *w = open(QString());
    w->cboAddress->setFocus();
    QTest::keyClick(w->cboAddress, Qt::Key_Return);
    // The timer started before the view refused the empty address.
    QVERIFY(w->timTimer->isActive());
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), w->brwWebBrowser->LocationName());
    QCOMPARE(entries(w), QStringList());
    QCOMPARE(w->cboAddress->Text(), QString());
}

// Enter on a typed address that is also in the list: one navigation, through
// the key, and the box selects nothing by itself.
void TestBrowserWindow::enterOnTypedEntryNavigatesOnce() {
    const QString plain = mServer.url(QStringLiteral("/plain"));
    const QString a = mServer.url(QStringLiteral("/a"));
    frmBrowser *w = open(plain);
    WAIT_IDLE(w);
    typeAndEnter(w, a);
    WAIT_IDLE(w);
    QCOMPARE(entries(w), QStringList({a, plain}));
    QSignalSpy clicks(w->cboAddress, &AddressBox::Click);
    typeAndEnter(w, plain);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(w->cboAddress->currentIndex(), 0);
    QVERIFY(w->timTimer->isActive());
    WAIT_IDLE(w);
    QCOMPARE(entries(w), QStringList({plain, a}));
    QCOMPARE(w->cboAddress->Text(), plain);
}

void TestBrowserWindow::arrowKeysNavigateAtEachStep() {
    const QString plain = mServer.url(QStringLiteral("/plain"));
    const QString a = mServer.url(QStringLiteral("/a"));
    const QString b = mServer.url(QStringLiteral("/b"));
    frmBrowser *w = open(plain);
    WAIT_IDLE(w);
    typeAndEnter(w, a);
    WAIT_IDLE(w);
    typeAndEnter(w, b);
    WAIT_IDLE(w);
    QCOMPARE(entries(w), QStringList({b, a, plain}));
    w->cboAddress->setFocus();
    QTest::keyClick(w->cboAddress, Qt::Key_Down);
    QVERIFY(w->timTimer->isActive());
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Page A"));
    QCOMPARE(entries(w), QStringList({a, b, plain}));
    QTest::keyClick(w->cboAddress, Qt::Key_Down);
    QTest::keyClick(w->cboAddress, Qt::Key_Down);
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Plain"));
    QCOMPARE(entries(w), QStringList({plain, a, b}));
}

void TestBrowserWindow::stopEndsBusyIndicatorAtOnce() {
    const QString slow = mServer.url(QStringLiteral("/slow"));
    frmBrowser *w = open(mServer.url(QStringLiteral("/plain")));
    WAIT_IDLE(w);
    typeAndEnter(w, slow);
    // Part of the page is shown; the rest never comes.
    BROWSER_WAIT(w->windowTitle() == QLatin1String("Working...") &&
                 w->brwWebBrowser->LocationName() == QLatin1String("Slow"));
    CaptionRecorder recorder(w);
    clickButton(w, QStringLiteral("Stop"));
    QVERIFY(!w->timTimer->isActive());
    QCOMPARE(w->windowTitle(), QStringLiteral("Slow"));
    QVERIFY(!w->brwWebBrowser->Busy());
    // The stopped page's navigation had completed: it heads the history.
    BROWSER_WAIT(entries(w).first() == slow);
    QVERIFY(!recorder.captions.contains(QStringLiteral("Working...")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Slow"));
}

// A navigation the page starts does not run the busy indicator; the caption
// follows the browser's notifications only.
void TestBrowserWindow::linkInThePageNeverShowsWorking() {
    const QString links = mServer.url(QStringLiteral("/linkpage"));
    const QString target = mServer.url(QStringLiteral("/target"));
    frmBrowser *w = open(links);
    WAIT_IDLE(w);
    BROWSER_WAIT(mServer.hits(QStringLiteral("/go-link")) == 1);
    CaptionRecorder recorder(w);
    mServer.release(QStringLiteral("/go-link"));
    BROWSER_WAIT(!entries(w).isEmpty() && entries(w).first() == target);
    BROWSER_WAIT(!w->brwWebBrowser->Busy());
    QCOMPARE(w->windowTitle(), QStringLiteral("Target"));
    QVERIFY(!w->timTimer->isActive());
    QVERIFY2(!recorder.captions.contains(QStringLiteral("Working...")),
             qPrintable(recorder.captions.join(QLatin1Char('|'))));
    QCOMPARE(entries(w), QStringList({target, links}));
}

// A frame's completed navigation runs the history update too: what the user
// was typing gives way to the top entry, and the list stays as it was.
void TestBrowserWindow::frameNavigationUpdatesTheHistory() {
    const QString framed = mServer.url(QStringLiteral("/framed"));
    frmBrowser *w = open(framed);
    WAIT_IDLE(w);
    BROWSER_WAIT(mServer.hits(QStringLiteral("/go-frame")) == 1);
    QCOMPARE(entries(w), QStringList{framed});
    typeAddress(w, QStringLiteral("half typed"));
    QSignalSpy navigated(w->brwWebBrowser, &WebBrowser::NavigateComplete2);
    mServer.release(QStringLiteral("/go-frame"));
    BROWSER_WAIT(navigated.count() == 1);
    QCOMPARE(navigated.at(0).at(1).toString(), mServer.url(QStringLiteral("/f2")));
    QCOMPARE(w->cboAddress->Text(), framed);
    QCOMPARE(entries(w), QStringList{framed});
    QCOMPARE(w->windowTitle(), QStringLiteral("Framed"));
    QVERIFY(!w->timTimer->isActive());
}

void TestBrowserWindow::toolbarDispatch_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page"); // the page loaded after the click
    QTest::addColumn<int>("loads");    // requests for it the click causes
    QTest::newRow("Back with no page back")
        << QStringLiteral("Back") << QStringLiteral("/plain") << 0;
    QTest::newRow("Forward with no page ahead")
        << QStringLiteral("Forward") << QStringLiteral("/plain") << 0;
    QTest::newRow("Refresh reloads") << QStringLiteral("Refresh") << QStringLiteral("/plain") << 1;
    QTest::newRow("Search") << QStringLiteral("Search") << QStringLiteral("/search") << 1;
    QTest::newRow("a key differing in case does nothing")
        << QStringLiteral("home") << QStringLiteral("/plain") << 0;
}

void TestBrowserWindow::toolbarDispatch() {
    QFETCH(QString, key);
    QFETCH(QString, page);
    QFETCH(int, loads);
    frmBrowser *w = open(mServer.url(QStringLiteral("/plain")));
    WAIT_IDLE(w);
    if (key == QLatin1String("home"))
        w->tbToolBar->AddButton(key);
    const int before = mServer.hits(page);
    const int homeBefore = mServer.hits(QStringLiteral("/home"));
    clickButton(w, key);
    // Every button starts the busy indicator, which then finds the view idle.
    QVERIFY(w->timTimer->isActive());
    WAIT_IDLE(w);
    BROWSER_WAIT(mServer.hits(page) == before + loads);
    QCOMPARE(w->brwWebBrowser->LocationURL(), mServer.url(page));
    QCOMPARE(w->windowTitle(), w->brwWebBrowser->LocationName());
    QCOMPARE(entries(w).first(), mServer.url(page));
    QCOMPARE(mServer.hits(QStringLiteral("/home")), homeBefore);
}

// A renderer that dies leaves a notice in the view, named in the caption,
// with the page's address kept in the box and the history; Refresh loads the
// page again, and so does a typed address. The address in the notice is shown
// as text, whatever it holds.
void TestBrowserWindow::killedRendererLeavesTheWindowUsable_data() {
    QTest::addColumn<bool>("whileLoading");
    QTest::addColumn<QString>("path");
    QTest::newRow("while idle") << false << QStringLiteral("/plain");
    QTest::newRow("while loading") << true << QStringLiteral("/slow");
    QTest::newRow("address with markup")
        << false << QStringLiteral("/plain?q=&amp;'\"</p><b>x</b>");
}

void TestBrowserWindow::killedRendererLeavesTheWindowUsable() {
    QFETCH(bool, whileLoading);
    QFETCH(QString, path);
    const QString plain = mServer.url(QStringLiteral("/plain"));
    frmBrowser *w = open(whileLoading ? plain : mServer.url(path));
    WAIT_IDLE(w);
    if (whileLoading) {
        typeAndEnter(w, mServer.url(path));
        BROWSER_WAIT(w->brwWebBrowser->LocationName() == QLatin1String("Slow"));
        QVERIFY(w->timTimer->isActive());
    }
    const QString stopped = w->brwWebBrowser->LocationURL();
    const QString stoppedTitle = w->brwWebBrowser->LocationName();
    QStringList history = entries(w);
    // The notice stands for the page: its address heads the history.
    history.removeAll(stopped);
    history.prepend(stopped);
    QObject *page = enginePage(w->brwWebBrowser);
    QVERIFY(page);
    const qint64 pid = page->property("renderProcessPid").toLongLong();
    QVERIFY(pid > 0);
    const int loads = mServer.hits(QUrl(stopped).path());
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    // The notice: the page stopped, where it was, and what brings it back.
    BROWSER_WAIT(pageText(w->brwWebBrowser).contains(QLatin1String("stopped")));
    WAIT_IDLE(w);
    const QString notice = pageText(w->brwWebBrowser);
    QVERIFY2(notice.contains(stopped), qPrintable(notice));
    QVERIFY2(notice.contains(QLatin1String("Refresh loads it again")), qPrintable(notice));
    QCOMPARE(w->windowTitle(), QStringLiteral("Page stopped"));
    // The address is still the page's, and nothing was loaded by itself.
    QCOMPARE(w->brwWebBrowser->LocationURL(), stopped);
    QCOMPARE(w->cboAddress->Text(), stopped);
    QCOMPARE(entries(w), history);
    QCOMPARE(mServer.hits(QUrl(stopped).path()), loads);

    clickButton(w, QStringLiteral("Refresh"));
    BROWSER_WAIT_COMPARE(w->brwWebBrowser->LocationName(), stoppedTitle);
    BROWSER_WAIT_COMPARE(mServer.hits(QUrl(stopped).path()), loads + 1);
    // The slow page never ends by itself.
    if (whileLoading)
        clickButton(w, QStringLiteral("Stop"));
    WAIT_IDLE(w);
    QCOMPARE(w->brwWebBrowser->LocationURL(), stopped);
    QVERIFY(!pageText(w->brwWebBrowser).contains(QLatin1String("Refresh loads it again")));
    QCOMPARE(entries(w), history);

    // Stopped once more, a typed address loads at once.
    const qint64 second = page->property("renderProcessPid").toLongLong();
    QVERIFY(second > 0 && second != pid);
    QCOMPARE(::kill(static_cast<pid_t>(second), SIGKILL), 0);
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Page stopped"));
    WAIT_IDLE(w);
    const QString a = mServer.url(QStringLiteral("/a"));
    typeAndEnter(w, a);
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Page A"));
    QCOMPARE(entries(w).first(), a);
    QCOMPARE(entries(w).mid(1), history);
    const int aLoads = mServer.hits(QStringLiteral("/a"));
    clickButton(w, QStringLiteral("Refresh"));
    WAIT_IDLE(w);
    QCOMPARE(mServer.hits(QStringLiteral("/a")), aLoads + 1);
}

void TestBrowserWindow::twoWindowsAreIndependent() {
    const QString a = mServer.url(QStringLiteral("/a"));
    const QString b = mServer.url(QStringLiteral("/b"));
    frmBrowser *first = open(a);
    frmBrowser *second = open(b);
    QCOMPARE(entries(first), QStringList{a});
    QCOMPARE(entries(second), QStringList{b});
    QCOMPARE(first->geometry().topLeft(), second->geometry().topLeft());
    QCOMPARE(second->geometry().topLeft(), QPoint(toPixelsX(3060), toPixelsY(3345)));
    WAIT_IDLE(first);
    WAIT_IDLE(second);
    const QString plain = mServer.url(QStringLiteral("/plain"));
    typeAndEnter(first, plain);
    QVERIFY(!second->timTimer->isActive());
    WAIT_IDLE(first);
    QCOMPARE(entries(first), QStringList({plain, a}));
    QCOMPARE(first->windowTitle(), QStringLiteral("Plain"));
    QCOMPARE(entries(second), QStringList{b});
    QCOMPARE(second->windowTitle(), QStringLiteral("Page B"));
}

void TestBrowserWindow::resizeLayout_data() {
    lumivar::test::addDirectionColumn();
    QTest::addColumn<double>("widthChange"); // twips; 0: keep
    QTest::addColumn<double>("newWidth");    // twips; 0: keep
    QTest::addColumn<double>("newHeight");   // twips; 0: keep
    QTest::addColumn<bool>("widthsFollow");
    QTest::addColumn<bool>("heightFollows");
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) {
        row("wider by 1000 twips") << 1000.0 << 0.0 << 0.0 << true << true;
        row("narrower") << -2000.0 << 0.0 << 0.0 << true << true;
        row("narrower than 100 twips") << 0.0 << 90.0 << 0.0 << false << true;
        row("exactly 100 twips wide") << 0.0 << 100.0 << 0.0 << true << true;
        row("lower than the strip plus 100") << 0.0 << 0.0 << 1260.0 << true << false;
    });
}

// Nothing moves: every Left and Top stays, and mirrored each control keeps
// its distance from the right edge.
void TestBrowserWindow::resizeLayout() {
    QFETCH(Qt::LayoutDirection, direction);
    const LayoutDirectionScope scope(direction);
    QFETCH(double, widthChange);
    QFETCH(double, newWidth);
    QFETCH(double, newHeight);
    QFETCH(bool, widthsFollow);
    QFETCH(bool, heightFollows);
    frmBrowser *w = open(QString());
    const QRect box = w->cboAddress->geometry();
    const QRect view = w->brwWebBrowser->geometry();
    const QRect label = w->lblAddress->geometry();
    const int width = widthChange != 0.0 ? w->width() + toPixelsX(widthChange)
                      : newWidth != 0.0  ? toPixelsX(newWidth)
                                         : w->width();
    const int height = newHeight != 0.0 ? toPixelsY(newHeight) : w->height();
    w->resize(width, height);
    BROWSER_WAIT(w->size() == QSize(width, height));
    const double strip = tk::Top(w->picAddress) + tk::Height(w->picAddress);
    QCOMPARE(w->picAddress->width(), width);
    QCOMPARE(w->tbToolBar->width(), width);
    QCOMPARE(w->cboAddress->width(), widthsFollow ? toPixelsX(tk::Width(w) - 100) : box.width());
    QCOMPARE(w->brwWebBrowser->width(),
             widthsFollow ? toPixelsX(tk::Width(w) - 100) : view.width());
    QCOMPARE(w->brwWebBrowser->height(),
             heightFollows ? toPixelsY(tk::Height(w) - strip - 100) : view.height());
    if (widthChange == 1000.0) {
        QVERIFY(qAbs(tk::Width(w->cboAddress) - tk::twips::fromPixelsX(box.width()) - 1000) <= 15);
        QVERIFY(qAbs(tk::Width(w->brwWebBrowser) - tk::twips::fromPixelsX(view.width()) - 1000) <=
                15);
    }
    // Nothing moves, nor does the label change its size.
    QCOMPARE(w->cboAddress->pos(), QPoint(designX(direction, w->cboAddress, 50), box.y()));
    QCOMPARE(w->cboAddress->height(), box.height());
    QCOMPARE(w->brwWebBrowser->pos(), QPoint(designX(direction, w->brwWebBrowser, 45), view.y()));
    QCOMPARE(w->lblAddress->size(), label.size());
    QCOMPARE(w->lblAddress->pos(), QPoint(designX(direction, w->lblAddress, 45), label.y()));
    QCOMPARE(w->picAddress->pos(), QPoint(0, w->tbToolBar->height()));
    if (direction == Qt::LeftToRight) {
        QCOMPARE(w->cboAddress->pos(), box.topLeft());
        QCOMPARE(w->brwWebBrowser->pos(), view.topLeft());
        QCOMPARE(w->lblAddress->geometry(), label);
    }
}

void TestBrowserWindow::pageTakesItsOwnDirection_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a page of no direction reads left to right") << QString() << "ltr";
    QTest::newRow("a page marked right to left")
        << "<div dir=rtl id=d>\u0645\u0631\u062d\u0628\u0627</div>"
        << "rtl";
}

// In a mirrored window the page is the page's: the window gives it no direction.
void TestBrowserWindow::pageTakesItsOwnDirection() {
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const LayoutDirectionScope scope(Qt::RightToLeft);
    const QString path = rowPath("/direction-");
    mServer.page(path, QStringLiteral("Direction"), body);
    frmBrowser *w = open(mServer.url(path));
    QCOMPARE(w->brwWebBrowser->layoutDirection(), Qt::RightToLeft);
    WAIT_IDLE(w);
    auto *page = w->brwWebBrowser->findChild<QWebEnginePage *>();
    QVERIFY(page);
    QString seen;
    page->runJavaScript(
        QStringLiteral("getComputedStyle(document.getElementById('d') || document.body).direction"),
        [&seen](const QVariant &v) { seen = v.toString(); });
    BROWSER_WAIT(!seen.isEmpty());
    QCOMPARE(seen, expected);
}

void TestBrowserWindow::altAFocusesTheAddressBox() {
    frmBrowser *w = open(mServer.url(QStringLiteral("/plain")));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    WAIT_IDLE(w);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && (focus == w->brwWebBrowser || w->brwWebBrowser->isAncestorOf(focus)));
    QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->cboAddress));
}

void TestBrowserWindow::captionShowsThePageNameAsItIs() {
    mServer.page(QStringLiteral("/marked"), QStringLiteral("Draft [*] notes"));
    frmBrowser *w = open(mServer.url(QStringLiteral("/marked")));
    BROWSER_WAIT_COMPARE(w->brwWebBrowser->LocationName(), QStringLiteral("Draft [*] notes"));
    WAIT_IDLE(w);
    QTRY_COMPARE(w->windowHandle()->title(), QStringLiteral("Draft [*] notes"));
}

// A page's name with controls in it reaches the caption as it was written:
// no right-to-left override reverses it, no control character is kept.
void TestBrowserWindow::captionDoesNotObeyThePageName() {
    mServer.page(QStringLiteral("/reversed"), QStringLiteral("Loading"),
                 QStringLiteral("<script>document.title = 'photo\\u202egnp.exe\\u001b]0;x\\u0007"
                                "\\u2066!\\u2069';</script>"));
    frmBrowser *w = open(mServer.url(QStringLiteral("/reversed")));
    BROWSER_WAIT(w->brwWebBrowser->LocationName().startsWith(QLatin1String("photo")));
    WAIT_IDLE(w);
    // The engine passes the override and the isolates on (it makes blanks of
    // the C0 controls itself); the caption drops them.
    const QString name = w->brwWebBrowser->LocationName();
    QVERIFY2(name.contains(QChar(0x202E)) && name.contains(QChar(0x2066)), qPrintable(name));
    QTRY_COMPARE(w->windowHandle()->title(), browser::captionText(name));
    const QString caption = w->windowHandle()->title();
    QVERIFY2(caption.startsWith(QLatin1String("photognp.exe")), qPrintable(caption));
    for (const QChar c : caption)
        QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format,
                 qPrintable(QString::number(c.unicode(), 16)));
}

// What the page's script gets back from each kind of dialog, and how the box
// shows the page's text: plain, as it is.
void TestBrowserWindow::pageDialogAnswersThePage_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("hasInput");

    const QString marked = QStringLiteral("<b>Sure?</b> & more");
    const QString quoted = QStringLiteral("'<b>Sure?</b> & more'");
    QTest::newRow("alert") << QStringLiteral("(alert(%1), 'done')").arg(quoted) << marked << true
                           << QString() << QStringLiteral("done") << false;
    QTest::newRow("alert closed") << QStringLiteral("(alert(%1), 'done')").arg(quoted) << marked
                                  << false << QString() << QStringLiteral("done") << false;
    QTest::newRow("confirm OK") << QStringLiteral("confirm(%1)").arg(quoted) << marked << true
                                << QString() << QStringLiteral("true") << false;
    QTest::newRow("confirm Cancel") << QStringLiteral("confirm(%1)").arg(quoted) << marked << false
                                    << QString() << QStringLiteral("false") << false;
    QTest::newRow("prompt typed") << QStringLiteral("prompt('Name?', 'default')")
                                  << QStringLiteral("Name?") << true << QStringLiteral("typed")
                                  << QStringLiteral("typed") << true;
    QTest::newRow("prompt default")
        << QStringLiteral("prompt('Name?', 'default')") << QStringLiteral("Name?") << true
        << QString() << QStringLiteral("default") << true;
    QTest::newRow("prompt Cancel")
        << QStringLiteral("prompt('Name?', 'default')") << QStringLiteral("Name?") << false
        << QStringLiteral("typed") << QStringLiteral("null") << true;
}

void TestBrowserWindow::pageDialogAnswersThePage() {
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(bool, accept);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(bool, hasInput);
    const QString path = rowPath("/dialog-");
    mServer.page(path, QStringLiteral("Asking"),
                 QStringLiteral("<script>setTimeout(() => { document.title = 'answer:' + "
                                "String(%1); }, 0);</script>")
                     .arg(script));
    frmBrowser *w = open(mServer.url(path));
    QPointer<QDialog> seen;
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
    bool input = false;
    auto acted = whenPageDialogs(1, [&](QList<QDialog *> boxes) {
        seen = boxes.first();
        modality = seen->windowModality();
        text = labelText(seen);
        auto *edit = seen->findChild<QLineEdit *>();
        input = edit != nullptr;
        if (edit && !typed.isEmpty())
            edit->setText(typed);
        if (accept)
            seen->accept();
        else
            seen->reject();
    });
    BROWSER_WAIT_COMPARE(w->brwWebBrowser->LocationName(), QStringLiteral("answer:") + result);
    QVERIFY(*acted);
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(text, shown);
    QCOMPARE(input, hasInput);
    // The box has gone with its answer.
    QTRY_VERIFY(seen.isNull());
    QVERIFY(pageDialogs().isEmpty());
}

// While a page asks one question after another, the box blocks that page's
// window alone: another browser window and any other window take clicks.
void TestBrowserWindow::pageDialogBlocksItsOwnWindowOnly() {
    mServer.page(QStringLiteral("/alerts"), QStringLiteral("Alerts"),
                 QStringLiteral("<script>setTimeout(() => { for (let i = 1; ; ++i) "
                                "alert('Alert ' + i); }, 0);</script>"));
    frmBrowser *b = open(mServer.url(QStringLiteral("/plain")));
    WAIT_IDLE(b);
    QPushButton other(QStringLiteral("Other window"));
    other.resize(200, 60);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QPointer<frmBrowser> a = open(otherSite(mServer.url(QStringLiteral("/alerts"))));

    QSignalSpy aClicks(a->tbToolBar, &tk::Toolbar::ButtonClick);
    QSignalSpy bClicks(b->tbToolBar, &tk::Toolbar::ButtonClick);
    QSignalSpy otherClicks(&other, &QPushButton::clicked);
    QStringList texts;
    QPointer<QDialog> firstBox;
    bool secondOnScreen = false;
    auto acted = whenPageDialogs(1, [&](QList<QDialog *> boxes) {
        firstBox = boxes.first();
        texts << labelText(firstBox);
        clickThroughWindow(a->tbToolBar->ButtonWidget(QStringLiteral("Home")));
        clickThroughWindow(b->tbToolBar->ButtonWidget(QStringLiteral("Home")));
        clickThroughWindow(&other);
        // The next alert follows once this one is answered, as modal as this one.
        whenPageDialogs(1, [&](QList<QDialog *> next) {
            if (next.first() == firstBox)
                return;
            secondOnScreen = true;
            texts << labelText(next.first());
            // Closing the window ends its questions.
            a->close();
        });
        firstBox->accept();
    });
    BROWSER_WAIT(*acted && a == nullptr);
    QVERIFY(secondOnScreen);
    QCOMPARE(texts, QStringList({QStringLiteral("Alert 1"), QStringLiteral("Alert 2")}));
    QCOMPARE(aClicks.count(), 0);
    QCOMPARE(bClicks.count(), 1);
    QCOMPARE(otherClicks.count(), 1);
    BROWSER_WAIT_COMPARE(b->brwWebBrowser->LocationName(), QStringLiteral("Home"));
    QTRY_VERIFY(pageDialogs().isEmpty());
}

// A page's long text never makes its box larger than the screen's available
// area: the text scrolls inside the box, which keeps its OK button on the
// screen, and a click on it answers the page.
void TestBrowserWindow::pageDialogFitsTheScreen_data() {
    QTest::addColumn<QString>("text"); // a script expression
    QTest::addColumn<int>("length");
    QTest::newRow("1 MiB of words") << QStringLiteral("'word '.repeat(209715)") << 209715 * 5;
    QTest::newRow("1 MiB unbroken word") << QStringLiteral("'x'.repeat(1048576)") << 1048576;
    QTest::newRow("many lines") << QStringLiteral("'line\\n'.repeat(209715)") << 209715 * 5;
}

void TestBrowserWindow::pageDialogFitsTheScreen() {
    QFETCH(QString, text);
    QFETCH(int, length);
    const QString path = rowPath("/long-");
    mServer.page(path, QStringLiteral("Long"),
                 QStringLiteral("<script>setTimeout(() => { alert(%1); "
                                "document.title = 'answered'; }, 0);</script>")
                     .arg(text));
    frmBrowser *w = open(mServer.url(path));
    QRect frame, available, ok;
    qsizetype shown = 0;
    bool fits = false;
    QPointer<QDialog> seen;
    auto acted = whenPageDialogs(1, [&](QList<QDialog *> boxes) {
        seen = boxes.first();
        QVERIFY(QTest::qWaitForWindowExposed(seen));
        QPushButton *button = seen->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        const auto measure = [&] {
            available = seen->screen()->availableGeometry();
            frame = seen->frameGeometry();
            // Qt keeps frame margins it misread while openbox was still
            // taking the box in (a "frame" smaller than the box itself, seen
            // as 1x1); the box's own rectangle is then what is known of it.
            if (!frame.contains(seen->geometry()))
                frame = seen->geometry();
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            return available.contains(frame) && frame.contains(ok) && button->isVisible();
        };
        // A window manager may still be placing the box.
        fits = QTest::qWaitFor(measure, 30000);
        shown = labelText(seen).size();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    BROWSER_WAIT_COMPARE(w->brwWebBrowser->LocationName(), QStringLiteral("answered"));
    QVERIFY(*acted);
    QVERIFY2(fits, qPrintable(QStringLiteral("box %1,%2 %3x%4, OK at %5,%6, screen %7x%8")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(ok.x())
                                  .arg(ok.y())
                                  .arg(available.width())
                                  .arg(available.height())));
    // The whole text the engine passes on (it cuts it at 10 KiB) is there to
    // be scrolled through.
    QVERIFY2(shown >= qMin(length, 10240), qPrintable(QString::number(shown)));
    QTRY_VERIFY(seen.isNull());
}

// The user answers a page's alert and types another address at once, while
// the page's own load is still on its way to its end. The window stays busy
// until the new page is there, and the caption and the history end at it.
void TestBrowserWindow::newAddressAfterAPageDialog() {
    mServer.page(QStringLiteral("/alerting"), QStringLiteral("Alerting"),
                 QStringLiteral("<script>alert('hello');</script>"));
    HttpServer::Reply next;
    next.held = true;
    next.body = "<!DOCTYPE html><html><head><title>Next</title></head><body>next</body></html>";
    mServer.route(QStringLiteral("/next"), next);
    const QString alerting = mServer.url(QStringLiteral("/alerting"));
    const QString nextUrl = mServer.url(QStringLiteral("/next"));

    frmBrowser *w = nullptr;
    bool typed = false;
    auto answered = whenPageDialogs(1, [&](QList<QDialog *> boxes) {
        boxes.first()->reject();
        typeAndEnter(w, nextUrl);
        typed = true;
    });
    w = open(alerting);
    BROWSER_WAIT(*answered);
    BROWSER_WAIT(typed);
    BROWSER_WAIT(mServer.hits(QStringLiteral("/next")) == 1);
    QCOMPARE(w->brwWebBrowser->LocationURL(), alerting);
    QVERIFY(w->brwWebBrowser->Busy());
    mServer.release(QStringLiteral("/next"));
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Next"));
    WAIT_IDLE(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Next"));
    QCOMPARE(w->brwWebBrowser->LocationURL(), nextUrl);
    QCOMPARE(entries(w), QStringList({nextUrl, alerting}));
}

// Windows whose pages ask in a loop end under the dialog of one of them, the
// way the main window's close ends them (newest first) or by deletion; nothing
// of them stays behind, and nothing is used after it has gone.
void TestBrowserWindow::windowsEndUnderTheirPageDialogs_data() {
    QTest::addColumn<bool>("deleteThem");
    QTest::newRow("unloaded newest first") << false;
    QTest::newRow("deleted") << true;
}

void TestBrowserWindow::windowsEndUnderTheirPageDialogs() {
    QFETCH(bool, deleteThem);
    mServer.page(QStringLiteral("/asking"), QStringLiteral("Asking"),
                 QStringLiteral("<script>setTimeout(() => { for (;;) { alert('again'); "
                                "confirm('leave?'); prompt('why?'); } }, 0);</script>"));
    QPointer<frmBrowser> first = open(mServer.url(QStringLiteral("/asking")));
    QPointer<frmBrowser> second = open(otherSite(mServer.url(QStringLiteral("/asking"))));
    bool asking = false;
    auto acted = whenPageDialogs(1, [&](QList<QDialog *> boxes) {
        asking = boxes.first()->parentWidget()->window() == first ||
                 boxes.first()->parentWidget()->window() == second;
        if (deleteThem) {
            delete second;
            delete first;
        } else {
            for (int i = tk::Forms::Count() - 1; i >= 0; --i)
                tk::Forms::Unload(i);
        }
    });
    BROWSER_WAIT(*acted && first.isNull() && second.isNull());
    QVERIFY(asking);
    QCOMPARE(tk::Forms::Count(), 0);
    QTRY_VERIFY(pageDialogs().isEmpty());
    QTRY_COMPARE(engineViewsLeft(), 0);
}

LUMIVAR_BROWSER_TEST_MAIN(TestBrowserWindow)
#include "tst_browser.moc"
