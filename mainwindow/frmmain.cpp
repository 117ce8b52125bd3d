// SPDX-License-Identifier: MIT
// frmMain: composition of the window, its controls, toolbar and status bar.
#include "frmmain.h"

#include "framesettle.h"
#include "icons.h"
#include "toolbarbuttons.h"

#include "platform/appinfo.h"
#include "toolkit/accessibility.h"
#include "toolkit/clientarea.h"
#include "toolkit/controlerror.h"
#include "toolkit/splitter.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>

using tk::twips::toPixelsX;
using tk::twips::toPixelsY;

const QString DefaultStartAddress = QStringLiteral("https://www.debian.org/");

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
    , dlgCommonDialog(this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppInfo::Title());
    setWindowFlags(Qt::Window);
    tk::ShowAsFrame(this);
    mSettle = new FrameSettle(this);
    // Laid out again at the size the window has been given. Where the window
    // manager has put a window that nothing has moved since the load is where
    // the load put it: it still stores the placement it was given.
    connect(mSettle, &FrameSettle::settled, this, [this] {
        if (mSettle->requested() == mLoadedOuter)
            mLoadedOuter = outerGeometry();
        sizeChanged();
    });
    createControls();
    createMenus();
    announceBrowserIntent();
    createToolBar();
    createStatusBar();
    // Screen readers name the bars as the View menu's items that show them.
    tbToolBar->setAccessibleName(tk::LabelName(mnuViewToolbar->text()));
    sbStatusBar->setAccessibleName(tk::LabelName(mnuViewStatusBar->text()));
    // Design size: a client area of 4680 x 3195 below the menu bar.
    resize(toPixelsX(4680), toPixelsY(3195) + menuBar->sizeHint().height());
    layoutFrame();
}

frmMain::~frmMain() = default;

namespace {

// A control of the window's, named, filling its own background, at its
// place in twips.
template <typename Control>
Control *placed(QWidget *parent, const char *name, double left, double top, double width,
                double height) {
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setAutoFillBackground(true);
    tk::Move(control, left, top, width, height);
    return control;
}

// The titles above the panes, left to right, in twips of the titles strip.
struct PaneTitle {
    const char *text; // translatable, context "frmMain"
    double left, width;
};

const PaneTitle kPaneTitles[] = {
    //: The title above the tree pane, with its leading blank; a screen reader names the
    //: pane after it without the blank and the colon.
    {QT_TRANSLATE_NOOP("frmMain", " TreeView:"), 0, 2016},
    //: The title above the list pane, with its leading blank.
    {QT_TRANSLATE_NOOP("frmMain", " ListView:"), 2078, 3216},
};

} // namespace

