// SPDX-License-Identifier: MIT
// The main window's composition, commands and help, on the offscreen platform.
#include "direction.h"
#include "modalhelper.h"
#include "testmain.h"
#include "tst_mainwindow_fixture.h"

#include "mainwindow/helpcommand.h"
#include "platform/help.h"
#include "toolkit/controlerror.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/views.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

using namespace tk::twips;
using namespace mainwindow_test;
using lumivar::test::answerMessageBox;
using lumivar::test::LayoutDirectionScope;

namespace {

// Menu entries as one flat list, in menu order, with "-" for a separator, so a whole menu compares
// against a single string list. With `visibleOnly` hidden actions drop out, hidden separators
// among them; without it a hidden entry still takes its place, even when its text is empty.
QStringList captions(const QMenu *menu, bool visibleOnly) {
    QStringList out;
    for (const QAction *a : menu->actions()) {
        if (visibleOnly && !a->isVisible())
            continue;
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return out;
}

} // namespace

// Qt Test runs the private slots. A slot ending in `_data` fills the table for the test of the
// same name, so the two names must stay in step, and the columns it adds are fetched there by name
// and type.
class MainWindowTest : public MainWindowFixture {
    Q_OBJECT
private slots:
    // Runs before every test function and again before every row of a table, as `cleanup()` runs
    // after it, so one row does not start from the settings or windows of the row before.
    void init() { clearStore(); }
    void cleanup() { closeWindows(); }

    void menuTree_data();
    void menuTree();
    void fileMenuShowsTwoSeparatorsInARow();
    void menuShortcutsAndChecks();
    void toolbarButtonsKeysAndTooltips();
    void viewButtonReleasesTheOthers();
    void composition_data();
    void composition();

    void toolbarDispatch_data();
    void toolbarDispatch();
    void placeholderMessages_data();
    void placeholderMessages();
    void toolbarToggleRestoresLayout();
    void statusBarToggle();
    void fileOpenLeavesWindowUnchanged();
    void helpWithoutHelpFile_data();
    void helpWithoutHelpFile();
    void helpWithHelpFile_data();
    void helpWithHelpFile();
    void helpAboutIsModalAndOwned();
    void webBrowserThroughItsOpener_data();
    void webBrowserThroughItsOpener();
    void browserIntentIsSaid();

    void splitterByKeyboard_data();
    void splitterByKeyboard();
    void f8GivesTheSplitterTheFocus_data();
    void f8GivesTheSplitterTheFocus();
    void splitterShowsItsFocus();

private:
    // Opens the main window and waits until it is active, which the keyboard tests need before
    // they look at the focus.
    frmMain *openActive();
    double dragTo(frmMain *w, double releaseAt);
};

// --- composition ----------------------------------------------------------

void MainWindowTest::menuTree_data() {
    // `menu` is the object name the test searches by, not the caption. Values are streamed in the
    // order the columns are added here.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // The full list, hidden entries included: the three empty captions and one of the separators
    // around them are not shown. `fileMenuShowsTwoSeparatorsInARow()` holds the shown list of the
    // same menu.
    QTest::newRow("file") << "mnuFile"
                          << "&File"
                          << QStringList{"&Open...", "&Find", "-",       "Sen&d to", "-",
                                         "&New",     "-",     "&Delete", "Rena&me",  "Propert&ies",
                                         "-",        "",      "",        "",         "-",
                                         "-",        "&Close"};
    QTest::newRow("edit") << "mnuEdit"
                          << "&Edit" << QStringList{"&Undo", "-",           "Cu&t",
                                                    "&Copy", "&Paste",      "Paste &Special...",
                                                    "-",     "Select &All", "&Invert Selection"};
    QTest::newRow("view") << "mnuView"
                          << "&View"
                          << QStringList{
                                 "&Toolbar",       "Status &Bar", "-",        "Lar&ge Icons",
                                 "S&mall Icons",   "&List",       "&Details", "-",
                                 "Arrange &Icons", "-",           "&Refresh", "&Options...",
                                 "&Web Browser"};
    // The space after "&About" belongs to the caption; the comparison is exact, so dropping it on
    // either side fails the row.
    QTest::newRow("help") << "mnuHelp"
                          << "&Help"
                          << QStringList{"&Contents", "&Search For Help On...", "-", "&About "};
}

void MainWindowTest::menuTree() {
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    frmMain *w = open(false);
    // The lookup goes by object name, so renaming a menu object breaks this test even when its
    // caption stays. It gives null when nothing matches, hence the check before the first use.
    auto *m = w->findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), title);
    QCOMPARE(captions(m, false), items);
    // Hidden items count as disabled in Qt; every shown item is enabled.
    for (const QAction *a : m->actions())
        QVERIFY2(!a->isVisible() || a->isEnabled(), qPrintable(a->objectName()));
}

