// SPDX-License-Identifier: MIT
// Every text of every window shows whole with the desktop fonts, scales and
// styles people use; at the font the forms were laid out for, every window
// keeps its designed places. The scale is fixed when the application starts,
// so rows of another scale run in a copy of this test started with it.
#include "browser_testmain.h"
#include "modalhelper.h"
#include "scaledcopy.h"
#include "tst_mainwindow_fixture.h"

#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "app/translations.h"
#include "browser/addressbox.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "mainwindow/frmmain.h"
#include "toolkit/msgbox.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace mainwindow_test;

namespace {

// How the desktop scales: Qt's own factor, or the X resources' font DPI
// (QT_FONT_DPI stands in for Xft.dpi: Qt reads both as the screen's DPI).
struct Scale {
    const char *name;
    const char *variable; // nullptr: not scaled
    const char *value;
};
constexpr Scale kScales[] = {
    {"x1", nullptr, nullptr},         {"x1.75", "QT_SCALE_FACTOR", "1.75"},
    {"x2", "QT_SCALE_FACTOR", "2"},   {"dpi144", "QT_FONT_DPI", "144"},
    {"dpi192", "QT_FONT_DPI", "192"},
};
// A position in twips as it was before forms followed the font: the screen's
// logical inch alone.
int designed(double twips) {
    return tk::twips::toPixels(twips, tk::twips::dpiX());
}
QRect designed(double left, double top, double width, double height) {
    return QRect(designed(left), designed(top), designed(width), designed(height));
}

QString describe(const QWidget *w, const QString &text, const QRect &needed, const QRect &has) {
    return QStringLiteral("%1 \"%2\" needs %3,%4 %5x%6 but has %7,%8 %9x%10")
        .arg(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                       : w->objectName(),
             text)
        .arg(needed.x())
        .arg(needed.y())
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.x())
        .arg(has.y())
        .arg(has.width())
        .arg(has.height());
}

// The part of a widget that is not cut off by its parents, in its own coordinates.
QRect unclipped(const QWidget *w) {
    QRect r = w->rect();
    QPoint offset;
    for (const QWidget *p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
        r &= p->parentWidget()->rect().translated(-offset);
    }
    return r;
}

// A widget is drawn above its earlier siblings, at every level up to its
// window; a later one that paints its background hides what it overlaps.
QString coveredBy(const QWidget *w, const QWidget *window, QRect needed) {
    for (const QWidget *p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        needed.translate(p->pos());
        const QObjectList &siblings = p->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(p) + 1; i < siblings.size(); ++i) {
            const auto *s = qobject_cast<const QWidget *>(siblings.at(i));
            if (!s || s->isWindow() || !s->isVisibleTo(window) || !s->geometry().intersects(needed))
                continue;
            // A bare container paints nothing of its own.
            const bool paints =
                s->autoFillBackground() || s->metaObject() != &QWidget::staticMetaObject;
            // The splash's frame draws its labels' texts above every
            // background: there the pixels tell (splashTextsHidden).
            const bool splashLabels =
                qobject_cast<const SplashLabel *>(w) && qobject_cast<const SplashLabel *>(s);
            if (paints && !splashLabels)
                return s->objectName().isEmpty() ? QLatin1String(s->metaObject()->className())
                                                 : s->objectName();
        }
    }
    return {};
}

// Checks one text: drawn with `flags` into `area` (widget coordinates), it
// must lie inside `area` and inside what the parents leave visible.
void checkText(QStringList &faults, const QWidget *w, const QFont &font, const QString &text,
               const QRect &area, int flags) {
    if (text.isEmpty())
        return;
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    const QRect has = area & unclipped(w);
    if (!has.contains(needed))
        faults << describe(w, text, needed, has);
    if (const QString cover = coveredBy(w, w->window(), needed); !cover.isEmpty())
        faults << QStringLiteral("%1 \"%2\" lies under %3").arg(w->objectName(), text, cover);
}

