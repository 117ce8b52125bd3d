// SPDX-License-Identifier: MIT
// What screen readers see of the windows, read through Qt's accessibility
// interface as the desktop's accessibility bridge reads it: each control's
// role and name, windows as frames with their captions, nothing of a window
// that is gone, a visible keyboard focus on the empty panes, and menus with
// the entries they draw, each announced by its name as it is highlighted.
#include "browser_testmain.h"
#include "direction.h"
#include "httpserver.h"
#include "listening.h"
#include "modalhelper.h"
#include "scaledcopy.h"

#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/addressbox.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "mainwindow/frmmain.h"
#include "toolkit/accessibility.h"
#include "toolkit/splitter.h"
#include "toolkit/statusbar.h"
#include "toolkit/textdirection.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

using lumivar::test::HttpServer;

namespace {

// Roles compared as hexadecimal text, as Qt's headers list them.
QString roleName(QAccessible::Role role) {
    return QString::number(int(role), 16);
}

// The interfaces below `root`, depth first.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &out) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        out << child;
        collect(child, out);
    }
}

// Everything an assistive tool asks of an interface and all below it, as the
// desktop's bridge asks it: each child with its texts, state and place, and of
// each table its headers (the bridge reads a column's header through the cell
// in row 0 of that column, whether or not the table has rows) and its cells.
int walk(QAccessibleInterface *iface) {
    int visited = 1;
    for (QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        (void)iface->text(t);
    (void)iface->state();
    (void)iface->rect();
    (void)iface->role();
    (void)iface->parent();
    (void)iface->focusChild();
    if (QAccessibleTableInterface *table = iface->tableInterface()) {
        (void)table->caption();
        (void)table->summary();
        (void)table->selectedCells();
        for (int c = 0; c < table->columnCount(); ++c) {
            (void)table->columnDescription(c);
            if (QAccessibleInterface *top = table->cellAt(0, c))
                (void)top->text(QAccessible::Name);
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            (void)table->rowDescription(r);
            for (int c = 0; c < table->columnCount(); ++c) {
                if (QAccessibleInterface *cell = table->cellAt(r, c))
                    visited += walk(cell);
            }
        }
    }
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        (void)iface->indexOfChild(child);
        visited += walk(child);
    }
    return visited;
}

// What the bridge does with each notification: it finds the object (or the
// child) the notification is about and reads it.
int gNotifications = 0;
void readLikeTheBridge(QAccessibleEvent *event) {
    ++gNotifications;
    if (QAccessibleInterface *iface = event->accessibleInterface())
        walk(iface);
}

bool inTree(QObject *object, QAccessibleInterface *root) {
    QList<QAccessibleInterface *> all;
    collect(root, all);
    for (QAccessibleInterface *iface : all) {
        if (iface->object() == object)
            return true;
    }
    return false;
}

// A menu's children as the bridge lists them: "-" for a separator, else the
// entry's name. Each child knows its place and its parent.
QStringList menuChildren(QAccessibleInterface *menu) {
    QStringList out;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface *child = menu->child(i);
        if (!child) {
            out << QStringLiteral("(no child %1)").arg(i);
            continue;
        }
        if (menu->indexOfChild(child) != i || child->parent() != menu)
            out << QStringLiteral("(child %1 misplaced)").arg(i);
        out << (child->role() == QAccessible::Separator ? QStringLiteral("-")
                                                        : child->text(QAccessible::Name));
    }
    return out;
}

// The entries an open menu draws: those it lays out with a size.
QStringList drawnEntries(const QMenu *menu) {
    QStringList out;
    for (QAction *a : menu->actions()) {
        if (!menu->actionGeometry(a).isEmpty())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(u'&'));
    }
    return out;
}

// The names of the entries menus announce as highlighted, read as the
// bridge reads a notification once it has passed the program's own handler.
QStringList gAnnounced;
QAccessible::UpdateHandler gProgramHandler = nullptr;

// And the entries that come onto a menu ("came NAME at N") or leave it
// ("left NAME"; "-" for a separator), as the bridge tells them.
QStringList gEntryChanges;

void recordMenuNotes(QAccessibleEvent *event) {
    if (gProgramHandler)
        gProgramHandler(event);
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::Focus && qobject_cast<QMenu *>(event->object())) {
        gAnnounced << (iface ? iface->text(QAccessible::Name) : QStringLiteral("(nothing)"));
        return;
    }
    const bool came = event->type() == QAccessible::ObjectCreated;
    if (!iface || !qobject_cast<QAction *>(event->object()) ||
        (!came && event->type() != QAccessible::ObjectDestroyed))
        return;
    const QString name = iface->role() == QAccessible::Separator ? QStringLiteral("-")
                                                                 : iface->text(QAccessible::Name);
    QAccessibleInterface *menu = iface->parent();
    gEntryChanges << (came
                          ? QStringLiteral("came %1 at %2").arg(name).arg(menu->indexOfChild(iface))
                          : QStringLiteral("left %1").arg(name));
}

// On the bus run of this test (on a session bus of its own, where the
// program always reads itself to the accessibility bus) the accessibility
// bus is started, as a screen reader starting would, and read to: the
// notifications then reach the desktop's bridge too. False only if that
// fails; nothing to do on other runs.
bool busReadWhereAsked() {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") || QAccessible::isActive())
        return true;
    // The accessibility bus starts when it is first asked for.
    QProcess ask;
    ask.start(QStringLiteral("/usr/bin/dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
               QStringLiteral("org.a11y.Bus.GetAddress")});
    if (!ask.waitForFinished(30000) || ask.exitCode() != 0)
        return false;
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000);
}

// The program's own update handler, which a listening scope replaces: the
// recorder hands each notification on to it first.
QAccessible::UpdateHandler programHandler() {
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

// A recent-file entry of the File menu shown for a case's length, then
// hidden and nameless again as the window keeps it; none for nullptr.
class ShownRecentFile {
public:
    explicit ShownRecentFile(QAction *entry)
        : mEntry(entry) {
        if (mEntry) {
            mEntry->setText(QStringLiteral("&report.txt"));
            mEntry->setVisible(true);
        }
    }
    ~ShownRecentFile() {
        if (mEntry) {
            mEntry->setVisible(false);
            mEntry->setText(QString());
        }
    }
    ShownRecentFile(const ShownRecentFile &) = delete;
    ShownRecentFile &operator=(const ShownRecentFile &) = delete;
    QAction *get() const { return mEntry; }
    explicit operator bool() const { return mEntry; }

private:
    QAction *mEntry;
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void controls_data();
    void controls();
    void oneControlClaimsTheFocus_data();
    void oneControlClaimsTheFocus();
    void pageIsOneTree();
    void pageSaysWhenTheFocusComesAndGoes();
    void hiddenControlsAreNotRead_data();
    void hiddenControlsAreNotRead();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void windowNameFollowsCaption();
    void addressBoxValueIsTheAddress();
    void toolbarButtonNamesStayWithTheirKeys();
    void labelName_data();
    void labelName();

    void unloadedSplashLeavesTheTree();
    void closedBrowserWindowLeavesTheTree();
    void closedAboutBoxLeavesTheTree();

    void tabBetweenEmptyPanesShowsTheFocus();

    void splitterReadsItsPosition();
    void splitterValueIsTheShareInsideItsLimits_data();
    void splitterValueIsTheShareInsideItsLimits();
    void splitterMovesAreTold_data();
    void splitterMovesAreTold();
    void toolbarActionsClickTheButton_data();
    void toolbarActionsClickTheButton();
    void aboutBoxReadsTextsBeforeButtons();
    void aboutBoxDescriptionSaysWhatItShows();
    void topLevelWindowsAreTheShownOnes_data();
    void topLevelWindowsAreTheShownOnes();
    void paneWithItemsIsReadAsATable_data();
    void paneWithItemsIsReadAsATable();
    void walkingTheMainWindowWarnsOfNothing_data();
    void walkingTheMainWindowWarnsOfNothing();

    void fileMenuListsTheEntriesShown_data();
    void fileMenuListsTheEntriesShown();
    void menuListsWhatItDraws_data();
    void menuListsWhatItDraws();
    void menuBarTitlesAreReadInTheirBar();
    void submenuHangsBelowItsEntry();
    void walkingTheFileMenuAnnouncesEachEntry_data();
    void walkingTheFileMenuAnnouncesEachEntry();
    void entriesComingAndLeavingAreTold_data();
    void entriesComingAndLeavingAreTold();

private:
    QWidget *window(const QString &which) const;
    QObject *control(const QString &which, const QString &path) const;

    HttpServer mServer;
    std::unique_ptr<frmMain> mMain;
    QPointer<frmBrowser> mBrowser;
    std::unique_ptr<frmAbout> mAbout;
};

void AccessibilityTest::initTestCase() {
    QVERIFY(mServer.start());
    mServer.page(QStringLiteral("/page"), QStringLiteral("Readable Page"),
                 QStringLiteral("<p>Text <a id=l href='#here'>a link</a></p>"));
    mServer.page(QStringLiteral("/content"), QStringLiteral("Content"),
                 QStringLiteral("<h1>Reachable heading</h1>"));

    mMain = std::make_unique<frmMain>();
    mMain->Load();
    mMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mMain.get()));

    mBrowser = new frmBrowser;
    mBrowser->StartingAddress = mServer.url(QStringLiteral("/page"));
    mBrowser->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mBrowser.data()));
    BROWSER_WAIT_COMPARE(mBrowser->windowTitle(), QStringLiteral("Readable Page"));

    mAbout = std::make_unique<frmAbout>(mMain.get());
    mAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(mAbout.get()));
}

