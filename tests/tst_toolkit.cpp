// SPDX-License-Identifier: MIT
#include "testmain.h"

#include "run/application.h"
#include "toolkit/clientarea.h"
#include "toolkit/commondialog.h"
#include "toolkit/controlerror.h"
#include "toolkit/imagelist.h"
#include "toolkit/msgbox.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace tk;

namespace {

// The argument that makes this executable the probe of
// withoutApplicationCallsFailLoudly.
constexpr const char *kWithoutApplication = "--call-without-application";

// The count is checked first, so argv[1] is read only when it exists, and a true answer also
// promises that argv[2], the name of the function to call, is there. An ordinary test run, with no
// arguments or with Qt Test's own, gives false.
bool isProbe(int argc, char **argv) {
    return argc == 3 && qstrcmp(argv[1], kWithoutApplication) == 0;
}

// A window handed over as the main window with no application object to keep
// it, closed or left open until the event loop ends: whether it is gone.
QByteArray keepMainWindow(bool close) {
    int argc = 1;
    char name[] = "tst_toolkit";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QPointer<QWidget> window = new QWidget;
    SetMainWindow(window);
    window->show();
    if (close) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }
    return window ? "left" : "deleted";
}

// One call of a function that forwards to the application object, made in a
// process that has none (and no QApplication either, unless the call needs a
// window); prints what it gave and whether a settings file was written.
int callWithoutApplication(const char *call) {
    const QString app = QStringLiteral("Lumivar");
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("ViewMode");
    QByteArray answer;
    if (qstrcmp(call, "GetSetting") == 0) {
        answer = GetSetting(app, section, key, QStringLiteral("default")).toUtf8();
    } else if (qstrcmp(call, "SaveSetting") == 0) {
        SaveSetting(app, section, key, QStringLiteral("2"));
        answer = "returned";
    } else if (qstrcmp(call, "SaveSettings") == 0) {
        answer = SaveSettings(app, section, {{key, QStringLiteral("2")}}) ? "true" : "false";
    } else if (qstrcmp(call, "WinHelpA") == 0) {
        answer = QByteArray::number(WinHelpA(0, "x.hlp", platform::HELP_CONTENTS, 0));
    } else if (qstrcmp(call, "SetMainWindow, closed") == 0) {
        answer = keepMainWindow(true);
    } else if (qstrcmp(call, "SetMainWindow, left open") == 0) {
        answer = keepMainWindow(false);
    } else {
        return 2;
    }
    answer += QFile::exists(platform::settingsFilePath(app)) ? "; a file" : "; no file";
    std::printf("%s\n", answer.constData());
    return 0;
}

} // namespace

// Qt Test runs these slots in the order declared, and a slot named with _data supplies the rows
// for the slot of the same name. The tests share one process, so each must put back what it
// changes: the application font, the settings file and the list of loaded forms.
// formsKeepLoadOrder, for one, starts by expecting an empty list.
class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    void twipsConversion_data();
    void twipsConversion();
    void fontFactor_data();
    void fontFactor();
    void windowTwipsFollowTheFont();
    void geometryReadsBackWholePixels_data();
    void geometryReadsBackWholePixels();
    void negativeSizeIsRefused();
    void mirroredGeometryKeepsItsPlace_data();
    void mirroredGeometryKeepsItsPlace();
    void listViewModes_data();
    void listViewModes();
    void listViewRefusesModeOutOfRange_data();
    void listViewRefusesModeOutOfRange();
    void toolbarKeysTooltipsAndSeparators();
    void toolbarGroupIsExclusive();
    void toolbarUnknownKeyIsRefused();
    void imageListMaskIsTransparent();
    void imageListIconAtEveryRatio_data();
    void imageListIconAtEveryRatio();
    void commonDialogFilters_data();
    void commonDialogFilters();
    void clockWakesOnlyWhenTextChanges_data();
    void clockWakesOnlyWhenTextChanges();
    void clockShowsHoursAndMinutes_data();
    void clockShowsHoursAndMinutes();
    void timeFormatWithoutSeconds_data();
    void timeFormatWithoutSeconds();
    void statusBarPanels();
    void clientAreaAlignsBars();
    void formsKeepLoadOrder();
    void applicationOwnsTheRunsWindows();
    void innerApplicationServesUntilItEnds();
    void ownersMayEndInAnyOrder_data();
    void ownersMayEndInAnyOrder();
    void withoutApplicationCallsFailLoudly_data();
    void withoutApplicationCallsFailLoudly();
    void messageBoxDefaultsToApplicationTitle();
    void guardedSwallowsFailures();
};

void TestToolkit::twipsConversion_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");
    // An inch is 1440 twips, so pixels = twips * dpi / 1440, rounded. At 96 dpi a pixel is 15
    // twips: 1965 / 15 = 131 exactly, 40 / 15 = 2.67 gives 3, and 7.5 / 15 = 0.5 gives 1.
    QTest::newRow("inch at 96") << 1440.0 << 96.0 << 96;
    QTest::newRow("15 twips a pixel") << 1965.0 << 96.0 << 131;
    QTest::newRow("40 twips rounds up") << 40.0 << 96.0 << 3;
    QTest::newRow("half a pixel rounds away") << 7.5 << 96.0 << 1;
    // 6500 * 120 / 1440 = 541.67, which rounds to 542; at this resolution a pixel is 12 twips.
    QTest::newRow("120 dpi") << 6500.0 << 120.0 << 542;
    QTest::newRow("zero") << 0.0 << 96.0 << 0;
    QTest::newRow("negative") << -120.0 << 96.0 << -8;
}

void TestToolkit::twipsConversion() {
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twips::toPixels(twips, dpi), pixels);
    // The round trip starts from whole pixels because twips do not survive it: 6500 twips at 120
    // dpi become 542 pixels, and those read back as 6504 twips. Pixels must come back unchanged.
    QCOMPARE(twips::toPixels(twips::fromPixels(pixels, dpi), dpi), pixels);
}

