// SPDX-License-Identifier: MIT
#include "frmabout.h"

#include "about/abouticon.h"
#include "platform/appinfo.h"
#include "run/application.h"
#include "toolkit/controlerror.h"
#include "toolkit/drawntext.h"
#include "toolkit/imagelist.h"
#include "toolkit/textdirection.h"
#include "toolkit/twips.h"
#include "toolkit/windowstyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                         Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner, kFixedDialog) {
    setObjectName(QStringLiteral("frmAbout"));
    //: The About box's caption; %1 is the program's name, Lumivar, which stays as it is.
    setWindowTitle(QCoreApplication::translate("frmAbout", "About %1").arg(AppInfo::Title()));
    setFixedSize(tk::twips::toPixelsX(5865), tk::twips::toPixelsY(3630));
    createControls();
}

void frmAbout::createControls() {
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setAutoFillBackground(true);
    QPalette grey = picIcon->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    picIcon->setPalette(grey);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setAccessibleName(tr("Application icon"));
    tk::Move(picIcon, 240, 240, 540, 540);

    // Created in tab order: OK first, so it has the focus, System Info second.
    cmdOK = new tk::Button(QCoreApplication::translate("frmAbout", "OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    tk::Move(cmdOK, 4245, 2625, 1467, 345);

    //: Starts the system's information tool; the access key must differ from the box's others.
    cmdSysInfo = new tk::Button(QCoreApplication::translate("frmAbout", "&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    tk::Move(cmdSysInfo, 4260, 3075, 1452, 345);
    setTabOrder(cmdOK, cmdSysInfo);

    lblDescription = makeLabel(this, "lblDescription",
                               QCoreApplication::translate("frmAbout", "App Description"));
    tk::Move(lblDescription, 1050, 1125, 4092, 1170);
    lblTitle = makeLabel(this, "lblTitle", QString());
    tk::Move(lblTitle, 1050, 240, 4092, 480);

    // An etched rule: grey, with white just below it.
    Line1[1] = Line{QPoint(225, 2430), QPoint(5657, 2430), QColor(128, 128, 128), 1};
    Line1[0] = Line{QPoint(240, 2445), QPoint(5657, 2445), QColor(255, 255, 255), 2};

    lblVersion = makeLabel(this, "lblVersion", QString());
    tk::Move(lblVersion, 1050, 780, 4092, 225);
    //: The box's disclaimer, a placeholder text that ends in an ellipsis.
    lblDisclaimer =
        makeLabel(this, "lblDisclaimer", QCoreApplication::translate("frmAbout", "Warning: ..."));
    tk::Move(lblDisclaimer, 255, 2625, 3870, 825);
    fitButtons();
    applyInk();

    // Screen readers read the box's children in their order: the picture,
    // the texts from the top, then the buttons. (Nothing overlaps, so the
    // stacking this gives shows nothing different.)
    for (QWidget *w : std::initializer_list<QWidget *>{lblTitle, lblVersion, lblDescription,
                                                       lblDisclaimer, cmdOK, cmdSysInfo})
        w->raise();

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

// A caption longer than its button (a language's longer words, a wider
// font) widens the button towards the disclaimer, the other button with it
// so that the two still line up, and the disclaimer keeps its designed
// distance from them.
void frmAbout::fitButtons() {
    if (tk::FitCaption(cmdOK) + tk::FitCaption(cmdSysInfo) == 0)
        return;
    const double buttons = std::min(tk::Left(cmdOK), tk::Left(cmdSysInfo));
    for (QPushButton *button : {cmdOK, cmdSysInfo}) {
        const double right = tk::Left(button) + tk::Width(button);
        tk::Move(button, buttons, tk::Top(button), right - buttons, tk::Height(button));
    }
    const double gap = 4245 - (255 + 3870);
    const double right = tk::Left(lblDisclaimer) + tk::Width(lblDisclaimer);
    if (right > buttons - gap)
        tk::SetWidth(lblDisclaimer, std::max(0.0, buttons - gap - tk::Left(lblDisclaimer)));
}

// The black texts and the icon's black outline, in the ink that stands out on
// what they are drawn on: black on a light palette, as designed; the text
// colour on a dark or high-contrast one. The icon lies on its own light-grey
// ground, so it is judged against that.
void frmAbout::applyInk() {
    const QColor text = palette().color(QPalette::WindowText);
    const QColor ink = tk::InkOn(palette().color(QPalette::Window), text);
    for (QLabel *label : {lblTitle, lblDescription, lblDisclaimer}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, ink);
        label->setPalette(p);
    }
    // The box's own colours: its children take the new palette after it.
    const QColor iconInk = tk::InkOn(picIcon->palette().color(QPalette::Window), text);
    // Drawn for the screen the box is on.
    const qreal dpr = picIcon->devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(tk::Inked(about::AboutIcon(dpr), iconInk));
    picture.setDevicePixelRatio(dpr);
    picIcon->setPixmap(picture);
}

void frmAbout::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyInk();
}

// On a screen of another device pixel ratio the picture is drawn again.
bool frmAbout::event(QEvent *event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::ScreenChangeInternal &&
        picIcon->pixmap().devicePixelRatio() != picIcon->devicePixelRatioF())
        applyInk();
    return handled;
}

// The one box is kept by the application object.
frmAbout *frmAbout::instance() {
    tk::Application *application = tk::Application::instance();
    return application ? application->aboutBox<frmAbout>() : nullptr;
}

void frmAbout::ShowModal(QWidget *owner) {
    QWidget *window = owner ? owner->window() : nullptr;
    QPointer<frmAbout> box = instance();
    if (!box) {
        box = new frmAbout(window);
        if (tk::Application *application = tk::Application::instance())
            application->setAboutBox(box.data());
    } else if (box->isVisible()) {
        box->activateWindow();
        return;
    } else if (box->parentWidget() != window) {
        box->setParent(window, box->windowFlags());
    }
    box->exec();
}

void frmAbout::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Form_Load();
        tk::Forms::Load(this);
        cmdOK->setFocus();
        centreOnOwner();
        // Re-parenting re-creates the native window, so the hint is set at
        // every showing.
        tk::KeepOutOfTaskbar(this);
        QDialog::setVisible(true);
        return;
    }
    const bool wasVisible = isVisible();
    QDialog::setVisible(visible);
    if (!visible) {
        tk::Forms::Remove(this);
        // The closed box is unloaded: its native window goes, so that screen
        // readers no longer list it; the next showing makes a new one.
        if (wasVisible)
            destroy();
    }
}