void AccessibilityTest::cleanupTestCase() {
    mAbout.reset();
    delete mBrowser;
    mMain.reset();
}

QWidget *AccessibilityTest::window(const QString &which) const {
    if (which == QLatin1String("main"))
        return mMain.get();
    if (which == QLatin1String("browser"))
        return mBrowser.data();
    return mAbout.get();
}

// `path` names a control: "." the window itself, "button:KEY" a toolbar
// button, "menu:N" the menu bar's Nth title, "edit:NAME" the line edit of a
// box, anything else an object name (or member name) inside the window.
QObject *AccessibilityTest::control(const QString &which, const QString &path) const {
    QWidget *w = window(which);
    if (path == QLatin1String("."))
        return w;
    if (path == QLatin1String("toolbar"))
        return which == QLatin1String("main") ? mMain->tbToolBar : mBrowser->tbToolBar;
    if (path.startsWith(QLatin1String("button:"))) {
        const tk::Toolbar *bar =
            which == QLatin1String("main") ? mMain->tbToolBar : mBrowser->tbToolBar;
        return bar->ButtonWidget(path.mid(7));
    }
    if (which == QLatin1String("main")) {
        if (path == QLatin1String("tvTreeView"))
            return mMain->tvTreeView;
        if (path == QLatin1String("lvListView"))
            return mMain->lvListView;
        if (path == QLatin1String("lvListView.icons"))
            return mMain->lvListView->iconView();
        if (path == QLatin1String("lvListView.report"))
            return mMain->lvListView->reportView();
        if (path == QLatin1String("lblTitle(0)"))
            return mMain->lblTitle[0];
        if (path == QLatin1String("status(1)"))
            return mMain->sbStatusBar->PanelWidget(1);
        if (path == QLatin1String("statusbar"))
            return mMain->sbStatusBar;
        if (path == QLatin1String("menuBar"))
            return mMain->menuBar;
    }
    if (which == QLatin1String("browser")) {
        if (path == QLatin1String("cboAddress"))
            return mBrowser->cboAddress;
        if (path == QLatin1String("cboAddress.edit"))
            return mBrowser->cboAddress->lineEdit();
        if (path == QLatin1String("lblAddress"))
            return mBrowser->lblAddress;
    }
    return w->findChild<QObject *>(path);
}

void AccessibilityTest::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    auto row = [](const char *tag, const char *window, const char *path, QAccessible::Role role,
                  const char *name) {
        QTest::newRow(tag) << QString::fromLatin1(window) << QString::fromLatin1(path) << int(role)
                           << QString::fromUtf8(name);
    };
    row("main window is a frame with its caption", "main", ".", QAccessible::Window, "Lumivar");
    for (const char *key : {"Back", "Forward", "Cut", "Copy", "Paste", "Delete", "Properties",
                            "View Large Icons", "View Small Icons", "View List", "View Details"}) {
        const QByteArray tag = QByteArray("main button ") + key;
        const QByteArray path = QByteArray("button:") + key;
        // The view buttons toggle: pressed or not, as a check box reads.
        const bool toggles = QByteArray(key).startsWith("View ");
        row(tag.constData(), "main", path.constData(),
            toggles ? QAccessible::CheckBox : QAccessible::Button, key);
    }
    row("tree pane by its title", "main", "tvTreeView", QAccessible::Tree, "TreeView");
    row("list pane by its title", "main", "lvListView", QAccessible::Client, "ListView");
    row("list pane's icon view", "main", "lvListView.icons", QAccessible::List, "ListView");
    row("list pane's report view", "main", "lvListView.report", QAccessible::Tree, "ListView");
    row("pane title", "main", "lblTitle(0)", QAccessible::StaticText, " TreeView:");
    row("status text panel", "main", "status(1)", QAccessible::StaticText, "Status");
    row("menu bar", "main", "menuBar", QAccessible::MenuBar, "");
    row("toolbar by its View menu item", "main", "toolbar", QAccessible::ToolBar, "Toolbar");
    row("status bar by its View menu item", "main", "statusbar", QAccessible::StatusBar,
        "Status Bar");
    // A split pane: screen readers say its position on the focus and after a move.
    row("splitter as a split pane", "main", "imgSplitter", QAccessible::Splitter, "Splitter");

    row("browser window is a frame with the page's name", "browser", ".", QAccessible::Window,
        "Readable Page");
    for (const char *key : {"Back", "Forward", "Stop", "Refresh", "Home", "Search"}) {
        const QByteArray tag = QByteArray("browser button ") + key;
        const QByteArray path = QByteArray("button:") + key;
        row(tag.constData(), "browser", path.constData(), QAccessible::Button, key);
    }
    row("address box by its label", "browser", "cboAddress", QAccessible::ComboBox, "Address");
    row("address field by its label", "browser", "cboAddress.edit", QAccessible::EditableText,
        "Address");
    row("address label", "browser", "lblAddress", QAccessible::StaticText, "Address:");
    row("browser toolbar", "browser", "toolbar", QAccessible::ToolBar, "Toolbar");

    row("About box with its caption", "about", ".", QAccessible::Dialog, "About Lumivar");
    row("OK button", "about", "cmdOK", QAccessible::Button, "OK");
    row("System Info button", "about", "cmdSysInfo", QAccessible::Button, "System Info...");
    row("title label", "about", "lblTitle", QAccessible::StaticText, "Lumivar");
    row("version label", "about", "lblVersion", QAccessible::StaticText, "Version 1.0.0");
    row("description label", "about", "lblDescription", QAccessible::StaticText, "App Description");
    row("disclaimer label", "about", "lblDisclaimer", QAccessible::StaticText, "Warning: ...");
    row("About box's picture", "about", "picIcon", QAccessible::Graphic, "Application icon");
}

void AccessibilityTest::controls() {
    QFETCH(QString, window);
    QFETCH(QString, path);
    QFETCH(int, role);
    QFETCH(QString, name);

    // The report view is read while it is the view shown.
    if (path == QLatin1String("lvListView.report"))
        mMain->lvListView->SetView(tk::ListView::Details);
    auto largeIcons = qScopeGuard([&] { mMain->lvListView->SetView(tk::ListView::LargeIcons); });
    QObject *object = control(window, path);
    QVERIFY2(object, qPrintable(path));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(iface);
    QVERIFY(iface->isValid());
    QCOMPARE(roleName(iface->role()), roleName(QAccessible::Role(role)));
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Each control hangs in its window's tree, where the bridge finds it.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(this->window(window));
    if (path != QLatin1String("."))
        QVERIFY2(inTree(object, root), qPrintable(path));
}

