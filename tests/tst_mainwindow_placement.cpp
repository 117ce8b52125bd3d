// SPDX-License-Identifier: MIT
// The main window's placement, pane layout, splitter drag and lifecycle: on
// the offscreen platform and on an X server under a window manager, where the
// window gets a real frame when the manager maps it.
#include "direction.h"
#include "modalhelper.h"
#include "scaledcopy.h"
#include "stderrcapture.h"
#include "testmain.h"
#include "tst_mainwindow_fixture.h"

#include "mainwindow/placement.h"
#include "mainwindow/viewmodes.h"
#include "toolkit/controlerror.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/views.h"

#include <QAbstractNativeEventFilter>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QToolButton>
#include <climits>
#include <cstdio>
#include <limits>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace tk::twips;
using namespace mainwindow_test;
using lumivar::test::designX;
using lumivar::test::LayoutDirectionScope;

class MainWindowPlacementTest : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { clearStore(); }
    void cleanup() { closeWindows(); }

    void layout_data();
    void layout();
    void resizeBelowMinimumWidth();
    void windowTooShortKeepsPaneHeight();
    void rightEdgeFollowsOuterWidth();

    void splitterRelease_data();
    void splitterRelease();
    void splitterPressWithoutMove();
    void splitterMoveWithoutPressDoesNothing();

    void firstRunUsesDefaults();
    void viewModeSetting_data();
    void viewModeSetting();
    void toolbarPickHoldsUntilRepaint();
    void closeStoresPlacementAndViewMode();
    void placementIgnoresDirection();
    void closeWhileMinimizedKeepsPlacement();
    void closeWhileMaximizedStoresMaximizedBounds();
    void closeClosesOtherWindowsLatestFirst();
    void badPlacementFallsBackToDefaults_data();
    void badPlacementFallsBackToDefaults();
    void placementOffEveryScreenComesBack();
    void garbageSettingsFileGivesDefaults();
    void unwritableSettingsKeepOldFile();
    void firstShowMapsAtTheOuterPlacement_data();
    void firstShowMapsAtTheOuterPlacement();
    void narrowSizeWhileMapping_data();
    void narrowSizeWhileMapping();
    void onlyTopLevelWindowsAreNative();
    void formatSingle_data();
    void formatSingle();
    void fitOnScreen_data();
    void fitOnScreen();
    void storablePlacement_data();
    void storablePlacement();
    void extremeScales_data();
    void extremeScales();
};

// --- pane layout ------------------------------------------------------------

void MainWindowPlacementTest::layout_data() {
    lumivar::test::addDirectionColumn();
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("request");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statusbar");
    QTest::addColumn<double>("split");
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) {
        row("worked example") << 6500.0 << 2000.0 << true << true << 2000.0;
        row("toolbar hidden") << 6500.0 << 2000.0 << false << true << 2000.0;
        row("status bar hidden") << 6500.0 << 2000.0 << true << false << 2000.0;
        row("both hidden") << 6500.0 << 2000.0 << false << false << 2000.0;
        row("clamped up") << 6500.0 << 900.0 << true << true << 1500.0;
        row("clamped down") << 6500.0 << 5600.0 << true << true << -1500.0;
        row("at upper bound") << 6500.0 << 5000.0 << true << true << -1500.0;
        row("3000 wide") << 3000.0 << 2200.0 << true << true << 1500.0;
    });
}

