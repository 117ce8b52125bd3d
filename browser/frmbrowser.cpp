// SPDX-License-Identifier: MIT
#include "frmbrowser.h"

#include "addressbox.h"
#include "addresshistory.h"
#include "captiontext.h"
#include "toolbaricons.h"
#include "webbrowser.h"

#include "run/application.h"
#include "toolkit/accessibility.h"
#include "toolkit/controlerror.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/windowstyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QShortcut>
#include <QTimer>

#include <iterator>
#include <utility>

namespace {

// The toolbar's buttons, left to right, and their pictures in the image list
// in the same order. A key is what the clicks are told apart by and the
// button's tip before translation (context "frmBrowser").
struct ToolbarButton {
    const char *key;
    QImage (*picture)(qreal dpr);
    void (WebBrowser::*command)();
    // The picture points along the bar (Back, Forward) and turns with it.
    bool pointsAlong = false;
};

namespace icons = browser::icons;

const ToolbarButton kToolbarButtons[] = {
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Back"), icons::back, &WebBrowser::GoBack, true},
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Forward"), icons::forward, &WebBrowser::GoForward, true},
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Stop"), icons::stop, &WebBrowser::Stop},
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Refresh"), icons::refresh, &WebBrowser::Refresh},
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Home"), icons::home, &WebBrowser::GoHome},
    //: A toolbar button's tip; the English text is also the button's key, which stays.
    {QT_TRANSLATE_NOOP("frmBrowser", "Search"), icons::search, &WebBrowser::GoSearch},
};

} // namespace

frmBrowser::frmBrowser(QWidget *parent)
    : frmBrowser(browser::Pages(), parent) {}

frmBrowser::frmBrowser(const browser::Pages &pages, QWidget *parent)
    : tk::ClientArea(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    tk::ShowAsFrame(this);
    // No automatic placement: every window opens at the same place on the
    // screen (screen twips), with its designed client size (its own twips).
    using namespace tk::twips;
    setGeometry(screenToPixelsX(3060), screenToPixelsY(3345), toPixelsX(6540), toPixelsY(5130));

    createControls(pages);
    createToolBar();
    createKeys();
    alignTop(tbToolBar);
    alignTop(picAddress);

    // The toolbar is one stop: the button the Tab key reaches in it.
    arrangeTabOrder(
        {brwWebBrowser, lblAddress, cboAddress, tbToolBar, tbToolBar->TabStop(), picAddress});
    brwWebBrowser->setFocus();

    // Creates the native window, after the browser view is in place so that
    // it gets the surface the view needs from the start. It carries no
    // skip-taskbar hint: window managers leave such windows out of their
    // window switchers too (openbox's Alt+Tab, mutter's, KWin's), and a
    // covered browser window could then not be reached from the keyboard. It
    // groups with the program's other windows instead: the same class, the
    // same window group and client leader, the same desktop file.
    tk::NativeTopLevel(this);
}

frmBrowser::~frmBrowser() = default;