// The splash's labels by their pixels: where a label's text has ink, the
// frame as shown differs from the background there (the background of the
// topmost label at that point); a label or background drawn over the text
// would leave the background.
QStringList splashTextsHidden(const frmSplash *splash) {
    QWidget *frame = splash->fraMainFrame;
    const QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shown.devicePixelRatio();
    const QList<SplashLabel *> labels = frame->findChildren<SplashLabel *>();
    const auto backgroundAt = [&](QPointF at) {
        QColor colour = Qt::white;
        for (const SplashLabel *l : labels) {
            if (QRectF(l->geometry()).contains(at))
                colour = l->background();
        }
        return colour;
    };
    QStringList faults;
    for (const SplashLabel *label : labels) {
        QImage ink(shown.size(), QImage::Format_ARGB32_Premultiplied);
        ink.setDevicePixelRatio(dpr);
        ink.fill(Qt::transparent);
        QPainter p(&ink);
        p.setFont(label->labelFont());
        p.setPen(Qt::black);
        p.drawText(label->geometry(), label->textFlags(), label->text());
        p.end();
        int hidden = 0;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                if (qAlpha(ink.pixel(x, y)) < 160)
                    continue;
                const QColor bg = backgroundAt(QPointF(x + 0.5, y + 0.5) / dpr);
                const QColor is = shown.pixelColor(x, y);
                const int apart =
                    std::max({std::abs(is.red() - bg.red()), std::abs(is.green() - bg.green()),
                              std::abs(is.blue() - bg.blue())});
                if (apart < 40)
                    ++hidden;
            }
        }
        if (hidden > 0)
            faults << QStringLiteral("%1 \"%2\": %3 pixels of its text do not show")
                          .arg(label->objectName(), label->text())
                          .arg(hidden);
    }
    return faults;
}

void checkLabel(QStringList &faults, const QLabel *label) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    // A label with a frame and no indent of its own indents by half an "x".
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0
                     ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                     : 0;
    const Qt::Alignment align = label->alignment();
    if (align & Qt::AlignLeft)
        area.setLeft(area.left() + indent);
    if (align & Qt::AlignRight)
        area.setRight(area.right() - indent);
    if (align & Qt::AlignTop)
        area.setTop(area.top() + indent);
    if (align & Qt::AlignBottom)
        area.setBottom(area.bottom() - indent);
    int flags = int(align);
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    if (label->buddy())
        flags |= Qt::TextShowMnemonic;
    checkText(faults, label, label->font(), label->text(), area, flags);
}

void checkPushButton(QStringList &faults, const QPushButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features =
        button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    checkText(faults, button, button->font(), button->text(), area,
              Qt::AlignCenter | Qt::TextShowMnemonic);
}

// An edit field's text scrolls sideways; it has to show whole lines.
void checkLineEdit(QStringList &faults, const QLineEdit *edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect area = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
    const QFontMetrics fm(edit->font());
    const QRect needed(area.left(), area.top() + (area.height() - fm.height() + 1) / 2,
                       area.width(), fm.height());
    const QRect has = area & unclipped(edit);
    if (!has.contains(needed))
        faults << describe(edit, edit->text(), needed, has);
}

void checkMenuBar(QStringList &faults, const QMenuBar *bar) {
    for (QAction *action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect area = bar->actionGeometry(action);
        const QRect needed = bar->fontMetrics().boundingRect(
            area, Qt::AlignCenter | Qt::TextShowMnemonic, action->text());
        if (!(area & unclipped(bar)).contains(needed))
            faults << describe(bar, action->text(), needed, area);
    }
}

// A menu is as wide as its widest item; each item's text and shortcut have to
// fit in it, and the menu on the screen.
void checkMenu(QStringList &faults, QMenu *menu) {
    menu->ensurePolished();
    const QFontMetrics fm(menu->font());
    for (QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect area = menu->actionGeometry(action);
        QString text = action->text();
        text.remove(QLatin1Char('&'));
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        const int needed =
            fm.horizontalAdvance(text) + (shortcut.isEmpty() ? 0 : fm.horizontalAdvance(shortcut));
        if (needed > area.width())
            faults << QStringLiteral("%1 \"%2\" needs %3 but has %4")
                          .arg(menu->objectName(), action->text())
                          .arg(needed)
                          .arg(area.width());
    }
    const QRect screen = menu->screen()->availableGeometry();
    if (menu->sizeHint().width() > screen.width())
        faults << QStringLiteral("%1 is wider than the screen").arg(menu->objectName());
}