// The layout's numbers are the design's in either direction; mirrored, each
// control stands at the client width - Left - Width, so the tree pane is on
// the right.
void MainWindowPlacementTest::layout() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(double, width);
    QFETCH(double, request);
    QFETCH(bool, toolbar);
    QFETCH(bool, statusbar);
    QFETCH(double, split);
    const LayoutDirectionScope scope(direction);
    frmMain *w = open();
    w->SetWidth(width);
    w->SetHeight(6500);
    w->tbToolBar->SetVisible(toolbar);
    w->sbStatusBar->SetVisible(statusbar);
    w->SizeControls(request);

    const double W = w->Width();
    const double H = w->ScaleHeight();
    QVERIFY(std::fabs(W - width) <= px());
    const double x = split > 0 ? tw(split) : tw(W + split); // negative: from the right
    QCOMPARE(w->tvTreeView->Left(), 0.0);
    QCOMPARE(w->tvTreeView->Width(), x);
    QCOMPARE(tk::Left(w->imgSplitter), x);
    QCOMPARE(w->lvListView->Left(), tw(x + 40));
    QCOMPARE(w->lvListView->Width(), tw(W - (x + 140)));
    // The list pane ends 100 twips inside the outer right edge (to a pixel).
    QVERIFY(std::fabs(w->lvListView->Left() + w->lvListView->Width() - (W - 100)) <= 2 * px());
    QCOMPARE(tk::Width(w->lblTitle[0]), x);
    QCOMPARE(tk::Left(w->lblTitle[1]), tw(w->lvListView->Left() + 20));
    QCOMPARE(tk::Width(w->lblTitle[1]), tw(w->lvListView->Width() - 40));

    // Where the pixels are: the design's place, mirrored in the mirrored run.
    QCOMPARE(w->tvTreeView->x(), designX(direction, w->tvTreeView, 0));
    QCOMPARE(w->imgSplitter->x(), designX(direction, w->imgSplitter, x));
    QCOMPARE(w->lvListView->x(), designX(direction, w->lvListView, x + 40));
    QCOMPARE(w->lblTitle[0]->x(), designX(direction, w->lblTitle[0], 0));
    QCOMPARE(w->lblTitle[1]->x(), designX(direction, w->lblTitle[1], x + 60));
    const bool treeOnTheRight = w->tvTreeView->x() > w->lvListView->x();
    QCOMPARE(treeOnTheRight, direction == Qt::RightToLeft);
    // The open part of the handle is the gap between the panes.
    const QRect tree = w->tvTreeView->geometry(), list = w->lvListView->geometry();
    const QRect handle = w->imgSplitter->geometry();
    if (direction == Qt::RightToLeft) {
        QCOMPARE(handle.right(), tree.left() - 1);
        QCOMPARE(tree.right(), w->tvTreeView->parentWidget()->width() - 1);
        QVERIFY(list.right() > handle.left() && list.right() < tree.left());
    } else {
        QCOMPARE(handle.left(), tree.right() + 1);
        QVERIFY(list.left() > handle.left() && list.left() < handle.right());
    }

    const double titles = tk::Height(w->picTitles);
    const double top = toolbar ? w->tbToolBar->Height() + titles : titles;
    QCOMPARE(w->tvTreeView->Top(), twY(top));
    QCOMPARE(w->lvListView->Top(), w->tvTreeView->Top());
    QCOMPARE(tk::Top(w->imgSplitter), w->tvTreeView->Top());
    const double height = H - (statusbar ? w->sbStatusBar->Height() : 0) - top;
    QCOMPARE(w->tvTreeView->Height(), twY(height));
    QCOMPARE(w->lvListView->Height(), w->tvTreeView->Height());
    QCOMPARE(tk::Height(w->imgSplitter), w->tvTreeView->Height());
    // The panes end at the status bar's top, or at the bottom of the client area.
    const double paneBottom = w->tvTreeView->Top() + w->tvTreeView->Height();
    QCOMPARE(paneBottom, statusbar ? tk::Top(w->sbStatusBar) : H);
}

void MainWindowPlacementTest::resizeBelowMinimumWidth() {
    frmMain *w = open();
    w->SizeControls(2500);
    w->SetWidth(2000);
    QVERIFY2(std::fabs(w->Width() - 3000) <= px(), qPrintable(QString::number(w->Width())));
    QCOMPARE(tk::Left(w->imgSplitter), tw(1500));
    QCOMPARE(w->lvListView->Width(), tw(w->Width() - 1640));
    // Growing again keeps the split where the shrink pulled it.
    w->SetWidth(8000);
    QCOMPARE(tk::Left(w->imgSplitter), tw(1500));
}

void MainWindowPlacementTest::windowTooShortKeepsPaneHeight() {
    frmMain *w = open();
    const double before = w->tvTreeView->Height();
    QVERIFY(before > 0);
    const int menu = w->menuBar->height();
    w->resize(w->width(), menu + toPixelsY(400)); // shorter than titles + bars
    QCOMPARE(w->tvTreeView->Height(), before);
    QCOMPARE(w->lvListView->Height(), before);
    // The tops are still set.
    QCOMPARE(w->tvTreeView->Top(), w->tbToolBar->Height() + tk::Height(w->picTitles));
}

void MainWindowPlacementTest::rightEdgeFollowsOuterWidth() {
    frmMain *w = open();
    // Offscreen windows have a fake frame; a window manager's comes when it maps the window.
    QTRY_VERIFY(w->frameGeometry().width() > w->width());
    w->SetWidth(6000);
    // Measured from the outer width: the frame counts.
    QCOMPARE(w->lvListView->Width(), tw(w->Width() - (tk::Left(w->imgSplitter) + 140)));
}

// --- splitter drag ----------------------------------------------------------

void MainWindowPlacementTest::splitterRelease_data() {
    lumivar::test::addDirectionColumn();
    QTest::addColumn<double>("releaseAt");
    QTest::addColumn<double>("barLeft");
    QTest::addColumn<double>("split");
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) {
        row("far left") << 300.0 << 500.0 << 1500.0;
        row("inside left margin") << 800.0 << 800.0 << 1500.0;
        row("middle") << 3000.0 << 3000.0 << 3000.0;
        row("inside right margin") << 5800.0 << 5800.0 << -1500.0;
        row("far right") << 6200.0 << -500.0 << -1500.0;
    });
}

