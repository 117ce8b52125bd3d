// SPDX-License-Identifier: MIT
// The browser window's address box and the search of its history, without the
// web engine.
#include "listening.h"
#include "testmain.h"

#include "browser/addressbox.h"
#include "browser/addresshistory.h"
#include "browser/captiontext.h"
#include "browser/pagedialog.h"
#include "toolkit/controlerror.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>

#include <functional>

class TestBrowserAddress : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row. Renaming only one of the two leaves the test without its rows.
    void findAddress_data();
    void findAddress();

    void clickOnEachSelection_data();
    void clickOnEachSelection();
    void enterAndFocusLossSelectNothing_data();
    void enterAndFocusLossSelectNothing();
    void selectingTheShownEntryLeavesTheField();
    void keyPressCarriesCharacterCode();
    void listEditsAndTheirLimits();
    void screenReadersReachTheHistory_data();
    void screenReadersReachTheHistory();
    void closedHistoryClaimsNothing();

    void roomOnScreen_data();
    void roomOnScreen();
    void captionText_data();
    void captionText();
};

void TestBrowserAddress::findAddress_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("failingEntry");   // -1: every entry reads
    QTest::addColumn<int>("failingAddress"); // the comparison at which the address fails, -1: never
    QTest::addColumn<int>("found");
    const QStringList abc = {QStringLiteral("http://a/"), QStringLiteral("http://b/"),
                             QStringLiteral("http://c/")};
    QTest::newRow("at the top") << abc << QStringLiteral("http://a/") << -1 << -1 << 0;
    QTest::newRow("further down") << abc << QStringLiteral("http://c/") << -1 << -1 << 2;
    QTest::newRow("not there") << abc << QStringLiteral("http://d/") << -1 << -1 << -1;
    QTest::newRow("empty list") << QStringList() << QStringLiteral("http://a/") << -1 << -1 << -1;
    // With equal entries the lowest index wins: "y" stands at 1 and 2, and 1 is the answer.
    QTest::newRow("first of two equal")
        << QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y")})
        << QStringLiteral("y") << -1 << -1 << 1;
    // This row and the next two pin an exact comparison. A capital letter, a trailing blank or a
    // missing slash each make a different address, so the answer is -1 although a similar entry
    // exists.
    QTest::newRow("letter case differs") << abc << QStringLiteral("http://B/") << -1 << -1 << -1;
    QTest::newRow("no trimming") << abc << QStringLiteral("http://b/ ") << -1 << -1 << -1;
    QTest::newRow("no slash added") << abc << QStringLiteral("http://b") << -1 << -1 << -1;
    // A failed read does not escape as an exception; the search ends and answers the index it had
    // reached. Here entry 0 differs, entry 1 throws, and the result is 1 even though the wanted
    // address stands at 2.
    QTest::newRow("entry fails to read") << abc << QStringLiteral("http://c/") << 1 << -1 << 1;
    QTest::newRow("address fails to read") << abc << QStringLiteral("http://c/") << -1 << 0 << 0;
    // Entries are read one by one as needed: the match at 0 ends the search, so the bad entry at 2
    // is not touched.
    QTest::newRow("match before the failure") << abc << QStringLiteral("http://a/") << 2 << -1 << 0;
}

void TestBrowserAddress::findAddress() {
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    QFETCH(int, failingEntry);
    QFETCH(int, failingAddress);
    QFETCH(int, found);
    int addressReads = 0;
    const auto entryAt = [&](int i) {
        if (i == failingEntry)
            throw tk::ControlError(QStringLiteral("entry"));
        return entries.at(i);
    };
    const auto address = [&] {
        // The counter starts at 0 and is raised even by a read that throws, so failingAddress
        // names the comparison counted from 0, and -1 matches none.
        if (addressReads++ == failingAddress)
            throw tk::ControlError(QStringLiteral("address"));
        return current;
    };
    QCOMPARE(browser::FindAddress(static_cast<int>(entries.size()), entryAt, address), found);
    // The address is read afresh for each comparison made.
    if (failingEntry < 0 && failingAddress < 0)
        QCOMPARE(addressReads, found < 0 ? entries.size() : found + 1);
}