void TestToolkit::fontFactor_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("factor");
    const auto points = [](const char *family, double pt, bool bold = false) {
        QFont f(QString::fromLatin1(family));
        f.setPointSizeF(pt);
        f.setBold(bold);
        return f;
    };
    const auto pixels = [](int px) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(px);
        return f;
    };
    // The layout font, DejaVu Sans, draws its 9 pt line in 14 pixels at 96
    // DPI; its lines grow with the size as its width does, but for the
    // whole pixels a line is drawn in (11 pt: 18).
    QTest::newRow("layout font 9 pt") << points("DejaVu Sans", 9) << 96.0 << 1.0;
    QTest::newRow("smaller 8 pt never shrinks") << points("DejaVu Sans", 8) << 96.0 << 1.0;
    QTest::newRow("11 pt by its 18-pixel line") << points("DejaVu Sans", 11) << 96.0 << 18.0 / 14;
    QTest::newRow("18 pt doubles") << points("DejaVu Sans", 18) << 96.0 << 2.0;
    QTest::newRow("18 pt whatever the dpi") << points("DejaVu Sans", 18) << 192.0 << 2.0;
    QTest::newRow("layout font at 144 dpi") << points("DejaVu Sans", 9) << 144.0 << 1.0;
    QTest::newRow("24 px at 96 dpi is 18 pt") << pixels(24) << 96.0 << 2.0;
    QTest::newRow("24 px at 192 dpi is 9 pt") << pixels(24) << 192.0 << 1.0;
    // Narrower families with taller lines grow by their lines: Noto Sans
    // draws 9 pt in 17 pixels, 14 pt in 26, and 24 at 144 DPI (where the
    // layout font's line is 21); Cantarell 9 pt in 15. Liberation Sans is
    // narrower and no taller at 9 pt; at 14 pt its lines are 22 pixels
    // apart (a pixel of leading below its 21-pixel line).
    QTest::newRow("Noto Sans 9 pt") << points("Noto Sans", 9) << 96.0 << 17.0 / 14;
    QTest::newRow("Noto Sans 14 pt") << points("Noto Sans", 14) << 96.0 << 26.0 / 14;
    QTest::newRow("Noto Sans at 144 dpi") << points("Noto Sans", 9) << 144.0 << 24.0 / 21;
    QTest::newRow("Cantarell 9 pt") << points("Cantarell", 9) << 96.0 << 15.0 / 14;
    QTest::newRow("Liberation Sans 9 pt") << points("Liberation Sans", 9) << 96.0 << 1.0;
    QTest::newRow("Liberation Sans 14 pt by its leading")
        << points("Liberation Sans", 14) << 96.0 << 22.0 / 14;
    // Wider letters on the same line grow by their width: the bold layout
    // font's letters, em for em against the regular ones' (a negative
    // factor: measured below).
    QTest::newRow("bold by its width") << points("DejaVu Sans", 9, true) << 96.0 << -1.0;
}

void TestToolkit::fontFactor() {
    QFETCH(QFont, font);
    QFETCH(double, dpi);
    QFETCH(double, factor);
    if (QFontInfo(font).family() != font.family())
        QSKIP(qPrintable(font.family() + QStringLiteral(" is not installed (scripts/deps.sh test "
                                                        "installs it)")));
    if (factor < 0) {
        // The widths of the letters drawn large, where hinting moves nothing.
        const QString letters =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QFont large = font;
        large.setPixelSize(2048);
        QFont regular = large;
        regular.setBold(false);
        factor = QFontMetricsF(large).horizontalAdvance(letters) /
                 QFontMetricsF(regular).horizontalAdvance(letters);
        QVERIFY(factor > 1.05);
        QVERIFY(std::fabs(twips::fontFactor(font, dpi) - factor) < 0.002);
        return;
    }
    QCOMPARE(twips::fontFactor(font, dpi), factor);
}

// A window's own twips grow with the application font; screen twips do not.
// The font the tests run with is the one the forms were laid out for.
void TestToolkit::windowTwipsFollowTheFont() {
    QCOMPARE(twips::fontFactor(), 1.0);
    QCOMPARE(twips::toPixelsX(1440), twips::screenToPixelsX(1440));
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont larger = before;
    larger.setPointSizeF(18);
    QApplication::setFont(larger);
    const int inch = qRound(twips::dpiX());
    QCOMPARE(twips::toPixelsX(1440), 2 * inch);
    QCOMPARE(twips::toPixelsY(720), qRound(twips::dpiY()));
    QCOMPARE(twips::screenToPixelsX(1440), inch);
    QWidget parent;
    TreeView tv(&parent);
    tv.SetWidth(1440);
    QCOMPARE(tv.width(), 2 * inch);
    QCOMPARE(tv.Width(), 1440.0);
    // A form's fixed font doubles too, to a whole pixel no larger: 12 pt
    // is 16 pixels at 96 DPI, 10 pt 13 1/3, which doubled are 26 2/3.
    if (qRound(twips::dpiY()) == 96) {
        QCOMPARE(twips::toFormPoints(12), 24.0);
        QCOMPARE(twips::toFormPoints(10), 26 * 72.0 / 96);
    }
}

void TestToolkit::geometryReadsBackWholePixels_data() {
    QTest::addColumn<double>("requested");
    // At 96 dpi 1965 twips are exactly 131 pixels, 2047 are 136.47 and become 136 (read back as
    // 2040), and 7 are less than half a pixel and become 0.
    QTest::newRow("exact pixel") << 1965.0;
    QTest::newRow("between pixels") << 2047.0;
    QTest::newRow("tiny") << 7.0;
}

void TestToolkit::geometryReadsBackWholePixels() {
    QFETCH(double, requested);
    QWidget parent;
    ListView lv(&parent);
    lv.SetWidth(requested);
    lv.SetLeft(requested);
    // Twips in one pixel, 15 at 96 dpi. The font factor can be left out because the tests run with
    // the layout font, whose factor is 1.
    const double perPixel = twips::kPerInch / twips::dpiX();
    QCOMPARE(lv.Width(), twips::toPixelsX(requested) * perPixel);
    // Width and Left were given the same number, so they must round the same way.
    QCOMPARE(lv.Left(), lv.Width());
    // Rounding to the nearest pixel moves a value by half a pixel at most; the tiny addition
    // absorbs floating-point error in the halfway case.
    QVERIFY(std::fabs(lv.Width() - requested) <= perPixel / 2 + 1e-9);
}