// Every text a window shows, each against the room it is drawn in.
QStringList clippedTexts(const QWidget *window) {
    QStringList faults;
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : std::as_const(widgets)) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            checkLabel(faults, label);
        else if (const auto *button = qobject_cast<const QPushButton *>(w))
            checkPushButton(faults, button);
        else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            checkLineEdit(faults, edit);
        else if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
            checkMenuBar(faults, bar);
            for (QAction *title : bar->actions()) {
                if (title->menu())
                    checkMenu(faults, title->menu());
            }
        } else if (const auto *label = qobject_cast<const SplashLabel *>(w))
            checkText(faults, label, label->labelFont(), label->text(), label->rect(),
                      label->textFlags());
        else if (const auto *tool = qobject_cast<const QToolButton *>(w);
                 tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly &&
                 !tool->text().isEmpty())
            faults
                << QStringLiteral("%1 shows a text: \"%2\"").arg(tool->objectName(), tool->text());
    }
    return faults;
}

} // namespace

class FontsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textsShowWhole_data();
    void textsShowWhole();
    void placementKeepsItsScreenPlace_data();
    void placementKeepsItsScreenPlace();
    void defaultSizeGrowsWithTheFont_data();
    void defaultSizeGrowsWithTheFont();

private:
    void checkSplash(bool designedPlaces);
    void checkMainWindow(bool designedPlaces);
    void checkAboutBox(bool designedPlaces);
    void checkMessageBox();
    void checkBrowserWindow(bool designedPlaces);

    QFont mDefaultFont;
    QString mDefaultStyle;
};

void FontsTest::initTestCase() {
    mDefaultFont = QApplication::font();
    mDefaultStyle = QApplication::style()->name();
}

void FontsTest::cleanup() {
    closeWindows();
    QApplication::setStyle(QStyleFactory::create(mDefaultStyle));
    QApplication::setFont(mDefaultFont);
    clearStore();
}

void FontsTest::textsShowWhole_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("scaleVariable");
    QTest::addColumn<QByteArray>("scaleValue");
    QTest::addColumn<QString>("language"); // empty: the program's own texts
    for (const Scale &scale : kScales) {
        for (const char *style : {"Fusion", "Windows"}) {
            for (double points : {8.0, 9.0, 11.0, 14.0, 16.0}) {
                QTest::addRow("%gpt %s %s", points, scale.name, style)
                    << points << QString::fromLatin1(style) << QByteArray(scale.variable)
                    << QByteArray(scale.value) << QString();
            }
        }
    }
    // Each catalogue, at the layout font and larger ones.
    for (const char *language : {"de_DE", "fr_FR", "es_ES", "ja_JP", "ar_EG", "he_IL"}) {
        for (double points : {9.0, 11.0, 14.0}) {
            QTest::addRow("%gpt x1 Fusion %s", points, language)
                << points << QStringLiteral("Fusion") << QByteArray() << QByteArray()
                << QString::fromLatin1(language);
        }
    }
}

void FontsTest::textsShowWhole() {
    QFETCH(double, points);
    QFETCH(QString, style);
    QFETCH(QByteArray, scaleVariable);
    QFETCH(QByteArray, scaleValue);
    QFETCH(QString, language);

    if (!lumivar::test::runsAtScale(scaleVariable, scaleValue)) {
        lumivar::test::runRowAtScale("textsShowWhole", scaleVariable, scaleValue);
        return;
    }

    // The texts of the language, Qt's and the program's, for the whole row.
    std::optional<QtTranslations> qtTexts;
    std::optional<ProgramTranslations> programTexts;
    if (!language.isEmpty()) {
        const QLocale locale(language);
        if (locale.language() == QLocale::Japanese &&
            QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
            QSKIP("no Japanese font is installed (scripts/deps.sh test installs one)");
        qtTexts.emplace(locale);
        programTexts.emplace(locale, QStringLiteral(LUMIVAR_TRANSLATIONS_DIR));
        QVERIFY(!programTexts->file().isEmpty());
    }

    QStyle *qstyle = QStyleFactory::create(style);
    QVERIFY(qstyle);
    QApplication::setStyle(qstyle);
    QFont font = mDefaultFont;
    font.setPointSizeF(points);
    QApplication::setFont(font);

    // At the font the forms were laid out for, or a smaller one, every place
    // is the designed one, whatever the style and the scale.
    // (A right-to-left language mirrors them: the mirrored places are the
    // layout's own tests'.)
    const bool designedPlaces = points <= mDefaultFont.pointSizeF() &&
                                QGuiApplication::layoutDirection() == Qt::LeftToRight;
    checkSplash(designedPlaces);
    checkMainWindow(designedPlaces);
    checkAboutBox(designedPlaces);
    checkMessageBox();
    checkBrowserWindow(designedPlaces);
}

void FontsTest::placementKeepsItsScreenPlace_data() {
    QTest::addColumn<double>("points");
    QTest::newRow("layout font") << 9.0;
    QTest::newRow("larger font") << 14.0;
    QTest::newRow("largest font") << 16.0;
}

// A stored placement is a place on the screen: at any font the window comes
// back there, and a close stores it as it was.
void FontsTest::placementKeepsItsScreenPlace() {
    QFETCH(double, points);
    QFont font = mDefaultFont;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    writeSettings(
        {{"MainLeft", "1500"}, {"MainTop", "1200"}, {"MainWidth", "7200"}, {"MainHeight", "6000"}});
    using namespace tk::twips;
    const QRect want(screenToPixelsX(1500), screenToPixelsY(1200), screenToPixelsX(7200),
                     screenToPixelsY(6000));
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(want))
        QSKIP("the screen is smaller than the placement");
    frmMain *w = open();
    QCOMPARE(w->frameGeometry(), want);
    // The layout inside follows the font: the list pane still ends 100 of the
    // window's own twips inside its right edge (to a pixel, each side rounded).
    const double pixel = fromPixelsX(1);
    const double listRight = w->lvListView->Left() + w->lvListView->Width();
    QVERIFY2(std::fabs(listRight - (w->Width() - 100)) <= pixel + 1e-9,
             qPrintable(QString::number(listRight)));
    w->close();
    QCOMPARE(stored("MainLeft"), QStringLiteral("1500"));
    QCOMPARE(stored("MainTop"), QStringLiteral("1200"));
    QCOMPARE(stored("MainWidth"), QStringLiteral("7200"));
    QCOMPARE(stored("MainHeight"), QStringLiteral("6000"));
}