void MainWindowTest::fileMenuShowsTwoSeparatorsInARow() {
    frmMain *w = open(false);
    // Of the 17 entries in the full list four are hidden, the three blank ones and `mnuFileBar4`.
    // The 13 left put `mnuFileBar3` and `mnuFileBar5` next to each other, just before Close.
    QCOMPARE(captions(w->mnuFile, true),
             (QStringList{"&Open...", "&Find", "-", "Sen&d to", "-", "&New", "-", "&Delete",
                          "Rena&me", "Propert&ies", "-", "-", "&Close"}));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!w->mnuFileMRU[i]->isVisible());
    // Both separators are drawn: a menu must not fold them into one.
    w->mnuFile->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(w->mnuFile));
    // A separator folded into its neighbour would have an empty rectangle. A height above zero for
    // both, with the second lying lower than the first, shows that two lines are really there.
    QVERIFY(w->mnuFile->actionGeometry(w->mnuFileBar3).height() > 0);
    QVERIFY(w->mnuFile->actionGeometry(w->mnuFileBar5).height() > 0);
    QVERIFY(w->mnuFile->actionGeometry(w->mnuFileBar5).top() >
            w->mnuFile->actionGeometry(w->mnuFileBar3).top());
    w->mnuFile->hide();
    QVERIFY(!w->mnuFileBar4->isVisible());
    QCOMPARE(w->mnuFileBar3->objectName(), QStringLiteral("mnuFileBar3"));
}

void MainWindowTest::menuShortcutsAndChecks() {
    frmMain *w = open(false);
    QCOMPARE(w->mnuFileNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(w->mnuEditCut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(w->mnuEditCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(w->mnuEditPaste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QCOMPARE(w->mnuEditSelectAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QVERIFY(w->mnuFileOpen->shortcut().isEmpty());
    QVERIFY(w->mnuViewToolbar->isChecked());
    QVERIFY(w->mnuViewStatusBar->isChecked());
    // No view mode is checked in the menu at the start, although `composition()` finds the list
    // already in view 0. The menu check marks and the list's view are therefore separate things to
    // look at.
    for (QAction *a : w->mnuListViewMode)
        QVERIFY(!a->isChecked());
    QCOMPARE(w->windowTitle(), QStringLiteral("Lumivar"));
}

void MainWindowTest::toolbarButtonsKeysAndTooltips() {
    frmMain *w = open();
    // One entry for each toolbar position, with an empty string for a separator. The positions
    // matter: 11 to 14 are the four view buttons, and the checks below rely on the number 11.
    // Inserting a button before them means moving that limit too.
    const QStringList keys{"",
                           "Back",
                           "Forward",
                           "",
                           "Cut",
                           "Copy",
                           "Paste",
                           "Delete",
                           "",
                           "Properties",
                           "",
                           "View Large Icons",
                           "View Small Icons",
                           "View List",
                           "View Details"};
    const QList<QAction *> buttons = w->tbToolBar->AllButtons();
    // Compared before the loop, which indexes `buttons` by the length of `keys` and would run past
    // the end of a shorter toolbar.
    QCOMPARE(buttons.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i].isEmpty()) {
            QVERIFY2(buttons[i]->isSeparator(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(tk::Toolbar::Key(buttons[i]), keys[i]);
        QCOMPARE(buttons[i]->toolTip(), keys[i]);
        QVERIFY(buttons[i]->text().isEmpty() || buttons[i]->iconText() == buttons[i]->text());
        QVERIFY(!buttons[i]->icon().isNull());
        // From position 11 on the buttons can be pressed in, before it they cannot: Properties at
        // 9 is a plain button, View Large Icons at 11 is checkable. The next check lets a view
        // button start either way but no other button start pressed.
        QCOMPARE(buttons[i]->isCheckable(), i >= 11);
        QVERIFY(!buttons[i]->isChecked() || i >= 11);
    }
    // Fifteen positions less four separators leave eleven pictures. The image list counts from 1
    // and has no gaps for separators, so Back is 1 here and also 1 on the toolbar, while View
    // Details is 11 here and 14 there.
    QCOMPARE(w->imlToolbarIcons.Count(), 11);
    QCOMPARE(w->imlToolbarIcons.Key(1), QStringLiteral("Back"));
    QCOMPARE(w->imlToolbarIcons.Key(11), QStringLiteral("View Details"));
    // Each picture is drawn: some pixels opaque, the mask colour transparent.
    for (int i = 1; i <= 11; ++i) {
        const QImage img = w->imlToolbarIcons.Picture(i).toImage();
        // Has to hold before the pixel loops, which read a fixed 16 by 16 area.
        QCOMPARE(img.size(), QSize(16, 16));
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(img.pixel(x, y)) == 255;
        // The picture has 256 pixels. A count of 256 would mean that no pixel became transparent,
        // so the mask colour had no effect; 10 or fewer would mean that next to nothing was drawn.
        QVERIFY2(opaque > 10 && opaque < 256, qPrintable(w->imlToolbarIcons.Key(i)));
    }
}

void MainWindowTest::viewButtonReleasesTheOthers() {
    frmMain *w = open();
    // The order is that of the list's view numbers: clicking entry `pick` must give view `pick`,
    // so View List, at index 2, gives view 2. Reordering the names breaks the first comparison in
    // the loop.
    const QStringList group{"View Large Icons", "View Small Icons", "View List", "View Details"};
    for (int pick = 0; pick < 4; ++pick) {
        QTest::mouseClick(w->tbToolBar->ButtonWidget(group[pick]), Qt::LeftButton);
        QCOMPARE(w->lvListView->View(), pick);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons(group[i])), i == pick ? 1 : 0);
    }
    // The loop ends with View Details pressed. Pressing another button of the group from code,
    // without a click, must release it just the same.
    tk::Toolbar::SetValue(w->tbToolBar->Buttons(group[1]), 1);
    QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons(group[3])), 0);
}

void MainWindowTest::composition_data() {
    // The direction column is added before the rows that fill it. The single row is given for both
    // layout directions, and `composition()` fetches the direction under the name "direction".
    lumivar::test::addDirectionColumn();
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) { row("window"); });
}

