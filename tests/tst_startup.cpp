// SPDX-License-Identifier: MIT
#include "testmain.h"

#include "direction.h"

#include "app/frmsplash.h"
#include "app/module1.h"
#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"
#include "platform/settings.h"
#include "run/application.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>

#include <algorithm>
#include <csignal>

using namespace tk::twips;

namespace {

double tw(double twips) {
    return fromPixelsX(toPixelsX(twips));
}

// Watches the start-up from outside: which windows show and hide, and in
// what state the main window is when it first becomes visible.
class StartupWatch : public QObject {
public:
    bool splashVisible = false;
    bool splashEverShown = false;
    bool mainShownWhileSplashVisible = false;
    bool mainShown = false;
    QRect mainFirstGeometry;
    int splashPaints = 0;
    QStringList splashTexts;
    bool iconBeforeSplash = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (qobject_cast<frmSplash *>(w)) {
            if (e->type() == QEvent::Show) {
                splashVisible = splashEverShown = true;
                iconBeforeSplash = !QApplication::windowIcon().isNull();
                auto *s = static_cast<frmSplash *>(w);
                splashTexts = {s->lblProductName->text(), s->lblVersion->text()};
            } else if (e->type() == QEvent::Hide || e->type() == QEvent::Close) {
                splashVisible = false;
            } else if (e->type() == QEvent::Paint) {
                ++splashPaints;
            }
        } else if (qobject_cast<frmMain *>(w) && e->type() == QEvent::Show && !mainShown) {
            mainShown = true;
            mainShownWhileSplashVisible = splashVisible;
            mainFirstGeometry = w->frameGeometry();
        }
        return false;
    }
};

QString settingsFile() {
    return platform::settingsFilePath(QStringLiteral("Lumivar"));
}

void storeViewMode(const char *text) {
    QFile::remove(settingsFile());
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue("Settings/ViewMode", QLatin1String(text));
}

// The stored view mode, as the file says it (QSettings may trust a file it has
// read before).
QString storedViewMode() {
    QFile f(settingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file)");
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^ViewMode=(.*)$"))
                                          .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("(none)");
}

// When, in the start-up sequence, the main window is closed.
enum class Moment {
    DuringSplash,
    LoadedNotShown,
    ShownBeforePaint,
    AfterPaint,
    ClickBeforePaint,
    ClickAfterPaint
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void versionText_data();
    void versionText();
    void identity();
    void splashLayout_data();
    void splashLayout();
    void splashPaintsItsPictures_data();
    void splashPaintsItsPictures();
    void splashIgnoresInput();
    void splashAtEveryFont_data();
    void splashAtEveryFont();
    void splashFamiliesInEveryLocale_data();
    void splashFamiliesInEveryLocale();
    void startupSequence();
    void sessionEndStoresSettings();
    void earlyCloseKeepsTheViewMode_data();
    void earlyCloseKeepsTheViewMode();
    void earlySignalKeepsTheViewMode_data();
    void earlySignalKeepsTheViewMode();
};

void StartupTest::versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("this release") << 1 << 0 << 0 << "Version 1.0.0";
    QTest::newRow("no leading zeros") << 2 << 10 << 7 << "Version 2.10.7";
    QTest::newRow("two-digit revision") << 1 << 0 << 12 << "Version 1.0.12";
    QTest::newRow("largest") << 32767 << 0 << 1 << "Version 32767.0.1";
}

void StartupTest::versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(VersionText(qint16(major), qint16(minor), qint16(revision)), text);
}

void StartupTest::identity() {
    QCOMPARE(AppInfo::Title(), QStringLiteral("Lumivar"));
    QCOMPARE(VersionText(), QStringLiteral("Version 1.0.0"));
    QVERIFY(AppInfo::HelpFile().isEmpty());
    QVERIFY(AppInfo::AppId().count(QLatin1Char('.')) >= 2);
}