void TestToolkit::negativeSizeIsRefused() {
    QWidget parent;
    TreeView tv(&parent);
    tv.SetWidth(1500);
    tv.SetHeight(3000);
    const QSize before = tv.size();
    // At 96 dpi -1 twip would round to 0 pixels, so the check has to look at the twips asked for
    // and not at the converted size.
    QVERIFY_THROWS_EXCEPTION(ControlError, tv.SetWidth(-1));
    QVERIFY_THROWS_EXCEPTION(ControlError, tv.SetHeight(-15));
    // NaN compares false with everything, so a plain test for "less than zero" would let it
    // through; it has to be refused as well.
    QVERIFY_THROWS_EXCEPTION(ControlError, tv.SetHeight(std::nan("")));
    // A refused size leaves the control as it was: neither the width nor the height may have
    // changed before the exception was thrown.
    QCOMPARE(tv.size(), before);
    tv.SetLeft(-300); // a position may be negative
    QCOMPARE(tv.Left(), -300.0);
}

void TestToolkit::mirroredGeometryKeepsItsPlace_data() {
    QTest::addColumn<bool>("mirroredBefore");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("mirroredAfter");
    QTest::newRow("placed") << true << "none" << true << true;
    QTest::newRow("parent wider") << true << "parent wider" << true << true;
    QTest::newRow("parent narrower") << true << "parent narrower" << true << true;
    QTest::newRow("parent wider while hidden") << true << "parent wider" << false << true;
    QTest::newRow("own width set") << true << "width" << true << true;
    QTest::newRow("sizes itself") << true << "resize" << true << true;
    QTest::newRow("sizes itself while hidden") << true << "resize" << false << true;
    QTest::newRow("turned left to right") << true << "direction" << true << false;
    QTest::newRow("turned left to right while hidden") << true << "direction" << false << false;
    QTest::newRow("turned right to left") << false << "direction" << true << true;
    QTest::newRow("turned right to left while hidden") << false << "direction" << false << true;
    QTest::newRow("left to right, parent wider") << false << "parent wider" << true << false;
    QTest::newRow("put into a right-to-left parent") << false << "reparent" << true << true;
    QTest::newRow("put into a right-to-left parent while hidden")
        << false << "reparent" << false << true;
    QTest::newRow("put into another right-to-left parent") << true << "reparent" << true << true;
    QTest::newRow("put into a left-to-right parent") << true << "reparent" << true << false;
}

// In a right-to-left parent a control at Left L and Width W stands at the
// parent's width - L - W, whatever changes after it was placed (also when it
// is put into another parent); Left reads back L. Left to right, it stands
// at L.
void TestToolkit::mirroredGeometryKeepsItsPlace() {
    QFETCH(bool, mirroredBefore);
    QFETCH(QString, change);
    QFETCH(bool, shown);
    QFETCH(bool, mirroredAfter);
    const auto directionOf = [](bool mirrored) {
        return mirrored ? Qt::RightToLeft : Qt::LeftToRight;
    };
    // The parent a reparented control goes to: another width, its own direction.
    QWidget other;
    other.setLayoutDirection(directionOf(mirroredAfter));
    other.resize(twips::toPixelsX(9000), twips::toPixelsY(3000));
    QWidget parent;
    parent.setLayoutDirection(directionOf(mirroredBefore));
    parent.resize(twips::toPixelsX(6000), twips::toPixelsY(3000));
    auto *child = new QWidget(&parent);
    Move(child, 1200, 300, 2000, 600);
    QWidget *where = &parent;
    if (change == QLatin1String("reparent"))
        where = &other;
    if (shown) {
        where->show();
        QVERIFY(QTest::qWaitForWindowExposed(where));
    }
    if (change == QLatin1String("reparent")) {
        child->setParent(where);
        child->show();
    } else if (change == QLatin1String("parent wider"))
        parent.resize(twips::toPixelsX(9000), parent.height());
    else if (change == QLatin1String("parent narrower"))
        parent.resize(twips::toPixelsX(4000), parent.height());
    else if (change == QLatin1String("width"))
        SetWidth(child, 2600);
    else if (change == QLatin1String("resize"))
        child->resize(child->width() / 2, child->height());
    else if (change == QLatin1String("direction"))
        parent.setLayoutDirection(mirroredBefore ? Qt::LeftToRight : Qt::RightToLeft);
    const int leading = twips::toPixelsX(1200);
    // Read back at once, before a hidden parent has told its children anything.
    QCOMPARE(Left(child), twips::fromPixelsX(leading));
    if (!shown) {
        where->show();
        QVERIFY(QTest::qWaitForWindowExposed(where));
    }
    QCOMPARE(child->x(), mirroredAfter ? where->width() - leading - child->width() : leading);
    QCOMPARE(child->y(), twips::toPixelsY(300));
    QCOMPARE(Left(child), twips::fromPixelsX(leading));
    QCOMPARE(IsMirrored(child), mirroredAfter);
    // A new Left places it again from the leading edge.
    SetLeft(child, 600);
    const int moved = twips::toPixelsX(600);
    QCOMPARE(child->x(), mirroredAfter ? where->width() - moved - child->width() : moved);
    QCOMPARE(Left(child), twips::fromPixelsX(moved));
    // And it keeps that place as the parent it stands in grows.
    where->resize(where->width() + 30, where->height());
    QCOMPARE(child->x(), mirroredAfter ? where->width() - moved - child->width() : moved);
    if (!mirroredAfter) {
        // Left to right, a control moved by its pixels stays where it was put.
        child->move(7, child->y());
        where->resize(where->width() + 10, where->height());
        QCOMPARE(child->x(), 7);
        QCOMPARE(Left(child), twips::fromPixelsX(7));
    }
}

void TestToolkit::listViewModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("flow");
    // Modes 0 to 2 share the icon view and differ in its view mode and flow. Mode 3 uses the
    // report view instead, so its last two columns are -1 and are not read.
    QTest::newRow("large icons") << 0 << false << int(QListView::IconMode)
                                 << int(QListView::LeftToRight);
    QTest::newRow("small icons") << 1 << false << int(QListView::ListMode)
                                 << int(QListView::LeftToRight);
    QTest::newRow("list") << 2 << false << int(QListView::ListMode) << int(QListView::TopToBottom);
    QTest::newRow("details") << 3 << true << -1 << -1;
}

