// SPDX-License-Identifier: MIT
// frmMain: composition of the window, its controls, toolbar, status bar and menus.
#include "frmmain.h"

#include "framesettle.h"
#include "icons.h"

#include "platform/appinfo.h"
#include "toolkit/clientarea.h"
#include "toolkit/controlerror.h"
#include "toolkit/splitter.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using tk::twips::toPixelsX;
using tk::twips::toPixelsY;

const QString DefaultStartAddress = QStringLiteral("https://www.debian.org/");

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
    , dlgCommonDialog(this)
    , imlToolbarIcons(QColor(192, 192, 192)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppInfo::Title());
    setWindowFlags(Qt::Window);
    tk::ShowAsFrame(this);
    mSettle = new FrameSettle(this);
    // Laid out again at the size the window has been given.
    connect(mSettle, &FrameSettle::settled, this, [this] { sizeChanged(); });
    createControls();
    createMenus();
    createToolBar();
    createStatusBar();
    // Design size: a client area of 4680 x 3195 below the menu bar.
    resize(toPixelsX(4680), toPixelsY(3195) + menuBar->sizeHint().height());
    layoutFrame();
}

frmMain::~frmMain() = default;

// Controls in their creation order; later siblings lie above earlier ones,
// then the splitter handle goes beneath the panes and the preview bar above.
void frmMain::createControls() {
    mClient = new tk::ClientArea(this);
    mClient->setObjectName(QStringLiteral("client"));

    picSplitter = new QWidget(mClient);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    tk::Move(picSplitter, 5400, 705, 72, 4800);
    picSplitter->hide();

    picTitles = new QWidget(mClient);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    picTitles->setAutoFillBackground(true);
    tk::Move(picTitles, 0, 420, 4680, 300);

    static const char *const titles[] = {" TreeView:", " ListView:"};
    static const double titleLeft[] = {0, 2078};
    static const double titleWidth[] = {2016, 3216};
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = new QLabel(QLatin1String(titles[i]), picTitles);
        lblTitle[i]->setObjectName(QStringLiteral("lblTitle(%1)").arg(i));
        lblTitle[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblTitle[i]->setLineWidth(1);
        lblTitle[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tk::Move(lblTitle[i], titleLeft[i], 12, titleWidth[i], 270);
    }

    sbStatusBar = new tk::StatusBar(mClient);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setAutoFillBackground(true);
    tk::Move(sbStatusBar, 0, 2925, 4680, 270);

    tbToolBar = new tk::Toolbar(mClient);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setAutoFillBackground(true);
    tk::Move(tbToolBar, 0, 0, 4680, 420);

    lvListView = new tk::ListView(mClient);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    lvListView->setAutoFillBackground(true);
    tk::Move(lvListView, 2052, 705, 3216, 4800);

    tvTreeView = new tk::TreeView(mClient);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAutoFillBackground(true);
    tk::Move(tvTreeView, 0, 960, 2010, 4800);

    imgSplitter = new tk::SplitterHandle(mClient);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    tk::Move(imgSplitter, 1965, 705, 150, 4788);
    imgSplitter->installEventFilter(this);
    // By keyboard and by screen reader: the split they ask for is laid out as
    // the release of a drag there lays it out.
    imgSplitter->setAccessibleName(QStringLiteral("Splitter"));
    imgSplitter->setAccessibleDescription(
        QStringLiteral("Divides the TreeView and ListView panes; F8 reaches it, Left and Right "
                       "move it, Enter keeps the new place and Escape puts it back."));
    imgSplitter->SetRange([this] {
        return tk::SplitterHandle::Range{splitMinimum(), splitMaximum()};
    });
    connect(imgSplitter, &tk::SplitterHandle::MoveRequested, this, [this](double x) {
        tk::unguarded("imgSplitter", [&] { imgSplitter_MoveRequested(x); });
    });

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

void frmMain::createMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setAutoFillBackground(true);
    menuBar->setNativeMenuBar(false);

    using Handler = void (frmMain::*)();
    auto item = [this](QMenu *menu, const char *name, const char *caption,
                       Handler handler = nullptr, QKeySequence shortcut = {}) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        a->setShortcut(shortcut);
        if (handler)
            connect(a, &QAction::triggered, this,
                    [this, handler, name] { tk::unguarded(name, [&] { (this->*handler)(); }); });
        return a;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *a = menu->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = menuBar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        // Separators in a row each show as a line.
        m->setSeparatorsCollapsible(false);
        return m;
    };

    mnuFile = menu("mnuFile", "&File");
    mnuFileOpen = item(mnuFile, "mnuFileOpen", "&Open...", &frmMain::mnuFileOpen_Click);
    mnuFileFind = item(mnuFile, "mnuFileFind", "&Find", &frmMain::mnuFileFind_Click);
    mnuFileBar0 = separator(mnuFile, "mnuFileBar0");
    mnuFileSendTo = item(mnuFile, "mnuFileSendTo", "Sen&d to", &frmMain::mnuFileSendTo_Click);
    mnuFileBar1 = separator(mnuFile, "mnuFileBar1");
    mnuFileNew = item(mnuFile, "mnuFileNew", "&New", &frmMain::mnuFileNew_Click,
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileBar2 = separator(mnuFile, "mnuFileBar2");
    mnuFileDelete = item(mnuFile, "mnuFileDelete", "&Delete", &frmMain::mnuFileDelete_Click);
    mnuFileRename = item(mnuFile, "mnuFileRename", "Rena&me", &frmMain::mnuFileRename_Click);
    mnuFileProperties =
        item(mnuFile, "mnuFileProperties", "Propert&ies", &frmMain::mnuFileProperties_Click);
    mnuFileBar3 = separator(mnuFile, "mnuFileBar3");
    static const char *const mru[] = {nullptr, "mnuFileMRU(1)", "mnuFileMRU(2)", "mnuFileMRU(3)"};
    for (int i = 1; i <= 3; ++i) {
        mnuFileMRU[i] = item(mnuFile, mru[i], "");
        mnuFileMRU[i]->setVisible(false);
    }
    mnuFileBar4 = separator(mnuFile, "mnuFileBar4");
    mnuFileBar4->setVisible(false);
    mnuFileBar5 = separator(mnuFile, "mnuFileBar5");
    mnuFileClose = item(mnuFile, "mnuFileClose", "&Close", &frmMain::mnuFileClose_Click);

    mnuEdit = menu("mnuEdit", "&Edit");
    mnuEditUndo = item(mnuEdit, "mnuEditUndo", "&Undo", &frmMain::mnuEditUndo_Click);
    mnuEditBar0 = separator(mnuEdit, "mnuEditBar0");
    mnuEditCut = item(mnuEdit, "mnuEditCut", "Cu&t", &frmMain::mnuEditCut_Click,
                      QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuEditCopy = item(mnuEdit, "mnuEditCopy", "&Copy", &frmMain::mnuEditCopy_Click,
                       QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = item(mnuEdit, "mnuEditPaste", "&Paste", &frmMain::mnuEditPaste_Click,
                        QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEditPasteSpecial = item(mnuEdit, "mnuEditPasteSpecial", "Paste &Special...",
                               &frmMain::mnuEditPasteSpecial_Click);
    mnuEditBar1 = separator(mnuEdit, "mnuEditBar1");
    mnuEditSelectAll = item(mnuEdit, "mnuEditSelectAll", "Select &All",
                            &frmMain::mnuEditSelectAll_Click, QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditInvertSelection = item(mnuEdit, "mnuEditInvertSelection", "&Invert Selection",
                                  &frmMain::mnuEditInvertSelection_Click);

    mnuView = menu("mnuView", "&View");
    mnuViewToolbar = item(mnuView, "mnuViewToolbar", "&Toolbar", &frmMain::mnuViewToolbar_Click);
    mnuViewStatusBar =
        item(mnuView, "mnuViewStatusBar", "Status &Bar", &frmMain::mnuViewStatusBar_Click);
    for (QAction *toggle : {mnuViewToolbar, mnuViewStatusBar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    mnuViewBar0 = separator(mnuView, "mnuViewBar0");
    static const char *const modeNames[] = {"mnuListViewMode(0)", "mnuListViewMode(1)",
                                            "mnuListViewMode(2)", "mnuListViewMode(3)"};
    static const char *const modeCaptions[] = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};
    for (int i = 0; i < 4; ++i)
        mnuListViewMode[i] = item(mnuView, modeNames[i], modeCaptions[i]);
    mnuViewBar1 = separator(mnuView, "mnuViewBar1");
    mnuViewArrangeIcons = item(mnuView, "mnuViewArrangeIcons", "Arrange &Icons");
    mnuViewBar2 = separator(mnuView, "mnuViewBar2");
    mnuViewRefresh = item(mnuView, "mnuViewRefresh", "&Refresh", &frmMain::mnuViewRefresh_Click);
    mnuViewOptions = item(mnuView, "mnuViewOptions", "&Options...", &frmMain::mnuViewOptions_Click);
    mnuViewWebBrowser =
        item(mnuView, "mnuViewWebBrowser", "&Web Browser", &frmMain::mnuViewWebBrowser_Click);

    mnuHelp = menu("mnuHelp", "&Help");
    mnuHelpContents =
        item(mnuHelp, "mnuHelpContents", "&Contents", &frmMain::mnuHelpContents_Click);
    mnuHelpSearchForHelpOn = item(mnuHelp, "mnuHelpSearchForHelpOn", "&Search For Help On...",
                                  &frmMain::mnuHelpSearchForHelpOn_Click);
    mnuHelpBar0 = separator(mnuHelp, "mnuHelpBar0");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "&About ", &frmMain::mnuHelpAbout_Click);
}

void frmMain::createToolBar() {
    static const char *const pictures[] = {
        "Back",
        "Forward",
        "Cut",
        "Copy",
        "Paste",
        "Delete",
        "Properties",
        "View Large Icons",
        "View Small Icons",
        "View List",
        "View Details",
    };
    for (const char *key : pictures)
        imlToolbarIcons.Add(QLatin1String(key), [key = QLatin1String(key)](qreal dpr) {
            return icons::toolbarPicture(key, dpr);
        });
    tbToolBar->setImageList(&imlToolbarIcons, QSize(icons::kSize, icons::kSize));

    using tk::ButtonStyle;
    static const struct {
        const char *key; // nullptr: a separator
        ButtonStyle style;
    } buttons[] = {
        {nullptr, ButtonStyle::Separator}, {"Back", ButtonStyle::Default},
        {"Forward", ButtonStyle::Default}, {nullptr, ButtonStyle::Separator},
        {"Cut", ButtonStyle::Default},     {"Copy", ButtonStyle::Default},
        {"Paste", ButtonStyle::Default},   {"Delete", ButtonStyle::Default},
        {nullptr, ButtonStyle::Separator}, {"Properties", ButtonStyle::Default},
        {nullptr, ButtonStyle::Separator},
    };
    for (const auto &b : buttons) {
        if (!b.key) {
            tbToolBar->AddSeparator();
            continue;
        }
        const QString key = QLatin1String(b.key);
        tbToolBar->AddButton(key, b.style, key, key);
    }
    // Then the four view buttons, kept for the clicks and the paint handler.
    mViewButtons.addTo(tbToolBar);
    tbToolBar->resize(tbToolBar->width(), std::max(tbToolBar->sizeHint().height(), toPixelsY(420)));
    connect(tbToolBar, &tk::Toolbar::ButtonClick, this,
            [this](QAction *button) { tbToolBar_ButtonClick(button); });
}

void frmMain::createStatusBar() {
    using tk::PanelAutoSize;
    using tk::PanelStyle;
    sbStatusBar->AddPanel(
        {PanelStyle::Text, QStringLiteral("Status"), PanelAutoSize::Spring, 1485, 1440});
    sbStatusBar->AddPanel({PanelStyle::Date, {}, PanelAutoSize::Contents, 1440, 1440});
    sbStatusBar->AddPanel({PanelStyle::Time, {}, PanelAutoSize::Contents, 1440, 1440});
    sbStatusBar->resize(sbStatusBar->width(),
                        std::max(sbStatusBar->sizeHint().height(), toPixelsY(270)));
}
