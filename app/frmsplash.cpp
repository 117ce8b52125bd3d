// SPDX-License-Identifier: MIT
#include "frmsplash.h"

#include "platform/appinfo.h"

#include "run/application.h"
#include "toolkit/drawntext.h"
#include "toolkit/frameanswer.h"
#include "toolkit/imagelist.h"
#include "toolkit/twips.h"
#include "toolkit/windowstyle.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QThread>
#include <QWindow>

#include <algorithm>

using namespace tk::twips;

namespace {

constexpr int kBorder = 2; // the fixed dialog border around the client area

// The family a label shows in: the designed one where the machine has it,
// else the first of the common families of the same kind that it has. Asking
// for a family the machine lacks costs a fallback search at start-up, and its
// answer depends on the locale (fontconfig prefers fonts of the user's
// language): a Latin text should look the same in every locale.
QString installedFamily(const QString &family, QFont::StyleHint hint) {
    // A family of its own, not a generic name that the user's font
    // configuration resolves (hasFamily() counts those), and that would
    // still be resolved for the locale.
    const auto installed = [](const QString &name) {
        return QFontDatabase::hasFamily(name) &&
               QFontInfo(QFont(name)).family().compare(name, Qt::CaseInsensitive) == 0;
    };
    if (installed(family))
        return family;
    static const char *const serif[] = {"DejaVu Serif", "Liberation Serif", "Noto Serif",
                                        "FreeSerif", "Nimbus Roman"};
    static const char *const sans[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans",
                                       "Nimbus Sans"};
    for (const char *candidate : hint == QFont::Serif ? serif : sans) {
        const QString name = QString::fromLatin1(candidate);
        if (installed(name))
            return name;
    }
    return QGuiApplication::font().family();
}

// The font a label is designed in: a fixed font of the window, whose points
// grow with the window's twips, or the desktop's own font.
struct LabelFont {
    const char *family = nullptr; // none: the desktop's font
    double points = 0;
    bool bold = false;
    QFont::StyleHint hint = QFont::SansSerif;
};

constexpr LabelFont fixed(const char *family, double points, bool bold, QFont::StyleHint hint) {
    return {family, points, bold, hint};
}
constexpr LabelFont kDesktopFont{};

QFont fontOf(const LabelFont &design) {
    if (!design.family) {
        // The desktop's font, in a family the machine has: a generic name such
        // as "Sans Serif" would be resolved for the locale's language.
        QFont f = QGuiApplication::font();
        f.setFamily(installedFamily(f.family(), QFont::SansSerif));
        return f;
    }
    QFont f{installedFamily(QString::fromLatin1(design.family), design.hint)};
    f.setPointSizeF(toFormPoints(design.points));
    f.setBold(design.bold);
    f.setStyleHint(design.hint);
    return f;
}

// The window's labels, in their creation order; their texts and tips are
// translatable (context "frmSplash"), and the empty ones are filled when the
// window loads.
struct LabelDef {
    SplashLabel *frmSplash::*target;
    const char *name;
    double left, top, width, height;
    LabelFont font;
    Qt::Alignment alignment;
    bool autoSize;
    QColor foreground, background;
    const char *text;
    const char *toolTip;
};

constexpr QColor kWhite(255, 255, 255);
constexpr QColor kBlack(0, 0, 0);

const LabelDef kLabels[] = {
    {&frmSplash::lblProductName, "lblProductName", 4080, 1200, 1530, 480,
     fixed("Parisian BT", 20.25, true, QFont::Decorative), Qt::AlignLeft, true, kBlack, kWhite, "",
     nullptr},
    {&frmSplash::lblVersion, "lblVersion", 5400, 2400, 1530, 300,
     fixed("MS Sans Serif", 12, true, QFont::SansSerif), Qt::AlignRight, true, kBlack, kWhite, "",
     QT_TRANSLATE_NOOP("frmSplash", "The version of this copy of the program")},
    {&frmSplash::lblLicenseTo, "lblLicenseTo", 270, 300, 6855, 255,
     fixed("Book Antiqua", 8.25, false, QFont::Serif), Qt::AlignRight, false, QColor(192, 0, 0),
     kWhite, QT_TRANSLATE_NOOP("frmSplash", "Free software for everyone at this desktop"),
     QT_TRANSLATE_NOOP("frmSplash", "Lumivar may be used, shared and changed freely")},
    {&frmSplash::lblCompanyProduct, "lblCompanyProduct", 3720, 600, 2310, 495,
     fixed("Matisse ITC", 20.25, true, QFont::Decorative), Qt::AlignLeft, true, kBlack, kWhite,
     QT_TRANSLATE_NOOP("frmSplash", "Explorer Shell"), nullptr},
    {&frmSplash::lblPlatform, "lblPlatform", 5400, 2040, 1440, 345,
     fixed("Parisian BT", 14.25, true, QFont::Decorative), Qt::AlignRight, true, kBlack, kWhite,
     QT_TRANSLATE_NOOP("frmSplash", "for Linux"), nullptr},
    {&frmSplash::lblCopyright, "lblCopyright", 4710, 3120, 2415, 255,
     fixed("Times New Roman", 9.75, false, QFont::Serif), Qt::AlignLeft, false, kBlack,
     QColor(192, 255, 192), QT_TRANSLATE_NOOP("frmSplash", "Copyright \u00a9 2026"), nullptr},
    {&frmSplash::lblCompany, "lblCompany", 4710, 3330, 2415, 255, kDesktopFont, Qt::AlignLeft,
     false, kBlack, kWhite, QT_TRANSLATE_NOOP("frmSplash", "The Lumivar developers"), nullptr},
    {&frmSplash::lblWarning, "lblWarning", 300, 3720, 6855, 195, kDesktopFont, Qt::AlignLeft, false,
     kBlack, kWhite,
     QT_TRANSLATE_NOOP("frmSplash", "This program comes with no warranty of any kind."), nullptr},
};

} // namespace