namespace {

// A shown window with an address box of three entries and a second field that can take the focus
// away. Both children belong to the window and are deleted with it, so they need no cleanup here.
struct Box {
    QWidget window;
    AddressBox *box = new AddressBox(&window);
    QLineEdit *other = new QLineEdit(&window);
    Box() {
        other->move(0, 60);
        for (const char *e : {"http://a/", "http://b/", "http://c/"})
            box->AddItem(QLatin1String(e));
        // Showing comes last so that the children appear together with the window; a child added
        // to a visible window would need a show of its own.
        window.show();
    }
    // Chooses an entry the way a keyboard user does, through the open list. QTRY_VERIFY returns
    // from this helper only: if the list does not open, the test is marked as failed but its
    // caller continues.
    void pick(int index) {
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        // This only moves the highlight in the list; the Return that follows makes the choice.
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
};

using BoxAction = std::function<void(Box &)>;

} // namespace

// Lets a data column hold the action. The macro has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(BoxAction)

void TestBrowserAddress::clickOnEachSelection_data() {
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<BoxAction>("act");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("endIndex");
    QTest::addColumn<QString>("endText");
    using Act = BoxAction;
    QTest::newRow("user picks another entry")
        << 0 << Act([](Box &b) { b.pick(2); }) << 1 << 2 << QStringLiteral("http://c/");
    // Picking the entry that is already current changes no index, so a signal tied to index
    // changes would miss it; one Click is still expected.
    QTest::newRow("user picks the selected entry")
        << 1 << Act([](Box &b) { b.pick(1); }) << 1 << 1 << QStringLiteral("http://b/");
    QTest::newRow("arrow down on the closed box")
        << 0 << Act([](Box &b) { QTest::keyClick(b.box, Qt::Key_Down); }) << 1 << 1
        << QStringLiteral("http://b/");
    QTest::newRow("arrow up on the closed box")
        << 2 << Act([](Box &b) { QTest::keyClick(b.box, Qt::Key_Up); }) << 1 << 1
        << QStringLiteral("http://b/");
    // The key has nowhere to go from index 2 of three entries, so nothing is selected and no Click
    // follows. This differs from choosing the current entry again, which does count.
    QTest::newRow("arrow past the end")
        << 2 << Act([](Box &b) { QTest::keyClick(b.box, Qt::Key_Down); }) << 0 << 2
        << QStringLiteral("http://c/");
    QTest::newRow("program selects another entry")
        << 0 << Act([](Box &b) { b.box->SetListIndex(1); }) << 1 << 1
        << QStringLiteral("http://b/");
    QTest::newRow("program selects the selected entry over typed text") << 0 << Act([](Box &b) {
        b.box->SetText(QStringLiteral("typed"));
        b.box->SetListIndex(0);
    }) << 1 << 0 << QStringLiteral("http://a/");
    QTest::newRow("program appends")
        << 1 << Act([](Box &b) { b.box->AddItem(QStringLiteral("http://d/")); }) << 0 << 1
        << QStringLiteral("http://b/");
}

void TestBrowserAddress::clickOnEachSelection() {
    QFETCH(int, startIndex);
    QFETCH(BoxAction, act);
    QFETCH(int, clicks);
    QFETCH(int, endIndex);
    QFETCH(QString, endText);
    Box b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // Set before the spy exists, otherwise the starting selection could add to the counted clicks.
    b.box->setCurrentIndex(startIndex);
    b.box->setFocus();
    QSignalSpy spy(b.box, &AddressBox::Click);
    act(b);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(b.box->currentIndex(), endIndex);
    QCOMPARE(b.box->Text(), endText);
    // A later pick of the selected entry still counts once.
    spy.clear();
    // Picking what is now current shows that the action left no stale state behind that would
    // swallow or double the next Click.
    b.pick(endIndex);
    QCOMPARE(spy.count(), 1);
}

void TestBrowserAddress::enterAndFocusLossSelectNothing_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("enter") << true;
    QTest::newRow("focus leaves") << false;
}

// The box never picks an entry by itself because the typed text matches it,
// nor adds what was typed.
void TestBrowserAddress::enterAndFocusLossSelectNothing() {
    QFETCH(bool, enter);
    Box b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // A field gains and loses keyboard focus only while its window is active, which the "focus
    // leaves" row depends on.
    QApplication::setActiveWindow(&b.window);
    b.box->setCurrentIndex(0);
    b.box->setFocus();
    QSignalSpy spy(b.box, &AddressBox::Click);
    b.box->lineEdit()->selectAll();
    QTest::keyClicks(b.box, QStringLiteral("http://c/"));
    if (enter)
        QTest::keyClick(b.box, Qt::Key_Return);
    else
        b.other->setFocus();
    QCOMPARE(spy.count(), 0);
    // Text and index may disagree: the field reads like entry 2 while entry 0 stays current. An
    // editable QComboBox left to its defaults would jump to the matching entry.
    QCOMPARE(b.box->currentIndex(), 0);
    QCOMPARE(b.box->Text(), QStringLiteral("http://c/"));
    QCOMPARE(b.box->ListCount(), 3);
}