void TestToolkit::listViewModes() {
    QFETCH(int, mode);
    QFETCH(bool, report);
    QFETCH(int, viewMode);
    QFETCH(int, flow);
    ListView lv;
    lv.resize(300, 200);
    lv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lv));
    lv.SetView(3 - mode);
    lv.SetView(mode);
    QCOMPARE(lv.View(), mode);
    QCOMPARE(lv.reportView()->isVisible(), report);
    QCOMPARE(lv.iconView()->isVisible(), !report);
    if (!report) {
        QCOMPARE(int(lv.iconView()->viewMode()), viewMode);
        QCOMPARE(int(lv.iconView()->flow()), flow);
    } else {
        QVERIFY(!lv.reportView()->isHeaderHidden());
        // The column header stands above the rows, as tall as its text needs.
        const QHeaderView *header = lv.reportView()->header();
        QVERIFY(header->isVisible());
        QCOMPARE(header->height(), header->sizeHint().height());
        QVERIFY(header->height() > 0);
    }
}

void TestToolkit::listViewRefusesModeOutOfRange_data() {
    QTest::addColumn<int>("mode");
    // The modes run from 0 to 3, so these are the nearest values outside at either end.
    QTest::newRow("below") << -1;
    QTest::newRow("above") << 4;
}

void TestToolkit::listViewRefusesModeOutOfRange() {
    QFETCH(int, mode);
    ListView lv;
    // A known mode is set first, so the last check can show that the refused call left it in
    // place.
    lv.SetView(2);
    QVERIFY_THROWS_EXCEPTION(ControlError, lv.SetView(mode));
    QCOMPARE(lv.View(), 2);
}

void TestToolkit::toolbarKeysTooltipsAndSeparators() {
    Toolbar tb;
    // A separator in front of the first button is kept and counted, so the buttons below sit at
    // positions 1 and 3 of AllButtons.
    tb.AddSeparator();
    tb.AddButton(QStringLiteral("Back"), ButtonStyle::Default, QStringLiteral("Back"));
    tb.AddSeparator();
    tb.AddButton(QStringLiteral("Cut"), ButtonStyle::Default, QStringLiteral("Cut"));
    tb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tb));
    // The spy has to be connected before the click, as it records only signals sent after it was
    // made.
    QSignalSpy clicks(&tb, &Toolbar::ButtonClick);
    const QList<QAction *> all = tb.AllButtons();
    QCOMPARE(all.size(), 4);
    QVERIFY(all[0]->isSeparator());
    QVERIFY(all[0]->toolTip().isEmpty() || all[0]->isSeparator());
    QCOMPARE(Toolbar::Key(all[1]), QStringLiteral("Back"));
    QCOMPARE(all[1]->toolTip(), QStringLiteral("Back"));
    QTest::mouseClick(tb.ButtonWidget(QStringLiteral("Cut")), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    // The signal carries the same action that a lookup by key returns, so a handler can get the
    // key from it with Toolbar::Key.
    QCOMPARE(clicks.at(0).at(0).value<QAction *>(), tb.Buttons(QStringLiteral("Cut")));
    // A separator has no widget that could raise a click.
    QVERIFY(!qobject_cast<QToolButton *>(tb.widgetForAction(all[2])));
}

void TestToolkit::toolbarGroupIsExclusive() {
    Toolbar tb;
    const QStringList keys{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // A button with no group style stands next to the group; the last check shows that presses
    // within the group leave it alone.
    tb.AddButton(QStringLiteral("Plain"));
    for (const QString &k : keys)
        tb.AddButton(k, ButtonStyle::ButtonGroup, k);
    tb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tb));
    // A new group starts with no button pressed; adding the first one does not press it.
    for (const QString &k : keys)
        QCOMPARE(Toolbar::Value(tb.Buttons(k)), 0);

    // Pressed by code before the spy exists, so the single click counted below can only be the
    // mouse click on C.
    Toolbar::SetValue(tb.Buttons(QStringLiteral("B")), 1);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("B"))), 1);

    QSignalSpy clicks(&tb, &Toolbar::ButtonClick);
    QTest::mouseClick(tb.ButtonWidget(QStringLiteral("C")), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    // The click on C has to release B, which was pressed by code: the group is exclusive however a
    // button came to be pressed.
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("A"))), 0);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("B"))), 0);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("C"))), 1);

    // Clicking the pressed button again keeps it pressed.
    QTest::mouseClick(tb.ButtonWidget(QStringLiteral("C")), Qt::LeftButton);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("C"))), 1);

    // The same rule the other way round: a press by code releases the button that the mouse
    // pressed.
    Toolbar::SetValue(tb.Buttons(QStringLiteral("A")), 1);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("C"))), 0);
    QCOMPARE(Toolbar::Value(tb.Buttons(QStringLiteral("Plain"))), 0);
}

void TestToolkit::toolbarUnknownKeyIsRefused() {
    Toolbar tb;
    tb.AddButton(QStringLiteral("Back"));
    // Keys are compared with their case, so "back" does not find "Back", and a failed lookup
    // throws instead of returning null.
    QVERIFY_THROWS_EXCEPTION(ControlError, tb.Buttons(QStringLiteral("back")));
    // The key is right this time, so it is the value that is refused: a button is either 0,
    // released, or 1, pressed.
    QVERIFY_THROWS_EXCEPTION(ControlError,
                             Toolbar::SetValue(tb.Buttons(QStringLiteral("Back")), 2));
}

void TestToolkit::imageListMaskIsTransparent() {
    // QImage leaves new pixels uninitialised, so all four are set. The format has no alpha, so any
    // clear pixel in the result comes from the list's mask.
    QImage img(4, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(192, 192, 192));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    // One step away from the mask colour in blue alone. It must stay opaque, as the mask matches
    // the exact colour and not similar ones.
    img.setPixel(2, 0, qRgb(192, 192, 191));
    img.setPixel(3, 0, qRgb(192, 192, 192));
    ImageList list;
    list.Add(QStringLiteral("one"), img);
    const QImage out = list.Picture(QStringLiteral("one")).toImage();
    QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(out.pixel(1, 0)), 255);
    QCOMPARE(qAlpha(out.pixel(2, 0)), 255);
    QCOMPARE(qAlpha(out.pixel(3, 0)), 0);
    // Positions count from 1, so Picture(1) is the only picture here. A position or key that does
    // not exist gives a null picture and, unlike an unknown toolbar key, no exception.
    QCOMPARE(list.Picture(1).toImage(), out);
    QVERIFY(list.Picture(2).isNull());
    QVERIFY(list.Picture(QStringLiteral("two")).isNull());
}