// --- SplashLabel ------------------------------------------------------------

SplashLabel::SplashLabel(QWidget *parent)
    : QWidget(parent)
    , mFont(font()) {}

void SplashLabel::setText(const QString &text) {
    mText = text;
    relayout();
}

void SplashLabel::setLabelFont(const QFont &f) {
    mFont = f;
    relayout();
}

void SplashLabel::setColors(QColor foreground, QColor background) {
    mForeground = foreground;
    mBackground = background;
    relayout();
}

void SplashLabel::setAlignment(Qt::Alignment alignment) {
    mAlignment = alignment;
    relayout();
}

void SplashLabel::setAutoSize(bool autoSize) {
    mAutoSize = autoSize;
    relayout();
}

void SplashLabel::relayout() {
    const QFontMetrics fm(mFont);
    if (mAutoSize) {
        const QSize box = fm.size(0, mText.isEmpty() ? QStringLiteral(" ") : mText);
        // As wide and high as the text is drawn, where that is more than the
        // metrics say (glyphs of a fallback family, emboldened).
        const QRect drawn = tk::DrawnTextRect(this, mFont, QGuiApplication::layoutDirection(),
                                              QRect(QPoint(), box), textFlags(), mText);
        resize(box.expandedTo(drawn.size()));
    } else {
        // Never lower than its text: a line of the desktop's font may need a
        // pixel more than the designed height leaves it.
        const int needed =
            fm.boundingRect(QRect(0, 0, width(), QWIDGETSIZE_MAX), textFlags(), mText).height();
        if (height() < needed)
            resize(width(), needed);
    }
    changed();
}

// As Qt's labels align: from the edge the text's own direction starts at,
// whatever the window's (an Arabic text's left alignment is its right).
int SplashLabel::textFlags() const {
    const Qt::LayoutDirection direction = mText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return int(QStyle::visualAlignment(direction, mAlignment)) | Qt::TextWordWrap;
}

// The frame draws the label: it is what has to be drawn again.
void SplashLabel::changed() {
    if (auto *frame = qobject_cast<SplashFrame *>(parentWidget()))
        frame->invalidate();
}

void SplashLabel::moveEvent(QMoveEvent *) {
    changed();
}

void SplashLabel::resizeEvent(QResizeEvent *) {
    changed();
}

void SplashLabel::drawBackground(QPainter &painter) const {
    painter.fillRect(geometry(), mBackground);
}

void SplashLabel::drawText(QPainter &painter) const {
    painter.save();
    // Cut at the label's top and bottom, but not where a glyph's ink stands
    // a little beyond the text's advance at its sides.
    const QRect drawn =
        tk::DrawnTextRect(this, mFont, painter.layoutDirection(), rect(), textFlags(), mText);
    QRect clip = geometry();
    clip.setLeft(std::min(clip.left(), x() + drawn.left()));
    clip.setRight(std::max(clip.right(), x() + drawn.right()));
    painter.setClipRect(clip);
    painter.setFont(mFont);
    painter.setPen(mForeground);
    painter.drawText(geometry(), textFlags(), mText);
    painter.restore();
}

// --- SplashPicture ----------------------------------------------------------

SplashPicture::SplashPicture(QWidget *parent)
    : QWidget(parent) {}

void SplashPicture::setPicture(const QImage &picture) {
    mImage = picture;
    mPicture = QPixmap();
    if (auto *frame = qobject_cast<SplashFrame *>(parentWidget()))
        frame->invalidate();
}

QPixmap SplashPicture::pictureAt(qreal dpr) const {
    if (mPicture.isNull() || mPicture.devicePixelRatio() != dpr) {
        mPicture = QPixmap::fromImage(tk::NearestAt(mImage, dpr));
        mPicture.setDevicePixelRatio(dpr);
    }
    return mPicture;
}

void SplashPicture::drawOnParent(QPainter &painter, qreal dpr) const {
    // The box is white where its picture leaves it uncovered: the frame's own
    // white. A picture larger than the box is cut at its edges.
    const QPixmap shown = pictureAt(dpr);
    const QSize picture = shown.deviceIndependentSize().toSize();
    if (picture.width() <= width() && picture.height() <= height()) {
        painter.drawPixmap(pos(), shown);
        return;
    }
    painter.save();
    painter.setClipRect(geometry(), Qt::IntersectClip);
    painter.drawPixmap(pos(), shown);
    painter.restore();
}

