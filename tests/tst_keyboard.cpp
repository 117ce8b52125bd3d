// SPDX-License-Identifier: MIT
// Everything by keyboard: the main window's toolbar as one Tab stop whose
// buttons the arrow keys walk and Space or Enter press as a click does, and
// the browser window's Tab order and browser keys, on the real windows.
#include "browser_testmain.h"
#include "browsersite.h"
#include "modalhelper.h"
#include "tst_mainwindow_fixture.h"

#include "browser/addressbox.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "toolkit/toolbar.h"
#include "toolkit/views.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

using lumivar::test::BrowserSite;

namespace {

// Presses `name` ("Tab", "Shift+Tab", "Right", "Alt+Left", "Space", ...) on
// whatever has the keyboard focus, as the keyboard does.
void press(const QString &name) {
    // Only the first chord of the sequence is used, so a name must stand for a single key with its
    // modifiers. "Return" and "Enter" parse to different keys, the main one and the keypad one.
    const QKeyCombination combination = QKeySequence::fromString(name)[0];
    QWidget *target = QApplication::focusWidget();
    // On failure this leaves press() alone, not the calling test, so pressAll() would still go on
    // to the next key; the name in the message tells which press found no focus.
    QVERIFY2(target, qPrintable(name));
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

// The focus is looked up anew for each key, so in "Tab", "Right" the second key goes to the widget
// that the first one reached.
void pressAll(const QStringList &keys) {
    for (const QString &key : keys)
        press(key);
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test function and each
// row of its _data() table. The fixture base supplies the main window; this class adds the page
// server and the browser windows.
class KeyboardTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolbarIsOneTabStop_data();
    void toolbarIsOneTabStop();
    void hiddenToolbarIsNoStop();
    void arrowsFollowAMirroredToolbar();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void viewModePickedByKeysIsStored();
    void focusedButtonIsDrawnFocused_data();
    void focusedButtonIsDrawnFocused();

    void browserTabOrder_data();
    void browserTabOrder();
    void browserKeys_data();
    void browserKeys();
    void escapeStopsOnlyALoad();
    void pageKeepsItsOwnKeys();

private:
    frmMain *openMain();
    frmBrowser *openBrowser(const QString &path);
    QWidget *mainControl(const QString &name) const;
    QWidget *browserControl(frmBrowser *w, const QString &name) const;

    // Started once and kept for the whole run, so the reload test reads the count of requests
    // first and compares against that instead of a fixed number.
    BrowserSite mServer;
    // Guarded pointers: an entry turns null if its window is destroyed before cleanup() gets to
    // it, and deleting null does nothing.
    QList<QPointer<frmBrowser>> mBrowsers;
};

// A failure here keeps all the tests from running, as the browser tests need the server. The title
// of the page below stays "Field" until the first keydown; after x and Escape it reads "keys: x
// Escape".
void KeyboardTest::initTestCase() {
    QVERIFY(mServer.serve());
    // A page whose text field has the focus and writes each key it gets into
    // the page's title.
    mServer.page(QStringLiteral("/field"), QStringLiteral("Field"),
                 QStringLiteral("<input id=f autofocus><script>let log = 'keys:';"
                                "document.getElementById('f').addEventListener('keydown',"
                                " e => { log += ' ' + e.key; document.title = log; });"
                                "</script>"));
}

// Rows must not inherit settings from each other: viewModePickedByKeysIsStored() leaves mode 2 in
// the store, while keysPressTheFocusedButton() requires a window that opens in mode 0.
void KeyboardTest::init() {
    clearStore();
}

// A failed check returns from the test at once, so windows are destroyed here, where Qt Test
// arrives after a failure too, and not at the end of each test.
void KeyboardTest::cleanup() {
    for (const QPointer<frmBrowser> &w : std::as_const(mBrowsers))
        delete w.data();
    mBrowsers.clear();
    closeWindows();
}

frmMain *KeyboardTest::openMain() {
    frmMain *w = open();
    w->activateWindow();
    // An inactive window gives only a warning. The test goes on and its own focus checks decide,
    // since the keyboard focus belongs to the active window.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("main window not active");
    return w;
}

frmBrowser *KeyboardTest::openBrowser(const QString &path) {
    // The window is listed for cleanup() before anything else happens to it. The function returns
    // without waiting for the page, so callers wait for its title before they press keys.
    auto *w = new frmBrowser(mServer.pages());
    mBrowsers << w;
    w->StartingAddress = mServer.url(path);
    w->Show();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("browser window not active");
    return w;
}

// "tree", "list", or "button:KEY" of the main window.
QWidget *KeyboardTest::mainControl(const QString &name) const {
    if (name == QLatin1String("tree"))
        return mWindow->tvTreeView;
    if (name == QLatin1String("list"))
        return mWindow->lvListView->iconView();
    // Seven is the length of "button:", so "button:Back" gives the key "Back". The names without
    // that prefix have to be handled above this line, and the main window has to be open already.
    return mWindow->tbToolBar->ButtonWidget(name.mid(7));
}

// "page" (the view, or whatever inside it has the focus), "address", or
// "button:KEY" of a browser window.
QWidget *KeyboardTest::browserControl(frmBrowser *w, const QString &name) const {
    // For the address box and the page this returns the outer widget, while the focus may sit on a
    // child of it. Callers therefore test isAncestorOf() as well as hasFocus().
    if (name == QLatin1String("address"))
        return w->cboAddress;
    if (name == QLatin1String("page"))
        return w->brwWebBrowser;
    return w->tbToolBar->ButtonWidget(name.mid(7));
}

// Where the focus is, in the terms of mainControl() and browserControl().
static QString focusName(QWidget *window, const QList<std::pair<QString, QWidget *>> &controls) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    // The first match wins, and a child counts as its control: the line edit inside the address
    // box is reported as "address". No control in the list may be null, because isAncestorOf() is
    // called on it.
    for (const auto &[name, control] : controls) {
        if (focus == control || control->isAncestorOf(focus))
            return name;
    }
    // No expected name has this form, so the comparison fails and its message shows which widget
    // took the focus instead.
    return QStringLiteral("%1 %2 in %3")
        .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName(),
             window->windowTitle());
}