// Mirrored, the whole window turns round: the menu bar, the toolbar and the
// status bar's panels run from the right, the tree pane stands on the right.
void MainWindowTest::composition() {
    QFETCH(Qt::LayoutDirection, direction);
    // Stands before `open()`, so the window is created under the direction of the row, and lives
    // to the end of the test. The check of `layoutDirection()` below makes sure the window took it
    // over.
    const LayoutDirectionScope scope(direction);
    frmMain *w = open();
    const bool rtl = direction == Qt::RightToLeft;
    QCOMPARE(w->layoutDirection(), direction);
    // Each pair: the first comes before the second in reading order.
    const auto before = [rtl](const QRect &first, const QRect &second) {
        // The right edge of a QRect is its last pixel, so neighbours that touch still pass: one
        // covering 0 to 99 comes before one starting at 100. An overlap of a single pixel fails.
        // Both rectangles must be in the coordinates of the same parent.
        return rtl ? first.left() > second.right() : first.right() < second.left();
    };
    const QList<QAction *> menus = w->menuBar->actions();
    QVERIFY(before(w->menuBar->actionGeometry(menus.first()),
                   w->menuBar->actionGeometry(menus.last())));
    QVERIFY(before(w->tbToolBar->ButtonWidget("Back")->geometry(),
                   w->tbToolBar->ButtonWidget("View Details")->geometry()));
    QVERIFY(before(w->sbStatusBar->PanelWidget(1)->geometry(),
                   w->sbStatusBar->PanelWidget(2)->geometry()));
    QVERIFY(before(w->sbStatusBar->PanelWidget(2)->geometry(),
                   w->sbStatusBar->PanelWidget(3)->geometry()));
    QVERIFY(before(w->tvTreeView->geometry(), w->lvListView->geometry()));
    QVERIFY(before(w->lblTitle[0]->geometry(), w->lblTitle[1]->geometry()));
    // The pictures that point along the bar turn round with it; the others stay.
    const auto picture = [w](const char *key) {
        // Reads the icon from the action at every call, so a call made after the direction changes
        // sees the new picture, while an image already taken stays as it was.
        return w->tbToolBar->Buttons(QLatin1String(key))->icon().pixmap(QSize(16, 16)).toImage();
    };
    const QImage back = picture("Back"), forward = picture("Forward"), cut = picture("Cut");
    // The comparisons with mirrored pictures mean something only if Back is not symmetrical. If it
    // were, a picture that never turned would pass them as well.
    QVERIFY(back != back.mirrored(true, false));
    // Turns only the toolbar, against the direction of the window. Together the two rows therefore
    // cover the change from left-to-right to right-to-left and the way back, on a toolbar that
    // already exists. Cut serves as the control that must not change.
    w->tbToolBar->setLayoutDirection(rtl ? Qt::LeftToRight : Qt::RightToLeft);
    QCOMPARE(picture("Back"), back.mirrored(true, false));
    QCOMPARE(picture("Forward"), forward.mirrored(true, false));
    QCOMPARE(picture("Cut"), cut);
    QCOMPARE(w->lblTitle[0]->text(), QStringLiteral(" TreeView:"));
    QCOMPARE(w->lblTitle[1]->text(), QStringLiteral(" ListView:"));
    // `isHidden()` asks whether the widget itself was hidden, regardless of its parents. The
    // preview bar has to be out of sight as long as no split is being moved.
    QVERIFY(w->picSplitter->isHidden());
    QCOMPARE(w->picSplitter->palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(w->imgSplitter->cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(tk::Width(w->imgSplitter), tw(150));
    QCOMPARE(tk::Left(w->imgSplitter), tw(1965));
    QCOMPARE(w->sbStatusBar->PanelCount(), 3);
    QCOMPARE(w->sbStatusBar->PanelText(1), QStringLiteral("Status"));
    QCOMPARE(w->sbStatusBar->PanelText(2),
             tk::StatusBar::dateText(QDateTime::currentDateTime(), QLocale()));
    // The titles strip sits right under the toolbar, the status bar at the bottom.
    QCOMPARE(w->picTitles->y(), w->tbToolBar->height());
    // `bottom()` is the last row the bar covers, hence the 1: in a client area 400 high it is row
    // 399.
    QCOMPARE(w->sbStatusBar->geometry().bottom(), w->findChild<QWidget *>("client")->height() - 1);
    // The splitter handle lies beneath the panes, the preview bar above them.
    const QObjectList &z = w->imgSplitter->parentWidget()->children();
    // Qt keeps sibling widgets in stacking order, the later ones on top, so a position in this
    // list tells what covers what. If the handle came above the panes it would cover their edges;
    // if the preview bar came below them it would be lost behind them during a drag.
    QVERIFY(z.indexOf(w->imgSplitter) < z.indexOf(w->lvListView));
    QVERIFY(z.indexOf(w->picSplitter) > z.indexOf(w->lvListView));
    QVERIFY(z.indexOf(w->picSplitter) > z.indexOf(w->tvTreeView));
    QCOMPARE(w->lvListView->View(), 0);
}

// --- commands ---------------------------------------------------------------

void MainWindowTest::toolbarDispatch_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    // The view a button must switch to, or -1 for a button that answers with a message. The test
    // tells the two kinds apart by the empty message, not by this number.
    QTest::addColumn<int>("mode");
    QTest::newRow("Back") << "Back"
                          << "Add 'Back' button code." << -1;
    QTest::newRow("Forward") << "Forward"
                             << "Add 'Forward' button code." << -1;
    // From here to Properties the text names the click handler of a menu item, the same text
    // `placeholderMessages_data()` expects from that item, so button and menu must agree. Back and
    // Forward have no such menu item and name the button itself.
    QTest::newRow("Cut") << "Cut"
                         << "Add 'mnuEditCut_Click' code." << -1;
    QTest::newRow("Copy") << "Copy"
                          << "Add 'mnuEditCopy_Click' code." << -1;
    QTest::newRow("Paste") << "Paste"
                           << "Add 'mnuEditPaste_Click' code." << -1;
    QTest::newRow("Delete") << "Delete"
                            << "Add 'mnuFileDelete_Click' code." << -1;
    QTest::newRow("Properties") << "Properties"
                                << "Add 'mnuFileProperties_Click' code." << -1;
    QTest::newRow("large icons") << "View Large Icons"
                                 << "" << 0;
    QTest::newRow("small icons") << "View Small Icons"
                                 << "" << 1;
    QTest::newRow("list") << "View List"
                          << "" << 2;
    QTest::newRow("details") << "View Details"
                             << "" << 3;
}

void MainWindowTest::toolbarDispatch() {
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(int, mode);
    frmMain *w = open();
    // Starts from a view other than the expected one, otherwise a click that does nothing could
    // pass. For mode 1 the list starts at 2; for modes 0, 2 and 3 it starts at 1. Message rows,
    // with mode -1, also start at 1 and must still be there afterwards.
    w->lvListView->SetView(mode == 1 ? 2 : 1);
    const int before = w->lvListView->View();
    // Set up before the click because a message box blocks inside it. By the time the click
    // returns the box has been answered, and what it showed can be read from `seen`.
    auto seen = answerMessageBox();
    QTest::mouseClick(w->tbToolBar->ButtonWidget(key), Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(w->lvListView->View(), mode);
        // A box would have been shown, and answered, inside the click.
        QVERIFY(!seen->shown);
        QVERIFY(!QApplication::activeModalWidget());
    } else {
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->title, QStringLiteral("Lumivar"));
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A button that only gives a message must leave the view alone.
        QCOMPARE(w->lvListView->View(), before);
    }
}