// --- SplashFrame ------------------------------------------------------------

SplashFrame::SplashFrame(QWidget *parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void SplashFrame::invalidate() {
    mComposed = QPixmap();
    update();
}

void SplashFrame::resizeEvent(QResizeEvent *) {
    invalidate();
}

void SplashFrame::paintEvent(QPaintEvent *) {
    const qreal dpr = devicePixelRatioF();
    if (mComposed.isNull() || mComposed.devicePixelRatio() != dpr)
        compose(dpr);
    QPainter p(this);
    p.drawPixmap(0, 0, mComposed);
}

// The labels' boxes first, then the picture above them, then every text
// above all of them: a picture box stands above the windowless labels it
// overlaps (so the logo shows whole, with no strip of it left beside a
// label's box), and a line whose font reaches into the next label's box
// stays whole.
void SplashFrame::compose(qreal dpr) {
    QPixmap pixmap(size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter p(&pixmap);
    QList<const SplashLabel *> labels;
    QList<const SplashPicture *> pictures;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden())
            continue;
        if (auto *label = qobject_cast<SplashLabel *>(widget)) {
            label->drawBackground(p);
            labels << label;
        } else if (auto *picture = qobject_cast<SplashPicture *>(widget)) {
            pictures << picture;
        }
    }
    for (const SplashPicture *picture : std::as_const(pictures))
        picture->drawOnParent(p, dpr);
    for (const SplashLabel *label : std::as_const(labels))
        label->drawText(p);
    p.end();
    mComposed = pixmap;
}

// --- frmSplash --------------------------------------------------------------

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    // A splash-screen window: no title bar or control box, kept out of the
    // taskbar by the window manager.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's own paint event covers the border and the client covers
    // the rest: no background fill of the whole window first.
    setAttribute(Qt::WA_NoSystemBackground);
    mClient = new QWidget(this);
    mClient->setObjectName(QStringLiteral("client"));
    // The client fills its own face colour (the margins around the frame), so
    // that the window itself repaints only its border.
    mClient->setAutoFillBackground(true);
    const QSize client(toPixelsX(7455), toPixelsY(4710));
    mClient->setGeometry(kBorder, kBorder, client.width(), client.height());
    setFixedSize(client + QSize(2 * kBorder, 2 * kBorder));
    createControls();
}

void frmSplash::createControls() {
    fraMainFrame = new SplashFrame(mClient);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    tk::Move(fraMainFrame, 45, -120, 7380, 4590);

    picLogo = new SplashPicture(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    tk::Move(picLogo, 240, 480, 2775, 1905);
    picLogo->setPicture(QImage(QStringLiteral(":/lumivar/logo.jpg")));

    for (const LabelDef &def : kLabels) {
        auto *label = new SplashLabel(fraMainFrame);
        label->setObjectName(QLatin1String(def.name));
        tk::Move(label, def.left, def.top, def.width, def.height);
        label->setLabelFont(fontOf(def.font));
        label->setAlignment(def.alignment | Qt::AlignTop);
        label->setColors(def.foreground, def.background);
        label->setText(QCoreApplication::translate("frmSplash", def.text));
        label->setAutoSize(def.autoSize);
        if (def.toolTip)
            label->setToolTip(QCoreApplication::translate("frmSplash", def.toolTip));
        this->*def.target = label;
    }
}

void frmSplash::Form_Load() {
    lblVersion->setText(VersionText());
    lblProductName->setText(AppInfo::Title());
}

void frmSplash::Show() {
    if (!mLoaded) {
        mLoaded = true;
        tk::Forms::Load(this);
        Form_Load();
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
    tk::KeepOutOfTaskbar(this);
    show();
    // Showing ends when the window is on the screen; until then a repaint has
    // nothing to paint into. Input waits.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!windowHandle()->isExposed())
            QThread::msleep(1);
    }
}

void frmSplash::Unload() {
    tk::Forms::Remove(this);
    // The thousands of repaints leave a frame the compositor has yet to
    // answer; the window goes once it has.
    tk::WaitForLastFrameAnswered(this);
    // Hidden first: on Wayland the hide takes the lock that Qt's frame-event
    // thread holds while it takes an answer, so the window is destroyed only
    // once that thread is done with it (a close destroys it without the lock).
    hide();
    close(); // deleted on close, once the event loop runs
    // Its native window goes now: until then screen readers would still list
    // the hidden window among the application's windows.
    destroy();
}

void frmSplash::paintEvent(QPaintEvent *) {
    // The raised dialog border, as four strips: the style's frame primitive
    // costs a good part of every one of the start-up repaints.
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const int w = width();
    const int h = height();
    p.fillRect(0, 0, w, kBorder, light);
    p.fillRect(0, 0, kBorder, h, light);
    p.fillRect(0, h - kBorder, w, kBorder, dark);
    p.fillRect(w - kBorder, 0, kBorder, h, dark);
}