// Mirrored, the rows' positions are measured from the client's right edge:
// the pointer released where the design's x lies as the user sees it.
void MainWindowPlacementTest::splitterRelease() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(double, releaseAt);
    QFETCH(double, barLeft);
    QFETCH(double, split);
    const LayoutDirectionScope scope(direction);
    frmMain *w = open();
    w->SetWidth(6500);
    w->SizeControls(2000);
    const double W = w->Width();
    const double handleLeft = tk::Left(w->imgSplitter);
    QWidget *handle = w->imgSplitter;
    // A point `twips` from the handle's Left edge, as the user sees it.
    const auto onHandle = [&](double twips) {
        const int leading = toPixelsX(twips);
        return QPoint(direction == Qt::RightToLeft ? handle->width() - 1 - leading : leading, 5);
    };
    const QPoint inGap = onHandle(20); // the part of the handle not under the list pane
    QTest::mousePress(handle, Qt::LeftButton, {}, inGap);
    QVERIFY(w->picSplitter->isVisible());
    QCOMPARE(tk::Width(w->picSplitter), tw(75));
    QCOMPARE(tk::Height(w->picSplitter), tw(tk::Height(w->imgSplitter) - 20));
    QCOMPARE(tk::Left(w->picSplitter), handleLeft);
    QCOMPARE(tk::Top(w->picSplitter), tk::Top(w->imgSplitter));
    QCOMPARE(w->picSplitter->x(), designX(direction, w->picSplitter, handleLeft));
    const QPoint target = onHandle(releaseAt - handleLeft);
    QMouseEvent move(QEvent::MouseMove, target, handle->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    const double expectedBar = barLeft > 0 ? barLeft : W + barLeft;
    QVERIFY2(std::fabs(tk::Left(w->picSplitter) - expectedBar) <= px(),
             qPrintable(QString::number(tk::Left(w->picSplitter))));
    QCOMPARE(w->picSplitter->x(), designX(direction, w->picSplitter, tk::Left(w->picSplitter)));
    if (barLeft == releaseAt) {
        // The bar's leading edge is under the pointer: its left column, or mirrored its right.
        const int pointer = handle->x() + target.x();
        const QRect bar = w->picSplitter->geometry();
        QVERIFY(std::abs((direction == Qt::RightToLeft ? bar.right() : bar.left()) - pointer) <= 1);
    }
    // Nothing else moves during the drag.
    QCOMPARE(tk::Left(w->imgSplitter), handleLeft);
    QCOMPARE(w->tvTreeView->Width(), handleLeft);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    QVERIFY(w->picSplitter->isHidden());
    const double expectedSplit = split > 0 ? tw(split) : tw(W + split);
    QVERIFY2(std::fabs(tk::Left(w->imgSplitter) - expectedSplit) <= px(),
             qPrintable(QString::number(tk::Left(w->imgSplitter))));
    QCOMPARE(w->tvTreeView->Width(), tk::Left(w->imgSplitter));
    QCOMPARE(w->imgSplitter->x(), designX(direction, w->imgSplitter, tk::Left(w->imgSplitter)));
}

void MainWindowPlacementTest::splitterPressWithoutMove() {
    frmMain *w = open();
    w->SetWidth(6500);
    w->SizeControls(2000);
    const double listWidth = w->lvListView->Width();
    QTest::mousePress(w->imgSplitter, Qt::LeftButton, {}, QPoint(1, 5));
    w->lvListView->SetWidth(100); // disturbed; the release lays it out again
    QTest::mouseRelease(w->imgSplitter, Qt::LeftButton, {}, QPoint(1, 5));
    QCOMPARE(w->lvListView->Width(), listWidth);
    QCOMPARE(tk::Left(w->imgSplitter), tw(2000));
    QVERIFY(w->picSplitter->isHidden());
}

void MainWindowPlacementTest::splitterMoveWithoutPressDoesNothing() {
    frmMain *w = open();
    const QPoint target(toPixelsX(1000), 5);
    QMouseEvent move(QEvent::MouseMove, target, w->imgSplitter->mapToGlobal(target), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    const double before = tk::Left(w->picSplitter);
    QApplication::sendEvent(w->imgSplitter, &move);
    QCOMPARE(tk::Left(w->picSplitter), before);
    QVERIFY(w->picSplitter->isHidden());
}

// --- lifecycle and settings -------------------------------------------------

void MainWindowPlacementTest::firstRunUsesDefaults() {
    frmMain *w = open();
    QCOMPARE(w->Left(), tw(1000));
    QCOMPARE(w->Top(), twY(1000));
    QCOMPARE(w->Width(), tw(6500));
    QCOMPARE(w->Height(), twY(6500));
    QCOMPARE(w->lvListView->View(), 0);
    QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons("View Large Icons")), 1);
    QCOMPARE(tk::Left(w->imgSplitter), tw(1965));
    QCOMPARE(w->lvListView->Width(), tw(w->Width() - (tw(1965) + 140)));
}

void MainWindowPlacementTest::viewModeSetting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("list") << "2" << 2;
    QTest::newRow("half rounds to even up") << "1.5" << 2;
    QTest::newRow("half rounds to even down") << "2.5" << 2;
    QTest::newRow("details") << "3" << 3;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("number then text") << "3 views" << 3;
    QTest::newRow("out of range") << "7" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("rounds into range") << "3.4" << 3;
    QTest::newRow("rounds out of range") << "3.5" << 0;
    QTest::newRow("empty") << "" << 0;
}

void MainWindowPlacementTest::viewModeSetting() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    QCOMPARE(viewmodes::readStored(text), mode);
    writeSettings({{"ViewMode", text}});
    frmMain *w = open();
    QTRY_COMPARE(w->lvListView->View(), mode);
    static const char *const keys[] = {"View Large Icons", "View Small Icons", "View List",
                                       "View Details"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons(QLatin1String(keys[i]))),
                 i == mode ? 1 : 0);
    // The paint handler never writes the setting.
    QCOMPARE(stored("ViewMode"), text);
}

