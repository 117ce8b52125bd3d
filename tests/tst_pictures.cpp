// SPDX-License-Identifier: MIT
// Every picture of every window is drawn for the device pixel ratio it is
// shown at: at 1x exactly the designed pixels, at 1.25x to 3x a picture of the
// screen's own pixels with edges as hard as the designed picture's, shown one
// picture pixel to one screen pixel. A 1x picture stretched by the painter
// would show softened edges (in-between colours, half the sharpest step). The
// scale is fixed when the application starts, so the rows of another scale run
// in a copy of this test started with it.
#include "browser_testmain.h"
#include "scaledcopy.h"

#include "about/abouticon.h"
#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/frmbrowser.h"
#include "mainwindow/frmmain.h"
#include "toolkit/toolbar.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char *kScales[] = {"1", "1.25", "1.5", "1.75", "2", "3"};

// The designed pictures, as the windows showed them before they were drawn
// for the screen: SHA-1 of each picture's ARGB32 pixels, row by row.
struct Reference {
    const char *picture;
    const char *sha1;
};
const Reference kReferences[] = {
    {"main Back", "558b7136e112fb001a4ab34bc7bae6e33d0cb9f5"},
    {"main Forward", "d99166fe795e88087910ed0d8166f5336cf86460"},
    {"main Cut", "b54e2cbae43d871b613b4f72f833c12e5f05d94d"},
    {"main Copy", "2a2b531cdf7f535904d33dd79bed14783374da2d"},
    {"main Paste", "f7edb5bed1374a8c2f456451a5a0c198178e2612"},
    {"main Delete", "3fc9cc020b341273ea2fdd0ac31ac3b1bfb84e4a"},
    {"main Properties", "3b54281d30c75e1e590b86b1b5772db5a557d680"},
    {"main View Large Icons", "16b85aada452f2366b3c550324f3458e04711386"},
    {"main View Small Icons", "b30f16d8f9898ea9669f25018c58a38a1ac15f6a"},
    {"main View List", "999731b25377177fcfc4f4fa51123192de8c0d40"},
    {"main View Details", "4a682b6742ba14f5dd3f59cabb45fc26d1773c56"},
    {"browser Back", "6b14ef4ecc3a327b7d21053c760f2fd74ccc98b4"},
    {"browser Forward", "cb2f64bc8018570935079bd0c0b14f5e45820eb7"},
    {"browser Stop", "089fd4e779209d7663fc2245354d5ce3acab2eca"},
    {"browser Refresh", "a86a98c7aa2c7a7cb35dce9794fb91e4d850f370"},
    {"browser Home", "a08d210a73ec482b0bec5fce28cc663ca42c396b"},
    {"browser Search", "4eebbedc96fb68f6f5df3ac59a5a982f20d00a20"},
    {"about picIcon", "991e287ecc5bb52b8a0c9598e2e33e7decd40380"},
    {"splash picLogo", "7ad36394791dac4b4168eb199976c83f75399da3"},
};

QByteArray sha1Of(const QImage &picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < argb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(argb.constScanLine(y)),
                                    qsizetype(argb.width()) * 4));
    return hash.result().toHex();
}

// A picture as it shows on `face`: its clear pixels are the face.
QImage onFace(const QImage &picture, QColor face) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(face);
    QPainter p(&out);
    p.drawImage(0, 0, picture.convertToFormat(QImage::Format_ARGB32));
    return out;
}

// The largest difference of one channel between two neighbouring pixels.
int sharpestStep(const QImage &image) {
    int best = 0;
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb here = image.pixel(x, y);
            if (x + 1 < image.width())
                best = std::max(best, apart(here, image.pixel(x + 1, y)));
            if (y + 1 < image.height())
                best = std::max(best, apart(here, image.pixel(x, y + 1)));
        }
    }
    return best;
}

// The share of the pixels of `image` whose colour the designed picture has.
double designedColours(const QImage &image, const QImage &designed) {
    QSet<QRgb> colours;
    for (int y = 0; y < designed.height(); ++y) {
        for (int x = 0; x < designed.width(); ++x)
            colours.insert(designed.pixel(x, y));
    }
    qsizetype known = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            known += colours.contains(image.pixel(x, y));
    }
    return double(known) / double(qsizetype(image.width()) * image.height());
}

// The share of the opaque pixels of `picture` that stand one to one in
// `shown` with the picture's corner at `at` (both in device pixels).
double shareAt(const QImage &shown, const QImage &picture, QPoint at) {
    qsizetype opaque = 0;
    qsizetype same = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            ++opaque;
            const QPoint p = at + QPoint(x, y);
            same += shown.rect().contains(p) && (shown.pixel(p) | 0xff000000) == want;
        }
    }
    return opaque ? double(same) / double(opaque) : 0.0;
}