void AccessibilityTest::oneControlClaimsTheFocus_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("claim");
    const QString document = QStringLiteral("page ") + roleName(QAccessible::WebDocument);
    QTest::newRow("the page") << QStringList{"page"} << document;
    QTest::newRow("the address field") << QStringList{"cboAddress.edit"} << "QLineEdit";
    QTest::newRow("a toolbar button") << QStringList{"button:Back"} << "QToolButton";
    QTest::newRow("another window") << QStringList{"page", "main"} << "";
    QTest::newRow("back from another window") << QStringList{"page", "main", "browser"} << document;
    QTest::newRow("a click into the page") << QStringList{"cboAddress.edit", "click"} << document;
    QTest::newRow("the address field after a click into the page")
        << QStringList{"click", "cboAddress.edit"} << "QLineEdit";
    const QString link = QStringLiteral("page ") + roleName(QAccessible::Link);
    QTest::newRow("a link in the page") << QStringList{"link"} << link;
    QTest::newRow("the address field after a link in the page")
        << QStringList{"link", "cboAddress.edit"} << "QLineEdit";
    QTest::newRow("another window after a link in the page") << QStringList{"link", "main"} << "";
}

// Of everything a screen reader finds in the browser window, the page's own
// objects among them, only what has the keyboard focus claims it: neither the
// address box around its field, nor the view's frames around the page, nor
// the page while the keyboard is elsewhere in the window or in another one.
void AccessibilityTest::oneControlClaimsTheFocus() {
    QFETCH(QStringList, steps);
    QFETCH(QString, claim);
    // The engine reads the page out only while a screen reader is there.
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    auto restore = qScopeGuard([&] { QAccessible::setActive(wasActive); });
    auto activate = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("main")) {
            QVERIFY(activate(mMain.get()));
            continue;
        }
        QVERIFY(activate(mBrowser.data()));
        if (step == QLatin1String("browser"))
            continue;
        if (step == QLatin1String("link")) {
            mBrowser->brwWebBrowser->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(mBrowser->brwWebBrowser->hasFocus());
            // As a screen reader moves the keyboard to an object of the page.
            QAccessibleInterface *link = nullptr;
            BROWSER_WAIT([&] {
                QList<QAccessibleInterface *> all;
                collect(QAccessible::queryAccessibleInterface(mBrowser->brwWebBrowser), all);
                for (QAccessibleInterface *iface : std::as_const(all))
                    link = !link && iface->role() == QAccessible::Link ? iface : link;
                return link != nullptr;
            }());
            QVERIFY(link->actionInterface());
            link->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            BROWSER_WAIT(link->state().focused);
            continue;
        }
        if (step == QLatin1String("click")) {
            QWidget *view = mBrowser->brwWebBrowser;
            QTest::mouseClick(mBrowser->windowHandle(), Qt::LeftButton, {},
                              view->mapTo(mBrowser.data(), view->rect().center()));
            QTRY_VERIFY(view->hasFocus());
            continue;
        }
        QWidget *target = step == QLatin1String("page")
                              ? mBrowser->brwWebBrowser
                              : static_cast<QWidget *>(control(QStringLiteral("browser"), step));
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
    }
    auto claims = [this] {
        QList<QAccessibleInterface *> all;
        collect(QAccessible::queryAccessibleInterface(mBrowser.data()), all);
        QStringList out;
        for (QAccessibleInterface *iface : std::as_const(all)) {
            if (!iface->state().focused)
                continue;
            // The page's objects are the engine's, some with an object of
            // their own that is no widget.
            QObject *object = iface->object();
            out << (object && object->isWidgetType()
                        ? QString::fromLatin1(object->metaObject()->className())
                        : QStringLiteral("page ") + roleName(iface->role()));
        }
        return out.join(QStringLiteral(", "));
    };
    // The engine tells the page of its focus a little later.
    QTRY_COMPARE(claims(), claim);
}

// The page is read as one tree from the window down: each object's parent is
// the one it was reached from, at the index it was reached at, each the same
// object however often it is reached; the page's texts and actions are there.
void AccessibilityTest::pageIsOneTree() {
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    auto restore = qScopeGuard([&] { QAccessible::setActive(wasActive); });
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(mBrowser->brwWebBrowser);
    QAccessibleInterface *link = nullptr;
    BROWSER_WAIT([&] {
        QList<QAccessibleInterface *> all;
        collect(control, all);
        for (QAccessibleInterface *iface : std::as_const(all))
            link = !link && iface->role() == QAccessible::Link ? iface : link;
        return link != nullptr;
    }());
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("a link"));
    QVERIFY(link->actionInterface());
    QVERIFY(link->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::setFocusAction()));
    QCOMPARE(control->childCount(), 1);
    QAccessibleInterface *document = control->child(0);
    QCOMPARE(document->role(), QAccessible::WebDocument);
    QCOMPARE(document->text(QAccessible::Name), QStringLiteral("Readable Page"));
    QList<QAccessibleInterface *> nodes{control};
    int checked = 0;
    while (!nodes.isEmpty()) {
        QAccessibleInterface *node = nodes.takeLast();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            QVERIFY(child);
            QCOMPARE(node->child(i), child);
            QCOMPARE(child->parent(), node);
            QCOMPARE(node->indexOfChild(child), i);
            QCOMPARE(QAccessible::accessibleInterface(QAccessible::uniqueId(child)), child);
            nodes << child;
            ++checked;
        }
    }
    QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));
    // From the link up, the same way down.
    QAccessibleInterface *up = link;
    while (up && up != control)
        up = up->parent();
    QCOMPARE(up, control);
}

// What the page says of its focus as the keyboard comes and goes, read as the
// bridge reads it when told: the object's focus then.
QStringList gPageFocusNotes;
void notePageFocus(QAccessibleEvent *event) {
    if (event->type() != QAccessible::StateChanged ||
        !static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().focused)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || iface->object())
        return;
    gPageFocusNotes << (iface->state().focused ? QStringLiteral("focused")
                                               : QStringLiteral("unfocused"));
}

// The engine tells of focus moves inside the page alone: a screen reader is
// also told when the keyboard leaves the page for the address field or
// another window, and when it comes back.
void AccessibilityTest::pageSaysWhenTheFocusComesAndGoes() {
    mBrowser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mBrowser.data()));
    mBrowser->cboAddress->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(mBrowser->cboAddress->hasFocus());
    gPageFocusNotes.clear();
    const lumivar::test::ListeningScope listening(notePageFocus);
    QVERIFY(listening.listening());
    mBrowser->brwWebBrowser->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(mBrowser->brwWebBrowser->hasFocus());
    mMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mMain.get()));
    mBrowser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mBrowser.data()));
    QTRY_VERIFY(mBrowser->brwWebBrowser->hasFocus());
    mBrowser->cboAddress->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(mBrowser->cboAddress->hasFocus());
    QCOMPARE(gPageFocusNotes, (QStringList{"focused", "unfocused", "focused", "unfocused"}));
}

void AccessibilityTest::hiddenControlsAreNotRead_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("mode"); // the list pane's
    QTest::newRow("main window, large icons") << "main" << int(tk::ListView::LargeIcons);
    QTest::newRow("main window, details") << "main" << int(tk::ListView::Details);
    QTest::newRow("browser window") << "browser" << int(tk::ListView::LargeIcons);
}