void TestToolkit::imageListIconAtEveryRatio_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pixels");
    // The pixmap's side is 16 * ratio, for example 16 * 1.25 = 20; each ratio here gives a whole
    // number.
    QTest::newRow("1x") << 1.0 << 16;
    QTest::newRow("1.25x") << 1.25 << 20;
    QTest::newRow("1.5x") << 1.5 << 24;
    QTest::newRow("1.75x") << 1.75 << 28;
    QTest::newRow("2x") << 2.0 << 32;
    QTest::newRow("3x") << 3.0 << 48;
}

// A drawn picture's icon gives each ratio a pixmap of that many device
// pixels, drawn for it: the mask colour is clear and the drawn line covers
// the device pixels of the logical pixels it covers at 1x, in every mode.
void TestToolkit::imageListIconAtEveryRatio() {
    QFETCH(double, ratio);
    QFETCH(int, pixels);
    ImageList list;
    // The list is given a function instead of finished pixels, so that the picture can be drawn
    // again for the ratio that is asked for and not scaled up from 1x.
    list.Add(QStringLiteral("frame"), [](qreal dpr) {
        return tk::DrawnAt(QSize(16, 16), dpr, QImage::Format_RGB32, QColor(192, 192, 192),
                           [](QPainter &p) {
                               p.setPen(Qt::black);
                               p.drawRect(2, 2, 11, 11); // the pixels 2 to 13
                           });
    });
    const QIcon icon = list.Icon(QStringLiteral("frame"));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // The size is in logical pixels and the ratio multiplies it: 16 at 1.5 gives a pixmap of
        // 24 device pixels that still measures 16 in a layout.
        const QPixmap pm = icon.pixmap(QSize(16, 16), ratio, mode);
        QCOMPARE(pm.size(), QSize(pixels, pixels));
        QCOMPARE(pm.devicePixelRatio(), ratio);
        const QImage img = pm.toImage();
        // Turns a point in logical pixels into the device pixel it falls in. The callers pass
        // pixel centres: at 1.25 the left line's 2.5 becomes 3.125 and so device pixel 3, while
        // 1.5 beside it becomes 1.875 and so pixel 1, which must be clear.
        const auto at = [&](double logicalX, double logicalY) {
            return img.pixel(int(logicalX * ratio), int(logicalY * ratio));
        };
        QCOMPARE(qAlpha(at(0.5, 0.5)), 0);    // outside: the mask colour, clear
        QCOMPARE(qAlpha(at(8.5, 8.5)), 0);    // inside the frame
        QCOMPARE(qAlpha(at(2.5, 8.5)), 255);  // the frame's left line
        QCOMPARE(qAlpha(at(13.5, 8.5)), 255); // its right line
        QCOMPARE(qAlpha(at(1.5, 8.5)), 0);
        QCOMPARE(qAlpha(at(14.5, 8.5)), 0);
        // The colour is checked in normal mode only; for the disabled mode the test fixes just
        // which pixels are clear and which are covered.
        if (mode == QIcon::Normal)
            QCOMPARE(QColor(at(2.5, 8.5)), QColor(Qt::black));
    }
    // At 1x the picture the list gives is the icon's.
    if (ratio == 1.0)
        QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage(),
                 list.Picture(QStringLiteral("frame")).toImage());
    // A picture of fixed pixels keeps them: each device pixel takes the
    // picture pixel its centre lies in.
    QImage dot(2, 1, QImage::Format_RGB32);
    // Two strong, different colours, so that a blend of the two at the border would match neither.
    dot.setPixel(0, 0, qRgb(255, 0, 0));
    dot.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage scaled = tk::NearestAt(dot, ratio);
    QCOMPARE(scaled.size(), tk::DeviceSize(QSize(2, 1), ratio));
    QCOMPARE(scaled.devicePixelRatio(), ratio);
    // A device pixel's centre, divided by the ratio, tells which picture pixel it lies in. At 1.5
    // the centres 0.5, 1.5 and 2.5 become 0.33, 1.0 and 1.67: one red pixel, then two blue, as a
    // centre right on the border belongs to the right-hand pixel.
    for (int x = 0; x < scaled.width(); ++x)
        QCOMPARE(scaled.pixel(x, 0), (x + 0.5) / ratio < 1.0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
}

void TestToolkit::commonDialogFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // A filter is a row of descriptions and patterns in turn, split at the bars. The description
    // is kept word for word, even with a pattern in it, and "*.*" becomes "*", which also matches
    // names without a dot.
    QTest::newRow("all files") << QStringLiteral("All Files (*.*)|*.*")
                               << QStringList{QStringLiteral("All Files (*.*) (*)")};
    // Several patterns of one entry are split by semicolons on the way in and by spaces on the way
    // out, as Qt's name filters want them.
    QTest::newRow("two pairs") << QStringLiteral("Text|*.txt;*.log|Images|*.png")
                               << QStringList{QStringLiteral("Text (*.txt *.log)"),
                                              QStringLiteral("Images (*.png)")};
    QTest::newRow("empty") << QString() << QStringList{};
    // A description with no pattern after it makes no entry, so the result is empty and not half a
    // filter.
    QTest::newRow("dangling description") << QStringLiteral("Only") << QStringList{};
}

void TestToolkit::commonDialogFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(CommonDialog::nameFilters(filter), expected);
}

void TestToolkit::clockWakesOnlyWhenTextChanges_data() {
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    // C's own short format carries seconds: the clock must still tick on the minute.
    for (const char *locale : {"C", "en_US", "de_DE", "ko_KR"}) {
        // The smallest wait allowed is the time left in the minute, for example 60000 - 30250 =
        // 29750 ms at 10:15:30.250. The largest adds a few milliseconds of slack, so a wake-up may
        // come a little late but never early.
        const QString name = QLatin1String(locale);
        QTest::addRow("%s start of minute", locale)
            << name << QStringLiteral("10:15:00.000") << 60000 << 60010;
        QTest::addRow("%s mid minute", locale)
            << name << QStringLiteral("10:15:30.250") << 29750 << 29760;
        QTest::addRow("%s end of minute", locale)
            << name << QStringLiteral("10:15:59.999") << 1 << 10;
        // Here the hour changes along with the minute, and in some locales the AM/PM text too.
        QTest::addRow("%s noon", locale) << name << QStringLiteral("11:59:59.500") << 500 << 510;
    }
}