namespace {

// How many paints a widget has had.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void MainWindowPlacementTest::toolbarPickHoldsUntilRepaint() {
    writeSettings({{"ViewMode", "1"}});
    frmMain *w = open();
    QTRY_COMPARE(w->lvListView->View(), 1);
    QToolButton *details = w->tbToolBar->ButtonWidget("View Details");
    PaintCount detailsPaints;
    details->installEventFilter(&detailsPaints);
    QTest::mouseClick(details, Qt::LeftButton);
    QCOMPARE(w->lvListView->View(), 3);
    // Repaints of the toolbar itself are not paints of the window's surface:
    // the pressed button's, and the whole bar's.
    QTRY_VERIFY(detailsPaints.paints > 0);
    QCOMPARE(w->lvListView->View(), 3);
    w->tbToolBar->repaint();
    QCOMPARE(w->lvListView->View(), 3);
    // A paint of the window's own surface brings the stored mode back.
    w->repaint();
    QCOMPARE(w->lvListView->View(), 1);
    QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons("View Small Icons")), 1);
    QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons("View Details")), 0);

    // Picked and closed before any repaint: the pick is what is stored.
    QTest::mouseClick(w->tbToolBar->ButtonWidget("View Details"), Qt::LeftButton);
    w->close();
    QCOMPARE(stored("ViewMode"), QStringLiteral("3"));
}

void MainWindowPlacementTest::closeStoresPlacementAndViewMode() {
    frmMain *w = open();
    w->SetLeft(1500);
    w->SetTop(1200);
    w->SetWidth(7000);
    w->SetHeight(5000);
    const QString left = placement::formatSingle(float(w->Left()));
    const QString width = placement::formatSingle(float(w->Width()));
    w->close();
    QCOMPARE(stored("MainLeft"), left);
    QCOMPARE(stored("MainTop"), placement::formatSingle(float(w->Top())));
    QCOMPARE(stored("MainWidth"), width);
    QCOMPARE(stored("MainHeight"), placement::formatSingle(float(w->Height())));
    QCOMPARE(stored("ViewMode"), QStringLiteral("0"));
    // The next run opens with the same outer placement.
    const QRect before = w->frameGeometry();
    mWindow.reset();
    frmMain *again = open();
    QCOMPARE(again->frameGeometry(), before);
}

// The placement is where the window stands on the screen: a mirrored run
// opens at the stored place and stores the same numbers as any other.
void MainWindowPlacementTest::placementIgnoresDirection() {
    const QList<QPair<QString, QString>> placement{{"MainLeft", "1500"},
                                                   {"MainTop", "1200"},
                                                   {"MainWidth", "7000"},
                                                   {"MainHeight", "5000"},
                                                   {"ViewMode", "1"}};
    QRect shown[2];
    QStringList kept[2];
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const int run = direction == Qt::RightToLeft;
        const LayoutDirectionScope scope(direction);
        clearStore();
        writeSettings(placement);
        frmMain *w = open();
        QCOMPARE(w->layoutDirection(), direction);
        shown[run] = w->frameGeometry();
        w->close();
        for (const char *key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "ViewMode"})
            kept[run] << stored(key);
        closeWindows();
    }
    QCOMPARE(shown[1], shown[0]);
    QCOMPARE(kept[1], kept[0]);
    QCOMPARE(kept[0].first(), QStringLiteral("1500"));
}

void MainWindowPlacementTest::closeWhileMinimizedKeepsPlacement() {
    writeSettings({{"MainLeft", "1200"},
                   {"MainTop", "900"},
                   {"MainWidth", "6000"},
                   {"MainHeight", "5000"},
                   {"ViewMode", "0"}});
    frmMain *w = open();
    QTest::mouseClick(w->tbToolBar->ButtonWidget("View List"), Qt::LeftButton);
    w->showMinimized();
    QTRY_VERIFY(w->windowState() & Qt::WindowMinimized);
    QTest::mouseClick(w->tbToolBar->ButtonWidget("View List"), Qt::LeftButton);
    w->lvListView->SetView(2);
    w->close();
    QCOMPARE(stored("MainLeft"), QStringLiteral("1200"));
    QCOMPARE(stored("MainWidth"), QStringLiteral("6000"));
    QCOMPARE(stored("ViewMode"), QStringLiteral("2"));
}

void MainWindowPlacementTest::closeWhileMaximizedStoresMaximizedBounds() {
    frmMain *w = open();
    // A maximized window fills the available area, its frame included (a
    // window manager draws a different frame, or none, around it).
    const QRect bounds = w->screen()->availableGeometry();
    w->showMaximized();
    QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(w->frameGeometry().width() > toPixelsX(6600));
    QVERIFY(windowManagerAnswered());
    // The window system refuses size changes now; the layout still runs.
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, w->SetWidth(4000));
    w->close();
    QCOMPARE(stored("MainLeft"), placement::formatSingle(float(fromPixelsX(bounds.x()))));
    QCOMPARE(stored("MainTop"), placement::formatSingle(float(fromPixelsY(bounds.y()))));
    QCOMPARE(stored("MainWidth"), placement::formatSingle(float(fromPixelsX(bounds.width()))));
    QCOMPARE(stored("MainHeight"), placement::formatSingle(float(fromPixelsY(bounds.height()))));
    mWindow.reset();
    frmMain *again = open();
    QVERIFY(!(again->windowState() & Qt::WindowMaximized));
    QCOMPARE(again->frameGeometry(), bounds);
}