// A hidden widget is not on the screen and not in its window's tree (the
// toolbar's button for the buttons that do not fit while all fit, the list
// pane's view of another mode, the strip that shows only during a drag); a
// shown one is, and its place among its siblings is the one it is told.
void AccessibilityTest::hiddenControlsAreNotRead() {
    QFETCH(QString, window);
    QFETCH(int, mode);
    mMain->lvListView->SetView(mode);
    auto largeIcons = qScopeGuard([&] { mMain->lvListView->SetView(tk::ListView::LargeIcons); });
    QWidget *w = this->window(window);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
    QList<QAccessibleInterface *> all;
    collect(root, all);
    QSet<QObject *> read;
    for (QAccessibleInterface *iface : std::as_const(all)) {
        QObject *object = iface->object();
        if (!object || !object->isWidgetType())
            continue;
        read << object;
        // A closed menu is read below its title in the menu bar.
        if (object->inherits("QMenu"))
            continue;
        auto *widget = static_cast<QWidget *>(object);
        QVERIFY2(!widget->isHidden(),
                 qPrintable(QStringLiteral("hidden %1 (%2) is read")
                                .arg(QString::fromLatin1(object->metaObject()->className()),
                                     object->objectName())));
        if (QAccessibleInterface *parent = iface->parent())
            QCOMPARE(parent->child(parent->indexOfChild(iface)), iface);
    }
    // The window, its strips and bars: every child they show is read.
    int shown = 0;
    QList<QWidget *> containers = {w};
    for (QObject *object : std::as_const(read)) {
        if (object->inherits("QToolBar") || object->inherits("QStatusBar") ||
            QByteArray(object->metaObject()->className()) == "QWidget")
            containers << static_cast<QWidget *>(object);
    }
    for (QWidget *container : std::as_const(containers)) {
        for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden() || child->inherits("QMenu") ||
                child->inherits("QFocusFrame"))
                continue;
            ++shown;
            QVERIFY2(read.contains(child),
                     qPrintable(QStringLiteral("shown %1 (%2) is not read")
                                    .arg(QString::fromLatin1(child->metaObject()->className()),
                                         child->objectName())));
        }
    }
    QVERIFY(shown > 5);
    if (window == QLatin1String("main")) {
        QWidget *hiddenView = mMain->lvListView->reportView();
        if (mode == tk::ListView::Details)
            hiddenView = mMain->lvListView->iconView();
        QVERIFY(!read.contains(hiddenView));
    }
}

void AccessibilityTest::everyFocusableControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("browser window") << QStringLiteral("browser");
    QTest::newRow("About box") << QStringLiteral("about");
}

// A control the keyboard reaches, or a button the mouse does, is never
// announced as a nameless "button" or "tree".
void AccessibilityTest::everyFocusableControlIsNamed() {
    QFETCH(QString, window);
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(this->window(window)), all);
    int checked = 0;
    for (QAccessibleInterface *iface : std::as_const(all)) {
        const QAccessible::State state = iface->state();
        if (state.invisible || state.offscreen)
            continue;
        const bool button =
            iface->role() == QAccessible::Button || iface->role() == QAccessible::CheckBox;
        // The web view's own document is named by the page; the engine's
        // inner surface is not a control of ours.
        QObject *object = iface->object();
        if (!object || object->inherits("QQuickWidget") ||
            QByteArray(object->metaObject()->className()).contains("WebEngine") ||
            QByteArray(object->metaObject()->className()).contains("Delegate"))
            continue;
        if (!state.focusable && !button)
            continue;
        ++checked;
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 (%2) has no name")
                                .arg(QString::fromLatin1(object->metaObject()->className()),
                                     object->objectName())));
    }
    QVERIFY(checked >= 2);
}

void AccessibilityTest::windowNameFollowsCaption() {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(mBrowser.data());
    QCOMPARE(iface->role(), QAccessible::Window);
    mBrowser->setWindowTitle(QStringLiteral("Working..."));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Working..."));
    mBrowser->setWindowTitle(QStringLiteral("Readable Page"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Readable Page"));
}

// The address is read as what the box holds, never as its name, also after
// the user has typed another one.
void AccessibilityTest::addressBoxValueIsTheAddress() {
    AddressBox *box = mBrowser->cboAddress;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(iface->text(QAccessible::Value), mServer.url(QStringLiteral("/page")));
    box->SetText(QStringLiteral("127.0.0.1:1/typed"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Address"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("127.0.0.1:1/typed"));
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(box->lineEdit());
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Address"));
    QCOMPARE(edit->text(QAccessible::Value), QStringLiteral("127.0.0.1:1/typed"));
    QVERIFY(iface->state().editable);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    box->SetText(mServer.url(QStringLiteral("/page")));
}

// A pressed view button keeps its name; its state says it is pressed.
void AccessibilityTest::toolbarButtonNamesStayWithTheirKeys() {
    QToolButton *details = mMain->tbToolBar->ButtonWidget(QStringLiteral("View Details"));
    details->click();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(details);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("View Details"));
    QVERIFY(iface->state().checkable);
    QVERIFY(iface->state().checked);
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("View Details"));
}

void AccessibilityTest::labelName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("leading blank and colon") << " TreeView:"
                                             << "TreeView";
    QTest::newRow("access key") << "&Address:"
                                << "Address";
    QTest::newRow("doubled ampersand is one") << "Cut && Paste:"
                                              << "Cut & Paste";
    QTest::newRow("no colon") << "Plain"
                              << "Plain";
    QTest::newRow("colon inside stays") << " Time: now"
                                        << "Time: now";
    QTest::newRow("empty") << ""
                           << "";
}

void AccessibilityTest::labelName() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(tk::LabelName(title), name);
}

// The splash leaves the application's tree when it is unloaded, not when Qt
// gets round to deleting it.
void AccessibilityTest::unloadedSplashLeavesTheTree() {
    auto *splash = new frmSplash;
    QPointer<frmSplash> guard(splash);
    splash->Show();
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(inTree(splash, app));
    splash->Unload();
    QVERIFY(!inTree(splash, app));
    QTRY_VERIFY(guard.isNull());
    QVERIFY(inTree(mMain.get(), app));
}

void AccessibilityTest::closedBrowserWindowLeavesTheTree() {
    auto *w = new frmBrowser;
    QPointer<frmBrowser> guard(w);
    w->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(inTree(w, app));
    w->close();
    QTRY_VERIFY(guard.isNull());
    QVERIFY(!inTree(w, app));
}

// The About box is one instance, shown again and again; closed, it is gone
// from the tree, and each showing puts it back with its caption.
void AccessibilityTest::closedAboutBoxLeavesTheTree() {
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        QString caption;
        lumivar::test::onNextModal([&](QWidget *box) {
            seen = inTree(box, app);
            caption = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            static_cast<frmAbout *>(box)->cmdOK->click();
        });
        frmAbout::ShowModal(mMain.get());
        QVERIFY(seen);
        QCOMPARE(caption, QStringLiteral("About Lumivar"));
        QVERIFY(frmAbout::instance());
        QVERIFY(!inTree(frmAbout::instance(), app));
    }
}

// Tab from the empty tree pane to the empty list pane: whichever holds the
// focus draws an indicator the other one does not.
void AccessibilityTest::tabBetweenEmptyPanesShowsTheFocus() {
    mAbout->hide();
    mMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mMain.get()));
    mMain->lvListView->SetView(tk::ListView::LargeIcons);
    QWidget *tree = mMain->tvTreeView;
    QWidget *list = mMain->lvListView->iconView();

    tree->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(tree->hasFocus());
    const QImage treeFocused = tree->grab().toImage();
    const QImage listUnfocused = list->grab().toImage();

    // Tab moves on until it reaches the list pane.
    for (int i = 0; i < 10 && !list->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    const QImage listFocused = list->grab().toImage();
    const QImage treeUnfocused = tree->grab().toImage();

    QVERIFY2(treeFocused != treeUnfocused, "the focused tree pane looks unfocused");
    QVERIFY2(listFocused != listUnfocused, "the focused list pane looks unfocused");
    // A click shows it as well as a key does.
    tree->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(tree->hasFocus());
    QCOMPARE(tree->grab().toImage(), treeFocused);
}