void TestToolkit::clockWakesOnlyWhenTextChanges() {
    QFETCH(QString, localeName);
    QFETCH(QString, time);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    // The function takes the time as an argument, so each row is worked out at once, without
    // waiting for a real clock.
    const QDateTime now(QDate(2026, 12, 22),
                        QTime::fromString(time, QStringLiteral("hh:mm:ss.zzz")));
    const QLocale locale(localeName);
    const int ms = StatusBar::msUntilNextChange(now);
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString::number(ms)));
    const QDateTime later = now.addMSecs(ms);
    // At the wake-up the text must be the new one, and 10 ms earlier still the old one. A clock
    // that woke too soon would draw the same text again; one that woke too late would show an old
    // minute.
    QVERIFY(StatusBar::timeText(later, locale) != StatusBar::timeText(now, locale));
    // Nothing changes in between: no wake-up is missed or wasted.
    QCOMPARE(StatusBar::timeText(later.addMSecs(-10), locale), StatusBar::timeText(now, locale));
    // Going back by the seconds and milliseconds gives the start of the same minute: 10:15:30.250
    // less 30250 ms is 10:15:00.000. The text must be the same there too.
    QCOMPARE(StatusBar::timeText(now.addMSecs(-(now.time().second() * 1000 + now.time().msec())),
                                 locale),
             StatusBar::timeText(now, locale));
}

void TestToolkit::clockShowsHoursAndMinutes_data() {
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C, afternoon") << QStringLiteral("C") << QStringLiteral("14:05:09")
                                  << QStringLiteral("14:05");
    // Seconds are cut off and not rounded: at 09:05:59 the clock still shows 09:05.
    QTest::newRow("C, morning") << QStringLiteral("C") << QStringLiteral("09:05:59")
                                << QStringLiteral("09:05");
    QTest::newRow("en_US, afternoon")
        << QStringLiteral("en_US") << QStringLiteral("14:05:09") << QStringLiteral("2:05 PM");
    // In a twelve-hour format the hour after midnight is 12 and not 0.
    QTest::newRow("en_US, midnight")
        << QStringLiteral("en_US") << QStringLiteral("00:00:30") << QStringLiteral("12:00 AM");
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("09:05:09")
                           << QStringLiteral("09:05");
    // AM/PM before the hours.
    QTest::newRow("ko_KR") << QStringLiteral("ko_KR") << QStringLiteral("14:05:09")
                           << QStringLiteral("\uc624\ud6c4 2:05");
}

void TestToolkit::clockShowsHoursAndMinutes() {
    QFETCH(QString, localeName);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2026, 12, 22), QTime::fromString(time, QStringLiteral("hh:mm:ss")));
    QCOMPARE(StatusBar::timeText(when, QLocale(localeName)), expected);
}

void TestToolkit::timeFormatWithoutSeconds_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no seconds") << QStringLiteral("h:mm AP") << QStringLiteral("h:mm AP");
    // The separator in front of the seconds goes with them; otherwise "HH:mm:" would be left.
    QTest::newRow("seconds last") << QStringLiteral("HH:mm:ss") << QStringLiteral("HH:mm");
    QTest::newRow("seconds before AM/PM")
        << QStringLiteral("h:mm:ss AP") << QStringLiteral("h:mm AP");
    QTest::newRow("AM/PM first") << QStringLiteral("AP h.mm.ss") << QStringLiteral("AP h.mm");
    QTest::newRow("fractions too") << QStringLiteral("H.mm:ss.zzz") << QStringLiteral("H.mm");
    QTest::newRow("time zone after") << QStringLiteral("HH:mm:ss t") << QStringLiteral("HH:mm t");
    // With nothing in front of the seconds, the separator after them is the one to go.
    QTest::newRow("seconds first") << QStringLiteral("ss:mm:HH") << QStringLiteral("mm:HH");
    // The quoted unit of the seconds is dropped together with them, while the units of the hours
    // and minutes stay.
    QTest::newRow("quoted unit after the seconds")
        << QStringLiteral("HH 'h' mm 'min' ss 's'") << QStringLiteral("HH 'h' mm 'min'");
    // The same for a unit written without quotes straight after the letter; the time zone behind
    // it is kept with a single space.
    QTest::newRow("unit in the script itself")
        << QStringLiteral("AP h\uc2dc m\ubd84 s\ucd08 t") << QStringLiteral("AP h\uc2dc m\ubd84 t");
    // Inside quotes an "s" is plain text, so a format without real seconds comes back unchanged.
    QTest::newRow("quoted text that looks like seconds")
        << QStringLiteral("'Kl'. H.mm 'ss'") << QStringLiteral("'Kl'. H.mm 'ss'");
    // Two quotes in a row inside quoted text stand for one quote and do not end the text, which
    // must be kept whole.
    QTest::newRow("quoted quote") << QStringLiteral("HH:mm:ss 'o''clock'")
                                  << QStringLiteral("HH:mm 'o''clock'");
}

void TestToolkit::timeFormatWithoutSeconds() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(StatusBar::withoutSeconds(format), expected);
}

void TestToolkit::statusBarPanels() {
    StatusBar sb;
    sb.AddPanel({PanelStyle::Text, QStringLiteral("Status"), PanelAutoSize::Spring, 1485, 1440});
    sb.AddPanel({PanelStyle::Date, {}, PanelAutoSize::Contents, 1440, 1440});
    sb.AddPanel({PanelStyle::Time, {}, PanelAutoSize::Contents, 1440, 1440});
    // Wider than the three panels need at the usual 96 dpi, so there is spare room for the spring
    // panel to take.
    sb.resize(600, 30);
    sb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sb));
    QCOMPARE(sb.PanelCount(), 3);
    // Panels count from 1, so with three of them 4 is the first number refused at the end.
    QCOMPARE(sb.PanelText(1), QStringLiteral("Status"));
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(sb.PanelText(2), StatusBar::dateText(now, QLocale()));
    // Checked only for being there, as the minute may turn between reading the clock here and the
    // panel's own reading.
    QVERIFY(!sb.PanelText(3).isEmpty());
    // Every panel, the spring one included, keeps a width of at least 1440 twips, 96 pixels at 96
    // dpi.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(sb.PanelWidget(i)->width() >= twips::toPixelsX(1440));
    // Left to right, the spring panel first and taking the spare room.
    QVERIFY(sb.PanelWidget(1)->x() < sb.PanelWidget(2)->x());
    QVERIFY(sb.PanelWidget(2)->x() < sb.PanelWidget(3)->x());
    QVERIFY(sb.PanelWidget(1)->width() > sb.PanelWidget(2)->width());
    QVERIFY_THROWS_EXCEPTION(ControlError, sb.PanelText(4));
}