// An empty "from" leaves the focus where opening the window put it; otherwise that control gets it
// first. "focus" is the name that focusName() must give after the last key.
void KeyboardTest::toolbarIsOneTabStop_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focus");

    QTest::newRow("the list pane has the focus when the window opens")
        << "" << QStringList{} << "list";
    QTest::newRow("Tab from there reaches the toolbar")
        << "" << QStringList{"Tab"} << "button:Back";
    QTest::newRow("Tab from the list pane reaches the toolbar")
        << "list" << QStringList{"Tab"} << "button:Back";
    QTest::newRow("Shift+Tab from the tree pane reaches the toolbar")
        << "tree" << QStringList{"Shift+Tab"} << "button:Back";
    QTest::newRow("Tab from the toolbar goes on to the tree pane")
        << "list" << QStringList{"Tab", "Tab"} << "tree";
    // Tab lands on Back, the two Rights move to Forward and Cut, and Tab from Cut goes straight to
    // the tree pane instead of to the next button.
    QTest::newRow("Tab leaves the toolbar from any button")
        << "list" << QStringList{"Tab", "Right", "Right", "Tab"} << "tree";
    QTest::newRow("Shift+Tab from the toolbar goes back to the list pane")
        << "list" << QStringList{"Tab", "Shift+Tab"} << "list";
    QTest::newRow("Right moves along, past the separators")
        << "list" << QStringList{"Tab", "Right", "Right"} << "button:Cut";
    QTest::newRow("Left moves back")
        << "list" << QStringList{"Tab", "Right", "Right", "Left"} << "button:Forward";
    QTest::newRow("Left at the first button stays")
        << "list" << QStringList{"Tab", "Left"} << "button:Back";
    QTest::newRow("End goes to the last button")
        << "list" << QStringList{"Tab", "End"} << "button:View Details";
    QTest::newRow("Right at the last button stays")
        << "list" << QStringList{"Tab", "End", "Right"} << "button:View Details";
    QTest::newRow("Home goes to the first button")
        << "list" << QStringList{"Tab", "End", "Home"} << "button:Back";
    QTest::newRow("Up and Down keep the focus on the button")
        << "list" << QStringList{"Tab", "Right", "Down", "Up"} << "button:Forward";
    // End goes to View Details and Left to View List; Tab then leaves for the tree pane. Shift+Tab
    // must come back to View List, not to Back, so the bar remembers its current button.
    QTest::newRow("the toolbar is reached again where it was left")
        << "list" << QStringList{"Tab", "End", "Left", "Tab", "Shift+Tab"} << "button:View List";
}