void StartupTest::splashLayout_data() {
    lumivar::test::addDirectionColumn();
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) { row("splash"); });
}

// Mirrored, each control stands at its parent's width - Left - Width: the
// margins of 45 and 30 twips change sides, and a label sized to its text
// keeps its right edge where its Left puts it.
void StartupTest::splashLayout() {
    QFETCH(Qt::LayoutDirection, direction);
    const lumivar::test::LayoutDirectionScope scope(direction);
    using lumivar::test::designX;
    auto *splash = new frmSplash;
    QPointer<frmSplash> guard(splash);
    splash->Show();
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QCOMPARE(splash->lblProductName->text(), QStringLiteral("Lumivar"));
    QCOMPARE(splash->lblVersion->text(), QStringLiteral("Version 1.0.0"));
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(std::abs(splash->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(splash->frameGeometry().center().y() - screen.center().y()) <= 1);
    // The client area, and the white frame reaching 120 twips above it with
    // the face colour showing as margins of 45, 30 and 240 twips.
    QWidget *client = splash->fraMainFrame->parentWidget();
    QCOMPARE(client->size(), QSize(toPixelsX(7455), toPixelsY(4710)));
    QCOMPARE(splash->fraMainFrame->geometry(),
             QRect(designX(direction, client, 45, toPixelsX(7380)), toPixelsY(-120),
                   toPixelsX(7380), toPixelsY(4590)));
    const int leftMargin = splash->fraMainFrame->x();
    const int rightMargin = client->width() - splash->fraMainFrame->geometry().right() - 1;
    QCOMPARE(direction == Qt::RightToLeft ? leftMargin : rightMargin, toPixelsX(30));
    QCOMPARE(direction == Qt::RightToLeft ? rightMargin : leftMargin, toPixelsX(45));
    QCOMPARE(splash->fraMainFrame->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(splash->picLogo->geometry(),
             QRect(designX(direction, splash->fraMainFrame, 240, toPixelsX(2775)), toPixelsY(480),
                   toPixelsX(2775), toPixelsY(1905)));
    QCOMPARE(splash->picLogo->picture().size(), QSize(182, 120));
    // Fixed product texts are there; the labels that size to their text do.
    for (SplashLabel *l : {splash->lblLicenseTo, splash->lblCompanyProduct, splash->lblPlatform,
                           splash->lblCopyright, splash->lblCompany, splash->lblWarning})
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
    QCOMPARE(splash->lblProductName->x(), designX(direction, splash->lblProductName, 4080));
    QCOMPARE(splash->lblVersion->x(), designX(direction, splash->lblVersion, 5400));
    // A new text sizes the label again; it still stands where its Left puts it.
    const int versionWidth = splash->lblVersion->width();
    splash->lblVersion->setText(QStringLiteral("Version 10.10.10"));
    QVERIFY(splash->lblVersion->width() > versionWidth);
    QCOMPARE(splash->lblVersion->x(), designX(direction, splash->lblVersion, 5400));
    splash->lblVersion->setText(VersionText());
    // Sized to its text: wide enough for the whole title.
    QVERIFY(splash->lblProductName->width() > toPixelsX(300));
    QVERIFY(!splash->lblVersion->toolTip().isEmpty());
    QVERIFY(!splash->lblLicenseTo->toolTip().isEmpty());
    splash->Unload();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(tk::Forms::Count(), 0);
}

// The frame paints the picture box and the labels on its white, inside the
// raised border and the face-coloured margins.
void StartupTest::splashPaintsItsPictures_data() {
    lumivar::test::addDirectionColumn();
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) { row("splash"); });
}