namespace {

// The width of the area the splitter divides, in twips.
double splitArea(const frmMain *w) {
    return tk::twips::fromPixelsX(w->imgSplitter->parentWidget()->width());
}

} // namespace

// The splitter's value is the tree pane's share of the window in percent,
// within the limits a drag has; a screen reader that sets it moves the split
// as a drag there would.
void AccessibilityTest::splitterReadsItsPosition() {
    mMain->SetWidth(6500);
    mMain->SizeControls(2000);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(mMain->imgSplitter);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Splitter);
    QVERIFY(iface->state().focusable);
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    const double area = splitArea(mMain.get());
    const double share = mMain->tvTreeView->Width() / area * 100;
    QCOMPARE(value->currentValue().toDouble(), share);
    // In a window 6500 twips wide a key step is close to 3%: whole percent.
    QCOMPARE(iface->text(QAccessible::Value), QString::number(share, 'f', 0));
    QCOMPARE(value->minimumStepSize().toDouble(), 1.0);
    QCOMPARE(value->minimumValue().toDouble(), 1500 / area * 100);
    QCOMPARE(value->maximumValue().toDouble(), (mMain->Width() - 1500) / area * 100);

    value->setCurrentValue(46.0);
    QVERIFY2(std::fabs(tk::Left(mMain->imgSplitter) - 0.46 * area) <= 15,
             qPrintable(QString::number(tk::Left(mMain->imgSplitter))));
    QCOMPARE(mMain->tvTreeView->Width(), tk::Left(mMain->imgSplitter));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("46"));
    value->setCurrentValue(1.0);
    QCOMPARE(value->currentValue().toDouble(), value->minimumValue().toDouble());
    QCOMPARE(tk::Left(mMain->imgSplitter), tk::twips::fromPixelsX(tk::twips::toPixelsX(1500)));
    value->setCurrentValue(1e9);
    QCOMPARE(value->currentValue().toDouble(), value->maximumValue().toDouble());
    QVERIFY(std::fabs(tk::Left(mMain->imgSplitter) - (mMain->Width() - 1500)) <= 15);
    // What is no number moves nothing.
    const double split = tk::Left(mMain->imgSplitter);
    for (const QVariant &nonsense : {QVariant(qQNaN()), QVariant(qInf()), QVariant(u"left"_qs)})
        value->setCurrentValue(nonsense);
    QCOMPARE(tk::Left(mMain->imgSplitter), split);

    mAbout->hide();
    mMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mMain.get()));
    mMain->imgSplitter->TakeFocus();
    QVERIFY(iface->state().focused);
    QTest::keyClick(mMain->imgSplitter, Qt::Key_Escape);
    QVERIFY(!iface->state().focused);
}

void AccessibilityTest::splitterValueIsTheShareInsideItsLimits_data() {
    QTest::addColumn<double>("width"); // the window's outer width, twips
    QTest::addColumn<double>("split"); // the split asked for
    QTest::addColumn<int>("decimals"); // of the reading
    // A key step is 180 twips: in a window of 36000 twips half a percent,
    // which whole percent would not always tell from the place before.
    for (double width : {6500.0, 5317.0, 5333.3, 7211.0, 36000.0}) {
        for (double split : {100.0, 1500.0, 2003.0, 1e9}) {
            QTest::addRow("width %g, split %g", width, split)
                << width << split << (width > 20000 ? 1 : 0);
        }
    }
}

// The handle stands on whole pixels, so the split it shows lies a fraction of
// a pixel from where it was asked for, also past a limit: a screen reader is
// told the tree pane's share, never outside the limits it is told, and says
// it as finely as a key step needs.
void AccessibilityTest::splitterValueIsTheShareInsideItsLimits() {
    QFETCH(double, width);
    QFETCH(double, split);
    QFETCH(int, decimals);
    mMain->SetWidth(width);
    mMain->SizeControls(split);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(mMain->imgSplitter);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    const double current = value->currentValue().toDouble();
    const double minimum = value->minimumValue().toDouble();
    const double maximum = value->maximumValue().toDouble();
    QCOMPARE(value->minimumStepSize().toDouble(), std::pow(10.0, -decimals));
    QVERIFY2(minimum <= current && current <= maximum,
             qPrintable(QStringLiteral("%1 <= %2 <= %3").arg(minimum).arg(current).arg(maximum)));
    QCOMPARE(iface->text(QAccessible::Value), QString::number(current, 'f', decimals));
    // Within a pixel of where the handle stands.
    const double area = splitArea(mMain.get());
    QVERIFY2(std::fabs(current / 100 * area - tk::Left(mMain->imgSplitter)) <= 15,
             qPrintable(QStringLiteral("%1% of %2 at %3")
                            .arg(current)
                            .arg(area)
                            .arg(tk::Left(mMain->imgSplitter))));
}

namespace {

// The values the splitter handle tells screen readers it changed to.
QObject *gToldBy = nullptr;
QList<double> gTold;
void noteValueChange(QAccessibleEvent *event) {
    if (event->type() == QAccessible::ValueChanged && event->object() == gToldBy)
        gTold << static_cast<QAccessibleValueChangeEvent *>(event)->value().toDouble();
}

} // namespace

void AccessibilityTest::splitterMovesAreTold_data() {
    lumivar::test::addDirectionColumn();
    QTest::addColumn<QByteArray>("variable"); // the scale variable the row runs with
    QTest::addColumn<QByteArray>("value");
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) {
        row("at 96 dpi") << QByteArray() << QByteArray();
        row("at 192 dpi") << QByteArray("QT_FONT_DPI") << QByteArray("192");
        row("at scale 2") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2");
    });
}

// A screen reader reads the splitter's position as the tree pane's share of
// the window in percent. Each key that moves the handle tells it the new
// share once, as the handle then reads it; the arrow that points at the list
// pane makes it larger, in a mirrored window too; a key that moves nothing
// tells nothing; and a wider window makes the same split a smaller share.
void AccessibilityTest::splitterMovesAreTold() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    if (!lumivar::test::runsAtScale(variable, value)) {
        lumivar::test::runRowAtScale("splitterMovesAreTold", variable, value);
        return;
    }
    mAbout->hide();
    const lumivar::test::LayoutDirectionScope scope(direction);
    const auto window = std::make_unique<frmMain>();
    frmMain *w = window.get();
    w->Load();
    w->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->SetWidth(6500);
    w->SizeControls(2000);
    gToldBy = w->imgSplitter;
    gTold.clear();
    // Qt tells of changes only while a screen reader listens: the test
    // listens as the desktop's bridge does once a reader starts.
    const lumivar::test::ListeningScope listening(noteValueChange);
    QVERIFY(listening.listening());
    auto restore = qScopeGuard([] { gToldBy = nullptr; });
    QAccessibleValueInterface *reading =
        QAccessible::queryAccessibleInterface(w->imgSplitter)->valueInterface();
    QVERIFY(reading);
    const auto share = [reading] {
        return reading->currentValue().toDouble();
    };
    const auto area = [w] {
        return tk::twips::fromPixelsX(w->imgSplitter->parentWidget()->width());
    };
    // The share is the tree pane's, to a pixel.
    const double onePixel = tk::twips::kPerInch / tk::twips::dpiX();
    const auto isTheTreePanes = [&] {
        return std::fabs(share() / 100 * area() - w->tvTreeView->Width()) <= onePixel * 1.01;
    };
    const bool mirrored = direction == Qt::RightToLeft;
    const Qt::Key towardsList = mirrored ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key towardsTree = mirrored ? Qt::Key_Right : Qt::Key_Left;

    w->tvTreeView->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->tvTreeView->hasFocus());
    QTest::keyClick(w->tvTreeView, Qt::Key_F8);
    QVERIFY(w->imgSplitter->hasFocus());
    QVERIFY(gTold.isEmpty());
    const double start = share();
    QVERIFY2(isTheTreePanes(), qPrintable(QString::number(start)));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double by; // twips
    } presses[] = {{towardsList, Qt::NoModifier, 180},
                   {towardsList, Qt::ShiftModifier, 720},
                   {towardsTree, Qt::NoModifier, -180}};
    for (const auto &press : presses) {
        const double before = share();
        gTold.clear();
        QTest::keyClick(w->imgSplitter, press.key, press.modifiers);
        const QString what = QStringLiteral("%1 by %2 from %3% to %4%")
                                 .arg(QKeySequence(press.key | press.modifiers).toString())
                                 .arg(press.by)
                                 .arg(before)
                                 .arg(share());
        QCOMPARE(gTold, QList<double>{share()});
        QVERIFY2(std::fabs((share() - before) / 100 * area() - press.by) <= onePixel * 1.01,
                 qPrintable(what));
        QVERIFY2(isTheTreePanes(), qPrintable(what));
    }

    gTold.clear();
    QTest::keyClick(w->imgSplitter, Qt::Key_End);
    QCOMPARE(gTold, QList<double>{share()});
    QVERIFY(std::fabs(share() - reading->maximumValue().toDouble()) / 100 * area() <= onePixel);
    gTold.clear();
    QTest::keyClick(w->imgSplitter, towardsList);
    QCOMPARE(gTold, QList<double>{});

    gTold.clear();
    QTest::keyClick(w->imgSplitter, Qt::Key_Escape);
    QVERIFY(!w->imgSplitter->hasFocus());
    QCOMPARE(gTold, QList<double>{share()});
    QCOMPARE(share(), start);

    gTold.clear();
    w->SetWidth(9000);
    QTRY_VERIFY(!gTold.isEmpty());
    QTRY_COMPARE(gTold.constLast(), share());
    QVERIFY2(share() < start, qPrintable(QStringLiteral("%1% then %2%").arg(start).arg(share())));
    QVERIFY(isTheTreePanes());
}