void MainWindowTest::placeholderMessages_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    // Each name serves three times: as the row's name, as the object to look up and as part of the
    // message. "mnuFileFind" thus expects "Add 'mnuFileFind_Click' code.", so renaming an action
    // must go together with its message.
    for (const char *name :
         {"mnuFileFind", "mnuFileSendTo", "mnuFileNew", "mnuFileDelete", "mnuFileRename",
          "mnuFileProperties", "mnuEditUndo", "mnuEditCut", "mnuEditCopy", "mnuEditPaste",
          "mnuEditPasteSpecial", "mnuEditSelectAll", "mnuEditInvertSelection", "mnuViewRefresh",
          "mnuViewOptions"}) {
        QTest::newRow(name) << QString::fromLatin1(name)
                            << QStringLiteral("Add '%1_Click' code.").arg(QLatin1String(name));
    }
}

void MainWindowTest::placeholderMessages() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    frmMain *w = open();
    auto *action = w->findChild<QAction *>(item);
    QVERIFY(action);
    auto seen = answerMessageBox();
    // `trigger()` comes back only after the slot has finished, message box included, so the
    // results can be checked straight away with no waiting.
    action->trigger();
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, message);
    QCOMPARE(seen->title, QStringLiteral("Lumivar"));
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
}

void MainWindowTest::toolbarToggleRestoresLayout() {
    frmMain *w = open();
    // A split chosen here, so the positions recorded next do not depend on where the window opens
    // it. They are the reference for both toggles.
    w->SizeControls(2400);
    const QRect tree = w->tvTreeView->geometry();
    const QRect list = w->lvListView->geometry();
    const QRect handle = w->imgSplitter->geometry();
    const int bar = w->tbToolBar->height();
    w->mnuViewToolbar->trigger();
    QVERIFY(!w->mnuViewToolbar->isChecked());
    QVERIFY(!w->tbToolBar->Visible());
    // The panes start at the titles strip's bottom edge, 300 twips down.
    QCOMPARE(w->tvTreeView->Top(), twY(300));
    // The panes move up by exactly the toolbar's height and grow by the same amount, so their
    // bottom edge stays where it was. The list's unchanged x shows that the split did not move
    // sideways.
    QCOMPARE(w->tvTreeView->y(), tree.y() - bar);
    QCOMPARE(w->tvTreeView->height(), tree.height() + bar);
    QCOMPARE(w->lvListView->x(), list.x());
    w->mnuViewToolbar->trigger();
    QVERIFY(w->mnuViewToolbar->isChecked());
    // Compared pixel for pixel: hiding and showing the toolbar must not let positions drift
    // through rounding between twips and pixels.
    QCOMPARE(w->tvTreeView->geometry(), tree);
    QCOMPARE(w->lvListView->geometry(), list);
    QCOMPARE(w->imgSplitter->geometry(), handle);
}