void StartupTest::splashPaintsItsPictures() {
    QFETCH(Qt::LayoutDirection, direction);
    const lumivar::test::LayoutDirectionScope scope(direction);
    auto *splash = new frmSplash;
    QPointer<frmSplash> guard(splash);
    splash->Show();
    auto unload = qScopeGuard([&] {
        if (guard)
            guard->Unload();
    });
    const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette palette = splash->palette();
    QCOMPARE(shown.pixel(0, 0), palette.color(QPalette::Light).rgb());
    QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1),
             palette.color(QPalette::Dark).rgb());
    // The left margin between the border and the white frame.
    const QPoint frameAt = splash->fraMainFrame->mapTo(splash, QPoint(0, 0));
    QCOMPARE(shown.pixel(frameAt.x() - 1, shown.height() / 2),
             palette.color(QPalette::Window).rgb());
    QCOMPARE(shown.pixel(frameAt.x(), shown.height() / 2), QColor(Qt::white).rgb());

    const QImage logo = splash->picLogo->picture().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint logoAt = splash->picLogo->mapTo(splash, QPoint(0, 0));
    // Where no label (drawn later, on top) covers it, the picture is there.
    QList<QRect> labels;
    for (SplashLabel *l : splash->fraMainFrame->findChildren<SplashLabel *>())
        labels << QRect(l->mapTo(splash, QPoint(0, 0)), l->size());
    int compared = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QPoint at = logoAt + QPoint(x, y);
            if (std::any_of(labels.begin(), labels.end(),
                            [&](const QRect &r) { return r.contains(at); }))
                continue;
            QCOMPARE(shown.pixel(at), logo.pixel(x, y));
            ++compared;
        }
    }
    QVERIFY(compared > logo.width() * logo.height() / 2);
    // Uncovered by the picture, the box is white.
    QCOMPARE(
        shown.pixel(logoAt + QPoint(splash->picLogo->width() - 1, splash->picLogo->height() - 1)),
        QColor(Qt::white).rgb());

    // The dark red notice is drawn in its label's place, and a new text shows.
    auto labelArea = [&](SplashLabel *label, const QImage &image) {
        return image.copy(QRect(label->mapTo(splash, QPoint(0, 0)), label->size()));
    };
    const QImage notice = labelArea(splash->lblLicenseTo, shown);
    bool red = false;
    for (int y = 0; y < notice.height() && !red; ++y)
        for (int x = 0; x < notice.width() && !red; ++x) {
            const QColor c = notice.pixelColor(x, y);
            red = c.red() > 150 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(red);
    // A label's text starts from the edge its own direction starts at, in
    // either direction of the window: the left-aligned warning on the left,
    // a right-to-left text of it on the right.
    const auto inkSide = [&](SplashLabel *label) {
        const QImage area = labelArea(label, splash->grab().toImage());
        int left = 0, right = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (area.pixelColor(x, y).lightness() < 128)
                    ++(x < area.width() / 2 ? left : right);
        return left > right ? Qt::AlignLeft : Qt::AlignRight;
    };
    const QString warning = splash->lblWarning->text();
    QCOMPARE(inkSide(splash->lblWarning), Qt::AlignLeft);
    splash->lblWarning->setText(QStringLiteral("\u0644\u0627 \u0636\u0645\u0627\u0646"));
    QCOMPARE(inkSide(splash->lblWarning), Qt::AlignRight);
    splash->lblWarning->setText(warning);
    const QImage version = labelArea(splash->lblVersion, shown);
    splash->lblVersion->setText(QStringLiteral("Version 9.9.9"));
    QVERIFY(labelArea(splash->lblVersion,
                      splash->grab().toImage().convertToFormat(QImage::Format_RGB32)) != version);
    unload.dismiss();
    splash->Unload();
    QTRY_VERIFY(guard.isNull());
}

void StartupTest::splashIgnoresInput() {
    auto *splash = new frmSplash;
    QPointer<frmSplash> guard(splash);
    splash->Show();
    const QString version = splash->lblVersion->text();
    QTest::mouseClick(splash, Qt::LeftButton);
    QTest::mouseDClick(splash->fraMainFrame, Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Escape);
    QTest::keyClick(splash, Qt::Key_Return);
    QTest::keyClick(splash, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->lblVersion->text(), version);
    splash->Unload();
    QTRY_VERIFY(guard.isNull());
}

