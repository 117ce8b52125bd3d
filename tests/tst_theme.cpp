// SPDX-License-Identifier: MIT
// The drawn pictures and the About box under the desktop's theme: the light
// palette shows exactly the designed pixels; dark (one of our own and qt6ct's
// "darker") and white-on-black and black-on-white high-contrast palettes show
// what is drawn in black in the palette's text colour, and every detail on a
// button's face and every toolbar separator, with the contrast the
// accessibility guidelines ask for (WCAG 2: 4.5:1 for text, 3:1 for the
// strokes of a picture). The contrast is computed here, not by the code it
// checks. Every case changes the
// palette of windows that are already open, as a theme switch does.
#include "browser_testmain.h"

#include "about/abouticon.h"
#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/frmbrowser.h"
#include "mainwindow/frmmain.h"
#include "toolkit/imagelist.h"
#include "toolkit/toolbar.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(238, 238, 238));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(238, 238, 238));
    p.setColor(QPalette::Button, QColor(60, 60, 60));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(75, 75, 75));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette highContrastPalette() {
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white,
               Qt::black, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::Highlight, Qt::white);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// qt6ct's "darker" scheme, as a dark desktop gives it: a grey face (#424242)
// with white text, a darker base, and a bright Light shade.
QPalette darkerPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::ToolTipText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::BrightText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    p.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
    p.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
    p.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    return p;
}

// A black-on-white high-contrast theme: every ground white, every line and
// text black.
QPalette blackOnWhitePalette() {
    QPalette p(Qt::black, Qt::white, Qt::black, Qt::black, Qt::black, Qt::black, Qt::white,
               Qt::white, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, Qt::black);
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The pixels of `picture` that lie on the face: opaque ones next to a clear
// one or to the picture's edge (4-neighbourhood).
bool onTheFace(const QImage &picture, int x, int y) {
    if (qAlpha(picture.pixel(x, y)) != 255)
        return false;
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint n(x + d.x(), y + d.y());
        if (!picture.rect().contains(n) || qAlpha(picture.pixel(n)) != 255)
            return true;
    }
    return false;
}

// The most frequent colour of a region: the ground the picture lies on.
QRgb ground(const QImage &image, const QRect &region) {
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// Where `picture` (its black strokes in whatever ink) lies inside `region` of
// `shot`, on the ground `back`: the offset at which its coloured pixels match
// exactly, its black ones stand off the ground and its clear ones show it.
QPoint locate(const QImage &shot, const QRect &region, const QImage &picture, QRgb back) {
    QPoint best(-1, -1);
    int bestScore = std::numeric_limits<int>::min();
    for (int dy = region.top(); dy + picture.height() <= region.bottom() + 1; ++dy) {
        for (int dx = region.left(); dx + picture.width() <= region.right() + 1; ++dx) {
            int score = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    const QRgb drawn = shot.pixel(dx + x, dy + y);
                    if (qAlpha(p) != 255)
                        score -= drawn != back;
                    else if ((p & 0xffffff) != 0)
                        score += 2 * (drawn == p);
                    else
                        score += drawn != back;
                }
            }
            if (score > bestScore) {
                bestScore = score;
                best = QPoint(dx, dy);
            }
        }
    }
    return best;
}

struct Strokes {
    int count = 0;        // pixels drawn black in the design
    double minimum = 1e9; // their lowest contrast against the ground
    bool exact = true;    // every opaque pixel as designed
    bool allBlack = true; // the black pixels still black
    QRgb ink = 0;         // the colour of the first black pixel
};

// Measures the black strokes of `picture` where it is drawn in `shot` on the
// ground `back`.
Strokes measure(const QImage &shot, const QRect &region, const QImage &picture, QRgb back) {
    const QPoint at = locate(shot, region, picture, back);
    Strokes s;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb designed = picture.pixel(x, y);
            if (qAlpha(designed) != 255)
                continue;
            const QRgb drawn = shot.pixel(at.x() + x, at.y() + y);
            if (drawn != designed)
                s.exact = false;
            if ((designed & 0xffffff) != 0)
                continue;
            if (s.count++ == 0)
                s.ink = drawn;
            if ((drawn & 0xffffff) != 0)
                s.allBlack = false;
            s.minimum = std::min(s.minimum, contrast(drawn, back));
        }
    }
    return s;
}