void MainWindowTest::statusBarToggle() {
    frmMain *w = open();
    const int height = w->tvTreeView->height();
    const int bar = w->sbStatusBar->height();
    w->mnuViewStatusBar->trigger();
    QVERIFY(!w->sbStatusBar->Visible());
    // The tree takes over the height of the hidden bar and gives back just as much when it
    // returns. The bar is measured beforehand, while it is still shown.
    QCOMPARE(w->tvTreeView->height(), height + bar);
    w->mnuViewStatusBar->trigger();
    QCOMPARE(w->tvTreeView->height(), height);
    QVERIFY(w->sbStatusBar->Visible());
}

void MainWindowTest::fileOpenLeavesWindowUnchanged() {
    QTemporaryDir dir;
    const QString file = dir.filePath("chosen.txt");
    // Leaves an empty file to choose: the temporary QFile closes it at the end of the statement,
    // and the directory removes it when the test ends.
    QFile(file).open(QIODevice::WriteOnly);
    frmMain *w = open();
    const QRect before = w->frameGeometry();
    QString title;
    QStringList filters;
    // Prepared before the trigger, since the dialog blocks inside it. The handler runs while
    // `trigger()` is still on the stack, so it may write to the local variables by reference.
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    w->mnuFileOpen->trigger();
    QCOMPARE(title, QStringLiteral("Open"));
    // Qt takes the pattern from the last pair of parentheses, here `*`. The "(*.*)" before it is
    // merely part of the caption.
    QCOMPARE(filters, QStringList{"All Files (*.*) (*)"});
    QVERIFY(w->dlgCommonDialog.FileName().isEmpty());
    QCOMPARE(w->frameGeometry(), before);

    lumivar::test::onNextModal([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        dialog->selectFile(file);
        // Called by name because `accept()` is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w->mnuFileOpen->trigger();
    // Accepting records the path in the common dialog and does nothing else visible: size,
    // position and title stay the same and the file is still there.
    QCOMPARE(w->dlgCommonDialog.FileName(), file);
    QCOMPARE(w->frameGeometry(), before);
    QCOMPARE(w->windowTitle(), QStringLiteral("Lumivar"));
    QVERIFY(QFile::exists(file));
}

void MainWindowTest::helpWithoutHelpFile_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("contents") << "mnuHelpContents";
    QTest::newRow("search") << "mnuHelpSearchForHelpOn";
}

void MainWindowTest::helpWithoutHelpFile() {
    QFETCH(QString, item);
    frmMain *w = open();
    int engineCalls = 0;
    // An owner of the run whose help engine records the requests.
    const tk::Application owner([&](quintptr, const char *, quint32, quintptr) {
        ++engineCalls;
        return 1;
    });
    auto seen = answerMessageBox();
    w->findChild<QAction *>(item)->trigger();
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, QStringLiteral("Unable to display Help Contents. There is no Help "
                                        "associated with this project."));
    QCOMPARE(seen->title, QStringLiteral("Lumivar"));
    QCOMPARE(seen->icon, QMessageBox::Information);
    // With no help file the command stops at the message and must not reach the engine. The
    // counter shows this apart from the box, which would not rule out a call made before or after
    // it.
    QCOMPARE(engineCalls, 0);
}

void MainWindowTest::helpWithHelpFile_data() {
    QTest::addColumn<quint32>("command");
    QTest::addColumn<bool>("engineFails");
    QTest::newRow("contents") << platform::HELP_CONTENTS << false;
    QTest::newRow("search") << platform::HELP_PARTIALKEY << false;
    QTest::newRow("engine unreachable") << platform::HELP_CONTENTS << true;
}