void StartupTest::splashAtEveryFont_data() {
    QTest::addColumn<double>("points");
    for (double points : {9.0, 11.0, 14.0, 16.0})
        QTest::addRow("%gpt", points) << points;
}

// At every desktop font the splash is its design grown with the font: the
// white frame fills the client area but for the designed margins (45, 30 and
// 240 of the window's twips), every text stands inside the frame clear of
// its edge, and the logo shows whole, with nothing else drawn beside it.
void StartupTest::splashAtEveryFont() {
    QFETCH(double, points);
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);

    auto *splash = new frmSplash;
    QPointer<frmSplash> guard(splash);
    const auto unload = qScopeGuard([&] {
        if (guard)
            guard->Unload();
    });
    splash->Show();
    QWidget *client = splash->fraMainFrame->parentWidget();
    const QRect frame = splash->fraMainFrame->geometry();
    QCOMPARE(frame.left(), toPixelsX(45));
    // (Each edge rounded on its own: a pixel either way.)
    QVERIFY2(std::abs(client->width() - frame.right() - 1 - toPixelsX(30)) <= 1,
             qPrintable(QStringLiteral("right margin %1, designed %2")
                            .arg(client->width() - frame.right() - 1)
                            .arg(toPixelsX(30))));
    QVERIFY2(std::abs(client->height() - frame.bottom() - 1 - toPixelsY(240)) <= 1,
             qPrintable(QStringLiteral("bottom margin %1, designed %2")
                            .arg(client->height() - frame.bottom() - 1)
                            .arg(toPixelsY(240))));

    // Every text inside the frame's visible part, clear of its edge by 120 of
    // the window's twips (the designed texts keep 180 or more).
    const int clear = toPixelsX(120);
    const QRect visible =
        QRect(QPoint(0, -frame.top()), QSize(frame.width(), frame.height() + frame.top()))
            .adjusted(clear, clear, -clear, -clear);
    for (const SplashLabel *l : splash->fraMainFrame->findChildren<SplashLabel *>()) {
        const QRect text =
            QFontMetrics(l->labelFont()).boundingRect(l->geometry(), l->textFlags(), l->text());
        QVERIFY2(visible.contains(text), qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                                                        .arg(l->objectName(), l->text())
                                                        .arg(text.x())
                                                        .arg(text.y())
                                                        .arg(text.width())
                                                        .arg(text.height())));
    }

    // The logo whole, and the frame's white around it: no strip of it, and
    // no label box, beside or above it.
    const QImage shown =
        splash->fraMainFrame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage logo = splash->picLogo->picture().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = splash->picLogo->pos();
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            if (shown.pixel(at + QPoint(x, y)) != logo.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the logo does not show at %1,%2").arg(x).arg(y)));
        }
    }
    for (int x = at.x() - 2; x < at.x() + logo.width() + 2; ++x) {
        for (int y : {at.y() - 2, at.y() - 1, at.y() + logo.height(), at.y() + logo.height() + 1})
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(Qt::white));
    }
    for (int y = at.y(); y < at.y() + logo.height(); ++y) {
        for (int x : {at.x() - 2, at.x() - 1, at.x() + logo.width(), at.x() + logo.width() + 1})
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(Qt::white));
    }
}

void StartupTest::splashFamiliesInEveryLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("ja_JP") << QByteArray("ja_JP.UTF-8");
}