// The history update selects the top entry after every completed navigation,
// also when the box shows that address already (a reload, a frame): the text
// field is then not set again, so the user's cursor stays where it was.
void TestBrowserAddress::selectingTheShownEntryLeavesTheField() {
    Box b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    b.box->setCurrentIndex(0);
    b.box->setFocus();
    // QLineEdit::setText moves the cursor to the end, so a cursor still at 3 in a nine-character
    // address proves that the text was not written again.
    b.box->lineEdit()->setCursorPosition(3);
    QSignalSpy spy(b.box, &AddressBox::Click);
    b.box->SetListIndex(0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(b.box->Text(), QStringLiteral("http://a/"));
    QCOMPARE(b.box->lineEdit()->cursorPosition(), 3);
    // Another entry's text replaces the field's.
    b.box->SetListIndex(1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(b.box->Text(), QStringLiteral("http://b/"));
}

void TestBrowserAddress::keyPressCarriesCharacterCode() {
    Box b;
    QSignalSpy spy(b.box, &AddressBox::KeyPress);
    // The field starts empty so that the text checked below holds just what the keys put there.
    b.box->lineEdit()->clear();
    QTest::keyClick(b.box, Qt::Key_X);
    QTest::keyClick(b.box, Qt::Key_Return);
    QTest::keyClick(b.box, Qt::Key_Enter);
    // The keys still reach the box.
    QCOMPARE(b.box->Text(), QStringLiteral("x"));
    // An arrow key carries no character, so the count stays at 3. It is pressed after the text
    // check because it can change the selection and with it the text.
    QTest::keyClick(b.box, Qt::Key_Down);
    QCOMPARE(spy.count(), 3);
    // X without Shift gives the lower-case letter, not the key's own code. Return and the keypad's
    // Enter both report 13, so a handler needs to test one value only.
    QCOMPARE(spy.at(0).at(0).toInt(), int('x'));
    QCOMPARE(spy.at(1).at(0).toInt(), 13);
    QCOMPARE(spy.at(2).at(0).toInt(), 13);
}

void TestBrowserAddress::listEditsAndTheirLimits() {
    Box b;
    QCOMPARE(b.box->List(2), QStringLiteral("http://c/"));
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b.box->List(3));
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b.box->List(-1));
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b.box->RemoveItem(3));
    // Reading, removing and selecting accept 0 to count - 1, while inserting also accepts count
    // itself, which appends. With three entries 3 is a valid place to insert and 4 is not.
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b.box->InsertItem(4, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(tk::ControlError, b.box->SetListIndex(3));
    // The refused calls changed nothing, so this starts from a, b, c: inserting at 3 gives a, b,
    // c, d, and removing 0 leaves b, c, d.
    b.box->InsertItem(3, QStringLiteral("http://d/"));
    b.box->RemoveItem(0);
    QCOMPARE(b.box->ListCount(), 3);
    QCOMPARE(b.box->List(0), QStringLiteral("http://b/"));
    QCOMPARE(b.box->List(2), QStringLiteral("http://d/"));
    // An empty list keeps an appended entry unselected, with the text as it was.
    AddressBox empty;
    empty.SetText(QStringLiteral("typed"));
    QSignalSpy spy(&empty, &AddressBox::Click);
    // QComboBox by itself makes the first entry of an empty list current. Here index and signal
    // have to show that this is held back, since the text would be "typed" either way.
    empty.AddItem(QStringLiteral("typed"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(empty.currentIndex(), -1);
    QCOMPARE(empty.Text(), QStringLiteral("typed"));
    QCOMPARE(empty.List(0), QStringLiteral("typed"));
}

namespace {

// The entries a screen reader finds in the box's list, in order.
QStringList accessibleEntries(QAccessibleInterface *box) {
    // Problems are returned as extra strings instead of stopping the walk, so the caller's one
    // comparison fails and prints what was wrong and where.
    QAccessibleInterface *list = nullptr;
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface *child = box->child(i);
        if (child && child->role() == QAccessible::List)
            list = child;
    }
    if (!list)
        return {QStringLiteral("(no list)")};
    QStringList texts;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *entry = list->child(i);
        texts << (entry ? entry->text(QAccessible::Name) : QStringLiteral("(none)"));
        // The entry leads back to the box.
        if (entry && entry->parent() != list)
            texts << QStringLiteral("(foreign parent)");
    }
    if (list->parent() != box)
        texts << QStringLiteral("(list outside the box)");
    return texts;
}

} // namespace