void MainWindowTest::helpWithHelpFile() {
    QFETCH(quint32, command);
    QFETCH(bool, engineFails);
    frmMain *w = open();
    // One recorded request to the help engine. The values are kept here because the test looks at
    // them only after the call has returned.
    struct Call {
        quintptr window = 0;
        QByteArray file;
        quint32 command = 0;
        quint16 keyword = 0xffff;
    };
    QList<Call> calls;
    const tk::Application owner(
        [&](quintptr window, const char *file, quint32 cmd, quintptr data) -> int {
            // Copies everything during the call: the QByteArray makes its own copy of the path,
            // and `data` is read as the address of a 16-bit value. The caller's memory need not
            // outlast the call. Recording also comes before the throw, so the failing row still
            // counts one call.
            calls.append({window, QByteArray(file), cmd, *reinterpret_cast<const quint16 *>(data)});
            if (engineFails)
                throw tk::ControlError(QStringLiteral("The help engine cannot be reached."));
            return 0; // a viewer that could not show the file: nothing is said
        });
    auto seen = answerMessageBox();
    // A path in the 8-bit code page, naming a file that does not exist.
    const QString path = QStringLiteral("/nonexistent/help/lumivar.hlp");
    // Called directly with a path instead of through the menu, whose commands have no help file in
    // this window, as `helpWithoutHelpFile()` shows.
    RunHelpCommand(w, path, command);
    // Exactly one request, also when the engine fails, so there is no second attempt. It is
    // checked first because the lines below read `calls[0]`.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].window, quintptr(w->winId()));
    QCOMPARE(calls[0].file, path.toLocal8Bit());
    QCOMPARE(calls[0].command, command);
    QCOMPARE(calls[0].keyword, quint16(0));
    // An exception from the engine must end in a box carrying its text unchanged, without an icon,
    // and must not escape from the command. A plain result of 0 stays silent. In both cases the
    // window remains open.
    if (engineFails) {
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, QStringLiteral("The help engine cannot be reached."));
        QCOMPARE(seen->title, QStringLiteral("Lumivar"));
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
    } else {
        QVERIFY(!seen->shown);
    }
    QVERIFY(w->isVisible());
}

void MainWindowTest::webBrowserThroughItsOpener_data() {
    QTest::addColumn<bool>("handed"); // an opener at all
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::newRow("opened") << true << true << QString();
    // The message is a fixed sentence, followed by a blank line and the opener's reason if there
    // is one. Here that reason is "no engine here"; the row without an opener has none and ends
    // after the sentence.
    QTest::newRow("refused") << true << false
                             << "The web browser could not be started.\n\nno engine here";
    QTest::newRow("no opener") << false << false << "The web browser could not be started.";
}

// View > Web Browser asks the opener the window was handed for a window at
// the start address, and says why when none opens.
void MainWindowTest::webBrowserThroughItsOpener() {
    QFETCH(bool, handed);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    frmMain *w = open();
    QStringList asked;
    // In the row without an opener nothing is set, so the window is tested as it was opened.
    if (handed) {
        w->SetBrowserOpener([&](const QString &address, QString &why) {
            asked << address;
            if (!opens)
                why = QStringLiteral("no engine here");
            return opens;
        });
    }
    const lumivar::test::DueBox box(!message.isEmpty());
    w->mnuViewWebBrowser->trigger();
    // The full list is compared, so an opener that refuses is asked once and not again, and the
    // address must be the default one. Without an opener nothing is asked.
    QCOMPARE(asked, handed ? QStringList{DefaultStartAddress} : QStringList());
    QCOMPARE(box.seen->shown, !message.isEmpty());
    if (box.seen->shown) {
        QCOMPARE(box.seen->text, message);
        QCOMPARE(box.seen->icon, QMessageBox::Warning);
    }
}

// The pointer on Web Browser says at once that a browser window may be
// wanted; the View menu says it once it is on the screen, at each opening.
void MainWindowTest::browserIntentIsSaid() {
    frmMain *w = open();
    QSignalSpy intent(w, &frmMain::browserIntent);
    // Hovering over some other item first shows that the signal belongs to Web Browser and is not
    // sent for just any entry.
    w->mnuFileOpen->hover();
    QCOMPARE(intent.count(), 0);
    w->mnuViewWebBrowser->hover();
    QCOMPARE(intent.count(), 1);
    for (int opening = 1; opening <= 2; ++opening) {
        w->mnuView->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(w->mnuView));
        // The hover has already counted one, so the first opening brings the count to 2 and the
        // second to 3. The signal may arrive a little after the menu is exposed, hence the wait.
        // Hiding the menu makes the next popup a new opening.
        QTRY_COMPARE(intent.count(), 1 + opening);
        w->mnuView->hide();
    }
}

void MainWindowTest::helpAboutIsModalAndOwned() {
    frmMain *w = open();
    QString title;
    // Starts as null, and `modal` as false, so if no dialog ever appears the checks below fail.
    // The handler notes title, owner and modality before it closes the box, which lets `trigger()`
    // return.
    QWidget *owner = nullptr;
    bool modal = false;
    lumivar::test::onNextModal([&](QWidget *box) {
        title = box->windowTitle();
        owner = box->parentWidget();
        modal = box->isModal();
        box->close();
    });
    w->mnuHelpAbout->trigger();
    QCOMPARE(title, QStringLiteral("About Lumivar"));
    QCOMPARE(owner, w);
    QVERIFY(modal);
    QVERIFY(!QApplication::activeModalWidget());
}

