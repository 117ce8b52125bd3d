// SPDX-License-Identifier: MIT
// frmMain: composition of the window, its controls, toolbar, status bar and menus.
#include "frmmain.h"

#include "framesettle.h"
#include "icons.h"

#include "platform/appinfo.h"
#include "toolkit/accessibility.h"
#include "toolkit/clientarea.h"
#include "toolkit/controlerror.h"
#include "toolkit/splitter.h"
#include "toolkit/statusbar.h"
#include "toolkit/textdirection.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <span>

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

    static const char *const titles[] = {
        //: The title above the tree pane, with its leading blank; a screen reader names the
        //: pane after it without the blank and the colon.
        QT_TRANSLATE_NOOP("frmMain", " TreeView:"),
        //: The title above the list pane, with its leading blank.
        QT_TRANSLATE_NOOP("frmMain", " ListView:")};
    static const double titleLeft[] = {0, 2078};
    static const double titleWidth[] = {2016, 3216};
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = new QLabel(QCoreApplication::translate("frmMain", titles[i]), picTitles);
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
    //: The accessible name of the divider between the two panes.
    imgSplitter->setAccessibleName(QCoreApplication::translate("frmMain", "Splitter"));
    //: Read by screen readers; F8, Left, Right, Enter and Escape are keys.
    imgSplitter->setAccessibleDescription(QCoreApplication::translate(
        "frmMain", "Divides the TreeView and ListView panes; F8 reaches it, Left and Right "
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

namespace {

using Handler = void (frmMain::*)();

// One entry of a menu: an item, or a separator when it has no caption. Its
// caption is translatable (context "frmMain"); its name is the object's.
struct MenuEntry {
    enum Flag { Shown = 0, Hidden = 1, Checked = 2 };
    QAction **kept; // where the window keeps it
    const char *name;
    const char *caption = nullptr;
    Handler handler = nullptr; // none: the item does nothing when chosen
    QKeyCombination shortcut = QKeyCombination::fromCombined(0);
    int flags = Shown;
};

struct MenuTitle {
    QMenu **kept;
    const char *name;
    const char *caption;
    std::span<const MenuEntry> entries;
};

QString caption(const char *text) {
    return *text ? QCoreApplication::translate("frmMain", text) : QString();
}

} // namespace

void frmMain::createMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setAutoFillBackground(true);
    menuBar->setNativeMenuBar(false);

    using E = MenuEntry;
    const MenuEntry file[] = {
        {&mnuFileOpen, "mnuFileOpen", QT_TRANSLATE_NOOP("frmMain", "&Open..."),
         &frmMain::mnuFileOpen_Click},
        {&mnuFileFind, "mnuFileFind", QT_TRANSLATE_NOOP("frmMain", "&Find"),
         &frmMain::mnuFileFind_Click},
        {&mnuFileBar0, "mnuFileBar0"},
        {&mnuFileSendTo, "mnuFileSendTo", QT_TRANSLATE_NOOP("frmMain", "Sen&d to"),
         &frmMain::mnuFileSendTo_Click},
        {&mnuFileBar1, "mnuFileBar1"},
        {&mnuFileNew, "mnuFileNew", QT_TRANSLATE_NOOP("frmMain", "&New"),
         &frmMain::mnuFileNew_Click, Qt::CTRL | Qt::Key_N},
        {&mnuFileBar2, "mnuFileBar2"},
        {&mnuFileDelete, "mnuFileDelete", QT_TRANSLATE_NOOP("frmMain", "&Delete"),
         &frmMain::mnuFileDelete_Click},
        {&mnuFileRename, "mnuFileRename", QT_TRANSLATE_NOOP("frmMain", "Rena&me"),
         &frmMain::mnuFileRename_Click},
        {&mnuFileProperties, "mnuFileProperties", QT_TRANSLATE_NOOP("frmMain", "Propert&ies"),
         &frmMain::mnuFileProperties_Click},
        {&mnuFileBar3, "mnuFileBar3"},
        // The most recently used files, none yet.
        {&mnuFileMRU[1], "mnuFileMRU(1)", "", nullptr, {}, E::Hidden},
        {&mnuFileMRU[2], "mnuFileMRU(2)", "", nullptr, {}, E::Hidden},
        {&mnuFileMRU[3], "mnuFileMRU(3)", "", nullptr, {}, E::Hidden},
        {&mnuFileBar4, "mnuFileBar4", nullptr, nullptr, {}, E::Hidden},
        {&mnuFileBar5, "mnuFileBar5"},
        {&mnuFileClose, "mnuFileClose", QT_TRANSLATE_NOOP("frmMain", "&Close"),
         &frmMain::mnuFileClose_Click},
    };
    const MenuEntry edit[] = {
        {&mnuEditUndo, "mnuEditUndo", QT_TRANSLATE_NOOP("frmMain", "&Undo"),
         &frmMain::mnuEditUndo_Click},
        {&mnuEditBar0, "mnuEditBar0"},
        {&mnuEditCut, "mnuEditCut", QT_TRANSLATE_NOOP("frmMain", "Cu&t"),
         &frmMain::mnuEditCut_Click, Qt::CTRL | Qt::Key_X},
        {&mnuEditCopy, "mnuEditCopy", QT_TRANSLATE_NOOP("frmMain", "&Copy"),
         &frmMain::mnuEditCopy_Click, Qt::CTRL | Qt::Key_C},
        {&mnuEditPaste, "mnuEditPaste", QT_TRANSLATE_NOOP("frmMain", "&Paste"),
         &frmMain::mnuEditPaste_Click, Qt::CTRL | Qt::Key_V},
        {&mnuEditPasteSpecial, "mnuEditPasteSpecial",
         QT_TRANSLATE_NOOP("frmMain", "Paste &Special..."), &frmMain::mnuEditPasteSpecial_Click},
        {&mnuEditBar1, "mnuEditBar1"},
        {&mnuEditSelectAll, "mnuEditSelectAll", QT_TRANSLATE_NOOP("frmMain", "Select &All"),
         &frmMain::mnuEditSelectAll_Click, Qt::CTRL | Qt::Key_A},
        {&mnuEditInvertSelection, "mnuEditInvertSelection",
         QT_TRANSLATE_NOOP("frmMain", "&Invert Selection"), &frmMain::mnuEditInvertSelection_Click},
    };
    const MenuEntry view[] = {
        {&mnuViewToolbar,
         "mnuViewToolbar",
         QT_TRANSLATE_NOOP("frmMain", "&Toolbar"),
         &frmMain::mnuViewToolbar_Click,
         {},
         E::Checked},
        {&mnuViewStatusBar,
         "mnuViewStatusBar",
         QT_TRANSLATE_NOOP("frmMain", "Status &Bar"),
         &frmMain::mnuViewStatusBar_Click,
         {},
         E::Checked},
        {&mnuViewBar0, "mnuViewBar0"},
        {&mnuListViewMode[0], "mnuListViewMode(0)", QT_TRANSLATE_NOOP("frmMain", "Lar&ge Icons")},
        {&mnuListViewMode[1], "mnuListViewMode(1)", QT_TRANSLATE_NOOP("frmMain", "S&mall Icons")},
        {&mnuListViewMode[2], "mnuListViewMode(2)", QT_TRANSLATE_NOOP("frmMain", "&List")},
        {&mnuListViewMode[3], "mnuListViewMode(3)", QT_TRANSLATE_NOOP("frmMain", "&Details")},
        {&mnuViewBar1, "mnuViewBar1"},
        {&mnuViewArrangeIcons, "mnuViewArrangeIcons",
         QT_TRANSLATE_NOOP("frmMain", "Arrange &Icons")},
        {&mnuViewBar2, "mnuViewBar2"},
        {&mnuViewRefresh, "mnuViewRefresh", QT_TRANSLATE_NOOP("frmMain", "&Refresh"),
         &frmMain::mnuViewRefresh_Click},
        {&mnuViewOptions, "mnuViewOptions", QT_TRANSLATE_NOOP("frmMain", "&Options..."),
         &frmMain::mnuViewOptions_Click},
        {&mnuViewWebBrowser, "mnuViewWebBrowser", QT_TRANSLATE_NOOP("frmMain", "&Web Browser"),
         &frmMain::mnuViewWebBrowser_Click},
    };
    const MenuEntry help[] = {
        {&mnuHelpContents, "mnuHelpContents", QT_TRANSLATE_NOOP("frmMain", "&Contents"),
         &frmMain::mnuHelpContents_Click},
        {&mnuHelpSearchForHelpOn, "mnuHelpSearchForHelpOn",
         QT_TRANSLATE_NOOP("frmMain", "&Search For Help On..."),
         &frmMain::mnuHelpSearchForHelpOn_Click},
        {&mnuHelpBar0, "mnuHelpBar0"},
        //: Help > About; the blank at the end belongs to the item's text.
        {&mnuHelpAbout, "mnuHelpAbout", QT_TRANSLATE_NOOP("frmMain", "&About "),
         &frmMain::mnuHelpAbout_Click},
    };
    const MenuTitle menus[] = {
        {&mnuFile, "mnuFile", QT_TRANSLATE_NOOP("frmMain", "&File"), file},
        {&mnuEdit, "mnuEdit", QT_TRANSLATE_NOOP("frmMain", "&Edit"), edit},
        {&mnuView, "mnuView", QT_TRANSLATE_NOOP("frmMain", "&View"), view},
        {&mnuHelp, "mnuHelp", QT_TRANSLATE_NOOP("frmMain", "&Help"), help},
    };

    for (const MenuTitle &title : menus) {
        // Each item's text drawn in its own direction, in a mirrored window too.
        QMenu *menu = *title.kept = new tk::Menu(caption(title.caption), menuBar);
        menuBar->addMenu(menu);
        menu->setObjectName(QLatin1String(title.name));
        // Separators in a row each show as a line.
        menu->setSeparatorsCollapsible(false);
        for (const MenuEntry &entry : title.entries) {
            QAction *a = *entry.kept =
                entry.caption ? menu->addAction(caption(entry.caption)) : menu->addSeparator();
            a->setObjectName(QLatin1String(entry.name));
            if (entry.shortcut.toCombined())
                a->setShortcut(QKeySequence(entry.shortcut));
            if (entry.flags & E::Checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (entry.flags & E::Hidden)
                a->setVisible(false);
            if (const Handler handler = entry.handler) {
                const char *name = entry.name;
                connect(a, &QAction::triggered, this, [this, handler, name] {
                    tk::unguarded(name, [&] { (this->*handler)(); });
                });
            }
        }
    }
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
        // The keys, which are also the buttons' tips before translation.
        {nullptr, ButtonStyle::Separator},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Back"), ButtonStyle::Default},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Forward"), ButtonStyle::Default},
        {nullptr, ButtonStyle::Separator},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Cut"), ButtonStyle::Default},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Copy"), ButtonStyle::Default},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Paste"), ButtonStyle::Default},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Delete"), ButtonStyle::Default},
        {nullptr, ButtonStyle::Separator},
        //: A toolbar button's tip; the English text is also the button's key, which stays.
        {QT_TRANSLATE_NOOP("frmMain", "Properties"), ButtonStyle::Default},
        {nullptr, ButtonStyle::Separator},
    };
    for (const auto &b : buttons) {
        if (!b.key) {
            tbToolBar->AddSeparator();
            continue;
        }
        // The key is what the clicks are told apart by; the tip is the user's.
        const QString key = QLatin1String(b.key);
        tbToolBar->AddButton(key, b.style, QCoreApplication::translate("frmMain", b.key), key);
    }
    for (const char *along : {"Back", "Forward"})
        tbToolBar->SetPictureFollowsDirection(tbToolBar->Buttons(QLatin1String(along)));
    // Then the four view buttons, kept for the clicks and the paint handler.
    mViewButtons.addTo(tbToolBar);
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