void KeyboardTest::toolbarIsOneTabStop() {
    QFETCH(QString, from);
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    frmMain *w = openMain();
    if (!from.isEmpty()) {
        mainControl(from)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(mainControl(from)->hasFocus());
    }
    // Rows with an empty "from" have waited for nothing yet, and press() fails without a focus
    // widget.
    QTRY_VERIFY(QApplication::focusWidget());
    pressAll(keys);
    QList<std::pair<QString, QWidget *>> controls = {{QStringLiteral("tree"), mainControl("tree")},
                                                     {QStringLiteral("list"), mainControl("list")}};
    // The bar's actions include its separators, which are no buttons and would only add
    // meaningless names to the list.
    for (QAction *a : w->tbToolBar->AllButtons()) {
        if (!a->isSeparator())
            controls.append({QStringLiteral("button:") + tk::Toolbar::Key(a),
                             w->tbToolBar->widgetForAction(a)});
    }
    QCOMPARE(focusName(w, controls), focus);
    // However far the arrows went, the toolbar is one stop.
    int stops = 0;
    // Moving by arrows has to hand the Tab policy from one button to the next. A button with
    // Qt::ClickFocus (2) adds nothing, as 2 & Qt::TabFocus (1) is 0. Two stops would make Tab halt
    // twice in the bar, and none would make it unreachable.
    for (const auto &[name, control] : std::as_const(controls))
        stops +=
            name.startsWith(QLatin1String("button:")) && (control->focusPolicy() & Qt::TabFocus);
    QCOMPARE(stops, 1);
}

// View > Toolbar hides the bar, and Tab goes between the panes alone; shown
// again, the bar is a stop again.
void KeyboardTest::hiddenToolbarIsNoStop() {
    frmMain *w = openMain();
    w->mnuViewToolbar->trigger();
    QVERIFY(!w->tbToolBar->isVisible());
    // Starting from the list pane, two Tabs lead to the tree pane and back to the list, which
    // shows that the loop has just these two stops while the bar is hidden.
    w->lvListView->iconView()->setFocus(Qt::OtherFocusReason);
    press(QStringLiteral("Tab"));
    QVERIFY(w->tvTreeView->hasFocus());
    press(QStringLiteral("Tab"));
    QVERIFY(w->lvListView->iconView()->hasFocus());
    // The same menu item toggles the bar back on. The focus is still in the list pane, so the next
    // Tab must reach Back, as it does in a fresh window.
    w->mnuViewToolbar->trigger();
    press(QStringLiteral("Tab"));
    QVERIFY(w->tbToolBar->ButtonWidget(QStringLiteral("Back"))->hasFocus());
}

