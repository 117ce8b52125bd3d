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

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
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

// The families desktops make their sans-serif: DejaVu Sans (the forms'
// own, Debian's default), Noto Sans (KDE Plasma's), Liberation Sans (metric
// twin of the office documents' Arial) and Cantarell (GNOME's).
constexpr const char *kFamilies[] = {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell"};

// The languages of the program's catalogues, as locales.
QStringList catalogueLanguages() {
    QStringList languages;
    const QDir dir(QStringLiteral(LUMIVAR_TRANSLATIONS_DIR));
    for (QString name : dir.entryList({QStringLiteral("lumivar_*.qm")}, QDir::Files, QDir::Name)) {
        name.remove(0, int(qstrlen("lumivar_")));
        name.chop(int(qstrlen(".qm")));
        languages << QLocale(name).name();
    }
    return languages;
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

// What a text needs is measured on what is drawn: the text is drawn as its
// widget draws it (its font, direction, alignment and flags, on a device of
// the widget's resolution and pixel ratio), with nothing cut off, and both
// of these count:
// - the line box the painter lays the text out in: the font's line, as high
//   as every glyph of the family may reach (accents, descenders), since a
//   control shows its font's lines whatever the string (a version, a
//   translation, another user's name);
// - the ink of the very string, where it reaches beyond that box: glyphs of
//   other families (Arabic, Japanese) and overhangs. A line taller than the
//   ink is the font's own room and is required; the ink is what the eye
//   sees cut, so no pixel of it may be.
// Font metrics alone are not enough: an access key's underline splits an
// Arabic word's shaping where it is drawn, so the drawn word is wider than
// QFontMetrics::boundingRect says.
// A pixel is ink where the glyph covers at least half of it: the faint edge
// that antialiasing spreads into the next pixel is not what the eye reads.
constexpr int kInked = 128;
// Nor the one pixel by which hinting lets a glyph's edge stand beyond its
// line (a "T" at a label's very left, an accent on a capital): Qt's own
// labels cut that too, and no letter becomes another by it.
constexpr int kEdge = 1;

QRect drawnRect(const QWidget *w, const QFont &font, Qt::LayoutDirection direction,
                const QRect &area, int flags, const QString &text) {
    const QFontMetrics fm(font, w);
    // Room around the area for all the text may take beyond it.
    const int across = fm.horizontalAdvance(text) + 2 * fm.height();
    const int down = 2 * fm.height();
    const QRect canvas = area.adjusted(-across, -down, across, down);
    const qreal dpr = w->devicePixelRatioF();
    QImage image((QSizeF(canvas.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(w->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(w->logicalDpiY() / 0.0254));
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QRectF line;
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(-canvas.topLeft());
    painter.drawText(QRectF(area), flags | Qt::TextDontClip, text, &line);
    painter.end();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < kInked)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QRect needed = line.toAlignedRect();
    if (right >= 0) {
        const QRectF ink(left / dpr, top / dpr, (right + 1 - left) / dpr, (bottom + 1 - top) / dpr);
        const QRect inked = ink.translated(canvas.topLeft()).toAlignedRect();
        needed |= inked.adjusted(kEdge, kEdge, -kEdge, -kEdge);
    }
    return needed;
}

// The flags a style draws a text with: its access key underlined only where
// the style underlines them.
int mnemonicFlags(const QWidget *w) {
    return w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w)
               ? Qt::TextShowMnemonic
               : Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

// Checks one text: drawn with `flags` into `area` (widget coordinates), it
// must lie inside `area` and inside what the parents leave visible.
void checkText(QStringList &faults, const QWidget *w, const QFont &font, const QString &text,
               const QRect &area, int flags, Qt::LayoutDirection direction) {
    if (text.isEmpty())
        return;
    const QRect needed = drawnRect(w, font, direction, area, flags, text);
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
    // A label aligns its text from the edge where the text's own direction
    // starts.
    const Qt::LayoutDirection direction =
        label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, label->alignment());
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
        flags |= mnemonicFlags(label);
    checkText(faults, label, label->font(), label->text(), area, flags, direction);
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
              Qt::AlignCenter | mnemonicFlags(button), button->layoutDirection());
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

// A menu bar draws each title centred in its item and does not cut it there
// (the styles draw it with Qt::TextDontClip): a title has to lie inside the
// bar and clear of the titles beside it.
void checkMenuBar(QStringList &faults, const QMenuBar *bar) {
    QList<std::pair<QString, QRect>> titles;
    for (QAction *action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect area = bar->actionGeometry(action);
        const QRect needed =
            drawnRect(bar, bar->font(), bar->layoutDirection(), area,
                      Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlags(bar), action->text());
        if (!unclipped(bar).contains(needed))
            faults << describe(bar, action->text(), needed, unclipped(bar));
        for (const auto &[other, drawn] : std::as_const(titles)) {
            if (drawn.intersects(needed))
                faults
                    << QStringLiteral("menuBar \"%1\" runs into \"%2\"").arg(action->text(), other);
        }
        titles.append({action->text(), needed});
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
        const int text =
            drawnRect(menu, menu->font(), menu->layoutDirection(),
                      QRect(area.topLeft(), QSize(0, area.height())),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | mnemonicFlags(menu),
                      action->text())
                .width();
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        const int needed = text + (shortcut.isEmpty() ? 0 : fm.horizontalAdvance(shortcut));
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
                      label->textFlags(), QGuiApplication::layoutDirection());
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
    void checkAboutBox(bool designedPlaces, bool ownTexts);
    void checkMessageBox();
    void checkBrowserWindow(bool designedPlaces);

    // The rows that run in one copy, by the copy's environment, and what
    // each copy wrote once it ran.
    static QString copyKey(const QByteArray &variable, const QByteArray &value,
                           const QString &family) {
        return QString::fromLatin1(variable + '=' + value) + QLatin1Char(' ') + family;
    }
    QHash<QString, QStringList> mCopyRows;
    QHash<QString, QByteArray> mCopyOutput;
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
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("scaleVariable");
    QTest::addColumn<QByteArray>("scaleValue");
    QTest::addColumn<QString>("language"); // empty: the program's own texts
    mCopyRows.clear();
    const auto add = [this](const QString &name, const QString &family, double points,
                            const char *style, const Scale &scale, const QString &language) {
        QTest::newRow(qPrintable(name))
            << family << points << QString::fromLatin1(style) << QByteArray(scale.variable)
            << QByteArray(scale.value) << language;
        mCopyRows[copyKey(scale.variable, scale.value, family)] << name;
    };
    const QString layoutFamily = QString::fromLatin1(kFamilies[0]);
    for (const Scale &scale : kScales) {
        for (const char *style : {"Fusion", "Windows"}) {
            for (double points : {8.0, 9.0, 11.0, 14.0, 16.0}) {
                add(QString::asprintf("%gpt %s %s", points, scale.name, style), layoutFamily,
                    points, style, scale, QString());
            }
        }
    }
    // Each family a desktop may have as its sans-serif, in each catalogue,
    // at the layout size and larger ones.
    const QStringList languages = catalogueLanguages();
    for (const char *family : kFamilies) {
        const QString name = QString::fromLatin1(family);
        for (const QString &language : QStringList{QString()} + languages) {
            for (double points : {9.0, 11.0, 14.0}) {
                // The layout family's English rows are among the scales'.
                if (name == layoutFamily && language.isEmpty())
                    continue;
                const QString prefix = name == layoutFamily ? QString() : name + QLatin1Char(' ');
                add(QStringLiteral("%1%2pt x1 Fusion%3")
                        .arg(prefix)
                        .arg(points)
                        .arg(language.isEmpty() ? QString() : QLatin1Char(' ') + language),
                    name, points, "Fusion", kScales[0], language);
            }
        }
    }
}

void FontsTest::textsShowWhole() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(QString, style);
    QFETCH(QByteArray, scaleVariable);
    QFETCH(QByteArray, scaleValue);
    QFETCH(QString, language);

    if (!QFontDatabase::hasFamily(family))
        QSKIP(qPrintable(family + QStringLiteral(" is not installed (scripts/deps.sh test "
                                                 "installs it)")));
    // A row of another scale or family runs in a copy started with them, one
    // copy for all the rows that share its start.
    if (!lumivar::test::runsAtScale(scaleVariable, scaleValue) ||
        family != lumivar::test::sansFamily()) {
        const QString key = copyKey(scaleVariable, scaleValue, family);
        if (!mCopyOutput.contains(key)) {
            mCopyOutput.insert(key,
                               lumivar::test::runRowsInCopy("textsShowWhole", mCopyRows[key],
                                                            {scaleVariable, scaleValue, family}));
        }
        const QByteArray &output = mCopyOutput[key];
        const QString row = QLatin1String(QTest::currentDataTag());
        QVERIFY2(lumivar::test::rowPassed(output, "textsShowWhole", row),
                 lumivar::test::rowReport(output, "textsShowWhole", row).constData());
        return;
    }
    // The program starts on a desktop whose sans-serif is the row's family.
    QCOMPARE(QFontInfo(mDefaultFont).family(), family);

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

    // Where the font's text is no larger than the layout font's (the layout
    // size or a smaller one, in a family no wider and no taller), every place
    // is the designed one, whatever the style and the scale.
    // (A right-to-left language mirrors them: the mirrored places are the
    // layout's own tests'.)
    const bool designedPlaces =
        tk::twips::fontFactor() == 1.0 && QGuiApplication::layoutDirection() == Qt::LeftToRight;
    if (points <= tk::twips::kLayoutFontPoints && family == QLatin1String(kFamilies[0]))
        QCOMPARE(tk::twips::fontFactor(), 1.0);
    checkSplash(designedPlaces);
    checkMainWindow(designedPlaces);
    checkAboutBox(designedPlaces, language.isEmpty());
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
    // The layout family's text grows with its size, or with its line where
    // the whole pixels of that grow more (14 pixels at the layout size).
    const double line = QFontMetrics(font).lineSpacing() / (14.0 * dpiY() / 96.0);
    const double factor = std::max({1.0, font.pointSizeF() / kLayoutFontPoints, line});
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

// At the designed places, a caption longer than its button (a language's
// longer words) widens both buttons alike towards their Left, their right
// edges kept, and narrows the disclaimer to keep its distance from them;
// the program's own captions fit as designed.
void FontsTest::checkAboutBox(bool designedPlaces, bool ownTexts) {
    frmAbout box(mWindow.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QStringList faults = clippedTexts(&box);
    if (designedPlaces) {
        QCOMPARE(box.size(), QSize(designed(5865), designed(3630)));
        QCOMPARE(box.picIcon->geometry(), designed(240, 240, 540, 540));
        QRect ok = designed(4245, 2625, 1467, 345);
        QRect info = designed(4260, 3075, 1452, 345);
        const bool grown = box.cmdOK->x() != ok.x() || box.cmdSysInfo->x() != info.x();
        QVERIFY(!(grown && ownTexts));
        if (grown) {
            QCOMPARE(box.cmdOK->x(), box.cmdSysInfo->x());
            QVERIFY(box.cmdOK->x() < ok.x());
            ok.setLeft(box.cmdOK->x());
            info.setLeft(box.cmdSysInfo->x());
        }
        QCOMPARE(box.cmdOK->geometry(), ok);
        QCOMPARE(box.cmdSysInfo->geometry(), info);
        QCOMPARE(box.lblDescription->geometry(), designed(1050, 1125, 4092, 1170));
        QCOMPARE(box.lblTitle->geometry(), designed(1050, 240, 4092, 480));
        QCOMPARE(box.lblVersion->geometry(), designed(1050, 780, 4092, 225));
        QRect disclaimer = designed(255, 2625, 3870, 825);
        if (grown) {
            // 120 twips between the disclaimer and the buttons, as designed.
            QVERIFY(box.lblDisclaimer->geometry().right() < box.cmdOK->x() - designed(120) + 2);
            disclaimer.setRight(box.lblDisclaimer->geometry().right());
        }
        QCOMPARE(box.lblDisclaimer->geometry(), disclaimer);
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