// --- splitter by keyboard ---------------------------------------------------

frmMain *MainWindowTest::openActive() {
    frmMain *w = open();
    // A widget has the focus in Qt's sense only while its window is active. If activation does not
    // come in time there is just a warning, and the test goes on to fail at its own focus checks.
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("main window not active");
    return w;
}

// The split a mouse drag of the handle released at `releaseAt` (client x,
// twips) gives.
double MainWindowTest::dragTo(frmMain *w, double releaseAt) {
    QWidget *handle = w->imgSplitter;
    // `twips` from the handle's Left edge: its right edge in a mirrored window.
    const auto onHandle = [handle](double twips) {
        // With a handle 10 pixels wide and a distance of 3 pixels the point is x = 3, or 10 - 1 -
        // 3 = 6 when mirrored. The same twips value thus means the same place in reading order in
        // both directions.
        const int leading = toPixelsX(twips);
        return QPoint(handle->isRightToLeft() ? handle->width() - 1 - leading : leading, 5);
    };
    const QPoint inGap = onHandle(20);
    QTest::mousePress(handle, Qt::LeftButton, {}, inGap);
    // Worked out from where the handle stands before the move, since the mouse position is given
    // relative to the handle. Move and release use the same point.
    const QPoint target = onHandle(releaseAt - tk::Left(handle));
    // Built by hand to carry the held button: in a move event the changed button is none, and the
    // left button appears among those held down. Code that drags only while a button is held would
    // ignore a move without it.
    QMouseEvent move(QEvent::MouseMove, target, handle->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    // The place where the handle really ended, after any limit was applied, which may differ from
    // `releaseAt`.
    return tk::Left(handle);
}

void MainWindowTest::splitterByKeyboard_data() {
    // With the window 6500 wide; a step is 180 twips, with Shift 720. A
    // negative `start` or `releaseAt` counts from the window's outer width.
    // The mirrored rows press the mirrored arrows (Left for Right): the
    // design's numbers stay, measured from the right edge.
    lumivar::test::addDirectionColumn();
    QTest::addColumn<double>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<double>("releaseAt"); // where a drag to the same split is released
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) {
        row("Right moves a step") << 2000.0 << QStringList{"Right", "Return"} << 2180.0;
        row("Left moves a step") << 2000.0 << QStringList{"Left", "Return"} << 1820.0;
        row("Shift+Right moves further")
            << 2000.0 << QStringList{"Shift+Right", "Return"} << 2720.0;
        // 2000 - 720 = 1280 lies below the left limit of 1500, where Home also goes. The drag is
        // released at 1280 too, so both ways must be held back at the same limit.
        row("Shift+Left stops at the left limit")
            << 2000.0 << QStringList{"Shift+Left", "Return"} << 1280.0;
        // Uses Enter, the keypad key, where other rows use Return; both must accept the split.
        row("Left at the left limit stays") << 1500.0 << QStringList{"Left", "Enter"} << 1320.0;
        // In a window 6500 wide the start is 5000, which is the right limit. One step would reach
        // 5180, the same as 6500 - 1320, and both keyboard and drag must stay at 5000.
        row("Right at the right limit stays")
            << -1500.0 << QStringList{"Right", "Return"} << -1320.0;
        row("Home goes to the left limit") << 3000.0 << QStringList{"Home", "Return"} << 1500.0;
        row("End goes to the right limit") << 3000.0 << QStringList{"End", "Return"} << -1500.0;
        // 180 + 180 + 720 = 1080 twips from 2000, which gives 3080.
        row("steps add up") << 2000.0 << QStringList{"Right", "Right", "Shift+Right", "Return"}
                            << 3080.0;
        // Escape goes back to the split from before the first key, not just one step.
        row("Escape puts it back")
            << 2000.0 << QStringList{"Right", "Shift+Right", "Escape"} << 2000.0;
        row("Escape after the limit puts it back")
            << 2000.0 << QStringList{"Shift+Left", "Shift+Left", "Escape"} << 2000.0;
        // Tab accepts the split as Return does, and the focus must still end on the tree pane, not
        // on the next widget in the tab order.
        row("Tab keeps it and leaves") << 2000.0 << QStringList{"Left", "Tab"} << 1820.0;
    });
}