// Whether the picture stands whole and unstretched somewhere in `shown`.
bool shownOneToOne(const QImage &shown, const QImage &picture) {
    const QImage s = shown.convertToFormat(QImage::Format_RGB32);
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    for (int oy = 0; oy + p.height() <= s.height(); ++oy) {
        for (int ox = 0; ox + p.width() <= s.width(); ++ox) {
            if (shareAt(s, p, QPoint(ox, oy)) == 1.0)
                return true;
        }
    }
    return false;
}

// One picture of a window: as drawn now (at the window's ratio), as designed
// (1x), the face it lies on, and the widget that shows it.
struct Shown {
    QString name;
    QImage now;
    QImage designed;
    QColor face;
    QWidget *widget;
    QPoint place = {}; // where `widget` shows it, if known (logical)
};

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void drawnForTheScreen_data();
    void drawnForTheScreen();
    void iconIsItsDrawing_data();
    void iconIsItsDrawing();
    void smallIconDrawnForItsSize();

private:
    QList<Shown> toolbarPictures(const QString &window, tk::Toolbar *bar);
    QList<Shown> picturesOf(const QString &window);

    std::unique_ptr<frmMain> mMain;
    QPointer<frmBrowser> mBrowser;
    std::unique_ptr<frmAbout> mAbout;
    QPointer<frmSplash> mSplash;
};

void PicturesTest::cleanup() {
    mAbout.reset();
    delete mBrowser;
    mMain.reset();
    delete mSplash;
}

void PicturesTest::drawnForTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("scale");
    for (const char *scale : kScales) {
        for (const char *window : {"main", "browser", "about", "splash"})
            QTest::addRow("%s x%s", window, scale)
                << QString::fromLatin1(window) << QByteArray(scale);
    }
}

QList<Shown> PicturesTest::toolbarPictures(const QString &window, tk::Toolbar *bar) {
    QList<Shown> out;
    const QColor face = bar->palette().color(QPalette::Button);
    for (QAction *button : bar->AllButtons()) {
        if (button->isSeparator())
            continue;
        const QIcon icon = button->icon();
        out << Shown{window + QLatin1Char(' ') + tk::Toolbar::Key(button),
                     icon.pixmap(bar->iconSize(), bar->devicePixelRatioF()).toImage(),
                     icon.pixmap(bar->iconSize(), 1.0).toImage(), face,
                     bar->widgetForAction(button)};
    }
    return out;
}

QList<Shown> PicturesTest::picturesOf(const QString &window) {
    if (window == QLatin1String("main")) {
        mMain = std::make_unique<frmMain>();
        mMain->Load();
        mMain->Show();
        if (!QTest::qWaitForWindowExposed(mMain.get()))
            return {};
        return toolbarPictures(window, mMain->tbToolBar);
    }
    if (window == QLatin1String("browser")) {
        mBrowser = new frmBrowser;
        mBrowser->Show();
        if (!QTest::qWaitForWindowExposed(mBrowser.data()))
            return {};
        return toolbarPictures(window, mBrowser->tbToolBar);
    }
    if (window == QLatin1String("about")) {
        mAbout = std::make_unique<frmAbout>();
        mAbout->show();
        if (!QTest::qWaitForWindowExposed(mAbout.get()))
            return {};
        const QImage now = mAbout->picIcon->pixmap().toImage();
        return {{QStringLiteral("about picIcon"), now, about::AboutIcon(),
                 mAbout->picIcon->palette().color(QPalette::Window), mAbout->picIcon}};
    }
    mSplash = new frmSplash;
    mSplash->Show();
    const QImage now = mSplash->picLogo->picture().toImage();
    return {{QStringLiteral("splash picLogo"), now, QImage(QStringLiteral(":/lumivar/logo.jpg")),
             Qt::white, mSplash->fraMainFrame, mSplash->picLogo->pos()}};
}