// The splash's Latin texts show in the same families whatever the locale
// (fontconfig would prefer the fonts of the user's language for a family the
// machine lacks), and every family a label asks for is one the machine has.
// Each locale runs in a copy of this test started with it; the copy prints
// what it found.
void StartupTest::splashFamiliesInEveryLocale() {
    QFETCH(QByteArray, locale);
    const auto familiesHere = [] {
        frmSplash splash;
        QStringList out;
        for (const SplashLabel *l : splash.fraMainFrame->findChildren<SplashLabel *>()) {
            const QFont font = l->labelFont();
            if (!QFontDatabase::hasFamily(font.family()))
                out << l->objectName() + QStringLiteral(" asks for the missing ") + font.family();
            out << l->objectName() + QLatin1Char('=') + QFontInfo(font).family();
        }
        return out;
    };
    if (qEnvironmentVariableIsSet("LUMIVAR_TEST_LOCALE_COPY")) {
        for (const QString &line : familiesHere())
            qInfo("family %s", qPrintable(line));
        return;
    }
    const auto inLocale = [](const QByteArray &name) {
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("LANG"), QLatin1String(name));
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(name));
        env.insert(QStringLiteral("LUMIVAR_TEST_LOCALE_COPY"), QStringLiteral("1"));
        copy.setProcessEnvironment(env);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("splashFamiliesInEveryLocale:C")});
        QStringList families;
        if (!copy.waitForFinished(120000) || copy.exitCode() != 0)
            return QStringList{QStringLiteral("the copy failed: ") +
                               QString::fromLocal8Bit(copy.readAll())};
        static const QRegularExpression line(QStringLiteral("family (.*)$"),
                                             QRegularExpression::MultilineOption);
        auto it = line.globalMatch(QString::fromLocal8Bit(copy.readAllStandardOutput()));
        while (it.hasNext())
            families << it.next().captured(1);
        return families;
    };
    const QStringList c = inLocale("C");
    QVERIFY(!c.isEmpty());
    const QStringList here = inLocale(locale);
    QCOMPARE(here, c);
    for (const QString &line : here)
        QVERIFY2(!line.contains(QLatin1String("missing")), qPrintable(line));
}

void StartupTest::startupSequence() {
    {
        QSettings s(platform::settingsFilePath(QStringLiteral("Lumivar")), QSettings::IniFormat);
        s.setValue("Settings/MainLeft", "1500");
        s.setValue("Settings/MainTop", "1200");
        s.setValue("Settings/MainWidth", "7200");
        s.setValue("Settings/MainHeight", "5400");
    }
    StartupWatch watch;
    qApp->installEventFilter(&watch);
    Module1::Main();
    qApp->removeEventFilter(&watch);

    QVERIFY(watch.splashEverShown);
    QCOMPARE(watch.splashTexts, (QStringList{"Lumivar", "Version 1.0.0"}));
    QVERIFY(watch.splashPaints >= Module1::kSplashRepaints);
    QVERIFY(watch.mainShown);
    QVERIFY(!watch.mainShownWhileSplashVisible);
    frmMain *w = Module1::gMainWindow;
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // The program's icon is set once the splash is up, and the main window
    // carries it; nothing of it is loaded before the splash's first pixel.
    QVERIFY(!watch.iconBeforeSplash);
    QVERIFY(!w->windowIcon().isNull());
    QCOMPARE(w->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // The stored placement was already applied when the window first showed.
    QCOMPARE(fromPixelsX(watch.mainFirstGeometry.x()), tw(1500));
    QCOMPARE(fromPixelsX(watch.mainFirstGeometry.width()), tw(7200));
    // The splash is gone; the main window is the only open window.
    QTRY_COMPARE(tk::Forms::Count(), 1);
    QCOMPARE(tk::Forms::At(0), w);
    w->close();
    delete Module1::gMainWindow;
}

// Before a logout the session manager asks for the user's data: the main
// window's settings are stored and every window stays open.
void StartupTest::sessionEndStoresSettings() {
    Module1::HandleEndOfSession();
    Module1::gMainWindow = new frmMain;
    Module1::gMainWindow->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Module1::gMainWindow));
    const QString file = platform::settingsFilePath(QStringLiteral("Lumivar"));
    QFile::remove(file);

    QGuiApplicationPrivate::instance()->commitData();

    QSettings s(file, QSettings::IniFormat);
    for (const char *key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "ViewMode"})
        QVERIFY2(!s.value(QLatin1String("Settings/") + QLatin1String(key)).toString().isEmpty(),
                 key);
    QCOMPARE(s.value("Settings/MainWidth").toString(),
             QString::number(qRound(Module1::gMainWindow->Width())));
    QVERIFY(Module1::gMainWindow->isVisible());
    QCOMPARE(tk::Forms::Count(), 1);
    Module1::gMainWindow->close();
    delete Module1::gMainWindow;
}