void FontsTest::defaultSizeGrowsWithTheFont_data() {
    QTest::addColumn<double>("points");
    QTest::newRow("the suite's font") << 0.0;
    QTest::newRow("layout font") << 9.0;
    QTest::newRow("smaller font") << 8.0;
    QTest::newRow("larger font") << 14.0;
    QTest::newRow("largest font") << 16.0;
}

// With no placement stored, the window opens at its default size in its own
// twips, which grow with the font as its contents do: at the font the forms
// were laid out for (or a smaller one) the size it always had. A close
// stores that size, and the next start opens at it again.
void FontsTest::defaultSizeGrowsWithTheFont() {
    QFETCH(double, points);
    QFont font = mDefaultFont;
    if (points > 0)
        font.setPointSizeF(points);
    QApplication::setFont(font);
    using namespace tk::twips;
    const QSize designed(screenToPixelsX(6500), screenToPixelsY(6500));
    const double factor = std::max(1.0, font.pointSizeF() / kLayoutFontPoints);
    const QSize want(qRound(6500 * dpiX() * factor / kPerInch),
                     qRound(6500 * dpiY() * factor / kPerInch));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (want.width() > available.width() || want.height() > available.height())
        QSKIP("the screen is smaller than the window");
    frmMain *w = open();
    if (factor == 1.0)
        QCOMPARE(w->frameGeometry().size(), designed);
    QCOMPARE(w->frameGeometry().size(), want);
    QVERIFY(available.contains(w->frameGeometry()));
    // The list pane is wider than the tree pane, as at the layout font.
    QVERIFY(w->lvListView->width() > w->tvTreeView->width());
    w->close();
    mWindow.reset();
    frmMain *again = open();
    QCOMPARE(again->frameGeometry().size(), want);
}