void TestToolkit::clientAreaAlignsBars() {
    ClientArea client;
    client.resize(400, 300);
    auto *top = new QWidget;
    top->resize(10, 28);
    auto *strip = new QWidget;
    strip->resize(10, 20);
    auto *bottom = new QWidget;
    bottom->resize(10, 18);
    client.alignTop(top);
    client.alignTop(strip);
    client.alignBottom(bottom);
    // Bars are laid out as soon as they are added, before the area is shown. Each keeps its own
    // height and gets the full width: the strip starts where the first bar ends, at 28, and the
    // bottom bar at 300 - 18 = 282.
    QCOMPARE(top->geometry(), QRect(0, 0, 400, 28));
    QCOMPARE(strip->geometry(), QRect(0, 28, 400, 20));
    QCOMPARE(bottom->geometry(), QRect(0, 282, 400, 18));
    top->hide(); // takes no room, also while the window itself is hidden
    QCOMPARE(strip->y(), 0);
    top->show();
    QCOMPARE(strip->y(), 28);
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    // A resize lays the bars out again: the strip grows to 500 and the bottom bar moves to 200 -
    // 18 = 182.
    client.resize(500, 200);
    QCOMPARE(strip->width(), 500);
    QCOMPARE(bottom->y(), 182);
}

void TestToolkit::formsKeepLoadOrder() {
    // The positions below count from 0 and assume an empty list, so every test that ran before
    // must have taken its forms out.
    QCOMPARE(Forms::Count(), 0);
    auto *a = new QWidget;
    auto *b = new QWidget;
    auto *c = new QWidget;
    // Lets unloading destroy the widget, which the guard pointer below makes visible by turning
    // null.
    c->setAttribute(Qt::WA_DeleteOnClose);
    Forms::Load(a);
    Forms::Load(b);
    Forms::Load(c);
    Forms::Load(b); // loading again does not move it
    QCOMPARE(Forms::Count(), 3);
    QCOMPARE(Forms::At(1), b);
    QPointer<QWidget> cGuard(c);
    Forms::Unload(2);
    QCOMPARE(Forms::Count(), 2);
    // The form leaves the list at once, but Qt deletes a widget closed this way later, from the
    // event loop, so the check has to wait for it.
    QTRY_VERIFY(cGuard.isNull());
    // A form that is simply deleted drops out of the list by itself, and those behind it move up:
    // b goes from position 1 to 0.
    delete a;
    QCOMPARE(Forms::Count(), 1);
    QCOMPARE(Forms::At(0), b);
    QVERIFY_THROWS_EXCEPTION(ControlError, Forms::At(1));
    // Remove only takes the form off the list; the widget lives on and is still the test's to
    // delete.
    Forms::Remove(b);
    QCOMPARE(Forms::Count(), 0);
    delete b;
}

// The main window and the About box go with the application object, while Qt
// is still there; a main window deleted before is not deleted again. Each is
// read back as its class, and as nothing it is not.
void TestToolkit::applicationOwnsTheRunsWindows() {
    QPointer<QWidget> main, about, replaced;
    {
        tk::Application application;
        replaced = new QWidget;
        application.setMainWindow(replaced.data());
        auto *label = new QLabel;
        main = label;
        application.setMainWindow(label);
        QVERIFY(replaced.isNull());
        QCOMPARE(application.mainWindow<QLabel>(), label);
        QCOMPARE(application.mainWindow<QWidget>(), label);
        QCOMPARE(application.mainWindow<QToolButton>(), nullptr); // not one
        about = new QWidget;
        application.setAboutBox(about.data());
        QCOMPARE(application.aboutBox<QWidget>(), about.data());
    }
    QVERIFY(main.isNull());
    QVERIFY(about.isNull());

    tk::Application application;
    auto *gone = new QWidget;
    application.setMainWindow(gone);
    delete gone;
    QCOMPARE(application.mainWindow<QWidget>(), nullptr);
}

// A test's own application object has its own windows, settings store and
// help engine; the outer one serves again once it has ended.
void TestToolkit::innerApplicationServesUntilItEnds() {
    tk::Application *outer = tk::Application::instance();
    QVERIFY(outer);
    // Loaded into the outer application's list, so it must be out of sight while the inner one
    // serves and back in place afterwards.
    QWidget kept;
    Forms::Load(&kept);
    const QString app = QStringLiteral("Lumivar");
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("ViewMode");
    const QString path = platform::settingsFilePath(app);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The inner block closes the file, and so flushes it, before anything reads the settings.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Settings]\nViewMode=2\n");
    }
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    const int outerReads = outer->settings().fileReads();
    {
        int calls = 0;
        // The help engine is passed in as a function. It counts its calls and returns 1, so the
        // checks below can tell that a help request came here and not to the outer engine.
        tk::Application inner([&](quintptr, const char *, quint32, quintptr) {
            ++calls;
            return 1;
        });
        QCOMPARE(tk::Application::instance(), &inner);
        QCOMPARE(Forms::Count(), 0);
        // Declared after `inner`, so it is destroyed first, while the application that lists it is
        // still there.
        QWidget own;
        Forms::Load(&own);
        QCOMPARE(Forms::Count(), 1);
        QCOMPARE(inner.windows().at(0), &own);
        QVERIFY(!outer->windows().contains(&own));

        // The default differs from the value in the file, so "2" proves that the file was read.
        // The two counters then show whose store read it: the inner one's once, the outer one's
        // not at all.
        QCOMPARE(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("2"));
        QCOMPARE(inner.settings().fileReads(), 1);
        QCOMPARE(outer->settings().fileReads(), outerReads);
        QCOMPARE(WinHelpA(0, "x.hlp", platform::HELP_CONTENTS, 0), 1);
        QCOMPARE(calls, 1);
    }
    QCOMPARE(tk::Application::instance(), outer);
    QCOMPARE(GetSetting(app, section, key, QStringLiteral("0")), QStringLiteral("2"));
    QCOMPARE(outer->settings().fileReads(), outerReads + 1);
    QCOMPARE(Forms::Count(), 1);
    QCOMPARE(Forms::At(0), &kept);
    // The widget lives on the stack, so it is taken off the list before it goes out of scope.
    Forms::Remove(&kept);
}