void MainWindowPlacementTest::closeClosesOtherWindowsLatestFirst() {
    frmMain *w = open();
    // Each other window notes, as it closes, whether the store has been written yet.
    struct CloseWatch : QObject {
        QStringList closed;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Close)
                closed << o->objectName() + (QFile::exists(settingsPath()) ? " after" : " before");
            return false;
        }
    } watch;
    QStringList destroyed;
    for (const char *name : {"first", "second"}) {
        auto *other = new QWidget;
        other->setObjectName(QLatin1String(name));
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->installEventFilter(&watch);
        QObject::connect(other, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        tk::Forms::Load(other);
        other->show();
    }
    QCOMPARE(tk::Forms::Count(), 3);
    QVERIFY(!QFile::exists(settingsPath()));
    w->close();
    QCOMPARE(watch.closed, (QStringList{"second before", "first before"}));
    QVERIFY(!stored("MainWidth").isEmpty());
    QTRY_COMPARE(destroyed, (QStringList{"second", "first"}));
    QCOMPARE(tk::Forms::Count(), 0);
}

void MainWindowPlacementTest::badPlacementFallsBackToDefaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("left not a number") << "MainLeft"
                                       << "left";
    QTest::newRow("left trailing text") << "MainLeft"
                                        << "1500px";
    QTest::newRow("top infinite") << "MainTop"
                                  << "inf";
    QTest::newRow("width NaN") << "MainWidth"
                               << "nan";
    QTest::newRow("width negative") << "MainWidth"
                                    << "-200";
    QTest::newRow("height huge") << "MainHeight"
                                 << "1e30";
    QTest::newRow("height empty") << "MainHeight"
                                  << "";
}

void MainWindowPlacementTest::badPlacementFallsBackToDefaults() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    writeSettings({{"MainLeft", "1500"},
                   {"MainTop", "1500"},
                   {"MainWidth", "7000"},
                   {"MainHeight", "6000"},
                   {key, text}});
    frmMain *w = open();
    QCOMPARE(w->Left(), tw(key == "MainLeft" ? 1000 : 1500));
    QCOMPARE(w->Top(), twY(key == "MainTop" ? 1000 : 1500));
    QCOMPARE(w->Width(), tw(key == "MainWidth" ? 6500 : 7000));
    QCOMPARE(w->Height(), twY(key == "MainHeight" ? 6500 : 6000));
}

void MainWindowPlacementTest::placementOffEveryScreenComesBack() {
    writeSettings({{"MainLeft", "900000"},
                   {"MainTop", "-500000"},
                   {"MainWidth", "6000"},
                   {"MainHeight", "5000"}});
    frmMain *w = open();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(avail.intersects(w->frameGeometry()));
    QCOMPARE(w->frameGeometry().topLeft(), avail.topLeft());
    QCOMPARE(w->Width(), tw(6000));
    QCOMPARE(w->Height(), twY(5000));
    // Partly on a screen is left alone.
    QCOMPARE(placement::keepOnScreen(QRect(-100, -100, 300, 300), {QRect(0, 0, 800, 600)}),
             QRect(-100, -100, 300, 300));
}

void MainWindowPlacementTest::garbageSettingsFileGivesDefaults() {
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile f(settingsPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919 + 13) % 256));
    f.write(QByteArray("\0\x01\x02PK\x03\x04[Settings\nMainLeft=\"unterminated\n", 40) + junk);
    f.close();
    frmMain *w = open();
    QCOMPARE(w->Left(), tw(1000));
    QCOMPARE(w->Width(), tw(6500));
    QCOMPARE(w->lvListView->View(), 0);
    w->close();
    // The close wrote a good file.
    QSettings s(settingsPath(), QSettings::IniFormat);
    QCOMPARE(s.status(), QSettings::NoError);
    // The window as the defaults placed it stores the defaults.
    QCOMPARE(s.value("Settings/MainWidth").toString(), QStringLiteral("6500"));
    QCOMPARE(s.value("Settings/ViewMode").toString(), QStringLiteral("0"));
    // What could not be read is kept aside, not thrown away.
    QFile aside(settingsPath() + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll().endsWith(junk));
}

namespace {

// Makes a path unwritable for this process: by its mode bits for a normal
// user, by the immutable attribute for root (who writes through mode bits).
bool setWritable(const QString &path, bool writable) {
    if (geteuid() != 0) {
        const QFileInfo info(path);
        QFile::Permissions p =
            QFile::ReadOwner | (info.isDir() ? QFile::ExeOwner : QFile::Permissions());
        if (writable)
            p |= QFile::WriteOwner;
        return QFile::setPermissions(path, p);
    }
    return QProcess::execute(QStringLiteral("chattr"),
                             {writable ? QStringLiteral("-i") : QStringLiteral("+i"), path}) == 0;
}

} // namespace