// Qt orders only widgets that take focus; the label, the strip, the toolbar
// and the view's frame take none, so each takes it while it is put in place.
void frmBrowser::arrangeTabOrder(std::initializer_list<QWidget *> order) {
    QList<std::pair<QWidget *, Qt::FocusPolicy>> policies;
    for (QWidget *w : order) {
        policies.append({w, w->focusPolicy()});
        if (!(w->focusPolicy() & Qt::TabFocus))
            w->setFocusPolicy(Qt::TabFocus);
    }
    for (auto it = order.begin(); it + 1 != order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
    for (const auto &[w, policy] : policies)
        w->setFocusPolicy(policy);
}

void frmBrowser::createControls(const browser::Pages &pages) {
    timTimer = new QTimer(this);
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

    picAddress = new QWidget(this);
    tk::Move(picAddress, 0, 540, 6540, 675);

    cboAddress = new AddressBox(picAddress);
    tk::Move(cboAddress, 45, 300, 3795, 315);
    connect(cboAddress, &AddressBox::Click, this, [this] {
        tk::unguarded("frmBrowser cboAddress Click", [this] { cboAddress_Click(); });
    });
    connect(cboAddress, &AddressBox::KeyPress, this, &frmBrowser::cboAddress_KeyPress);

    //: The label of the address box; its access key moves the focus there.
    lblAddress = new QLabel(QCoreApplication::translate("frmBrowser", "&Address:"), picAddress);
    tk::Move(lblAddress, 45, 60, 3075, 255);
    lblAddress->setBuddy(cboAddress);
    cboAddress->SetAccessibleName(tk::LabelName(lblAddress->text()));

    brwWebBrowser = new WebBrowser(pages, this);
    tk::Move(brwWebBrowser, 45, 1320, 4440, 3495);
    connect(brwWebBrowser, &WebBrowser::DownloadComplete, this,
            &frmBrowser::brwWebBrowser_DownloadComplete);
    connect(brwWebBrowser, &WebBrowser::NavigateComplete2, this,
            &frmBrowser::brwWebBrowser_NavigateComplete2);
}

void frmBrowser::createToolBar() {
    for (const ToolbarButton &b : kToolbarButtons)
        imlToolbarIcons.Add(QLatin1String(b.key), tk::Drawing(b.picture));

    tbToolBar = new tk::Toolbar(this);
    tbToolBar->setImageList(&imlToolbarIcons, QSize(icons::kSize, icons::kSize));
    int picture = 1;
    for (const ToolbarButton &b : kToolbarButtons) {
        QAction *button =
            tbToolBar->AddButton(QLatin1String(b.key), tk::ButtonStyle::Default,
                                 QCoreApplication::translate("frmBrowser", b.key), picture++);
        if (b.pointsAlong)
            tbToolBar->SetPictureFollowsDirection(button);
    }
    tk::Move(tbToolBar, 0, 0, 6540, 540);
    connect(tbToolBar, &tk::Toolbar::ButtonClick, this, &frmBrowser::tbToolBar_ButtonClick);
    connect(this, &tk::ClientArea::resized, this, &frmBrowser::Form_Resize);
}

// The keys every desktop browser has. Each runs what its toolbar button or
// the address label's access key runs; Escape stops a load only while there is
// one and the page has the focus, and is the page's own key otherwise.
void frmBrowser::createKeys() {
    auto key = [this](QKeySequence sequence, auto handler, QWidget *where = nullptr) {
        auto *shortcut = new QShortcut(sequence, where ? where : this);
        if (where)
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    key(QKeySequence(Qt::ALT | Qt::Key_Left),
        [this] { pressToolbarButton(QStringLiteral("Back")); });
    key(QKeySequence(Qt::ALT | Qt::Key_Right),
        [this] { pressToolbarButton(QStringLiteral("Forward")); });
    for (QKeySequence refresh : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        key(refresh, [this] { pressToolbarButton(QStringLiteral("Refresh")); });
    key(QKeySequence(Qt::ALT | Qt::Key_Home),
        [this] { pressToolbarButton(QStringLiteral("Home")); });
    for (QKeySequence address : {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_F6)})
        key(address, [this] { focusAddressBox(); });
    key(
        QKeySequence(Qt::Key_Escape), [this] { pressToolbarButton(QStringLiteral("Stop")); },
        brwWebBrowser);
}

void frmBrowser::pressToolbarButton(const QString &key) {
    tk::guarded([this, &key] { tbToolBar_ButtonClick(tbToolBar->Buttons(key)); });
}

// As the label's access key does: the focus in the box, its text selected.
void frmBrowser::focusAddressBox() {
    cboAddress->setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit *edit = cboAddress->lineEdit())
        edit->selectAll();
}

void frmBrowser::Show() {
    if (mLoaded) {
        show();
        return;
    }
    mLoaded = true;
    Form_Load();
}

bool frmBrowser::event(QEvent *event) {
    // Escape with no load to stop is the page's: claimed here before the Stop
    // key can take it, it goes on to the page as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            !brwWebBrowser->Busy()) {
            event->accept();
            return true;
        }
    }
    return tk::ClientArea::event(event);
}