// Two owners made on top of the run's: whichever ends first, the other one
// serves until it ends, and then the run's serves again.
void TestToolkit::ownersMayEndInAnyOrder_data() {
    QTest::addColumn<bool>("outerFirst");
    QTest::newRow("the inner one first") << false;
    QTest::newRow("the outer one first") << true;
}

void TestToolkit::ownersMayEndInAnyOrder() {
    QFETCH(bool, outerFirst);
    tk::Application *run = tk::Application::instance();
    QString askedOf; // the owner whose help engine took the last request
    // Makes a help engine that leaves its name in `askedOf`. That string is captured by reference,
    // so it is declared before the two owners and outlives both.
    const auto recorder = [&askedOf](const char *name) {
        return [&askedOf, name](quintptr, const char *, quint32, quintptr) {
            askedOf = QLatin1String(name);
            return 1;
        };
    };
    const auto ask = [] {
        return WinHelpA(0, "x.hlp", platform::HELP_CONTENTS, 0);
    };
    // The owner made last serves first, so a request goes to "inner" while both exist.
    auto outer = std::make_unique<tk::Application>(recorder("outer"));
    auto inner = std::make_unique<tk::Application>(recorder("inner"));
    QCOMPARE(tk::Application::instance(), inner.get());
    QCOMPARE(ask(), 1);
    QCOMPARE(askedOf, QStringLiteral("inner"));
    (outerFirst ? outer : inner).reset();
    // Ending the outer one first removes it from beneath the one that serves, and nothing may
    // change for callers. Ending the inner one first hands the service back to the outer one.
    tk::Application *left = (outerFirst ? inner : outer).get();
    QCOMPARE(tk::Application::instance(), left);
    QCOMPARE(ask(), 1);
    QCOMPARE(askedOf, outerFirst ? QStringLiteral("inner") : QStringLiteral("outer"));
    (outerFirst ? inner : outer).reset();
    QCOMPARE(tk::Application::instance(), run);
}

// Without any application object the functions that forward to it have
// nothing to forward to: a debug build stops at an assertion, a release build
// says so in one line and the call does nothing, never with a store of its
// own (a main window handed over deletes itself). Each call runs in a process of its own (this
// executable, see callWithoutApplication), where no application object is ever made.
void TestToolkit::withoutApplicationCallsFailLoudly_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("answer"); // in a release build
    QTest::newRow("GetSetting") << "GetSetting"
                                << "default; no file";
    QTest::newRow("SaveSetting") << "SaveSetting"
                                 << "returned; no file";
    QTest::newRow("SaveSettings") << "SaveSettings"
                                  << "false; no file";
    QTest::newRow("WinHelpA") << "WinHelpA"
                              << "0; no file";
    // Kept by nothing, the window is not left behind.
    QTest::newRow("SetMainWindow, closed") << "SetMainWindow, closed"
                                           << "deleted; no file";
    QTest::newRow("SetMainWindow, left open") << "SetMainWindow, left open"
                                              << "deleted; no file";
}

void TestToolkit::withoutApplicationCallsFailLoudly() {
    QFETCH(QString, call);
    QFETCH(QString, answer);
    QProcess child;
    // With the program's name these two arguments make the three that isProbe asks for, so the
    // child makes the one call and runs no tests.
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kWithoutApplication), call});
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QString said = QStringLiteral("lumivar: no application object (tk::Application): ");
#ifdef NDEBUG
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Status 0 also shows that the row's name was known, as callWithoutApplication ends with 2 for
    // any other.
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(), answer);
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line of complaint, so an extra warning from the call would fail the test as
    // well.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(said), qPrintable(lines[0]));
#else
    // A failed assertion aborts the process, which QProcess reports as a crash. The answer is
    // never printed then, so only the message is checked.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(err.contains(said), qPrintable(err));
#endif
}

void TestToolkit::messageBoxDefaultsToApplicationTitle() {
    QString title, text;
    // The starting values are the opposite of what is expected, so the test fails if the function
    // below never ran.
    bool hasIcon = true;
    int buttons = 0;
    // Must be queued before MsgBox, which does not return until the box is closed. The timer fires
    // inside the box's own event loop, reads the box and clicks OK to let MsgBox return.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        hasIcon = box->icon() != QMessageBox::NoIcon;
        buttons = int(box->standardButtons());
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox(nullptr, QStringLiteral("Hello"));
    // The call names no title, so the one shown has to come from the application.
    QCOMPARE(title, QStringLiteral("Lumivar"));
    QCOMPARE(text, QStringLiteral("Hello"));
    QVERIFY(!hasIcon);
    QCOMPARE(buttons, int(QMessageBox::Ok));
}

void TestToolkit::guardedSwallowsFailures() {
    int ran = 0;
    // A callable that throws gives false and one that ends normally gives true. The first two
    // cases cover the toolkit's own exception and a standard one, and neither may get out of
    // `guarded`.
    QVERIFY(!guarded([] { throw ControlError(QStringLiteral("no")); }));
    QVERIFY(!guarded([] { throw std::runtime_error("no"); }));
    QVERIFY(guarded([&] { ++ran; }));
    QCOMPARE(ran, 1);
    // The text for the user is the error's message with nothing added to it.
    QCOMPARE(describe(ControlError(QStringLiteral("Invalid property value"))),
             QStringLiteral("Invalid property value"));
}

// The second argument is a statement that works on main's argc and argv. In a probe process it
// returns the exit status of the one call, so the tests are not run there.
LUMIVAR_TEST_MAIN_WITH(TestToolkit, if (isProbe(argc, argv)) return callWithoutApplication(argv[2]))
#include "tst_toolkit.moc"