// The highest contrast of any pixel of a region against its ground: the
// strokes of the text the region holds.
double textContrast(const QImage &shot, const QRect &region) {
    const QRgb back = ground(shot, region);
    double best = 1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            best = std::max(best, contrast(shot.pixel(x, y), back));
    return best;
}

QImage shotOf(QWidget *window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect regionOf(QWidget *control, QWidget *window) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void toolbarPictures_data();
    void toolbarPictures();
    void toolbarDetailsStandOut_data();
    void toolbarDetailsStandOut();
    void aboutBox_data();
    void aboutBox();
    void backToLightIsExact();
    void splashStaysAsItIs();
    void strongContrast_data();
    void strongContrast();
    void ink_data();
    void ink();

private:
    // One window's toolbar as the window shows it now.
    struct ShownToolbar {
        QWidget *window;
        tk::Toolbar *bar;
        const tk::ImageList *images;
        QImage shot;
    };

    void usePalette(const QString &name);
    ShownToolbar shownToolbar(const QString &window);

    QPalette mLight;
    std::unique_ptr<frmMain> mMain;
    QPointer<frmBrowser> mBrowser;
    std::unique_ptr<frmAbout> mAbout;
};

ThemeTest::ShownToolbar ThemeTest::shownToolbar(const QString &window) {
    if (window == QLatin1String("main"))
        return {mMain.get(), mMain->tbToolBar, &mMain->imlToolbarIcons, shotOf(mMain.get())};
    return {mBrowser.data(), mBrowser->tbToolBar, &mBrowser->imlToolbarIcons,
            shotOf(mBrowser.data())};
}

void ThemeTest::initTestCase() {
    mLight = QApplication::palette();
    mMain = std::make_unique<frmMain>();
    mMain->Load();
    mMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mMain.get()));
    mBrowser = new frmBrowser;
    mBrowser->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mBrowser.data()));
    mAbout = std::make_unique<frmAbout>(mMain.get());
    mAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(mAbout.get()));
}

void ThemeTest::cleanup() {
    usePalette(QStringLiteral("light"));
}

void ThemeTest::cleanupTestCase() {
    mAbout.reset();
    delete mBrowser;
    mMain.reset();
}

void ThemeTest::usePalette(const QString &name) {
    if (name == QLatin1String("dark"))
        QApplication::setPalette(darkPalette());
    else if (name == QLatin1String("high contrast") || name == QLatin1String("white on black"))
        QApplication::setPalette(highContrastPalette());
    else if (name == QLatin1String("darker"))
        QApplication::setPalette(darkerPalette());
    else if (name == QLatin1String("black on white"))
        QApplication::setPalette(blackOnWhitePalette());
    else
        QApplication::setPalette(mLight);
    // The windows hear of it as of a theme switch: through their event queue.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ThemeTest::toolbarPictures_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("palette");
    for (const char *window : {"main", "browser"}) {
        for (const char *palette : {"light", "dark", "high contrast"}) {
            QTest::addRow("%s window, %s", window, palette)
                << QString::fromLatin1(window) << QString::fromLatin1(palette);
        }
    }
}

// Each button's picture as the window shows it: on the light palette every
// pixel as designed; otherwise the black strokes stand out from the bar.
void ThemeTest::toolbarPictures() {
    QFETCH(QString, window);
    QFETCH(QString, palette);
    usePalette(palette);
    const bool main = window == QLatin1String("main");
    const auto [w, bar, imageList, shot] = shownToolbar(window);
    const tk::ImageList &images = *imageList;

    int buttons = 0;
    for (QAction *button : bar->AllButtons()) {
        if (button->isSeparator())
            continue;
        ++buttons;
        const QString key = tk::Toolbar::Key(button);
        const QImage designed =
            images.Picture(key).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!designed.isNull(), qPrintable(key));
        const QRect region = regionOf(bar->ButtonWidget(key), w);
        const Strokes s = measure(shot, region, designed, ground(shot, region));
        if (s.count == 0)
            continue; // a picture without black (the browser's arrows, Stop, Home)
        if (palette == QLatin1String("light")) {
            QVERIFY2(s.exact, qPrintable(key));
            QVERIFY2(s.allBlack, qPrintable(key));
        } else {
            QVERIFY2(s.minimum >= 3.0,
                     qPrintable(QStringLiteral("%1: contrast %2").arg(key).arg(s.minimum)));
        }
    }
    QCOMPARE(buttons, main ? 11 : 6);
}