void AccessibilityTest::toolbarActionsClickTheButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");        // the list pane's mode after it
    QTest::addColumn<QString>("message"); // the box it shows; empty: none

    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle View Small Icons") << "View Small Icons" << toggle << 1 << QString();
    QTest::newRow("press View List") << "View List" << press << 2 << QString();
    QTest::newRow("toggle View Details") << "View Details" << toggle << 3 << QString();
    QTest::newRow("toggle the pressed button") << "View Large Icons" << toggle << 0 << QString();
    QTest::newRow("press the pressed button") << "View Large Icons" << press << 0 << QString();
    QTest::newRow("press Back") << "Back" << press << 0 << "Add 'Back' button code.";
    QTest::newRow("press Cut") << "Cut" << press << 0 << "Add 'mnuEditCut_Click' code.";
}

// Each action a button offers runs what a click runs: the view buttons select
// their mode, the group stays exclusive and the pressed one stays pressed;
// a plain button runs its command.
void AccessibilityTest::toolbarActionsClickTheButton() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(QString, message);
    tk::Toolbar *bar = mMain->tbToolBar;
    bar->ButtonWidget(QStringLiteral("View Large Icons"))->click();
    QCOMPARE(mMain->lvListView->View(), 0);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar->ButtonWidget(button));
    QVERIFY(iface && iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    int clicks = 0;
    const auto counted = connect(bar, &tk::Toolbar::ButtonClick, this, [&clicks] { ++clicks; });
    // A box is answered; where none is due, one that shows is caught at once.
    const lumivar::test::DueBox box(!message.isEmpty());
    const auto &seen = box.seen;
    iface->actionInterface()->doAction(action);
    disconnect(counted);
    QCOMPARE(clicks, 1);
    if (!message.isEmpty()) {
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, message);
    }
    QCOMPARE(mMain->lvListView->View(), mode);
    static const char *const keys[] = {"View Large Icons", "View Small Icons", "View List",
                                       "View Details"};
    for (int m = 0; m < 4; ++m) {
        QAccessibleInterface *view =
            QAccessible::queryAccessibleInterface(bar->ButtonWidget(QLatin1String(keys[m])));
        QCOMPARE(bool(view->state().checked), m == mode);
        QCOMPARE(tk::Toolbar::Value(bar->Buttons(QLatin1String(keys[m]))), m == mode ? 1 : 0);
    }
    if (message.isEmpty())
        QVERIFY2(!seen->shown, qPrintable(seen->title));
}

// The box is read from the top: its picture, by name, then its texts, then
// its buttons.
void AccessibilityTest::aboutBoxReadsTextsBeforeButtons() {
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(mAbout.get());
    QStringList order;
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface *child = box->child(i);
        if (child && child->object())
            order << child->object()->objectName();
    }
    const QStringList expected = {QStringLiteral("picIcon"),       QStringLiteral("lblTitle"),
                                  QStringLiteral("lblVersion"),    QStringLiteral("lblDescription"),
                                  QStringLiteral("lblDisclaimer"), QStringLiteral("cmdOK"),
                                  QStringLiteral("cmdSysInfo")};
    QCOMPARE(order, expected);
}

// A screen reader says a dialog's caption and then its description when the
// dialog has no text of three words or more: the box's description is what
// it shows, from the top, at each showing, never doubled.
void AccessibilityTest::aboutBoxDescriptionSaysWhatItShows() {
    const QString expected =
        QStringLiteral("Lumivar. Version 1.0.0. App Description. Warning: ...");
    QCOMPARE(QAccessible::queryAccessibleInterface(mAbout.get())->text(QAccessible::Description),
             expected);
    for (int round = 0; round < 2; ++round) {
        QString description;
        lumivar::test::onNextModal([&](QWidget *box) {
            description =
                QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
            static_cast<frmAbout *>(box)->cmdOK->click();
        });
        frmAbout::ShowModal(mMain.get());
        QCOMPARE(description, expected);
    }
}

void AccessibilityTest::topLevelWindowsAreTheShownOnes_data() {
    QTest::addColumn<int>("browsers");
    QTest::newRow("no browser window") << 0;
    QTest::newRow("one browser window") << 1;
    QTest::newRow("five browser windows") << 5;
}

// The application's top-level accessible windows are the windows on the
// screen, with no frame for a web view's off-screen surface; what a page
// holds is read through its window's view.
void AccessibilityTest::topLevelWindowsAreTheShownOnes() {
    QFETCH(int, browsers);
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    mBrowser->hide();
    QList<QPointer<frmBrowser>> opened;
    auto closeAll = qScopeGuard([&] {
        for (const QPointer<frmBrowser> &w : std::as_const(opened))
            delete w.data();
        mBrowser->show();
        QAccessible::setActive(wasActive);
    });
    for (int i = 0; i < browsers; ++i) {
        auto *w = new frmBrowser;
        opened << w;
        w->StartingAddress = mServer.url(QStringLiteral("/content"));
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    for (const QPointer<frmBrowser> &w : std::as_const(opened))
        BROWSER_WAIT_COMPARE(w->windowTitle(), QStringLiteral("Content"));

    QSet<QObject *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            shown << w;
    }
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QSet<QObject *> listed;
    for (int i = 0; i < app->childCount(); ++i) {
        QAccessibleInterface *child = app->child(i);
        QVERIFY(child);
        QVERIFY2(child->text(QAccessible::Name) != QLatin1String("Offscreen"),
                 "an off-screen surface is listed as a window");
        QVERIFY(!child->state().invisible);
        QCOMPARE(app->indexOfChild(child), i);
        listed << child->object();
    }
    QCOMPARE(listed, shown);
    QVERIFY(listed.contains(mMain.get()));
    // Qt itself has an off-screen window for every view.
    int offscreen = 0;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        offscreen += !w->isVisible() && w->inherits("QQuickWindow");
    QVERIFY(offscreen >= browsers);

    for (const QPointer<frmBrowser> &w : std::as_const(opened)) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(w->brwWebBrowser);
        BROWSER_WAIT([&] {
            QList<QAccessibleInterface *> below;
            collect(view, below);
            for (QAccessibleInterface *iface : std::as_const(below)) {
                if (iface->text(QAccessible::Name).contains(QLatin1String("Reachable heading")))
                    return true;
            }
            return false;
        }());
    }
}