// F8 from the tree pane, keys on the handle; the split ends where a drag
// released at the same place ends, and the focus is back on the tree pane.
// Every arrow moves the divider on the screen the way it points, or not at all.
void MainWindowTest::splitterByKeyboard() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(double, start);
    QFETCH(QStringList, keys);
    QFETCH(double, releaseAt);
    const LayoutDirectionScope scope(direction);
    frmMain *w = openActive();
    w->SetWidth(6500);
    // Read back after setting it, so negative places count from the width the window actually has.
    // At 6500, -1500 means 5000.
    const double W = w->Width();
    const double from = start > 0 ? start : W + start;
    const double to = releaseAt > 0 ? releaseAt : W + releaseAt;
    if (direction == Qt::RightToLeft) {
        // Only the arrow at the end is exchanged, so "Shift+Left" becomes "Shift+Right" and Home
        // or End stay. The `else` matters: without it a key just changed to Right would be changed
        // back to Left.
        for (QString &key : keys) {
            if (key.endsWith(QLatin1String("Left")))
                key.replace(QLatin1String("Left"), QLatin1String("Right"));
            else if (key.endsWith(QLatin1String("Right")))
                key.replace(QLatin1String("Right"), QLatin1String("Left"));
        }
    }

    // The drag runs first and gives the reference. The same split is then set again, so the keys
    // start from where the drag started and not from where it ended.
    w->SizeControls(from);
    const double dragged = dragTo(w, to);

    w->SizeControls(from);
    w->tvTreeView->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->tvTreeView->hasFocus());
    QTest::keyClick(w->tvTreeView, Qt::Key_F8);
    QVERIFY(w->imgSplitter->hasFocus());
    for (const QString &key : keys) {
        // Splits a text such as "Shift+Right" into its key and its modifiers, as the key click
        // wants them apart.
        const QKeyCombination k = QKeySequence(key)[0];
        const int x = w->imgSplitter->x();
        // Goes to whichever widget has the focus, as a real key would, rather than straight to the
        // handle.
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
        // Compares screen positions with the key really pressed, after the exchange for mirrored
        // windows. Equality is allowed because at a limit the handle stays put.
        if (k.key() == Qt::Key_Left)
            QVERIFY2(w->imgSplitter->x() <= x, qPrintable(key));
        else if (k.key() == Qt::Key_Right)
            QVERIFY2(w->imgSplitter->x() >= x, qPrintable(key));
    }
    QVERIFY2(
        std::fabs(tk::Left(w->imgSplitter) - dragged) <= px(),
        qPrintable(
            QStringLiteral("keyboard %1, drag %2").arg(tk::Left(w->imgSplitter)).arg(dragged)));
    // The panes are laid out at the split, as after a drag.
    QCOMPARE(w->tvTreeView->Width(), tk::Left(w->imgSplitter));
    // Holds for every row, whichever key came last: Return, Enter, Escape and Tab must all hide
    // the preview bar and hand the focus back.
    QVERIFY(w->picSplitter->isHidden());
    QVERIFY(!w->imgSplitter->hasFocus());
    QVERIFY(w->tvTreeView->hasFocus());
}

void MainWindowTest::f8GivesTheSplitterTheFocus_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("from the tree pane") << "tree";
    QTest::newRow("from the list pane") << "list";
}

void MainWindowTest::f8GivesTheSplitterTheFocus() {
    QFETCH(QString, from);
    frmMain *w = openActive();
    // In the list pane the focus is placed on the inner icon view, which also receives F8. The
    // cast gives both branches of the conditional the same pointer type.
    QWidget *origin = from == QLatin1String("tree") ? static_cast<QWidget *>(w->tvTreeView)
                                                    : w->lvListView->iconView();
    origin->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(origin->hasFocus());
    const double split = tk::Left(w->imgSplitter);
    QTest::keyClick(origin, Qt::Key_F8);
    QVERIFY(w->imgSplitter->hasFocus());
    // F8 again keeps it there, and Escape then still goes back to the origin.
    QTest::keyClick(w->imgSplitter, Qt::Key_F8);
    // If the second F8 noted the handle itself as the place to return to, Escape would leave the
    // focus on the handle and the check below would fail.
    QVERIFY(w->imgSplitter->hasFocus());
    QTest::keyClick(w->imgSplitter, Qt::Key_Escape);
    QVERIFY(origin->hasFocus());
    QCOMPARE(tk::Left(w->imgSplitter), split);
    // Neither Tab nor a click stops at the handle: a click starts a drag.
    QCOMPARE(w->imgSplitter->focusPolicy(), Qt::NoFocus);
}

// Where the handle lies open between the panes, it shows the focus.
void MainWindowTest::splitterShowsItsFocus() {
    frmMain *w = openActive();
    w->SizeControls(2000);
    // The picture is taken from the client area, not from the handle, because the panes lie above
    // the handle. Only this way does the test see what is left uncovered.
    auto *client = w->findChild<QWidget *>("client");
    // One pixel in and ten down from the handle's corner, a spot inside the open gap once the
    // split is set.
    const QPoint gap = w->imgSplitter->geometry().topLeft() + QPoint(1, 10);
    const auto colourAt = [&] {
        // Draws the area afresh at every call, so each comparison sees the present state.
        return client->grab().toImage().pixelColor(gap);
    };
    w->tvTreeView->setFocus(Qt::OtherFocusReason);
    const QColor unfocused = colourAt();
    QTest::keyClick(w->tvTreeView, Qt::Key_F8);
    QVERIFY(w->imgSplitter->hasFocus());
    QCOMPARE(colourAt(), w->imgSplitter->palette().color(QPalette::Highlight));
    QVERIFY(colourAt() != unfocused);
    // Return ends the keyboard move and gives the focus away, so the gap must take back its
    // earlier colour.
    QTest::keyClick(w->imgSplitter, Qt::Key_Return);
    QCOMPARE(colourAt(), unfocused);
}

LUMIVAR_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