// Right to left, the first button stands at the right: Left moves on to the
// next one, Right back.
void KeyboardTest::arrowsFollowAMirroredToolbar() {
    frmMain *w = openMain();
    // Only the toolbar is mirrored, not the window. Tab still lands on Back, the two Lefts go to
    // Forward and Cut, and Right returns to Forward.
    w->tbToolBar->setLayoutDirection(Qt::RightToLeft);
    w->lvListView->iconView()->setFocus(Qt::OtherFocusReason);
    pressAll({QStringLiteral("Tab"), QStringLiteral("Left"), QStringLiteral("Left")});
    QVERIFY(w->tbToolBar->ButtonWidget(QStringLiteral("Cut"))->hasFocus());
    press(QStringLiteral("Right"));
    QVERIFY(w->tbToolBar->ButtonWidget(QStringLiteral("Forward"))->hasFocus());
}

// Modes run from 0 to 3: large icons, small icons, list, details. Rows that give a message expect
// mode 0, the mode the window opens in, so they also prove that those buttons leave the view
// alone.
void KeyboardTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<int>("mode");        // the list pane's mode after it

    QTest::newRow("Space on Back") << "Back"
                                   << "Space"
                                   << "Add 'Back' button code." << 0;
    QTest::newRow("Return on Forward") << "Forward"
                                       << "Return"
                                       << "Add 'Forward' button code." << 0;
    QTest::newRow("Space on Cut runs Edit > Cut") << "Cut"
                                                  << "Space"
                                                  << "Add 'mnuEditCut_Click' code." << 0;
    QTest::newRow("keypad Enter on Delete runs File > Delete")
        << "Delete"
        << "Enter"
        << "Add 'mnuFileDelete_Click' code." << 0;
    QTest::newRow("Return on Properties") << "Properties"
                                          << "Return"
                                          << "Add 'mnuFileProperties_Click' code." << 0;
    QTest::newRow("Space on View Small Icons") << "View Small Icons"
                                               << "Space" << QString() << 1;
    QTest::newRow("Return on View List") << "View List"
                                         << "Return" << QString() << 2;
    QTest::newRow("Space on View Details") << "View Details"
                                           << "Space" << QString() << 3;
    // In an exclusive group a second press must not release the button: it still counts as a
    // click, and the mode and the mark stay as they were.
    QTest::newRow("Space on the pressed button keeps it pressed") << "View Large Icons"
                                                                  << "Space" << QString() << 0;
}

// The key goes through the toolbar's click: the same handler, the same box,
// the same exclusive group as a mouse click.
void KeyboardTest::keysPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(int, mode);
    frmMain *w = openMain();
    QCOMPARE(w->lvListView->View(), 0);
    w->lvListView->iconView()->setFocus(Qt::OtherFocusReason);
    press(QStringLiteral("Tab"));
    QToolButton *target = w->tbToolBar->ButtonWidget(button);
    // Tab reaches Back, the first button, and Right walks on from there. Right stays put on the
    // last button, so without the limit a button that never gets the focus would make this loop
    // endless.
    for (int i = 0; i < 15 && !target->hasFocus(); ++i)
        press(QStringLiteral("Right"));
    QVERIFY(target->hasFocus());

    int clicks = 0;
    connect(w->tbToolBar, &tk::Toolbar::ButtonClick, this, [&clicks] { ++clicks; });
    // A box is answered; where none is due, one that shows is caught at once.
    const lumivar::test::DueBox box(!message.isEmpty());
    const auto &seen = box.seen;
    // The key is sent only after the click counter and the box watcher are in place, since a box
    // may already show while the key is being handled.
    press(key);
    // Exactly one click rules out both a key that is lost and a key that is handled twice.
    QCOMPARE(clicks, 1);
    if (message.isEmpty()) {
        QVERIFY2(!seen->shown, qPrintable(seen->title));
    } else {
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->title, QStringLiteral("Lumivar"));
    }
    QCOMPARE(w->lvListView->View(), mode);
    static const char *const viewKeys[] = {"View Large Icons", "View Small Icons", "View List",
                                           "View Details"};
    // The position in viewKeys is the mode number. For mode 2 the four values must be 0, 0, 1, 0,
    // so exactly one button is pressed and it agrees with the view.
    for (int m = 0; m < 4; ++m) {
        QCOMPARE(tk::Toolbar::Value(w->tbToolBar->Buttons(QLatin1String(viewKeys[m]))),
                 m == mode ? 1 : 0);
    }
    // The View menu's mode items still carry no mark.
    for (QAction *item : w->mnuListViewMode)
        QVERIFY(!item->isChecked());
    // A box takes the focus while it is open, so its return to the button is waited for.
    QTRY_VERIFY(target->hasFocus());
}