void ThemeTest::toolbarDetailsStandOut_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("palette");
    for (const char *window : {"main", "browser"}) {
        for (const char *palette : {"light", "darker", "white on black", "black on white"}) {
            QTest::addRow("%s window, %s", window, palette)
                << QString::fromLatin1(window) << QString::fromLatin1(palette);
        }
    }
}

// Every picture and every separator of a toolbar as the window shows it. On
// the light palette each picture shows exactly its designed pixels and each
// separator exactly as the style draws one; on every other palette each pixel
// of a picture that lies on the face, whatever its colour, and the line of
// each separator stand out from the face by at least 3:1 (WCAG 2, non-text
// contrast).
void ThemeTest::toolbarDetailsStandOut() {
    QFETCH(QString, window);
    QFETCH(QString, palette);
    usePalette(palette);
    const bool light = palette == QLatin1String("light");
    const bool main = window == QLatin1String("main");
    const auto [w, bar, imageList, shot] = shownToolbar(window);
    const tk::ImageList &images = *imageList;

    // A toolbar of Qt's own, in the same style and palette, for the separator.
    QToolBar plain;
    plain.setStyle(bar->style());
    plain.setPalette(bar->palette());
    plain.addAction(QStringLiteral("a"));
    QAction *plainSeparator = plain.addSeparator();
    plain.resize(bar->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    int pictures = 0;
    int separators = 0;
    for (QAction *button : bar->AllButtons()) {
        QWidget *widget = bar->widgetForAction(button);
        QVERIFY(widget);
        const QRect region = regionOf(widget, w);
        const QRgb face = ground(shot, region);
        if (button->isSeparator()) {
            ++separators;
            if (light) {
                QWidget *reference = plain.widgetForAction(plainSeparator);
                reference->resize(widget->size());
                QCOMPARE(widget->grab().toImage(), reference->grab().toImage());
            } else {
                const double c = textContrast(shot, region);
                QVERIFY2(
                    c >= 3.0,
                    qPrintable(QStringLiteral("separator %1: contrast %2").arg(separators).arg(c)));
            }
            continue;
        }
        ++pictures;
        const QString key = tk::Toolbar::Key(button);
        const QImage designed =
            images.Picture(key).toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint at = locate(shot, region, designed, face);
        double lowest = 1e9;
        QPoint where;
        int onFace = 0;
        for (int y = 0; y < designed.height(); ++y) {
            for (int x = 0; x < designed.width(); ++x) {
                if (qAlpha(designed.pixel(x, y)) != 255)
                    continue;
                const QRgb drawn = shot.pixel(at.x() + x, at.y() + y);
                if (light) {
                    QVERIFY2(drawn == designed.pixel(x, y),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(key).arg(x).arg(y)));
                    continue;
                }
                if (!onTheFace(designed, x, y))
                    continue;
                ++onFace;
                const double c = contrast(drawn, face);
                if (c < lowest) {
                    lowest = c;
                    where = QPoint(x, y);
                }
            }
        }
        if (!light) {
            QVERIFY(onFace > 0);
            QVERIFY2(lowest >= 3.0, qPrintable(QStringLiteral("%1 at %2,%3: contrast %4")
                                                   .arg(key)
                                                   .arg(where.x())
                                                   .arg(where.y())
                                                   .arg(lowest)));
        }
    }
    QCOMPARE(pictures, main ? 11 : 6);
    QCOMPARE(separators, main ? 4 : 0);
}