// Controls in their creation order; later siblings lie above earlier ones,
// then the splitter handle goes beneath the panes and the preview bar above.
void frmMain::createControls() {
    mClient = new tk::ClientArea(this);
    mClient->setObjectName(QStringLiteral("client"));

    picSplitter = placed<QWidget>(mClient, "picSplitter", 5400, 705, 72, 4800);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    picTitles = placed<QWidget>(mClient, "picTitles", 0, 420, 4680, 300);
    for (int i = 0; i < 2; ++i) {
        const PaneTitle &title = kPaneTitles[i];
        lblTitle[i] = new QLabel(QCoreApplication::translate("frmMain", title.text), picTitles);
        lblTitle[i]->setObjectName(QStringLiteral("lblTitle(%1)").arg(i));
        lblTitle[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblTitle[i]->setLineWidth(1);
        lblTitle[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tk::Move(lblTitle[i], title.left, 12, title.width, 270);
    }

    sbStatusBar = placed<tk::StatusBar>(mClient, "sbStatusBar", 0, 2925, 4680, 270);
    tbToolBar = placed<tk::Toolbar>(mClient, "tbToolBar", 0, 0, 4680, 420);
    lvListView = placed<tk::ListView>(mClient, "lvListView", 2052, 705, 3216, 4800);
    tvTreeView = placed<tk::TreeView>(mClient, "tvTreeView", 0, 960, 2010, 4800);
    createSplitterHandle();

    imgSplitter->lower();
    picSplitter->raise();

    // The panes are read by the titles above them.
    tvTreeView->setAccessibleName(tk::LabelName(lblTitle[0]->text()));
    lvListView->SetAccessibleName(tk::LabelName(lblTitle[1]->text()));

    // Toolbar first, the titles strip directly below it, the status bar at the bottom.
    mClient->alignTop(tbToolBar);
    mClient->alignTop(picTitles);
    mClient->alignBottom(sbStatusBar);
}

void frmMain::createSplitterHandle() {
    imgSplitter = new tk::SplitterHandle(mClient);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    tk::Move(imgSplitter, 1965, 705, 150, 4788);
    imgSplitter->installEventFilter(this);
    // By keyboard and by screen reader: the split they ask for is laid out as
    // the release of a drag there lays it out.
    //: The accessible name of the divider between the two panes.
    imgSplitter->setAccessibleName(QCoreApplication::translate("frmMain", "Splitter"));
    //: Read by screen readers after the splitter's number; F8, Left, Right, Enter and
    //: Escape are keys.
    imgSplitter->setAccessibleDescription(QCoreApplication::translate(
        "frmMain", "Divides the TreeView and ListView panes; its number is the TreeView pane's "
                   "width in percent of both. F8 reaches it, Left and Right move it, Enter "
                   "keeps the new place and Escape puts it back."));
    imgSplitter->SetRange([this] {
        return tk::SplitterHandle::Range{splitMinimum(), splitMaximum()};
    });
    connect(imgSplitter, &tk::SplitterHandle::MoveRequested, this, [this](double x) {
        tk::unguarded("imgSplitter", [&] { imgSplitter_MoveRequested(x); });
    });
}

void frmMain::createToolBar() {
    for (const ToolbarButton &b : toolbarButtons()) {
        if (b.key)
            imlToolbarIcons.Add(QLatin1String(b.key), [picture = b.picture](qreal dpr) {
                return icons::picture(picture, dpr);
            });
    }
    tbToolBar->setImageList(&imlToolbarIcons, QSize(icons::kSize, icons::kSize));
    for (const ToolbarButton &b : toolbarButtons()) {
        if (!b.key) {
            tbToolBar->AddSeparator();
            continue;
        }
        // The key is what the clicks are told apart by; the tip is the user's.
        const QString key = QLatin1String(b.key);
        QAction *button =
            tbToolBar->AddButton(key, b.style, QCoreApplication::translate("frmMain", b.key), key);
        if (b.pointsAlong)
            tbToolBar->SetPictureFollowsDirection(button);
    }
    // The four view buttons, kept for the clicks and the paint handler.
    mViewButtons.take(tbToolBar);
    tbToolBar->resize(tbToolBar->width(), std::max(tbToolBar->sizeHint().height(), toPixelsY(420)));
    connect(tbToolBar, &tk::Toolbar::ButtonClick, this,
            [this](QAction *button) { tbToolBar_ButtonClick(button); });
    // By keyboard, top down and left to right: the toolbar (one stop), the
    // tree pane, the list pane, and round again. The list pane stays first
    // in the window's order, so it still has the focus when the window opens.
    QWidget::setTabOrder(lvListView->iconView(), lvListView->reportView());
    QWidget::setTabOrder(lvListView->reportView(), tbToolBar->TabStop());
    QWidget::setTabOrder(tbToolBar->TabStop(), tvTreeView);
}

void frmMain::createStatusBar() {
    using tk::PanelAutoSize;
    using tk::PanelStyle;
    sbStatusBar->AddPanel(
        //: The status bar's text panel.
        {PanelStyle::Text, QCoreApplication::translate("frmMain", "Status"), PanelAutoSize::Spring,
         1485, 1440});
    sbStatusBar->AddPanel({PanelStyle::Date, {}, PanelAutoSize::Contents, 1440, 1440});
    sbStatusBar->AddPanel({PanelStyle::Time, {}, PanelAutoSize::Contents, 1440, 1440});
    sbStatusBar->resize(sbStatusBar->width(),
                        std::max(sbStatusBar->sizeHint().height(), toPixelsY(270)));
}