void KeyboardTest::viewModePickedByKeysIsStored() {
    frmMain *w = openMain();
    // Shift+Tab from the tree pane enters the bar, End goes to View Details, Left to View List,
    // and Space picks it, which is mode 2.
    w->tvTreeView->setFocus(Qt::OtherFocusReason);
    pressAll({QStringLiteral("Shift+Tab"), QStringLiteral("End"), QStringLiteral("Left"),
              QStringLiteral("Space")});
    QCOMPARE(w->lvListView->View(), 2);
    // The stored value is read only once the window has been closed.
    w->close();
    QCOMPARE(mainwindow_test::stored("ViewMode"), QStringLiteral("2"));
}

void KeyboardTest::focusedButtonIsDrawnFocused_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("afterClick"); // a click elsewhere since the key
    for (const char *style : {"Fusion", "Windows"}) {
        QTest::addRow("%s", style) << QString::fromLatin1(style) << false;
        QTest::addRow("%s, after a click", style) << QString::fromLatin1(style) << true;
    }
}

void KeyboardTest::focusedButtonIsDrawnFocused() {
    QFETCH(QString, style);
    QFETCH(bool, afterClick);
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("style not available");
    // The name is kept, not the pointer, because setStyle() deletes the style it replaces.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(style);
    // The guard also runs when a check or a skip leaves the function early, so no later row is
    // drawn in this style.
    auto restore = qScopeGuard([&] { QApplication::setStyle(previous); });
    frmMain *w = openMain();
    QToolButton *forward = w->tbToolBar->ButtonWidget(QStringLiteral("Forward"));
    w->lvListView->iconView()->setFocus(Qt::OtherFocusReason);
    // The reference picture is taken while the list pane has the focus. Forward is the button
    // under test, so it takes Tab and then Right to focus it.
    const QImage unfocused = forward->grab().toImage();
    pressAll({QStringLiteral("Tab"), QStringLiteral("Right")});
    QVERIFY(forward->hasFocus());
    // The click on the title area must not move the focus, and the button must go on showing it
    // although the mouse was used last.
    if (afterClick) {
        QTest::mouseClick(w->picTitles, Qt::LeftButton);
        QVERIFY(forward->hasFocus());
    }
    QVERIFY2(forward->grab().toImage() != unfocused, "the focused button looks unfocused");
    press(QStringLiteral("Right"));
    // With the focus moved on to Cut, Forward must match the reference pixel for pixel, so the
    // difference seen before came from the focus and nothing else.
    QCOMPARE(forward->grab().toImage(), unfocused);
}