// The stored view mode is applied on the window's paint. A close at any
// moment before it stores what the user had, never the list view's first
// mode; after it, or after a pick on the toolbar, the mode shown.
void StartupTest::earlyCloseKeepsTheViewMode_data() {
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("stored");
    QTest::newRow("during the splash") << Moment::DuringSplash << "2";
    QTest::newRow("after Load, not shown") << Moment::LoadedNotShown << "2";
    QTest::newRow("shown, before the first paint") << Moment::ShownBeforePaint << "2";
    QTest::newRow("after the first paint") << Moment::AfterPaint << "2";
    QTest::newRow("a click before the first paint") << Moment::ClickBeforePaint << "3";
    QTest::newRow("a click on another view button") << Moment::ClickAfterPaint << "3";
}

void StartupTest::earlyCloseKeepsTheViewMode() {
    QFETCH(Moment, moment);
    QFETCH(QString, stored);
    storeViewMode("2");
    // As the start-up sequence does: the splash, then the main window made
    // and loaded while the splash is still up.
    QPointer<frmSplash> splash = new frmSplash;
    splash->Show();
    auto *w = new frmMain;
    auto cleanup = qScopeGuard([&] {
        if (splash)
            splash->Unload();
        delete w;
    });
    w->Load();
    if (moment != Moment::DuringSplash)
        splash->Unload();
    QAction *details = w->tbToolBar->Buttons(QStringLiteral("View Details"));
    switch (moment) {
    case Moment::DuringSplash:
    case Moment::LoadedNotShown:
        break;
    case Moment::ClickBeforePaint:
        details->trigger();
        break;
    case Moment::ShownBeforePaint:
        w->Show();
        break;
    case Moment::AfterPaint:
    case Moment::ClickAfterPaint:
        w->Show();
        QTRY_COMPARE(w->lvListView->View(), 2);
        if (moment == Moment::ClickAfterPaint)
            QTest::mouseClick(w->tbToolBar->ButtonWidget(QStringLiteral("View Details")),
                              Qt::LeftButton);
        break;
    }
    w->close();
    QCOMPARE(storedViewMode(), stored);
}

void StartupTest::earlySignalKeepsTheViewMode_data() {
    QTest::addColumn<QByteArray>("stage");
    QTest::newRow("during the splash") << QByteArray("splash-shown");
    QTest::newRow("after Load") << QByteArray("splash-gone");
    QTest::newRow("main window shown") << QByteArray("main-shown");
}

// The real program asked to end by a signal in its first moments, at the
// stage of the start-up it has reported: the next run reads the stored mode.
void StartupTest::earlySignalKeepsTheViewMode() {
    QFETCH(QByteArray, stage);
    storeViewMode("2");
    QProcess lumivar;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lumivar.setProcessEnvironment(env);
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE), QStringList());
    QVERIFY(lumivar.waitForStarted(60000));
    QByteArray error;
    const QByteArray line = "lumivar-startup " + stage + ' ';
    QTRY_VERIFY_WITH_TIMEOUT((error += lumivar.readAllStandardError()).contains(line) ||
                                 lumivar.state() == QProcess::NotRunning,
                             120000);
    QVERIFY2(error.contains(line), error.constData());
    ::kill(static_cast<pid_t>(lumivar.processId()), SIGTERM);
    QVERIFY(lumivar.waitForFinished(60000));
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), 0);
    QCOMPARE(storedViewMode(), QStringLiteral("2"));
}

LUMIVAR_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