void MainWindowPlacementTest::unwritableSettingsKeepOldFile() {
    writeSettings({{"MainWidth", "7000"}, {"ViewMode", "2"}});
    QFile f(settingsPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const QString dir = QFileInfo(settingsPath()).absolutePath();
    if (!setWritable(settingsPath(), false) || !setWritable(dir, false))
        QSKIP("cannot make the settings store read-only here");
    frmMain *w = open();
    w->SetWidth(8000);
    QTest::mouseClick(w->tbToolBar->ButtonWidget("View Details"), Qt::LeftButton);
    lumivar::test::StderrCapture err;
    w->close();
    const QString said = err.text();
    setWritable(dir, true);
    setWritable(settingsPath(), true);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // One line, naming the file.
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.contains(settingsPath()), qPrintable(said));
    QVERIFY(!w->isVisible());
}

void MainWindowPlacementTest::formatSingle_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 6500.0f << "6500";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative") << -15.0f << "-15";
    QTest::newRow("fraction") << 1234.5f << "1234.5";
    QTest::newRow("seven digits") << 1000.333f << "1000.333";
}

void MainWindowPlacementTest::formatSingle() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(placement::formatSingle(value), text);
    QCOMPARE(placement::readTwips(text, -1, placement::Kind::Position), value);
}

// The screens as absurd scale factors give them: QT_SCALE_FACTOR=0, -1 and
// 1e9 on an 800x800 screen.
static const QRect kScaleZeroArea(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
static const QRect kScaleNegativeArea(0, 0, -800, -800);
static const QRect kScaleHugeArea(0, 0, 0, 0);

void MainWindowPlacementTest::fitOnScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("fitted");
    const QList<QRect> one = {QRect(0, 0, 1600, 1200)};
    // Two screens side by side, the primary one on the right.
    const QList<QRect> two = {QRect(1600, 0, 1920, 1080), QRect(0, 0, 1600, 1200)};
    QTest::newRow("inside stays") << QRect(100, 80, 480, 400) << one << QRect(100, 80, 480, 400);
    QTest::newRow("filling the area stays")
        << QRect(0, 0, 1600, 1200) << one << QRect(0, 0, 1600, 1200);
    QTest::newRow("partly off the right edge")
        << QRect(1300, 80, 480, 400) << one << QRect(1120, 80, 480, 400);
    QTest::newRow("partly above and left")
        << QRect(-100, -50, 480, 400) << one << QRect(0, 0, 480, 400);
    // At QT_FONT_DPI=1000: the default size is several screens large.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 5219, 3313) << one << QRect(0, 0, 1600, 1200);
    QTest::newRow("larger and partly off")
        << QRect(1042, 854, 2080, 1170) << one << QRect(0, 30, 1600, 1170);
    QTest::newRow("off every screen")
        << QRect(60000, -30000, 480, 400) << one << QRect(0, 0, 480, 400);
    QTest::newRow("off every screen goes to the primary")
        << QRect(-9000, 0, 480, 400) << two << QRect(1600, 0, 480, 400);
    QTest::newRow("on the other screen stays")
        << QRect(100, 700, 480, 400) << two << QRect(100, 700, 480, 400);
    QTest::newRow("straddling goes to the larger share")
        << QRect(1500, 100, 480, 400) << two << QRect(1600, 100, 480, 400);
    QTest::newRow("too tall for the other screen")
        << QRect(100, 100, 480, 1500) << two << QRect(100, 0, 480, 1200);
    QTest::newRow("no areas") << QRect(100, 80, 480, 400) << QList<QRect>()
                              << QRect(100, 80, 480, 400);
    QTest::newRow("scale 0: no real area")
        << QRect(100, 80, 480, 400) << QList{kScaleZeroArea} << QRect(100, 80, 480, 400);
    QTest::newRow("scale -1: no real area")
        << QRect(100, 80, 480, 400) << QList{kScaleNegativeArea} << QRect(100, 80, 480, 400);
    QTest::newRow("scale 1e9: no real area")
        << QRect(100, 80, 480, 400) << QList{kScaleHugeArea} << QRect(100, 80, 480, 400);
    QTest::newRow("a real area beside an empty one")
        << QRect(700, 80, 480, 400) << QList{kScaleHugeArea, QRect(0, 0, 800, 800)}
        << QRect(320, 80, 480, 400);
}

void MainWindowPlacementTest::fitOnScreen() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, fitted);
    QCOMPARE(placement::fitOnScreen(window, areas), fitted);
}