// The rows describe a ring: address box, toolbar, page, and the address box again, with Shift+Tab
// going the other way. The toolbar is one stop here too, entered at Back.
void KeyboardTest::browserTabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focus");

    QTest::newRow("the page has the focus when the window opens")
        << "page" << QStringList{} << "page";
    QTest::newRow("Alt+A goes to the address box") << "page" << QStringList{"Alt+A"} << "address";
    QTest::newRow("Tab from the address box goes to the toolbar")
        << "page" << QStringList{"Alt+A", "Tab"} << "button:Back";
    QTest::newRow("arrows move along the toolbar")
        << "page" << QStringList{"Alt+A", "Tab", "Right", "Right", "Left"} << "button:Forward";
    QTest::newRow("End goes to the last button")
        << "page" << QStringList{"Alt+A", "Tab", "End"} << "button:Search";
    QTest::newRow("Tab from the toolbar goes to the page")
        << "page" << QStringList{"Alt+A", "Tab", "Right", "Tab"} << "page";
    QTest::newRow("Shift+Tab from the toolbar goes back to the address box")
        << "page" << QStringList{"Alt+A", "Tab", "Shift+Tab"} << "address";
    QTest::newRow("Shift+Tab from the address box goes to the page")
        << "page" << QStringList{"Alt+A", "Shift+Tab"} << "page";
    QTest::newRow("Ctrl+L goes to the address box") << "page" << QStringList{"Ctrl+L"} << "address";
    QTest::newRow("F6 goes to the address box") << "page" << QStringList{"F6"} << "address";
    QTest::newRow("Tab from the page goes to the address box")
        << "page" << QStringList{"Tab"} << "address";
    QTest::newRow("Shift+Tab from the page goes to the toolbar")
        << "page" << QStringList{"Shift+Tab"} << "button:Back";
    QTest::newRow("Ctrl+L from the toolbar")
        << "page" << QStringList{"Alt+A", "Tab", "Ctrl+L"} << "address";
}

void KeyboardTest::browserTabOrder() {
    QFETCH(QString, from);
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    frmBrowser *w = openBrowser(QStringLiteral("/a"));
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Page A"));
    // The focus may be on the view itself or on a widget inside it, and either counts as the page
    // having it.
    QTRY_VERIFY(browserControl(w, from)->isAncestorOf(QApplication::focusWidget()) ||
                browserControl(w, from)->hasFocus());
    pressAll(keys);
    QList<std::pair<QString, QWidget *>> controls = {{QStringLiteral("address"), w->cboAddress},
                                                     {QStringLiteral("page"), w->brwWebBrowser}};
    for (QAction *a : w->tbToolBar->AllButtons())
        controls.append(
            {QStringLiteral("button:") + tk::Toolbar::Key(a), w->tbToolBar->widgetForAction(a)});
    QTRY_COMPARE(focusName(w, controls), focus);
    // However it is reached, the address box must have its whole text selected, so that typing
    // replaces the address.
    if (focus == QLatin1String("address"))
        QCOMPARE(w->cboAddress->lineEdit()->selectedText(), w->cboAddress->Text());
}

void KeyboardTest::browserKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title"); // the page the view then shows

    // The view holds Page A, then Page B; Back from there leads to Page A.
    QTest::newRow("Alt+Left goes back") << "page"
                                        << "Alt+Left"
                                        << "Page A";
    QTest::newRow("Alt+Left from the address box") << "address"
                                                   << "Alt+Left"
                                                   << "Page A";
    QTest::newRow("Alt+Home goes home") << "page"
                                        << "Alt+Home"
                                        << "Home";
    QTest::newRow("Alt+Home from the toolbar") << "button:Back"
                                               << "Alt+Home"
                                               << "Home";
    QTest::newRow("Enter on the toolbar's Search") << "button:Search"
                                                   << "Return"
                                                   << "Search";
    QTest::newRow("Space on the toolbar's Back") << "button:Back"
                                                 << "Space"
                                                 << "Page A";
}

// Each key runs the toolbar's handler: the busy timer starts with it, as with
// a click, and the view goes where the button takes it.
void KeyboardTest::browserKeys() {
    QFETCH(QString, from);
    QFETCH(QString, key);
    QFETCH(QString, title);
    frmBrowser *w = openBrowser(QStringLiteral("/a"));
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Page A"));
    // The second page gives Back somewhere to go: from Page B it leads to Page A.
    w->brwWebBrowser->Navigate(mServer.url(QStringLiteral("/b")));
    BROWSER_WAIT_COMPARE(w->brwWebBrowser->LocationName(), QStringLiteral("Page B"));
    // The first load must be over, timer included; otherwise the check right after the key would
    // pass on what is left of this load.
    BROWSER_WAIT(!w->brwWebBrowser->Busy() && !w->timTimer->isActive());
    QWidget *start = browserControl(w, from);
    start->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(start->hasFocus() || start->isAncestorOf(QApplication::focusWidget()));
    press(key);
    // Checked without waiting, so the key's handler must have started the navigation by the time
    // press() returns.
    QVERIFY(w->timTimer->isActive() || w->brwWebBrowser->Busy());
    BROWSER_WAIT_COMPARE(w->windowTitle(), title);
}