// What a screen reader finds of the box: its label's name, the address as
// the value, and the history entries as the children of its list, the box
// open or closed.
void TestBrowserAddress::screenReadersReachTheHistory_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("closed") << false;
    QTest::newRow("open") << true;
}

void TestBrowserAddress::screenReadersReachTheHistory() {
    QFETCH(bool, open);
    Box b;
    b.box->SetAccessibleName(QStringLiteral("Address"));
    b.box->InsertItem(0, QStringLiteral("http://new/"));
    // The value differs from all four entries, so it can only have come from the text field and
    // not from a selection.
    b.box->SetText(QStringLiteral("typed"));
    if (open) {
        b.box->showPopup();
        QTRY_VERIFY(b.box->view()->isVisible());
    }
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b.box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Address"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("typed"));
    QCOMPARE(iface->state().expanded, open);
    QCOMPARE(accessibleEntries(iface),
             QStringList({QStringLiteral("http://new/"), QStringLiteral("http://a/"),
                          QStringLiteral("http://b/"), QStringLiteral("http://c/")}));
    // The text field is still one of the box's children.
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(b.box->lineEdit());
    // The list is offered in addition to the field, not in its place, and the link must hold in
    // both directions for a screen reader to move between box and field.
    QVERIFY(iface->indexOfChild(edit) >= 0);
    QCOMPARE(edit->parent(), iface);
    if (open)
        b.box->hidePopup();
}

namespace {

// The focus notifications screen readers get, by the object they are about.
QList<QObject *> gFocusNotes;
void noteFocus(QAccessibleEvent *event) {
    if (event->type() == QAccessible::Focus)
        gFocusNotes << event->object();
}

// Each entry of the box's list: "name:shown,focused,selected" (the states it
// claims).
QStringList entryStates(AddressBox *box) {
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box->view());
    QStringList out;
    for (int i = 0; i < list->childCount(); ++i) {
        const QAccessible::State s = list->child(i)->state();
        QStringList claims;
        if (!s.invisible)
            claims << QStringLiteral("shown");
        if (s.focused)
            claims << QStringLiteral("focused");
        if (s.selected)
            claims << QStringLiteral("selected");
        out << list->child(i)->text(QAccessible::Name) + u':' + claims.join(u',');
    }
    return out;
}

} // namespace

// The history moves while its list is closed, as after Back: no entry of the
// closed list claims to be shown, focused or selected, and none is announced
// as focused. Open, the selected entry has the focus; closed again, it is
// hidden again. With the keyboard in its text field, the field alone claims
// the focus, not the box around it too.
void TestBrowserAddress::closedHistoryClaimsNothing() {
    Box b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    gFocusNotes.clear();
    const lumivar::test::ListeningScope listening(noteFocus);
    QVERIFY(listening.listening());
    const QStringList closed = {QStringLiteral("http://new/:"), QStringLiteral("http://a/:"),
                                QStringLiteral("http://b/:"), QStringLiteral("http://c/:")};
    b.box->InsertItem(0, QStringLiteral("http://new/"));
    b.box->SetListIndex(1);
    b.box->SetListIndex(0);
    QCOMPARE(entryStates(b.box), closed);
    QVERIFY(!gFocusNotes.contains(b.box->view()));

    b.box->showPopup();
    QTRY_VERIFY(b.box->view()->isVisible());
    QCOMPARE(entryStates(b.box).first(), QStringLiteral("http://new/:shown,focused,selected"));
    // Open, the list is announced: the notes above would have been taken.
    QTRY_VERIFY(gFocusNotes.contains(b.box->view()));
    gFocusNotes.clear();
    b.box->hidePopup();
    QTRY_VERIFY(!b.box->view()->isVisible());
    QCOMPARE(entryStates(b.box), closed);
    // The closing is done once the closed list has left the entry it was on
    // (a list that keeps it fails below, where that is announced).
    (void)QTest::qWaitFor([&] { return !b.box->view()->currentIndex().isValid(); });

    b.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.window));
    b.box->lineEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(b.box->lineEdit()->hasFocus());
    QVERIFY(QAccessible::queryAccessibleInterface(b.box->lineEdit())->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(b.box)->state().focused);

    // The history moves under the list that has been open, the entry it was
    // on going first, as Back and Forward move it: nothing of the closed list
    // is announced.
    gFocusNotes.clear();
    b.box->RemoveItem(0);
    b.box->InsertItem(0, QStringLiteral("http://new/"));
    b.box->SetListIndex(1);
    b.box->SetListIndex(0);
    QVERIFY(!gFocusNotes.contains(b.box->view()));
    QCOMPARE(entryStates(b.box), closed);
}