void PicturesTest::drawnForTheScreen() {
    QFETCH(QString, window);
    QFETCH(QByteArray, scale);

    const QByteArray variable = scale == "1" ? QByteArray() : QByteArrayLiteral("QT_SCALE_FACTOR");
    if (!lumivar::test::runsAtScale(variable, scale)) {
        lumivar::test::runRowAtScale("drawnForTheScreen", variable, scale);
        return;
    }

    const qreal ratio = scale.toDouble();
    const QList<Shown> pictures = picturesOf(window);
    QVERIFY(!pictures.isEmpty());
    QStringList faults;
    for (const Shown &shown : pictures) {
        const QString name = shown.name;
        if (ratio == 1.0) {
            const auto ref =
                std::find_if(std::begin(kReferences), std::end(kReferences),
                             [&](const Reference &r) { return name == QLatin1String(r.picture); });
            const QByteArray sha1 = sha1Of(shown.now);
            if (ref == std::end(kReferences) || sha1 != ref->sha1)
                faults << QStringLiteral("%1 at 1x is not the designed picture (%2)")
                              .arg(name, QLatin1String(sha1));
            continue;
        }
        const QImage designed = onFace(shown.designed, shown.face);
        const QImage now = onFace(shown.now, shown.face);
        const QSize want(qCeil(shown.designed.width() * ratio - 1e-6),
                         qCeil(shown.designed.height() * ratio - 1e-6));
        if (shown.now.devicePixelRatio() != ratio || std::abs(now.width() - want.width()) > 1 ||
            std::abs(now.height() - want.height()) > 1) {
            faults << QStringLiteral("%1 is %2x%3 at ratio %4, expected about %5x%6 at %7")
                          .arg(name)
                          .arg(now.width())
                          .arg(now.height())
                          .arg(shown.now.devicePixelRatio())
                          .arg(want.width())
                          .arg(want.height())
                          .arg(ratio);
            continue;
        }
        // As hard as designed: the sharpest step between neighbouring screen
        // pixels is the designed picture's own (a stretch halves it at 2x),
        // and its colours are the designed ones (a stretch blends them).
        const int designedStep = sharpestStep(designed);
        const int step = sharpestStep(now);
        const double colours = designedColours(now, designed);
        if (step < designedStep * 9 / 10 || colours < 0.99)
            faults << QStringLiteral("%1 is soft: sharpest step %2 of the designed %3, %4% of "
                                     "its pixels in designed colours")
                          .arg(name)
                          .arg(step)
                          .arg(designedStep)
                          .arg(colours * 100, 0, 'f', 1);
        // And shown as drawn: one picture pixel to one screen pixel (the
        // splash's logo at its box's place).
        const QImage grabbed = shown.widget->grab().toImage();
        const bool asDrawn = shown.place.isNull()
                                 ? shownOneToOne(grabbed, shown.now)
                                 : shareAt(grabbed.convertToFormat(QImage::Format_RGB32),
                                           shown.now.convertToFormat(QImage::Format_ARGB32),
                                           (QPointF(shown.place) * ratio).toPoint()) == 1.0;
        if (!asDrawn)
            faults << QStringLiteral("%1 is not shown pixel for pixel").arg(name);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

namespace {

const QString kResources = QStringLiteral(LUMIVAR_RESOURCES_DIR);

// The drawing as rsvg-convert renders it at size x size, as the build does;
// a null image when it cannot.
QImage rendered(const QString &svg, int size) {
    QTemporaryDir scratch;
    const QString png = scratch.filePath(QStringLiteral("icon.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral(LUMIVAR_RSVG_CONVERT),
               {QStringLiteral("--width=%1").arg(size), QStringLiteral("--height=%1").arg(size),
                QStringLiteral("--format=png"), QStringLiteral("--output=") + png, svg});
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

QString builtIcon(int size) {
    return QStringLiteral(LUMIVAR_ICON_BUILD_DIR "/%1x%1/" LUMIVAR_APP_ID ".png").arg(size);
}

// The share of the opaque pixels of `image` in one of the colours `svg` fills
// its shapes with: a picture drawn on whole pixels has little else, one scaled
// down from a larger drawing is mostly colours blended at its edges.
double shareInDrawingColours(const QImage &image, const QString &svg) {
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QSet<QRgb> colours;
    const QRegularExpression fill(QStringLiteral("fill=\"(#[0-9a-fA-F]{6})\""));
    for (auto it = fill.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        colours.insert(QColor::fromString(it.next().captured(1)).rgb());
    qsizetype opaque = 0;
    qsizetype known = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            known += colours.contains(pixel);
        }
    }
    return opaque ? double(known) / double(opaque) : 0;
}

} // namespace

void PicturesTest::iconIsItsDrawing_data() {
    QTest::addColumn<QString>("png");
    QTest::addColumn<QString>("svg");
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << builtIcon(16) << kResources + "/lumivar-16.svg" << 16;
    for (int size : {22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << builtIcon(size) << kResources + "/lumivar.svg" << size;
    QTest::newRow("the windows' icon")
        << ":/lumivar/lumivar.png" << kResources + "/lumivar.svg" << 128;
}

// Every bitmap of the icon, the installed sizes and the one the windows
// show, is its drawing's own rendering, pixel for pixel.
void PicturesTest::iconIsItsDrawing() {
    QFETCH(QString, png);
    QFETCH(QString, svg);
    QFETCH(int, size);
    const QImage icon = QImage(png).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage drawing = rendered(svg, size);
    QVERIFY2(!drawing.isNull(), "rsvg-convert could not render the drawing");
    QCOMPARE(sha1Of(icon), sha1Of(drawing));
}

// The 16 px icon is drawn for 16 px: nearly all of its pixels are its
// drawing's own colours, where the larger drawing scaled down to 16 px has
// them blended.
void PicturesTest::smallIconDrawnForItsSize() {
    const QString small = kResources + QStringLiteral("/lumivar-16.svg");
    const double drawn = shareInDrawingColours(QImage(builtIcon(16)), small);
    const double scaled =
        shareInDrawingColours(rendered(kResources + QStringLiteral("/lumivar.svg"), 16), small);
    QVERIFY2(drawn >= 0.9, qPrintable(QString::number(drawn)));
    QVERIFY2(scaled < 0.9, qPrintable(QString::number(scaled)));
}

LUMIVAR_BROWSER_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
