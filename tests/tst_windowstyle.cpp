// SPDX-License-Identifier: MIT
// The native-window layer over X11, on a private X server without a window
// manager: what it asks of a window manager never waits for one that is not
// there, and making a window's native window leaves its owner's children alone.
#include "testmain.h"

#include "toolkit/windowstyle.h"
#include "toolkit/x11.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QWidget>

#include <cstdlib>

namespace {

using tk::x11::atom;
using tk::x11::rootWindow;

// Announces a window manager on the root window the way one does, with a
// check window and the list of what it supports, but nothing answers.
class SilentWindowManager {
public:
    SilentWindowManager(xcb_connection_t *c, bool checkWindowExists)
        : mC(c) {
        const xcb_window_t r = rootWindow(c);
        mCheck = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, mCheck, r, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, mCheck, check, XCB_ATOM_WINDOW, 32, 1,
                            &mCheck);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, r, check, XCB_ATOM_WINDOW, 32, 1, &mCheck);
        const xcb_atom_t supported[] = {atom(c, "_NET_REQUEST_FRAME_EXTENTS"),
                                        atom(c, "_NET_FRAME_EXTENTS")};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, r, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                            32, 2, supported);
        if (!checkWindowExists) // a manager that is gone leaves its root properties
            xcb_destroy_window(c, mCheck);
        xcb_flush(c);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        mExists = checkWindowExists;
    }
    ~SilentWindowManager() {
        const xcb_window_t r = rootWindow(mC);
        xcb_delete_property(mC, r, atom(mC, "_NET_SUPPORTING_WM_CHECK"));
        xcb_delete_property(mC, r, atom(mC, "_NET_SUPPORTED"));
        if (mExists)
            xcb_destroy_window(mC, mCheck);
        xcb_flush(mC);
    }

private:
    xcb_connection_t *mC;
    xcb_window_t mCheck = XCB_WINDOW_NONE;
    bool mExists = false;
};

} // namespace

class WindowStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void frameRequest_data();
    void frameRequest();
    void nativeTopLevelLeavesOwnerChildrenAlone();
};

void WindowStyleTest::initTestCase() {
    if (!tk::x11::connection())
        QSKIP("needs an X server");
}

void WindowStyleTest::frameRequest_data() {
    QTest::addColumn<int>("manager"); // 0 none, 1 one that never answers, 2 one that is gone
    QTest::addColumn<bool>("managed");
    QTest::newRow("no window manager") << 0 << false;
    QTest::newRow("a manager that never answers") << 1 << true;
    QTest::newRow("a manager that is gone") << 2 << false;
}

// Whatever the display, the request returns (the test would hang otherwise)
// and tells no frame it was not told.
void WindowStyleTest::frameRequest() {
    QFETCH(int, manager);
    QFETCH(bool, managed);
    std::unique_ptr<SilentWindowManager> wm;
    if (manager > 0)
        wm = std::make_unique<SilentWindowManager>(tk::x11::connection(), manager == 1);
    QWidget window;
    const tk::FrameExtents extents = tk::RequestFrameExtents(&window, 200);
    QCOMPARE(extents.managed, managed);
    QVERIFY(!extents.known);
    QCOMPARE(extents.margins, QMargins());
    QVERIFY(window.internalWinId() || !managed);
}

// winId() on a dialog with an owner would make the owner's other children
// native windows; the native window of a top-level window is made alone.
void WindowStyleTest::nativeTopLevelLeavesOwnerChildrenAlone() {
    QWidget owner;
    auto *bar = new QMenuBar(&owner);
    auto *label = new QLabel(QStringLiteral("client"), &owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto *dialog = new QDialog(&owner);
    QVERIFY(tk::NativeTopLevel(dialog) != 0);
    QVERIFY(dialog->internalWinId());
    QCOMPARE(tk::NativeTopLevel(label), quintptr(0)); // not a window
    for (QWidget *child : {static_cast<QWidget *>(bar), static_cast<QWidget *>(label)}) {
        QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow), child->metaObject()->className());
        QVERIFY2(!child->internalWinId(), child->metaObject()->className());
    }
    QVERIFY(tk::KeepOutOfTaskbar(dialog));
    QVERIFY(tk::IsKeptOutOfTaskbar(dialog));
    // What the window manager will read, read as it reads it.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(dialog->winId()),
                                          QStringLiteral("_NET_WM_STATE")});
    QVERIFY(xprop.waitForFinished(30000));
    const QByteArray state = xprop.readAllStandardOutput();
    QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR") &&
                 state.contains("_NET_WM_STATE_SKIP_PAGER"),
             state.constData());
    QVERIFY(!bar->internalWinId());
}

LUMIVAR_TEST_MAIN(WindowStyleTest)
#include "tst_windowstyle.moc"