void FontsTest::checkSplash(bool designedPlaces) {
    QPointer<frmSplash> splash = new frmSplash;
    splash->Show();
    const QStringList faults = clippedTexts(splash) + splashTextsHidden(splash);
    if (designedPlaces) {
        QCOMPARE(splash->findChild<QWidget *>(QStringLiteral("client"))->size(),
                 QSize(designed(7455), designed(4710)));
        QCOMPARE(splash->fraMainFrame->geometry(), designed(45, -120, 7380, 4590));
        QCOMPARE(splash->picLogo->geometry(), designed(240, 480, 2775, 1905));
        // A fixed label is as designed, only as high as its line where the
        // design leaves it less (the warning's 195 twips hold 13 pixels).
        const auto fixedLabel = [](const SplashLabel *label, double left, double top, double width,
                                   double height) {
            const int line = QFontMetrics(label->labelFont()).height();
            return QRect(designed(left), designed(top), designed(width),
                         std::max(designed(height), line));
        };
        QCOMPARE(splash->lblLicenseTo->geometry(),
                 fixedLabel(splash->lblLicenseTo, 270, 300, 6855, 255));
        QCOMPARE(splash->lblCopyright->geometry(),
                 fixedLabel(splash->lblCopyright, 4710, 3120, 2415, 255));
        QCOMPARE(splash->lblCompany->geometry(),
                 fixedLabel(splash->lblCompany, 4710, 3330, 2415, 255));
        QCOMPARE(splash->lblWarning->geometry(),
                 fixedLabel(splash->lblWarning, 300, 3720, 6855, 195));
        QCOMPARE(splash->lblProductName->pos(), QPoint(designed(4080), designed(1200)));
        QCOMPARE(splash->lblCompanyProduct->pos(), QPoint(designed(3720), designed(600)));
    }
    splash->Unload();
    QTRY_VERIFY(!splash);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FontsTest::checkMainWindow(bool designedPlaces) {
    frmMain *w = open();
    QStringList faults = clippedTexts(w);
    // The panes' titles are as high as their strip lets them be.
    for (QLabel *title : w->lblTitle) {
        if (!(title->geometry() & w->picTitles->rect()).contains(title->geometry()))
            faults << QStringLiteral("%1 sticks out of the titles strip").arg(title->objectName());
    }
    if (designedPlaces) {
        QCOMPARE(w->picTitles->height(), designed(300));
        QCOMPARE(w->lblTitle[0]->geometry(), QRect(0, designed(12), designed(1965), designed(270)));
        QCOMPARE(w->lblTitle[1]->y(), designed(12));
        QCOMPARE(w->lblTitle[1]->height(), designed(270));
        QCOMPARE(w->imgSplitter->geometry().left(), designed(1965));
        QCOMPARE(w->imgSplitter->width(), designed(150));
        QCOMPARE(w->lvListView->x(), designed(1965 + 40));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FontsTest::checkAboutBox(bool designedPlaces) {
    frmAbout box(mWindow.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QStringList faults = clippedTexts(&box);
    if (designedPlaces) {
        QCOMPARE(box.size(), QSize(designed(5865), designed(3630)));
        QCOMPARE(box.picIcon->geometry(), designed(240, 240, 540, 540));
        QCOMPARE(box.cmdOK->geometry(), designed(4245, 2625, 1467, 345));
        QCOMPARE(box.cmdSysInfo->geometry(), designed(4260, 3075, 1452, 345));
        QCOMPARE(box.lblDescription->geometry(), designed(1050, 1125, 4092, 1170));
        QCOMPARE(box.lblTitle->geometry(), designed(1050, 240, 4092, 480));
        QCOMPARE(box.lblVersion->geometry(), designed(1050, 780, 4092, 225));
        QCOMPARE(box.lblDisclaimer->geometry(), designed(255, 2625, 3870, 825));
    }
    box.close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FontsTest::checkMessageBox() {
    QStringList faults;
    bool seen = false;
    lumivar::test::onNextModal([&](QWidget *box) {
        seen = QTest::qWaitForWindowExposed(box);
        faults = clippedTexts(box);
        if (auto *message = qobject_cast<QMessageBox *>(box))
            message->button(QMessageBox::Ok)->click();
        else
            box->close();
    });
    tk::MsgBox(
        mWindow.get(),
        QCoreApplication::translate("frmAbout", "System Information Is Unavailable At This Time"),
        tk::MsgIcon::Critical);
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void FontsTest::checkBrowserWindow(bool designedPlaces) {
    QPointer<frmBrowser> browser = new frmBrowser;
    browser->Show(); // loads the window: its address box takes its place
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    const QStringList faults = clippedTexts(browser);
    if (designedPlaces) {
        QCOMPARE(browser->geometry(), designed(3060, 3345, 6540, 5130));
        QCOMPARE(browser->lblAddress->geometry(), designed(45, 60, 3075, 255));
        QCOMPARE(browser->cboAddress->pos(), QPoint(designed(50), designed(330)));
        QCOMPARE(browser->cboAddress->width(), designed(6540 - 100));
        QCOMPARE(browser->brwWebBrowser->pos(), QPoint(designed(45), designed(1320)));
    }
    browser->close();
    QTRY_VERIFY(!browser);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

LUMIVAR_BROWSER_TEST_MAIN(FontsTest)
#include "tst_fonts.moc"