void MainWindowPlacementTest::storablePlacement_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRectF>("twips");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("storable");
    const QList<QRect> one = {QRect(0, 0, 1600, 1200)};
    const QRectF twips(1500, 1200, 7200, 6000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("on the screen") << QRect(100, 80, 480, 400) << twips << one << true;
    QTest::newRow("partly on the screen") << QRect(-100, -80, 480, 400) << twips << one << true;
    QTest::newRow("off the screen") << QRect(5000, 80, 480, 400) << twips << one << false;
    // What the close read at QT_SCALE_FACTOR=0, -1 and 1e9.
    QTest::newRow("scale 0: all zero") << QRect(0, 0, 0, 0) << QRectF(0, 0, 0, 0) << one << false;
    QTest::newRow("scale 0: the screen")
        << QRect(0, 0, 480, 400) << twips << QList{kScaleZeroArea} << false;
    QTest::newRow("scale 0: the window")
        << QRect(INT_MIN + 100, INT_MIN + 100, 400, 300) << twips << one << false;
    QTest::newRow("scale -1: negative size")
        << QRect(100, 100, -1, -1) << QRectF(1500, 1500, -15, -15) << one << false;
    QTest::newRow("scale -1: the screen")
        << QRect(100, 80, 480, 400) << twips << QList{kScaleNegativeArea} << false;
    QTest::newRow("scale 1e9: the screen")
        << QRect(100, 80, 480, 400) << twips << QList{kScaleHugeArea} << false;
    QTest::newRow("no screen") << QRect(100, 80, 480, 400) << twips << QList<QRect>() << false;
    QTest::newRow("wider than X11 holds") << QRect(0, 0, 40000, 400) << twips << one << false;
    QTest::newRow("twips not a number")
        << QRect(100, 80, 480, 400) << QRectF(nan, 1200, 7200, 6000) << one << false;
    QTest::newRow("twips infinite")
        << QRect(100, 80, 480, 400) << QRectF(1500, 1200, inf, 6000) << one << false;
    QTest::newRow("twips of no size")
        << QRect(100, 80, 480, 400) << QRectF(1500, 1200, 7200, 0) << one << false;
}

void MainWindowPlacementTest::storablePlacement() {
    QFETCH(QRect, window);
    QFETCH(QRectF, twips);
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, storable);
    QCOMPARE(placement::storablePlacement(window, twips, screens), storable);
}

// The real placement at scales and DPIs far beyond any screen's, in a copy of
// this test run with the variable set: the window opens wholly on the screen
// wherever the screen is a real one, and a window left as it opened stores
// the placement it was given (or, with none stored, the defaults), never
// zeros nor a placement shrunk through the pixels of the scale.
void MainWindowPlacementTest::extremeScales_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("placementStored");
    // Whether the scale leaves the screen a real rectangle.
    QTest::addColumn<bool>("realScreen");
    const struct {
        const char *name;
        const char *variable;
        const char *value;
        bool realScreen;
    } scales[] = {
        {"dpi1000", "QT_FONT_DPI", "1000", true},
        {"scale0", "QT_SCALE_FACTOR", "0", false},
        {"scale-1", "QT_SCALE_FACTOR", "-1", false},
        {"scale1e9", "QT_SCALE_FACTOR", "1e9", false},
        {"scale1.75", "QT_SCALE_FACTOR", "1.75", true},
        {"x1", "", "", true},
    };
    for (const auto &scale : scales) {
        for (bool placementStored : {true, false}) {
            QTest::addRow("%s %s", scale.name, placementStored ? "stored" : "none stored")
                << QByteArray(scale.variable) << QByteArray(scale.value) << placementStored
                << scale.realScreen;
        }
    }
}

void MainWindowPlacementTest::extremeScales() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, placementStored);
    QFETCH(bool, realScreen);

    if (!lumivar::test::runsAtScale(variable, value)) {
        lumivar::test::runRowAtScale("extremeScales", variable, value);
        return;
    }

    const QList<QPair<QString, QString>> given = {
        {"MainLeft", "1500"}, {"MainTop", "1200"}, {"MainWidth", "7200"}, {"MainHeight", "6000"}};
    if (placementStored)
        writeSettings(given);
    // A screen that is no real rectangle never shows the window, nor lets a
    // window manager place it: it is closed once shown.
    frmMain *w = open(realScreen);
    if (!realScreen)
        w->Show();
    const QRect available = w->screen()->availableGeometry();
    if (realScreen)
        QVERIFY2(available.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    w->close();
    const QString size = placement::formatSingle(float(6500 * fontFactor()));
    // On a screen that is no real rectangle nothing is stored: what was
    // stored stays.
    const QStringList want = placementStored ? QStringList{"1500", "1200", "7200", "6000"}
                             : realScreen    ? QStringList{"1000", "1000", size, size}
                                             : QStringList{"", "", "", ""};
    QCOMPARE((QStringList{stored("MainLeft"), stored("MainTop"), stored("MainWidth"),
                          stored("MainHeight")}),
             want);
}

// --- first placement --------------------------------------------------------

namespace {

// The sizes an X window has on the screen: the size it is mapped at (its last
// one before the map) and every later one, from the configure events the X
// server sends. A window manager may also send made-up ones (for a frame it
// only measured), which say nothing about the window's size.
struct XSizeLog : QAbstractNativeEventFilter {
    quint32 window = 0;
    bool mapped = false;
    QSize beforeMap;
    QList<QSize> seen;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Synthetic events have the top bit of the type set.
        if (event->response_type == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == window) {
            mapped = true;
            seen << beforeMap;
        } else if (event->response_type == XCB_CONFIGURE_NOTIFY) {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configure->window != window)
                return false;
            const QSize size(configure->width, configure->height);
            mapped ? void(seen << size) : void(beforeMap = size);
        }
        return false;
    }
};

// Elsewhere, the sizes the widget is given once it is shown.
struct SizeLog : QObject {
    QList<QSize> seen;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Resize && static_cast<QWidget *>(o)->isVisible())
            seen << static_cast<QWidget *>(o)->size();
        return false;
    }
};

} // namespace