void frmAbout::centreOnOwner() {
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->geometry();
    } else {
        const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    QRect client(QPoint(), size());
    client.moveCenter(area.center());
    setGeometry(client);
}

void frmAbout::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The etched rule as designed on a light palette; on a dark or
    // high-contrast one, in the palette's own shades of a sunken line (its
    // Dark above its Light), as Qt draws its own: a white line would glare.
    const bool designed =
        tk::InkOn(palette().color(QPalette::Window), palette().color(QPalette::WindowText)).rgb() ==
        qRgb(0, 0, 0);
    for (const Line &line : Line1) {
        const QColor colour =
            designed ? line.colour
                     : palette().color(&line == &Line1[1] ? QPalette::Dark : QPalette::Light);
        const QPoint a(tk::twips::toPixelsX(line.from.x()), tk::twips::toPixelsY(line.from.y()));
        const QPoint b(tk::twips::toPixelsX(line.to.x()), tk::twips::toPixelsY(line.to.y()));
        if (a.y() == b.y()) {
            // Filled rather than stroked, so that a wide line grows downwards
            // from its row as the box's rule needs; mirrored with the box.
            const QRect rule(std::min(a.x(), b.x()), a.y(), std::abs(b.x() - a.x()) + 1,
                             line.pixels);
            painter.fillRect(QStyle::visualRect(layoutDirection(), rect(), rule), colour);
        } else {
            painter.setPen(QPen(colour, line.pixels));
            painter.drawLine(QStyle::visualPos(layoutDirection(), rect(), a),
                             QStyle::visualPos(layoutDirection(), rect(), b));
        }
    }
}

void frmAbout::Form_Load() {
    lblVersion->setText(VersionText());
    lblTitle->setText(AppInfo::Title());
    // The program's name is the same in every language: it lines up with the
    // box's own texts, whichever way they read (on the right in Arabic).
    const Qt::LayoutDirection texts =
        tk::TextDirection(lblVersion->text()).value_or(Qt::LeftToRight);
    lblTitle->setAlignment(Qt::AlignAbsolute | Qt::AlignTop |
                           (texts == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    tk::unguarded("frmAbout::cmdSysInfo_Click", [this] { StartSysInfo(); });
}