void AccessibilityTest::paneWithItemsIsReadAsATable_data() {
    QTest::addColumn<bool>("tree");
    QTest::addColumn<bool>("listening");
    QTest::newRow("list pane") << false << false;
    QTest::newRow("tree pane") << true << false;
    QTest::newRow("list pane, a screen reader listening") << false << true;
}

namespace {

// How a pane's item view reads: as Qt reads an item view, a table of cells,
// whose first cell is "item"; or with nothing to read, no table and no child.
void checkPaneReading(QAbstractItemView *view, bool readsTheItem) {
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(reading->role(),
             qobject_cast<QListView *>(view) ? QAccessible::List : QAccessible::Tree);
    if (!readsTheItem) {
        QVERIFY(!reading->tableInterface());
        QCOMPARE(reading->childCount(), 0);
        return;
    }
    QVERIFY(reading->tableInterface());
    // A tree lays out its rows on the next turn of the event loop, and is
    // read by its rows as laid out.
    QTRY_COMPARE(reading->tableInterface()->rowCount(), 1);
    QAccessibleInterface *cell = reading->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("item"));
}

} // namespace

// An empty pane has no table to read; once it holds an item it is read as Qt
// reads an item view (a table of cells), and empty again, as an empty list.
// The list pane's view of another mode is hidden and has nothing to read
// either, until its mode is chosen. With a screen reader listening from the
// pane's creation on, each notification is read as it comes, and the reading
// is the same: the notifications of the model taken, the first item come,
// the mode changed and the last item gone find the reading that fits what
// the pane then shows, and none asks for a cell that is not there.
void AccessibilityTest::paneWithItemsIsReadAsATable() {
    QFETCH(bool, tree);
    QFETCH(bool, listening);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    gNotifications = 0;
    std::optional<lumivar::test::ListeningScope> scope;
    if (listening) {
        scope.emplace(readLikeTheBridge);
        QVERIFY(scope->listening());
    }
    QWidget window;
    auto *list = new tk::ListView(&window);
    auto *treePane = new tk::TreeView(&window);
    treePane->move(0, 200);
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAbstractItemView *view = tree ? static_cast<QAbstractItemView *>(treePane) : list->iconView();
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    QVERIFY(model);
    checkPaneReading(view, false);
    model->appendRow(new QStandardItem(QStringLiteral("item")));
    checkPaneReading(view, true);
    if (!tree) {
        QAccessibleInterface *full = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(full->childCount(), 1);
        QCOMPARE(full->child(0)->text(QAccessible::Name), QStringLiteral("item"));
        checkPaneReading(list->reportView(), false);
        list->SetView(tk::ListView::Details);
        checkPaneReading(list->reportView(), true);
        checkPaneReading(list->iconView(), false);
        list->SetView(tk::ListView::List);
        checkPaneReading(list->iconView(), true);
        checkPaneReading(list->reportView(), false);
    }
    model->removeRows(0, 1);
    checkPaneReading(view, false);
    if (!tree)
        checkPaneReading(list->reportView(), false);
    if (listening)
        QVERIFY2(gNotifications > 0, "no notification was read");
}

void AccessibilityTest::walkingTheMainWindowWarnsOfNothing_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("large icons") << int(tk::ListView::LargeIcons);
    QTest::newRow("small icons") << int(tk::ListView::SmallIcons);
    QTest::newRow("list") << int(tk::ListView::List);
    QTest::newRow("details") << int(tk::ListView::Details);
}

// A screen reader walks the whole window, the list pane's view that is not
// shown included; nothing of that reaches standard error as a warning.
void AccessibilityTest::walkingTheMainWindowWarnsOfNothing() {
    QFETCH(int, mode);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // As with a screen reader running: notifications are read as they come,
    // from the window's creation on.
    gNotifications = 0;
    const lumivar::test::ListeningScope listening(readLikeTheBridge);
    QVERIFY(listening.listening());
    auto fresh = std::make_unique<frmMain>();
    fresh->Load();
    fresh->Show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    fresh->lvListView->SetView(mode);
    // Each empty pane, the list pane's view of another mode included, is read
    // as an empty list or tree, as it was from its creation.
    const QList<QAbstractItemView *> panes = {fresh->tvTreeView, fresh->lvListView->iconView(),
                                              fresh->lvListView->reportView()};
    for (QAbstractItemView *pane : panes) {
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(pane);
        QVERIFY2(!reading->tableInterface(), qPrintable(pane->objectName()));
        QCOMPARE(reading->childCount(), 0);
    }
    const int visited = walk(QAccessible::queryAccessibleInterface(fresh.get()));
    fresh->lvListView->SetView(mode == tk::ListView::Details ? tk::ListView::LargeIcons
                                                             : tk::ListView::Details);
    walk(QAccessible::queryAccessibleInterface(fresh.get()));
    fresh.reset();
    QVERIFY2(visited > 20, qPrintable(QString::number(visited)));
    QVERIFY2(gNotifications > 0, "no notification was read");
}

void AccessibilityTest::fileMenuListsTheEntriesShown_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("recent");
    QTest::addColumn<QStringList>("children");
    const QStringList loaded{"Open...", "Find",   "-",          "Send to", "-", "New",  "-",
                             "Delete",  "Rename", "Properties", "-",       "-", "Close"};
    QStringList withRecent = loaded;
    withRecent.insert(11, QStringLiteral("report.txt"));
    QTest::newRow("closed") << false << 0 << loaded;
    QTest::newRow("open") << true << 0 << loaded;
    QTest::newRow("closed, a recent file shown") << false << 2 << withRecent;
    QTest::newRow("open, a recent file shown") << true << 2 << withRecent;
}

// The File menu's hidden recent-file entries and the hidden separator after
// them are not read, open or closed; a recent-file entry that is shown is,
// in its place, and leaves again once hidden.
void AccessibilityTest::fileMenuListsTheEntriesShown() {
    QFETCH(bool, open);
    QFETCH(int, recent);
    QFETCH(QStringList, children);
    QMenu *menu = mMain->mnuFile;
    const ShownRecentFile shown(recent ? mMain->mnuFileMRU[recent] : nullptr);
    auto restore = qScopeGuard([menu] { menu->hide(); });
    if (open) {
        menu->popup(mMain->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(drawnEntries(menu), children);
    }
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(menuChildren(iface), children);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QCOMPARE(child->state().invisible, !open);
        QCOMPARE(roleName(child->role()),
                 roleName(children.at(i) == QLatin1String("-") ? QAccessible::Separator
                                                               : QAccessible::MenuItem));
    }
    // The menu hangs below its title in the menu bar, as Qt reads a menu.
    QAccessibleInterface *title = iface->parent();
    QVERIFY(title);
    QCOMPARE(title->text(QAccessible::Name), QStringLiteral("File"));
    QCOMPARE(title->child(0), iface);
    if (shown) {
        shown.get()->setVisible(false);
        children.removeAll(QStringLiteral("report.txt"));
        QCOMPARE(menuChildren(iface), children);
    }
}

void AccessibilityTest::menuListsWhatItDraws_data() {
    QTest::addColumn<QString>("entries"); // "-" a line, "(X)" a hidden X
    QTest::addColumn<bool>("folds");
    QTest::addColumn<QString>("read");
    QTest::newRow("lines at both ends, folded") << "-,A,B,-" << true << "A,B";
    QTest::newRow("lines around hidden entries, folded") << "A,-,(B),(C),-,D" << true << "A,-,D";
    QTest::newRow("a hidden line between two, folded") << "A,-,(-),-,D" << true << "A,-,D";
    QTest::newRow("hidden entries at the end, folded") << "A,-,(B)" << true << "A";
    QTest::newRow("lines kept where the menu does not fold")
        << "-,A,-,(B),(-),-,D,-" << false << "-,A,-,-,D,-";
    QTest::newRow("nothing shown") << "(A),(-)" << true << "";
}