void ThemeTest::aboutBox_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
    QTest::newRow("high contrast") << QStringLiteral("high contrast");
}

// The labels the design gives in black, and the icon's outline on its grey
// ground.
void ThemeTest::aboutBox() {
    QFETCH(QString, palette);
    usePalette(palette);
    const QImage shot = shotOf(mAbout.get());
    const bool light = palette == QLatin1String("light");
    for (QLabel *label :
         {mAbout->lblTitle, mAbout->lblDescription, mAbout->lblDisclaimer, mAbout->lblVersion}) {
        const double c = textContrast(shot, regionOf(label, mAbout.get()));
        QVERIFY2(c >= 4.5,
                 qPrintable(QStringLiteral("%1: contrast %2").arg(label->objectName()).arg(c)));
        if (light && label != mAbout->lblVersion)
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    const QImage icon = about::AboutIcon().convertToFormat(QImage::Format_ARGB32);
    const Strokes s =
        measure(shot, regionOf(mAbout->picIcon, mAbout.get()), icon, QColor(192, 192, 192).rgb());
    QVERIFY(s.count > 0);
    QVERIFY2(s.minimum >= 3.0, qPrintable(QString::number(s.minimum)));
    QCOMPARE(mAbout->picIcon->palette().color(QPalette::Window), QColor(192, 192, 192));
    if (light) {
        QVERIFY(s.exact);
        QCOMPARE(mAbout->picIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), icon);
    }
}

// A switch back from a dark theme restores the designed pixels exactly.
void ThemeTest::backToLightIsExact() {
    const QImage lightShot = shotOf(mMain.get());
    const QImage aboutShot = shotOf(mAbout.get());
    usePalette(QStringLiteral("dark"));
    QVERIFY(shotOf(mMain.get()) != lightShot);
    QVERIFY(shotOf(mAbout.get()) != aboutShot);
    usePalette(QStringLiteral("light"));
    QCOMPARE(shotOf(mMain.get()), lightShot);
    QCOMPARE(shotOf(mAbout.get()), aboutShot);
}

// The splash has its own white frame and colours; a theme changes none of it.
void ThemeTest::splashStaysAsItIs() {
    auto *splash = new frmSplash;
    splash->Show();
    const QImage light = splash->fraMainFrame->grab().toImage();
    usePalette(QStringLiteral("dark"));
    QCOMPARE(splash->fraMainFrame->grab().toImage(), light);
    usePalette(QStringLiteral("high contrast"));
    QCOMPARE(splash->fraMainFrame->grab().toImage(), light);
    splash->Unload();
}

void ThemeTest::strongContrast_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("strong");
    QTest::newRow("light keeps the design") << "light" << false;
    QTest::newRow("dark") << "dark" << true;
    QTest::newRow("darker") << "darker" << true;
    QTest::newRow("white on black") << "white on black" << true;
    QTest::newRow("black on white") << "black on white" << true;
}

// Which palettes have the pictures and separators redrawn for their face.
void ThemeTest::strongContrast() {
    QFETCH(QString, palette);
    QFETCH(bool, strong);
    usePalette(palette);
    QCOMPARE(tk::WantsStrongContrast(mMain->tbToolBar->palette()), strong);
    QCOMPARE(mMain->tbToolBar->SeparatorLine().isValid(), strong);
}

void ThemeTest::ink_data() {
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("light window, black text")
        << QColor(239, 239, 239) << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("light window, grey text")
        << QColor(239, 239, 239) << QColor(60, 60, 60) << QColor(Qt::black);
    QTest::newRow("dark window") << QColor(53, 53, 53) << QColor(238, 238, 238)
                                 << QColor(238, 238, 238);
    QTest::newRow("black window") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("light ground, light text")
        << QColor(192, 192, 192) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark window, dark text")
        << QColor(40, 40, 40) << QColor(20, 20, 20) << QColor(Qt::black);
}

void ThemeTest::ink() {
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, ink);
    QCOMPARE(tk::InkOn(background, text), ink);
}

LUMIVAR_BROWSER_TEST_MAIN(ThemeTest)
#include "tst_theme.moc"