// A page's name is shown in the caption as it was written, never obeyed.
void TestBrowserAddress::roomOnScreen_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("room");
    const QSize screen(1600, 1170);
    QTest::newRow("no frame yet") << screen << QSize(400, 300) << QSize(400, 300) << screen;
    // The margins are frame minus client, 410 - 400 = 10 and 330 - 300 = 30, and they come off the
    // screen: 1600 - 10 = 1590 and 1170 - 30 = 1140.
    QTest::newRow("window manager's frame")
        << screen << QSize(410, 330) << QSize(400, 300) << QSize(1590, 1140);
    // Taken at face value the margins would be 1200 and 900. Such values are ignored and the whole
    // area is given.
    QTest::newRow("frame read as the whole screen")
        << screen << QSize(1600, 1200) << QSize(400, 300) << screen;
    // A frame smaller than its client would give negative margins and a room larger than the
    // screen, so these are ignored too.
    QTest::newRow("frame smaller than the client")
        << screen << QSize(1, 1) << QSize(400, 300) << screen;
    QTest::newRow("tiny screen") << QSize(8, 8) << QSize(2, 2) << QSize(1, 1) << QSize(7, 7);
    // The result does not fall below 1 by 1, even when there is no area to share out.
    QTest::newRow("no screen area") << QSize(0, 0) << QSize(10, 30) << QSize(0, 0) << QSize(1, 1);
}

// A box's room is never taken away by margins Qt misreads while the window
// manager is still reparenting the box (it was seen shrunk to 1x1).
void TestBrowserAddress::roomOnScreen() {
    QFETCH(QSize, available);
    QFETCH(QSize, frame);
    QFETCH(QSize, client);
    QFETCH(QSize, room);
    QCOMPARE(browser::roomOnScreen(available, frame, client), room);
}

void TestBrowserAddress::captionText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const auto u = [](const char *text) {
        return QString::fromUtf8(text);
    };
    QTest::newRow("plain") << u("Page A") << u("Page A");
    // Letters of right-to-left scripts stay as they are; the rows below remove only invisible
    // characters that steer the direction.
    QTest::newRow("another script") << u("\u05E9\u05DC\u05D5\u05DD \u0639\u0627\u0644\u0645")
                                    << u("\u05E9\u05DC\u05D5\u05DD \u0639\u0627\u0644\u0645");
    // Left in, the override would show this name as "photoexe.png" and hide its real ending.
    QTest::newRow("right-to-left override") << u("photo\u202Egnp.exe") << u("photognp.exe");
    QTest::newRow("embeddings and their end") << u("a\u202Ab\u202Bc\u202Cd\u202De") << u("abcde");
    QTest::newRow("isolates") << u("\u2066x\u2067y\u2068z\u2069") << u("xyz");
    QTest::newRow("marks") << u("1\u200E2\u200F3\u061C4") << u("1234");
    // Only the control characters go, and the harmless rest of the sequence stays readable. The
    // literal is split because a hex escape takes in all hex digits after it, so the "c" would
    // become part of the code.
    QTest::newRow("terminal escape") << u("a\x1b]0;b\x07"
                                          "c")
                                     << u("a]0;bc");
    // The NUL is added as a QChar because fromUtf8 on a plain char pointer stops at the first NUL.
    QTest::newRow("NUL and DEL") << u("a") + QChar(0) + u("b\x7f") << u("ab");
    QTest::newRow("C1 controls") << u("a\u0080b\u009Bc") << u("abc");
    // These are replaced one for one instead of dropped, since dropping them would join the words.
    QTest::newRow("line breaks become blanks")
        << u("one\ntwo\tthree\u2028four") << u("one two three four");
    // This character takes two QChars in a QString; a filter that works on single units must keep
    // both halves.
    QTest::newRow("emoji beyond the first plane") << u("\U0001F600 ok") << u("\U0001F600 ok");
    // Qt reads "[*]" in a window title as the place for its modified mark. The text passes through
    // unchanged here, so code that sets a title has to deal with it.
    QTest::newRow("modified-mark text stays") << u("Draft [*]") << u("Draft [*]");
    QTest::newRow("empty") << QString() << QString();
}

void TestBrowserAddress::captionText() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(browser::captionText(name), caption);
}

// The class is declared in this source file, so its moc output has to be included here, after the
// class.
LUMIVAR_TEST_MAIN(TestBrowserAddress)
#include "tst_browser_address.moc"