// Tab and Shift+Tab go round the stops of the window's Tab order: the page,
// the address box, the toolbar (one stop). Qt's own round would never reach
// the page: the engine's render widget, which the view hands its focus to,
// takes none by Tab.
bool frmBrowser::focusNextPrevChild(bool next) {
    QWidget *const stops[] = {brwWebBrowser, cboAddress, tbToolBar->TabStop()};
    const int count = int(std::size(stops));
    QWidget *focus = focusWidget();
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (focus && stops[i] && (stops[i] == focus || stops[i]->isAncestorOf(focus)))
            at = i;
    }
    if (focus && tbToolBar->isAncestorOf(focus))
        at = count - 1;
    if (at < 0)
        return tk::ClientArea::focusNextPrevChild(next);
    for (int step = 1; step < count; ++step) {
        QWidget *to = stops[(at + (next ? step : count - step)) % count];
        if (to && to->isVisible() && to->isEnabled()) {
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// Qt reads "[*]" in a window title as the place of a modified-mark; a page
// name that holds it is shown as it is. Its controls are not obeyed.
void frmBrowser::setCaption(const QString &text) {
    QString title = browser::captionText(text);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
}

void frmBrowser::Form_Load() {
    tk::Forms::Load(this);
    tk::guarded([this] {
        // Shown as a window opened by the user is: in front, and active.
        show();
        raise();
        activateWindow();
    });
    tk::guarded([this] { tbToolBar->Refresh(); });
    tk::guarded([this] { Form_Resize(); });
    tk::guarded([this] {
        tk::SetLeft(cboAddress, 50);
        tk::SetTop(cboAddress, tk::Top(lblAddress) + tk::Height(lblAddress) + 15);
    });
    if (StartingAddress.isEmpty())
        return;
    tk::guarded([this] { cboAddress->SetText(StartingAddress); });
    tk::guarded([this] { cboAddress->AddItem(cboAddress->Text()); });
    tk::guarded([this] { timTimer->start(); });
    tk::guarded([this] { brwWebBrowser->Navigate(StartingAddress); });
}

void frmBrowser::Form_Resize() {
    tk::guarded([this] { tk::SetWidth(cboAddress, tk::Width(this) - 100); });
    tk::guarded([this] { tk::SetWidth(brwWebBrowser, tk::Width(this) - 100); });
    tk::guarded([this] {
        tk::SetHeight(brwWebBrowser,
                      tk::Height(this) - (tk::Top(picAddress) + tk::Height(picAddress)) - 100);
    });
}

void frmBrowser::refreshCaption() {
    setCaption(brwWebBrowser->LocationName());
}

void frmBrowser::brwWebBrowser_DownloadComplete() {
    tk::guarded([this] { refreshCaption(); });
}

void frmBrowser::brwWebBrowser_NavigateComplete2() {
    tk::guarded([this] { refreshCaption(); });
    // The view's address cannot change while the search runs (nothing else
    // runs on this thread meanwhile), so it is read once rather than for every
    // entry: a read costs far more than a comparison. A failed read still makes
    // the first comparison fail, so the search stops at index 0 as before.
    QString location;
    const bool locationRead = tk::guarded([&] { location = brwWebBrowser->LocationURL(); });
    int found = -1;
    tk::guarded([&] {
        found = browser::FindAddress(
            cboAddress->ListCount(), [this](int i) { return cboAddress->List(i); },
            [&] {
                if (!locationRead)
                    throw tk::ControlError(QStringLiteral("The address cannot be read"));
                return location;
            });
    });
    mbSuppressNavigate = true;
    // The address at the top already (a reload, a frame of the page, a page
    // the view reports as it was typed): removing it and inserting it again
    // leaves the list as it is, but would empty and refill the text field, and
    // each repaint of the field is a composition of the whole window.
    bool atTop = false;
    if (found == 0 && locationRead)
        tk::guarded([&] { atTop = cboAddress->List(0) == location; });
    if (!atTop) {
        if (found >= 0)
            tk::guarded([this, found] { cboAddress->RemoveItem(found); });
        tk::guarded([this] { cboAddress->InsertItem(0, brwWebBrowser->LocationURL()); });
    }
    tk::guarded([this] { cboAddress->SetListIndex(0); });
    mbSuppressNavigate = false;
}

void frmBrowser::cboAddress_Click() {
    if (mbSuppressNavigate)
        return;
    timTimer->start();
    brwWebBrowser->Navigate(cboAddress->Text());
}

void frmBrowser::cboAddress_KeyPress(int keyAscii) {
    tk::guarded([this, keyAscii] {
        if (keyAscii == 13)
            cboAddress_Click();
    });
}

void frmBrowser::timTimer_Timer() {
    tk::unguarded("frmBrowser timTimer Timer", [this] {
        if (brwWebBrowser->Busy()) {
            //: The caption while a page loads.
            setCaption(QCoreApplication::translate("frmBrowser", "Working..."));
        } else {
            timTimer->stop();
            refreshCaption();
        }
    });
}

void frmBrowser::tbToolBar_ButtonClick(QAction *button) {
    tk::guarded([this] { timTimer->start(); });
    QString key;
    tk::guarded([button, &key] { key = tk::Toolbar::Key(button); });
    for (const ToolbarButton &b : kToolbarButtons) {
        if (key != QLatin1String(b.key))
            continue;
        if (b.command == &WebBrowser::Stop) {
            // A stopped load leaves the busy caption at once.
            tk::guarded([this] { timTimer->stop(); });
            tk::guarded([this] { brwWebBrowser->Stop(); });
            tk::guarded([this] { refreshCaption(); });
        } else {
            tk::guarded([this, &b] { (brwWebBrowser->*b.command)(); });
        }
        return;
    }
}
