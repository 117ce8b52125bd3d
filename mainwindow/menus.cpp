// SPDX-License-Identifier: MIT
// frmMain: its menu bar and menus.
#include "frmmain.h"

#include "toolkit/controlerror.h"
#include "toolkit/textdirection.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <span>

namespace {

using Handler = void (frmMain::*)();

// One entry of a menu: an item, or a separator when it has no caption. Its
// caption is translatable (context "frmMain"); its name is the object's.
struct MenuEntry {
    // Bits tested one by one in addMenu, so an entry can combine them: Hidden | Checked is 3 and
    // sets both. Shown is the absence of either bit, not a bit to test for.
    enum Flag { Shown = 0, Hidden = 1, Checked = 2 };
    // Address of the window's own pointer. addMenu writes through it without a check, so it must
    // not be null.
    QAction **kept; // where the window keeps it
    const char *name;
    // Null and empty differ: a null caption makes a separator, while "" makes an ordinary item
    // with no text yet, as the mnuFileMRU entries do.
    const char *caption = nullptr;
    Handler handler = nullptr; // none: the item does nothing when chosen
    // An entry that leaves this field out holds the combined value 0, which addMenu reads as no
    // shortcut.
    QKeyCombination shortcut = QKeyCombination::fromCombined(0);
    int flags = Shown;
};

// Dereferences the text to test for an empty string, so a null caption must be sorted out before
// the call, as addMenu does when it chooses between item and separator.
QString caption(const char *text) {
    // The context must stay equal to the one in the QT_TRANSLATE_NOOP marks, or the lookup falls
    // back to the source text. The lookup happens once, as the menu is built, so a translator has
    // to be installed before then.
    return *text ? QCoreApplication::translate("frmMain", text) : QString();
}

// Adds the menu `name` with its entries to the window's menu bar; each
// chosen item runs its handler on the window.
QMenu *addMenu(frmMain *window, const char *name, const char *title,
               std::span<const MenuEntry> entries) {
    // Each item's text drawn in its own direction, in a mirrored window too.
    QMenu *menu = new tk::Menu(caption(title), window->menuBar);
    // The bar lists the menu but does not take ownership of it. Menus stand in the order in which
    // they are added.
    window->menuBar->addMenu(menu);
    menu->setObjectName(QLatin1String(name));
    // Separators in a row each show as a line.
    menu->setSeparatorsCollapsible(false);
    for (const MenuEntry &entry : entries) {
        // One pointer goes both to the window's field and to the local name; the action itself
        // belongs to the menu.
        QAction *a = *entry.kept =
            entry.caption ? menu->addAction(caption(entry.caption)) : menu->addSeparator();
        a->setObjectName(QLatin1String(entry.name));
        if (entry.shortcut.toCombined())
            a->setShortcut(QKeySequence(entry.shortcut));
        // Neither call emits triggered, so giving an item its first check mark does not run its
        // handler. When the user chooses the item, Qt flips the mark before triggered, and the
        // handler sees the new state.
        if (entry.flags & MenuEntry::Checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // A hidden entry is still created and kept, so setVisible(true) on the stored action is
        // enough to show it in its place.
        if (entry.flags & MenuEntry::Hidden)
            a->setVisible(false);
        if (const Handler handler = entry.handler) {
            // The entry table is a local array of the calling function and is gone by the time an
            // item is chosen. The lambda therefore copies the handler and the name pointer, not a
            // reference to the entry; the name stays valid because the tables use string literals.
            const char *itemName = entry.name;
            // With the window as context object, Qt drops the connection when the window is
            // destroyed.
            QObject::connect(a, &QAction::triggered, window, [window, handler, itemName] {
                tk::unguarded(itemName, [&] { (window->*handler)(); });
            });
        }
    }
    return menu;
}

} // namespace

// The bar has to exist before the four calls, since addMenu reads window->menuBar. Their order is
// the order of the menus on the bar.
void frmMain::createMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setAutoFillBackground(true);
    // Keeps the bar inside the window even where the platform has a global menu bar; layoutFrame
    // reserves its height above the client area.
    menuBar->setNativeMenuBar(false);
    createFileMenu();
    createEditMenu();
    createViewMenu();
    createHelpMenu();
}

void frmMain::createFileMenu() {
    using E = MenuEntry;
    // Fields are matched by position, and those left off the end take their defaults: a bare pair
    // of pointer and name is a separator. Row order is menu order.
    const MenuEntry entries[] = {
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
    mnuFile = addMenu(this, "mnuFile", QT_TRANSLATE_NOOP("frmMain", "&File"), entries);
}

void frmMain::createEditMenu() {
    // The QAction shortcuts work without opening the menu, so Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A
    // reach the same handlers as a click.
    const MenuEntry entries[] = {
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
    mnuEdit = addMenu(this, "mnuEdit", QT_TRANSLATE_NOOP("frmMain", "&Edit"), entries);
}

void frmMain::createViewMenu() {
    using E = MenuEntry;
    // The index of each mnuListViewMode element is written twice, in the pointer and in the object
    // name, so both must change together.
    const MenuEntry entries[] = {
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
    mnuView = addMenu(this, "mnuView", QT_TRANSLATE_NOOP("frmMain", "&View"), entries);
}

void frmMain::createHelpMenu() {
    // The source text is the lookup key for translations, blanks included, so editing a caption
    // here detaches it from its existing translation.
    const MenuEntry entries[] = {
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
    mnuHelp = addMenu(this, "mnuHelp", QT_TRANSLATE_NOOP("frmMain", "&Help"), entries);
}