// A menu's children are the entries it draws, whether it folds separators or
// not: no line it folds away, nothing hidden.
void AccessibilityTest::menuListsWhatItDraws() {
    QFETCH(QString, entries);
    QFETCH(bool, folds);
    QFETCH(QString, read);
    tk::Menu menu;
    menu.setSeparatorsCollapsible(folds);
    for (QString entry : entries.split(u',')) {
        const bool hidden = entry.startsWith(u'(');
        if (hidden)
            entry = entry.mid(1, entry.size() - 2);
        QAction *a = entry == QLatin1String("-") ? menu.addSeparator() : menu.addAction(entry);
        a->setVisible(!hidden);
    }
    const QStringList expected = read.isEmpty() ? QStringList() : read.split(u',');
    QCOMPARE(menuChildren(QAccessible::queryAccessibleInterface(&menu)), expected);
    menu.popup(QPoint(0, 0));
    if (!expected.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(drawnEntries(&menu), expected);
    }
    QCOMPARE(menuChildren(QAccessible::queryAccessibleInterface(&menu)), expected);
}

// The menu bar's titles are read in their bar, on the screen, each with its
// menu below it, also after a narrow window had moved some of them into the
// bar's menu of the titles that do not fit.
void AccessibilityTest::menuBarTitlesAreReadInTheirBar() {
    QMenuBar *bar = mMain->menuBar;
    const QList<QAction *> titles = bar->actions();
    const QSize size = mMain->size();
    auto restore = qScopeGuard([&] { mMain->resize(size); });
    // The bar's menu of the titles that do not fit.
    auto overflow = [&] {
        for (QMenu *menu : bar->findChildren<QMenu *>()) {
            if (menu->actions().contains(titles.last()))
                return true;
        }
        return false;
    };
    mMain->resize(QSize(bar->actionGeometry(titles.at(1)).right(), size.height()));
    QTRY_VERIFY2(overflow(),
                 qPrintable(QStringLiteral("%1 %2").arg(mMain->width()).arg(bar->width())));
    mMain->resize(size);
    QTRY_COMPARE(bar->width(), size.width());
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barInterface->childCount(), int(titles.size()));
    for (int i = 0; i < int(titles.size()); ++i) {
        QAccessibleInterface *title = barInterface->child(i);
        QVERIFY(title);
        QCOMPARE(title->text(QAccessible::Name), titles.at(i)->text().remove(u'&'));
        QCOMPARE(title->parent(), barInterface);
        QVERIFY2(!title->state().invisible, qPrintable(title->text(QAccessible::Name)));
        QVERIFY(barInterface->rect().contains(title->rect()));
        QAccessibleInterface *menu = title->child(0);
        QVERIFY(menu);
        QCOMPARE(menu->object(), titles.at(i)->menu());
        QCOMPARE(menu->parent(), title);
    }
}

// A submenu is read as the one child of the entry that opens it, and that
// entry offers to open it; a hidden entry before it moves nothing.
void AccessibilityTest::submenuHangsBelowItsEntry() {
    tk::Menu menu;
    menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
    tk::Menu *sub = new tk::Menu(QStringLiteral("&More"), &menu);
    sub->addAction(QStringLiteral("Inside"));
    menu.addMenu(sub);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&menu);
    QCOMPARE(menuChildren(iface), QStringList{"More"});
    QAccessibleInterface *entry = iface->child(0);
    QCOMPARE(entry->childCount(), 1);
    QAccessibleInterface *subInterface = entry->child(0);
    QCOMPARE(subInterface->object(), sub);
    QCOMPARE(subInterface->parent(), entry);
    QCOMPARE(menuChildren(subInterface), QStringList{"Inside"});
    QVERIFY(entry->state().hasPopup);
    QCOMPARE(entry->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::showMenuAction()});
}

void AccessibilityTest::walkingTheFileMenuAnnouncesEachEntry_data() {
    QTest::addColumn<int>("recent");
    QTest::addColumn<QStringList>("said");
    const QStringList loaded{"Open...", "Find",       "Send to", "New",    "Delete",
                             "Rename",  "Properties", "Close",   "Open..."};
    QStringList withRecent = loaded;
    withRecent.insert(7, QStringLiteral("report.txt"));
    QTest::newRow("as loaded") << 0 << loaded;
    QTest::newRow("a recent file shown") << 3 << withRecent;
}

// Walked with the Down key, the File menu announces each entry it
// highlights by that entry's name, past the hidden entries too, and around
// to the first again. Qt's menu announces only while the platform's
// accessibility listens, as for a screen reader.
void AccessibilityTest::walkingTheFileMenuAnnouncesEachEntry() {
    QFETCH(int, recent);
    QFETCH(QStringList, said);
    // Nor is an entry looked up where the menu has none (Qt warns then).
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY2(busReadWhereAsked(), "the accessibility bus did not start");
    QMenu *menu = mMain->mnuFile;
    gAnnounced.clear();
    gProgramHandler = programHandler();
    lumivar::test::ListeningScope listening(recordMenuNotes);
    QVERIFY(listening.listening());
    const ShownRecentFile shown(recent ? mMain->mnuFileMRU[recent] : nullptr);
    auto restore = qScopeGuard([menu] { menu->hide(); });
    menu->popup(mMain->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QStringList highlighted;
    for (qsizetype i = 0; i < said.size(); ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        highlighted << menu->activeAction()->text().remove(u'&');
    }
    QCOMPARE(highlighted, said);
    QCOMPARE(gAnnounced, said);
}

void AccessibilityTest::entriesComingAndLeavingAreTold_data() {
    QTest::addColumn<QString>("entries"); // none: the File menu
    QTest::addColumn<bool>("folds");
    QTest::addColumn<QStringList>("told");
    // An entry of the File menu, which folds nothing: shown, then hidden.
    QTest::newRow("a recent file")
        << QString() << false << QStringList{"came report.txt at 11", "left report.txt"};
    // The line above the last entry of a folding menu folds and unfolds
    // with it.
    QTest::newRow("the last entry of a folding menu")
        << "A,-,B" << true << QStringList{"left -", "left B", "came - at 1", "came B at 2"};
}

// A screen reader that keeps a menu's children is told when an entry comes
// onto the menu or leaves it; a change that leaves the menu's screen as it
// was (the caption of a hidden entry) is not told.
void AccessibilityTest::entriesComingAndLeavingAreTold() {
    QFETCH(QString, entries);
    QFETCH(bool, folds);
    QFETCH(QStringList, told);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY2(busReadWhereAsked(), "the accessibility bus did not start");
    tk::Menu own;
    own.setSeparatorsCollapsible(folds);
    for (const QString &entry : entries.split(u',', Qt::SkipEmptyParts)) {
        if (entry == QLatin1String("-"))
            own.addSeparator();
        else
            own.addAction(entry);
    }
    const bool file = entries.isEmpty();
    QMenu *menu = file ? mMain->mnuFile : &own;
    QAction *changed = file ? mMain->mnuFileMRU[2] : own.actions().last();
    // Read once, as a screen reader reads the menu before it changes.
    QVERIFY(QAccessible::queryAccessibleInterface(menu)->childCount() > 0);
    gEntryChanges.clear();
    gProgramHandler = programHandler();
    lumivar::test::ListeningScope listening(recordMenuNotes);
    QVERIFY(listening.listening());
    auto restore = qScopeGuard([&] {
        if (file) {
            changed->setVisible(false);
            changed->setText(QString());
        }
    });
    if (file) {
        changed->setText(QStringLiteral("&report.txt"));
        QCOMPARE(gEntryChanges, QStringList());
    }
    changed->setVisible(!changed->isVisible());
    changed->setVisible(!changed->isVisible());
    QCOMPARE(gEntryChanges, told);
}

LUMIVAR_BROWSER_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