void KeyboardTest::escapeStopsOnlyALoad() {
    frmBrowser *w = openBrowser(QStringLiteral("/a"));
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Page A"));
    // F5 and Ctrl+R reload, as the Refresh button does.
    const int hits = mServer.hits(QStringLiteral("/a"));
    w->brwWebBrowser->setFocus(Qt::TabFocusReason);
    press(QStringLiteral("F5"));
    QVERIFY(w->timTimer->isActive());
    // The count must rise by exactly one for each key: from 5, say, to 6 after F5 and to 7 after
    // Ctrl+R. The timer is waited for in between so that the two reloads do not overlap.
    BROWSER_WAIT(mServer.hits(QStringLiteral("/a")) == hits + 1);
    BROWSER_WAIT(!w->timTimer->isActive());
    press(QStringLiteral("Ctrl+R"));
    BROWSER_WAIT(mServer.hits(QStringLiteral("/a")) == hits + 2);
    BROWSER_WAIT(!w->timTimer->isActive());

    // A load that does not end by itself: Escape stops it.
    w->brwWebBrowser->Navigate(mServer.url(QStringLiteral("/slow")));
    // Navigate() is called directly here, past the toolbar's handler that would start the busy
    // timer, so the test starts it by hand to give Escape something to stop.
    w->timTimer->start();
    // Once the server has seen the request, the load is really under way and Escape does not come
    // before it.
    BROWSER_WAIT(mServer.hits(QStringLiteral("/slow")) >= 1);
    QVERIFY(w->brwWebBrowser->Busy());
    w->brwWebBrowser->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->brwWebBrowser->isAncestorOf(QApplication::focusWidget()));
    press(QStringLiteral("Escape"));
    // Both checks come straight after the key, without a wait: Escape must end the timer and the
    // load at once, and the window title must go back to the page's name.
    QVERIFY(!w->timTimer->isActive());
    QVERIFY(!w->brwWebBrowser->Busy());
    QCOMPARE(w->windowTitle(), w->brwWebBrowser->LocationName());
    // With nothing loading, Escape changes nothing.
    press(QStringLiteral("Escape"));
    QVERIFY(!w->timTimer->isActive());
}

// Escape, Home and End reach a text field of the page that has the focus.
void KeyboardTest::pageKeepsItsOwnKeys() {
    frmBrowser *w = openBrowser(QStringLiteral("/field"));
    BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Field"));
    BROWSER_WAIT(!w->timTimer->isActive());
    QTRY_VERIFY(w->brwWebBrowser->isAncestorOf(QApplication::focusWidget()));
    // The field takes keys once the page has given it the focus.
    BROWSER_WAIT((press(QStringLiteral("X")), QTest::qWait(50),
                  w->brwWebBrowser->LocationName().startsWith(QLatin1String("keys:"))));
    // The wait above sends X again on each round until the page reports a key, so the title may
    // hold several: "keys: x x Escape Home End". That is why only its end is compared.
    pressAll({QStringLiteral("Escape"), QStringLiteral("Home"), QStringLiteral("End")});
    BROWSER_WAIT(w->brwWebBrowser->LocationName().endsWith(QLatin1String("x Escape Home End")));
    QVERIFY(!w->timTimer->isActive());
}

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included below, after the
// class definition.
LUMIVAR_BROWSER_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
