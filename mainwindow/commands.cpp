// SPDX-License-Identifier: MIT
// frmMain: what the toolbar buttons and menu items do.
#include "frmmain.h"

#include "afterpaint.h"
#include "helpcommand.h"
#include "toolbarbuttons.h"

#include "about/frmabout.h"
#include "platform/appinfo.h"
#include "platform/help.h"
#include "toolkit/controlerror.h"
#include "toolkit/msgbox.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QAction>
#include <QCoreApplication>

#include <cstdio>

using tk::guarded;

void frmMain::placeholder(const char *command) {
    //: %1 is the name of the command's handler (mnuFileFind_Click), which stays as it is.
    tk::MsgBox(
        this, QCoreApplication::translate("frmMain", "Add '%1' code.").arg(QLatin1String(command)));
}

void frmMain::tbToolBar_ButtonClick(QAction *button) {
    QString key;
    guarded([&] { key = tk::Toolbar::Key(button); });
    guarded([&] {
        // The view buttons: the button itself says which mode it stands for.
        if (const int mode = mViewButtons.modeOf(button); mode >= 0) {
            lvListView->SetView(mode);
            mViewModeShown = true;
            return;
        }
        for (const ToolbarButton &entry : toolbarButtons()) {
            if (!entry.key || key != QLatin1String(entry.key))
                continue;
            if (entry.command)
                (this->*entry.command)();
            else
                //: %1 is the toolbar button's key (Back, Forward), which stays as it is.
                tk::MsgBox(
                    this, QCoreApplication::translate("frmMain", "Add '%1' button code.").arg(key));
            return;
        }
    });
}

void frmMain::mnuFileOpen_Click() {
    //: The title of the Open dialog.
    dlgCommonDialog.DialogTitle = QCoreApplication::translate("frmMain", "Open");
    dlgCommonDialog.CancelError = false;
    // The description is the user's, the pattern after the bar the dialog's.
    //: The Open dialog's file type; keep "(*.*)".
    dlgCommonDialog.Filter =
        QCoreApplication::translate("frmMain", "All Files (*.*)") + QStringLiteral("|*.*");
    dlgCommonDialog.ShowOpen();
    if (dlgCommonDialog.FileName().isEmpty())
        return;
    // The chosen name is not used any further.
    [[maybe_unused]] const QString fileToOpen = dlgCommonDialog.FileName();
}

void frmMain::mnuFileFind_Click() {
    placeholder("mnuFileFind_Click");
}
void frmMain::mnuFileSendTo_Click() {
    placeholder("mnuFileSendTo_Click");
}
void frmMain::mnuFileNew_Click() {
    placeholder("mnuFileNew_Click");
}
void frmMain::mnuFileDelete_Click() {
    placeholder("mnuFileDelete_Click");
}
void frmMain::mnuFileRename_Click() {
    placeholder("mnuFileRename_Click");
}
void frmMain::mnuFileProperties_Click() {
    placeholder("mnuFileProperties_Click");
}
void frmMain::mnuFileClose_Click() {
    close();
}
void frmMain::mnuEditUndo_Click() {
    placeholder("mnuEditUndo_Click");
}
void frmMain::mnuEditCut_Click() {
    placeholder("mnuEditCut_Click");
}
void frmMain::mnuEditCopy_Click() {
    placeholder("mnuEditCopy_Click");
}
void frmMain::mnuEditPaste_Click() {
    placeholder("mnuEditPaste_Click");
}
void frmMain::mnuEditPasteSpecial_Click() {
    placeholder("mnuEditPasteSpecial_Click");
}
void frmMain::mnuEditSelectAll_Click() {
    placeholder("mnuEditSelectAll_Click");
}
void frmMain::mnuEditInvertSelection_Click() {
    placeholder("mnuEditInvertSelection_Click");
}
void frmMain::mnuViewRefresh_Click() {
    placeholder("mnuViewRefresh_Click");
}
void frmMain::mnuViewOptions_Click() {
    placeholder("mnuViewOptions_Click");
}

// The menu item toggles its own check mark when chosen (it is checkable); the
// bar follows the new mark and the panes take up or give back its room.
void frmMain::mnuViewToolbar_Click() {
    tbToolBar->SetVisible(mnuViewToolbar->isChecked());
    SizeControls(tk::Left(imgSplitter));
}

void frmMain::mnuViewStatusBar_Click() {
    sbStatusBar->SetVisible(mnuViewStatusBar->isChecked());
    SizeControls(tk::Left(imgSplitter));
}

// Opening the View menu (by the mouse, Alt+V or F10) says a browser window may
// be wanted next, once the menu is on the screen; the pointer on Web Browser
// says it at once. Whoever composed the run has the browser loaded then, so
// that the click finds it loaded.
void frmMain::announceBrowserIntent() {
    afterEachShownPaint(mnuView, [this] { emit browserIntent(); });
    connect(mnuViewWebBrowser, &QAction::hovered, this, &frmMain::browserIntent);
}

void frmMain::SetBrowserOpener(BrowserOpener opener) {
    mOpenBrowser = std::move(opener);
}

// Every click opens another, independent browser window through the opener
// the window was handed; when none can be opened the user is told why, and
// the main window goes on without it.
void frmMain::mnuViewWebBrowser_Click() {
    QString why;
    if (mOpenBrowser && mOpenBrowser(DefaultStartAddress, why))
        return;
    std::fprintf(stderr, "lumivar: the web browser could not be started: %s\n",
                 mOpenBrowser ? qPrintable(why) : "the main window was handed no opener");
    std::fflush(stderr);
    QString text = QCoreApplication::translate("frmMain", "The web browser could not be started.");
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    tk::MsgBox(this, text, tk::MsgIcon::Exclamation);
}

void frmMain::mnuHelpContents_Click() {
    RunHelpCommand(this, AppInfo::HelpFile(), platform::HELP_CONTENTS);
}

void frmMain::mnuHelpSearchForHelpOn_Click() {
    RunHelpCommand(this, AppInfo::HelpFile(), platform::HELP_PARTIALKEY);
}

// One About box serves the application; it is shown modally, owned by this
// window, and the command returns when it has been closed.
void frmMain::mnuHelpAbout_Click() {
    frmAbout::ShowModal(this);
}
