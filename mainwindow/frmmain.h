// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/commondialog.h"
#include "toolkit/imagelist.h"
#include "toolkit/splitter.h"
#include "viewmodes.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <span>

class FrameSettle;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
struct ToolbarButton;

namespace tk {
class ClientArea;
class ListView;
class StatusBar;
class Toolbar;
class TreeView;
} // namespace tk

// The address every browser window opened from the View menu starts at.
extern const QString DefaultStartAddress;

// The explorer-style main window: toolbar, pane titles, tree pane | list pane
// with a draggable splitter, status bar, and the File/Edit/View/Help menus.
class frmMain : public QWidget {
    Q_OBJECT
    friend class MainWindowFixture;

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Loads the window without showing it (applies the stored placement).
    void Load();
    // Shows the window, loading it first if needed.
    void Show();
    // Stores what the window keeps between runs (its placement unless it is
    // minimized, and the list pane's view mode), as closing it does; for a
    // session that is about to end. `leaving` (the close): the window goes
    // off the screen once its placement is taken, before the file is written.
    void StoreSettings(bool leaving = false);

    // The layout of the panes, titles and splitter handle for a split at x
    // (twips), clamped to 1500 from either edge.
    void SizeControls(double x);

    // Outer placement of the window, frame included, in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    // The client area's height in twips.
    double ScaleHeight() const;

    // Opens a browser window at `address`; false, with the reason in `why`,
    // when none could be opened.
    using BrowserOpener = std::function<bool(const QString &address, QString &why)>;
    // What View > Web Browser opens its windows with, handed in by whoever
    // composes the run. Without one the command says the browser could not be
    // started.
    void SetBrowserOpener(BrowserOpener opener);

    // Controls, by their names.
    QWidget *picSplitter = nullptr;
    QWidget *picTitles = nullptr;
    std::array<QLabel *, 2> lblTitle{};
    tk::StatusBar *sbStatusBar = nullptr;
    tk::CommonDialog dlgCommonDialog;
    tk::ImageList imlToolbarIcons;
    tk::Toolbar *tbToolBar = nullptr;
    tk::ListView *lvListView = nullptr;
    tk::TreeView *tvTreeView = nullptr;
    tk::SplitterHandle *imgSplitter = nullptr;

    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileFind = nullptr;
    QAction *mnuFileBar0 = nullptr;
    QAction *mnuFileSendTo = nullptr;
    QAction *mnuFileBar1 = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileBar2 = nullptr;
    QAction *mnuFileDelete = nullptr;
    QAction *mnuFileRename = nullptr;
    QAction *mnuFileProperties = nullptr;
    QAction *mnuFileBar3 = nullptr;
    std::array<QAction *, 4> mnuFileMRU{}; // 1 to 3 are used
    QAction *mnuFileBar4 = nullptr;
    QAction *mnuFileBar5 = nullptr;
    QAction *mnuFileClose = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr;
    QAction *mnuEditBar0 = nullptr;
    QAction *mnuEditCut = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QAction *mnuEditPasteSpecial = nullptr;
    QAction *mnuEditBar1 = nullptr;
    QAction *mnuEditSelectAll = nullptr;
    QAction *mnuEditInvertSelection = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuViewToolbar = nullptr;
    QAction *mnuViewStatusBar = nullptr;
    QAction *mnuViewBar0 = nullptr;
    std::array<QAction *, 4> mnuListViewMode{};
    QAction *mnuViewBar1 = nullptr;
    QAction *mnuViewArrangeIcons = nullptr;
    QAction *mnuViewBar2 = nullptr;
    QAction *mnuViewRefresh = nullptr;
    QAction *mnuViewOptions = nullptr;
    QAction *mnuViewWebBrowser = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpSearchForHelpOn = nullptr;
    QAction *mnuHelpBar0 = nullptr;
    QAction *mnuHelpAbout = nullptr;

signals:
    // The user has shown that a browser window may be wanted next: the View
    // menu is on the screen after it opened (its first paint there), or the
    // pointer rests on its Web Browser item. What follows is the composer's.
    void browserIntent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // The splitter handle between the panes, by mouse, keyboard and screen reader.
    void createSplitterHandle();
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void createHelpMenu();
    // Says browserIntent() when the View menu opens or the pointer rests on
    // its Web Browser item, never before.
    void announceBrowserIntent();
    void createToolBar();
    void createStatusBar();

    // Places the menu bar and the client area and aligns the bars, also while
    // the window is hidden (when Qt delivers no resize events).
    void layoutFrame();
    // Resize handling runs for every size change; while the window is hidden
    // the change is dispatched here rather than by a (deferred) Qt event.
    void sizeChanged();
    void setOuterSize(Qt::Orientation which, double twips);
    // The outer rectangle: while the first placement settles, the one asked
    // for, not whatever the window manager passes through on its way there.
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect &outer);

    void Form_Load();
    void Form_Paint();
    void Form_Unload(bool &cancel);
    void Form_Resize();

    void imgSplitter_MouseDown(double x, double y);
    void imgSplitter_MouseMove(double x, double y);
    void imgSplitter_MouseUp(double x, double y);
    void imgSplitter_MoveRequested(double x);
    // Where the split may go: what SizeControls clamps it to.
    double splitMinimum() const;
    double splitMaximum() const;

    // The toolbar's buttons and separators, left to right.
    static std::span<const ToolbarButton> toolbarButtons();
    void tbToolBar_ButtonClick(QAction *button);
    void placeholder(const char *command);

    void mnuFileOpen_Click();
    void mnuFileFind_Click();
    void mnuFileSendTo_Click();
    void mnuFileNew_Click();
    void mnuFileDelete_Click();
    void mnuFileRename_Click();
    void mnuFileProperties_Click();
    void mnuFileClose_Click();
    void mnuEditUndo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditPasteSpecial_Click();
    void mnuEditSelectAll_Click();
    void mnuEditInvertSelection_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewRefresh_Click();
    void mnuViewOptions_Click();
    void mnuViewWebBrowser_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();

    BrowserOpener mOpenBrowser;
    tk::ClientArea *mClient = nullptr;
    // The toolbar's four view buttons, in mode order.
    viewmodes::Buttons mViewButtons;
    bool mLoaded = false;
    // The list view shows a mode of the window's own: a paint has applied the
    // stored one, or the user has picked one. Until then the close stores
    // the stored mode, not the list view's, which the window has not shown.
    bool mViewModeShown = false;
    bool mbDragging = false;
    FrameSettle *mSettle = nullptr;
    // The outer position the load handler gave the window, in twips: what the
    // unload handler stores where the windowing system never tells the
    // window where it is.
    float mLoadedLeft = 0;
    float mLoadedTop = 0;
    // The size it gave, in screen twips, and the outer rectangle the window
    // had when the load ended: a window that still has it stores the
    // placement it was given.
    float mLoadedWidth = 0;
    float mLoadedHeight = 0;
    QRect mLoadedOuter;
};