void MainWindowPlacementTest::firstShowMapsAtTheOuterPlacement_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("defaults") << 1000 << 1000 << 6500 << 6500;
    QTest::newRow("stored") << 1500 << 1200 << 7000 << 5000;
    QTest::newRow("minimum width") << 300 << 300 << 3000 << 2000;
    QTest::newRow("most of the screen") << 0 << 0 << 22500 << 16500;
}

// The frame is known before the first show, so the window maps at the outer
// placement asked for and is never resized on its way there.
void MainWindowPlacementTest::firstShowMapsAtTheOuterPlacement() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    writeSettings({{"MainLeft", QString::number(left)},
                   {"MainTop", QString::number(top)},
                   {"MainWidth", QString::number(width)},
                   {"MainHeight", QString::number(height)}});
    const QRect want(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(want))
        QSKIP("the screen is smaller than the placement");
    mWindow = std::make_unique<frmMain>();
    SizeLog sizes;
    XSizeLog xSizes;
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    mWindow->Load();
    if (x11) {
        xSizes.window = quint32(mWindow->internalWinId());
        qApp->installNativeEventFilter(&xSizes);
    } else {
        mWindow->installEventFilter(&sizes);
    }
    const QRect client = mWindow->geometry();
    mWindow->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    QVERIFY(QTest::qWaitFor([&] { return !placementPending(mWindow.get()); }, 15000));
    QVERIFY(windowManagerAnswered());
    qApp->removeNativeEventFilter(&xSizes);
    QCOMPARE(mWindow->frameGeometry(), want);
    QCOMPARE(mWindow->geometry(), client);
    if (x11)
        QVERIFY(xSizes.mapped);
    for (const QSize &size : x11 ? xSizes.seen : sizes.seen)
        QCOMPARE(size, client.size());
}

void MainWindowPlacementTest::narrowSizeWhileMapping_data() {
    QTest::addColumn<bool>("closeWhileNarrow");
    QTest::newRow("settles at the size asked for") << false;
    QTest::newRow("closed while narrow") << true;
}

// A size the window system passes through before the placement has settled
// is neither the window's width for the minimum-width rule nor stored.
void MainWindowPlacementTest::narrowSizeWhileMapping() {
    QFETCH(bool, closeWhileNarrow);
    writeSettings(
        {{"MainLeft", "1200"}, {"MainTop", "1200"}, {"MainWidth", "7000"}, {"MainHeight", "5000"}});
    mWindow = std::make_unique<frmMain>();
    frmMain *w = mWindow.get();
    w->Load();
    const QRect want(toPixelsX(1200), toPixelsY(1200), toPixelsX(7000), toPixelsY(5000));
    w->Show();
    if (!placementPending(w))
        QSKIP("the placement is final at the first show on this platform");
    // As a window manager does while it frames the window: a narrow size first.
    const int narrow = toPixelsX(1200);
    w->windowHandle()->resize(narrow, w->height());
    QVERIFY(QTest::qWaitFor([&] { return w->width() == narrow || !placementPending(w); }, 5000));
    if (!placementPending(w) && w->width() != narrow) {
        // The placement held before the narrow size came back from the window
        // manager (its round trip is slow on a loaded machine); from then on a
        // size change is the user's, which is not what this row is about.
        QSKIP("the placement settled before the window manager applied the narrow size");
    }
    if (placementPending(w)) {
        QCOMPARE(w->Width(), tw(7000));
        QCOMPARE(w->Left(), tw(1200));
        QVERIFY(w->lvListView->Width() > tw(7000 - 4000));
        if (closeWhileNarrow) {
            w->close();
            // Unchanged since the load: the placement it was given.
            QCOMPARE(stored("MainWidth"), QStringLiteral("7000"));
            QCOMPARE(stored("MainLeft"), QStringLiteral("1200"));
            return;
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return !placementPending(w); }, 15000));
    QVERIFY(windowManagerAnswered());
    QCOMPARE(w->frameGeometry(), want);
    w->close();
    QCOMPARE(stored("MainWidth"), QStringLiteral("7000"));
}

// Only windows have native windows: a child widget that gets one of its own
// paints differently and is listed by every tool that lists the program's
// windows.
void MainWindowPlacementTest::onlyTopLevelWindowsAreNative() {
    frmMain *w = open();
    bool shown = false;
    lumivar::test::onNextModal([&](QWidget *box) {
        // On the screen, with every native window it makes.
        shown = QTest::qWaitForWindowExposed(box);
        box->close();
    });
    w->mnuHelpAbout->trigger();
    QVERIFY(shown);
    // What the close posted has been delivered.
    QCoreApplication::sendPostedEvents();
    int windows = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->isWindow()) {
            ++windows;
            continue;
        }
        const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                             QLatin1Char(' ') + widget->objectName();
        QVERIFY2(!widget->testAttribute(Qt::WA_NativeWindow), qPrintable(name));
        QVERIFY2(!widget->internalWinId(), qPrintable(name));
    }
    QVERIFY(windows >= 2); // the main window and the About box
}

LUMIVAR_TEST_MAIN(MainWindowPlacementTest)
#include "tst_mainwindow_placement.moc"
