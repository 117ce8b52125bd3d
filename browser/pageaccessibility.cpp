// SPDX-License-Identifier: MIT
#include "pageaccessibility.h"

#include "notifications.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWebEngineView>
#include <QWindow>

namespace {

// Stands between the web engine's accessibility objects and a screen reader, so that a page claims
// the focus only while the keyboard is in it. Each control has one reading, which hands out a node
// for each engine object reached and keeps it for reuse. Calls from a screen reader go through a
// node to the engine's object, and the objects that come back are turned into nodes again.
// Notifications run the other way: they are matched to a reading through the view, rebuilt for the
// node and passed on. Two global tables, of readings and of live nodes, tie both paths together.
class PageReading;

// The keyboard is in the page: in the view or the engine's widget inside it,
// in the window that has the focus.
bool pageHasFocus(const QWebEngineView *view) {
    // The view comes from a QPointer and may be null, and so may the focus widget; both are tested
    // before the view is asked anything.
    const QWidget *focus = QApplication::focusWidget();
    return view && focus && view->isActiveWindow() && (focus == view || view->isAncestorOf(focus));
}

// One object of the page as a screen reader reads it: the engine's object,
// with the focus as the window has it. The engine claims the focus for the
// object its page last focused (the document when no other), also while the
// keyboard is in the address box, the toolbar or another window; this one
// claims it only while the keyboard is in the page. Everything else is the
// engine's: texts, actions, values, tables. The objects it leads to (its
// parent, children, cells) are read the same way.
class PageNode : public QAccessibleInterface,
                 public QAccessibleActionInterface,
                 public QAccessibleTextInterface,
                 public QAccessibleValueInterface,
                 public QAccessibleTableInterface,
                 public QAccessibleTableCellInterface {
public:
    // `engine` null: the document of whatever page the view shows.
    PageNode(PageReading *reading, QAccessibleInterface *engine);
    ~PageNode() override;

    // `iface` is one of these. (The engine's objects carry no type
    // information to ask them.)
    static const PageNode *of(const QAccessibleInterface *iface);

    // The engine's object; null once the engine has done with it.
    QAccessibleInterface *engine() const;

    bool isValid() const override;
    // Having no QObject, a node is known to Qt by its registry id alone. It is therefore not
    // removed along with some object: the reading has to delete it by that id. Events made for a
    // node have a null object() for the same reason.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Actions.
    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // Text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Value.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Table.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // Table cell.
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

private:
    // Looks the engine's object up again on each call, because the engine may drop it between two
    // calls. The result passes through a void pointer, so `Part` must be the very interface that
    // `type` names. Null means that the object has gone or lacks the part, and the callers then
    // answer with a neutral value.
    template <typename Part> Part *part(QAccessible::InterfaceType type) const {
        QAccessibleInterface *e = engine();
        return e ? static_cast<Part *>(e->interface_cast(type)) : nullptr;
    }
    QAccessibleActionInterface *actions() const {
        return part<QAccessibleActionInterface>(QAccessible::ActionInterface);
    }
    QAccessibleTextInterface *texts() const {
        return part<QAccessibleTextInterface>(QAccessible::TextInterface);
    }
    QAccessibleValueInterface *values() const {
        return part<QAccessibleValueInterface>(QAccessible::ValueInterface);
    }
    QAccessibleTableInterface *tables() const {
        return part<QAccessibleTableInterface>(QAccessible::TableInterface);
    }
    QAccessibleTableCellInterface *cells() const {
        return part<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    }
    QAccessibleInterface *ours(QAccessibleInterface *engine) const;
    QList<QAccessibleInterface *> ours(const QList<QAccessibleInterface *> &engine) const;

    // Not owned. The reading deletes its nodes in its own destructor, so a node does not outlive
    // it.
    PageReading *const mReading;
    // Null only in the document's node. Otherwise it may point to an object the engine has already
    // deleted, so go through engine() and don't follow this pointer directly.
    QAccessibleInterface *const mEngine;
    // Taken while the engine's object is sure to exist, so that engine() can later ask the
    // registry about it without touching the pointer. It is 0 in the document's node, where it is
    // not used.
    const QAccessible::Id mEngineId;
};

// What a screen reader reads of one control's page: its document, and one
// object of ours for each of the engine's objects it has reached.
class PageReading : public QObject {
public:
    // The reading becomes a child of `control` and is deleted with it. Its document node is made
    // and registered at once, before the view need have any page.
    PageReading(QWidget *control, QWebEngineView *view);
    ~PageReading() override;

    QWidget *control() const { return mControl; }
    bool hasFocus() const { return pageHasFocus(mView); }
    // The same node for the reading's whole life, whichever page is shown. It can be there without
    // a page behind it, so test isValid() before offering it as a child.
    PageNode *document() const { return mDocument; }

    // The engine's document of the page now shown; a new page has a new one.
    QAccessibleInterface *engineDocument() const;
    // Our object for the engine's `engine`; null for null.
    QAccessibleInterface *ours(QAccessibleInterface *engine);
    // Ours for the object the engine gives the focus in the page.
    QAccessibleInterface *pageFocus();

    // The reading `engine` belongs to, if one of the pages' objects.
    static PageReading *ofEngineObject(QAccessibleInterface *engine);
    // The reading of the view that holds `widget`.
    static PageReading *ofWidget(QObject *widget);
    // The reading of the control.
    static PageReading *ofControl(const QObject *control);

    // The focus announced last, so that the view's own announcement and the
    // engine's of the same object make one.
    QAccessibleInterface *announced = nullptr;

private:
    void focusChanged();

    // Both pointers turn null when their widget goes. The control's is already null when the
    // control deletes this reading as its child, which is why the tables are cleared by the plain
    // keys below.
    QPointer<QWidget> mControl;
    QPointer<QWebEngineView> mView;
    // The keys of the readings, which outlive the widgets' own pointers.
    const QObject *const mControlKey;
    const QWebEngineView *const mViewKey;
    // Owned by Qt's registry once registered: it is deleted through its id, not with `delete`.
    PageNode *mDocument;
    QAccessible::Id mDocumentId;
    // From the id of the engine's object to our node and the id our own node was registered under.
    // The two ids differ: the first finds a node, the second deletes it.
    QHash<QAccessible::Id, std::pair<PageNode *, QAccessible::Id>> mNodes;
    // The number of nodes at which ours() next looks for dead ones; it is set anew after each
    // sweep.
    qsizetype mSweepAt = 256;
    // What focusChanged() saw last, so that it acts only when the keyboard enters or leaves the
    // page.
    bool mHadFocus = false;
};

// The readings by their views and by their controls.
QHash<const QObject *, PageReading *> &readings() {
    // Never deleted, so a reading destroyed late in the program's end can still take itself out.
    // Views and controls share this one table, so a lookup by control has to check which kind of
    // key it matched.
    static auto *all = new QHash<const QObject *, PageReading *>;
    return *all;
}

// --- the page's objects ------------------------------------------------------

// Kept to the program's end: objects of ours may go with Qt's registry.
QSet<const QAccessibleInterface *> &pageNodes() {
    static auto *all = new QSet<const QAccessibleInterface *>;
    return *all;
}

PageNode::PageNode(PageReading *reading, QAccessibleInterface *engine)
    : mReading(reading)
    , mEngine(engine)
    , mEngineId(engine ? QAccessible::uniqueId(engine) : 0) {
    // From here on PageNode::of() recognises this object. The destructor must undo it, or a later
    // object at the same address would be taken for a node.
    pageNodes().insert(this);
}

PageNode::~PageNode() {
    pageNodes().remove(this);
}

const PageNode *PageNode::of(const QAccessibleInterface *iface) {
    // The set is searched by address alone, so `iface` is not followed, and null is simply not
    // found. The cast is made only after the address is known to belong to a node.
    return pageNodes().contains(iface) ? static_cast<const PageNode *>(iface) : nullptr;
}

QAccessibleInterface *PageNode::engine() const {
    // The document's node asks anew each time. It therefore follows the view from one page to the
    // next without being replaced.
    if (!mEngine)
        return mReading->engineDocument();
    // The engine removes an object it has done with from Qt's registry.
    return QAccessible::accessibleInterface(mEngineId) == mEngine ? mEngine : nullptr;
}

// Turns an object the engine returned into the one to hand out. Whatever leads from one object to
// another has to pass through here, or a screen reader would reach the engine's own objects and
// their claim to the focus.
QAccessibleInterface *PageNode::ours(QAccessibleInterface *engine) const {
    return mReading->ours(engine);
}

QList<QAccessibleInterface *> PageNode::ours(const QList<QAccessibleInterface *> &engine) const {
    QList<QAccessibleInterface *> out;
    for (QAccessibleInterface *e : engine) {
        // Entries without an object are left out, so the list may be shorter than the engine's.
        if (QAccessibleInterface *o = ours(e))
            out << o;
    }
    return out;
}

bool PageNode::isValid() const {
    QAccessibleInterface *e = engine();
    // A node counts as valid only while its control exists, the engine still has the object and
    // the engine itself calls it valid.
    return mReading->control() && e && e->isValid();
}

QWindow *PageNode::window() const {
    QWidget *control = mReading->control();
    // The handle is null as long as the control's window has no native window yet.
    return control ? control->window()->windowHandle() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
PageNode::relations(QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> out;
    if (QAccessibleInterface *e = engine()) {
        const auto related = e->relations(match);
        for (const auto &[iface, relation] : related) {
            if (QAccessibleInterface *o = ours(iface))
                out.append({o, relation});
        }
    }
    return out;
}

QAccessibleInterface *PageNode::focusChild() const {
    QAccessibleInterface *e = engine();
    // Without the keyboard in the page no object below has the focus, whatever the engine says.
    if (!e || !mReading->hasFocus())
        return nullptr;
    return ours(e->focusChild());
}

QAccessibleInterface *PageNode::childAt(int x, int y) const {
    QAccessibleInterface *e = engine();
    return e ? ours(e->childAt(x, y)) : nullptr;
}

QAccessibleInterface *PageNode::parent() const {
    // The document's parent is the control, not the view. That keeps the view's frames out of the
    // way up, just as the control's child() keeps them out of the way down. The second test covers
    // a node that was made for an object which is now the view's document.
    if (!mEngine || engine() == mReading->engineDocument())
        return mReading->control() ? QAccessible::queryAccessibleInterface(mReading->control())
                                   : nullptr;
    QAccessibleInterface *e = engine();
    return e ? ours(e->parent()) : nullptr;
}

QAccessibleInterface *PageNode::child(int index) const {
    QAccessibleInterface *e = engine();
    return e ? ours(e->child(index)) : nullptr;
}

int PageNode::childCount() const {
    QAccessibleInterface *e = engine();
    return e ? e->childCount() : 0;
}

int PageNode::indexOfChild(const QAccessibleInterface *child) const {
    QAccessibleInterface *e = engine();
    const PageNode *node = PageNode::of(child);
    // The caller knows only our nodes, so the child is turned back into the engine's object before
    // the engine is asked. Anything that is not one of our nodes gives -1.
    QAccessibleInterface *c = node ? node->engine() : nullptr;
    // The engine reads only its own children.
    if (!e || !c || c->parent() != e)
        return -1;
    return e->indexOfChild(c);
}

QString PageNode::text(QAccessible::Text t) const {
    QAccessibleInterface *e = engine();
    return e ? e->text(t) : QString();
}

void PageNode::setText(QAccessible::Text t, const QString &text) {
    if (QAccessibleInterface *e = engine())
        e->setText(t, text);
}

QRect PageNode::rect() const {
    QAccessibleInterface *e = engine();
    return e ? e->rect() : QRect();
}

QAccessible::Role PageNode::role() const {
    QAccessibleInterface *e = engine();
    // With no page to ask, the document's node still calls itself a document; any other node whose
    // object has gone has no role left.
    return e ? e->role() : (mEngine ? QAccessible::NoRole : QAccessible::WebDocument);
}

QAccessible::State PageNode::state() const {
    QAccessibleInterface *e = engine();
    if (!e) {
        // The invalid flag tells a screen reader to drop an object the engine no longer has.
        QAccessible::State s;
        s.invalid = true;
        return s;
    }
    QAccessible::State s = e->state();
    // Only the claim to have the focus is taken back. The other flags stay, so an object that can
    // take the focus still says so.
    if (!mReading->hasFocus())
        s.focused = false;
    return s;
}

QColor PageNode::foregroundColor() const {
    QAccessibleInterface *e = engine();
    return e ? e->foregroundColor() : QColor();
}

QColor PageNode::backgroundColor() const {
    QAccessibleInterface *e = engine();
    return e ? e->backgroundColor() : QColor();
}

void *PageNode::interface_cast(QAccessible::InterfaceType type) {
    QAccessibleInterface *e = engine();
    // A part is offered only if the engine's object has it, so a plain paragraph does not pose as
    // a table merely because this class implements all the interfaces.
    if (!e || !e->interface_cast(type))
        return nullptr;
    switch (type) {
    case QAccessible::ActionInterface:
        // The cast to the exact base matters: the result leaves as a void pointer, and each base
        // lies at its own place within the node. Returning plain `this` would make the caller use
        // the wrong function table.
        return static_cast<QAccessibleActionInterface *>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface *>(this);
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface *>(this);
    case QAccessible::TableInterface:
        return static_cast<QAccessibleTableInterface *>(this);
    case QAccessible::TableCellInterface:
        return static_cast<QAccessibleTableCellInterface *>(this);
    default:
        // Parts the engine gives that are read here as they are.
        return nullptr;
    }
}

QStringList PageNode::actionNames() const {
    // Here and in the methods below a missing part gives an empty or neutral answer, and requests
    // to change something are dropped. A screen reader may hold a node longer than the engine
    // keeps its object, so this is an ordinary case.
    auto *a = actions();
    return a ? a->actionNames() : QStringList();
}

QString PageNode::localizedActionName(const QString &name) const {
    auto *a = actions();
    return a ? a->localizedActionName(name) : QString();
}

QString PageNode::localizedActionDescription(const QString &name) const {
    auto *a = actions();
    return a ? a->localizedActionDescription(name) : QString();
}

void PageNode::doAction(const QString &actionName) {
    if (auto *a = actions())
        a->doAction(actionName);
}

QStringList PageNode::keyBindingsForAction(const QString &actionName) const {
    auto *a = actions();
    return a ? a->keyBindingsForAction(actionName) : QStringList();
}

// The offsets are set first, because without a text part nothing else would fill them in: the
// caller then reads the empty range 0 to 0.
void PageNode::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (auto *t = texts())
        t->selection(selectionIndex, startOffset, endOffset);
}

int PageNode::selectionCount() const {
    auto *t = texts();
    return t ? t->selectionCount() : 0;
}

void PageNode::addSelection(int startOffset, int endOffset) {
    if (auto *t = texts())
        t->addSelection(startOffset, endOffset);
}

void PageNode::removeSelection(int selectionIndex) {
    if (auto *t = texts())
        t->removeSelection(selectionIndex);
}

void PageNode::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (auto *t = texts())
        t->setSelection(selectionIndex, startOffset, endOffset);
}

int PageNode::cursorPosition() const {
    auto *t = texts();
    return t ? t->cursorPosition() : 0;
}

void PageNode::setCursorPosition(int position) {
    if (auto *t = texts())
        t->setCursorPosition(position);
}

QString PageNode::text(int startOffset, int endOffset) const {
    auto *t = texts();
    return t ? t->text(startOffset, endOffset) : QString();
}

// Both offsets start at -1, meaning that no such piece of text was found, and keep that value when
// the text part has gone. The two methods after this one do the same.
QString PageNode::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = -1;
    auto *t = texts();
    return t ? t->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString PageNode::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                  int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = -1;
    auto *t = texts();
    return t ? t->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString PageNode::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                               int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = -1;
    auto *t = texts();
    return t ? t->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

int PageNode::characterCount() const {
    auto *t = texts();
    return t ? t->characterCount() : 0;
}

QRect PageNode::characterRect(int offset) const {
    auto *t = texts();
    return t ? t->characterRect(offset) : QRect();
}

int PageNode::offsetAtPoint(const QPoint &point) const {
    auto *t = texts();
    // -1 says that no character lies at the point; 0 would name the first character.
    return t ? t->offsetAtPoint(point) : -1;
}

void PageNode::scrollToSubstring(int startIndex, int endIndex) {
    if (auto *t = texts())
        t->scrollToSubstring(startIndex, endIndex);
}

// The range starts out empty at the offset asked for: with offset 5 and no text part the caller
// gets 5, 5 and an empty string. The engine overwrites it with the stretch that shares the
// attributes.
QString PageNode::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = offset;
    auto *t = texts();
    return t ? t->attributes(offset, startOffset, endOffset) : QString();
}

QVariant PageNode::currentValue() const {
    auto *v = values();
    return v ? v->currentValue() : QVariant();
}

void PageNode::setCurrentValue(const QVariant &value) {
    if (auto *v = values())
        v->setCurrentValue(value);
}

QVariant PageNode::maximumValue() const {
    auto *v = values();
    return v ? v->maximumValue() : QVariant();
}

QVariant PageNode::minimumValue() const {
    auto *v = values();
    return v ? v->minimumValue() : QVariant();
}

QVariant PageNode::minimumStepSize() const {
    auto *v = values();
    return v ? v->minimumStepSize() : QVariant();
}

QAccessibleInterface *PageNode::caption() const {
    auto *t = tables();
    // The table may well have no caption; ours() turns the engine's null into null, so no further
    // test is needed. The same holds for the other single objects a table or cell returns.
    return t ? ours(t->caption()) : nullptr;
}

QAccessibleInterface *PageNode::summary() const {
    auto *t = tables();
    return t ? ours(t->summary()) : nullptr;
}

QAccessibleInterface *PageNode::cellAt(int row, int column) const {
    auto *t = tables();
    return t ? ours(t->cellAt(row, column)) : nullptr;
}

int PageNode::selectedCellCount() const {
    auto *t = tables();
    return t ? t->selectedCellCount() : 0;
}

QList<QAccessibleInterface *> PageNode::selectedCells() const {
    auto *t = tables();
    return t ? ours(t->selectedCells()) : QList<QAccessibleInterface *>();
}

QString PageNode::columnDescription(int column) const {
    auto *t = tables();
    return t ? t->columnDescription(column) : QString();
}

QString PageNode::rowDescription(int row) const {
    auto *t = tables();
    return t ? t->rowDescription(row) : QString();
}

int PageNode::selectedColumnCount() const {
    auto *t = tables();
    return t ? t->selectedColumnCount() : 0;
}

int PageNode::selectedRowCount() const {
    auto *t = tables();
    return t ? t->selectedRowCount() : 0;
}

int PageNode::columnCount() const {
    auto *t = tables();
    return t ? t->columnCount() : 0;
}

int PageNode::rowCount() const {
    auto *t = tables();
    return t ? t->rowCount() : 0;
}

QList<int> PageNode::selectedColumns() const {
    auto *t = tables();
    return t ? t->selectedColumns() : QList<int>();
}

QList<int> PageNode::selectedRows() const {
    auto *t = tables();
    return t ? t->selectedRows() : QList<int>();
}

bool PageNode::isColumnSelected(int column) const {
    auto *t = tables();
    // Without a table part the answer is false. For the selecting methods below, that also reports
    // that nothing was changed.
    return t && t->isColumnSelected(column);
}

bool PageNode::isRowSelected(int row) const {
    auto *t = tables();
    return t && t->isRowSelected(row);
}

bool PageNode::selectRow(int row) {
    auto *t = tables();
    return t && t->selectRow(row);
}

bool PageNode::selectColumn(int column) {
    auto *t = tables();
    return t && t->selectColumn(column);
}

bool PageNode::unselectRow(int row) {
    auto *t = tables();
    return t && t->unselectRow(row);
}

bool PageNode::unselectColumn(int column) {
    auto *t = tables();
    return t && t->unselectColumn(column);
}

void PageNode::modelChange(QAccessibleTableModelChangeEvent *) {
    // The engine keeps its tables itself.
}

bool PageNode::isSelected() const {
    auto *c = cells();
    return c && c->isSelected();
}

QList<QAccessibleInterface *> PageNode::columnHeaderCells() const {
    auto *c = cells();
    return c ? ours(c->columnHeaderCells()) : QList<QAccessibleInterface *>();
}

QList<QAccessibleInterface *> PageNode::rowHeaderCells() const {
    auto *c = cells();
    return c ? ours(c->rowHeaderCells()) : QList<QAccessibleInterface *>();
}

int PageNode::columnIndex() const {
    auto *c = cells();
    // -1 is no position in any table, unlike 0, which would claim the first column. The extents
    // below fall back to 1, since a cell covers at least one row and one column.
    return c ? c->columnIndex() : -1;
}

int PageNode::rowIndex() const {
    auto *c = cells();
    return c ? c->rowIndex() : -1;
}

int PageNode::columnExtent() const {
    auto *c = cells();
    return c ? c->columnExtent() : 1;
}

int PageNode::rowExtent() const {
    auto *c = cells();
    return c ? c->rowExtent() : 1;
}

QAccessibleInterface *PageNode::table() const {
    auto *c = cells();
    return c ? ours(c->table()) : nullptr;
}

// --- one control's reading ---------------------------------------------------

PageReading::PageReading(QWidget *control, QWebEngineView *view)
    : QObject(control)
    , mControl(control)
    , mView(view)
    , mControlKey(control)
    , mViewKey(view)
    , mDocument(new PageNode(this, nullptr)) {
    // Registering gives the node to Qt's registry; the id is kept as the handle for deleting it.
    mDocumentId = QAccessible::registerAccessibleInterface(mDocument);
    // Entered under both widgets: notifications find the reading through the view, the
    // accessibility factory through the control.
    readings().insert(view, this);
    readings().insert(control, this);
    // The page's object with the focus says when the keyboard leaves the page
    // and comes back: the engine tells only of moves inside it.
    connect(qApp, &QApplication::focusChanged, this, &PageReading::focusChanged);
}

PageReading::~PageReading() {
    // The entries go first, so that nothing looked up while the nodes are being deleted finds this
    // reading.
    readings().remove(mViewKey);
    readings().remove(mControlKey);
    // The id here is our node's own, so only our object is deleted; the engine's objects are left
    // to the engine.
    for (const auto &[node, id] : std::as_const(mNodes))
        QAccessible::deleteAccessibleInterface(id);
    QAccessible::deleteAccessibleInterface(mDocumentId);
}

QAccessibleInterface *PageReading::engineDocument() const {
    if (!mView)
        return nullptr;
    // Asking Qt for the view's object may create it. The page's document is its first child, and
    // there may be none yet, hence the count is checked first.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(mView.data());
    if (!view || view->childCount() < 1)
        return nullptr;
    QAccessibleInterface *document = view->child(0);
    // A document that is no longer valid counts as none, so the callers need only test for null.
    return document && document->isValid() ? document : nullptr;
}

QAccessibleInterface *PageReading::ours(QAccessibleInterface *engine) {
    if (!engine)
        return nullptr;
    // The document has its fixed node and never enters the table of nodes, so a screen reader
    // keeps the same document object across page changes.
    if (engine == engineDocument())
        return mDocument;
    // Objects of ours stand for the engine's alone; anything else (the view's
    // own frames) is read as it is.
    if (PageNode::of(engine) || ofEngineObject(engine) != this)
        return engine;
    const QAccessible::Id id = QAccessible::uniqueId(engine);
    const auto found = mNodes.constFind(id);
    // The id alone is not enough: it may belong to an object that has gone or may since have been
    // given to another. engine() returns the object only while it is alive, and the comparison
    // makes sure it is the one asked for.
    if (found != mNodes.cend() && found->first->engine() == engine)
        return found->first;
    if (found != mNodes.cend()) {
        // The entry is out of date. Our old node is deleted before its entry is erased, because
        // the entry holds the id needed for that.
        QAccessible::deleteAccessibleInterface(found->second);
        mNodes.erase(found);
    }
    // Objects the engine has done with go now and then, not one by one.
    if (mNodes.size() >= mSweepAt) {
        for (auto it = mNodes.begin(); it != mNodes.end();) {
            // erase() returns the next entry, so the iterator moves on by itself after a removal
            // and is advanced by hand only when the node stays.
            if (it->first->engine()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it->second);
            it = mNodes.erase(it);
        }
        // The next sweep waits until the table has doubled, which keeps the cost per new node
        // small. With 200 nodes left it comes at 400; with 100 left, 200 is below the floor and it
        // comes at 256.
        mSweepAt = std::max<qsizetype>(256, 2 * mNodes.size());
    }
    auto *node = new PageNode(this, engine);
    mNodes.insert(id, {node, QAccessible::registerAccessibleInterface(node)});
    return node;
}

QAccessibleInterface *PageReading::pageFocus() {
    QAccessibleInterface *document = engineDocument();
    if (!document)
        return nullptr;
    // When no object inside the page has the focus, the document itself stands for it. The result
    // is null only when there is no document.
    QAccessibleInterface *focus = document->focusChild();
    return ours(focus ? focus : document);
}

PageReading *PageReading::ofEngineObject(QAccessibleInterface *engine) {
    if (!engine || PageNode::of(engine))
        return nullptr;
    // The engine's objects hang below the view's own reading, each with an
    // object of its own below the view.
    QObject *object = engine->object();
    // The view's own frames are read through widgets, so an object that is a widget is not part of
    // a page.
    if (!object || object->isWidgetType())
        return nullptr;
    for (QObject *o = object->parent(); o; o = o->parent()) {
        // The first view above the object decides. A view that was never given a reading yields
        // null, and its notifications then pass unchanged.
        if (auto *view = qobject_cast<QWebEngineView *>(o))
            return readings().value(view);
    }
    return nullptr;
}

PageReading *PageReading::ofControl(const QObject *control) {
    PageReading *reading = readings().value(control);
    // The table also holds the views as keys. Without this check a view would be taken for its
    // control and be given the control's accessible object.
    return reading && reading->mControlKey == control ? reading : nullptr;
}

PageReading *PageReading::ofWidget(QObject *widget) {
    if (!widget || !widget->isWidgetType())
        return nullptr;
    // The search starts at the widget itself, so the view is found as well as the engine's widget
    // inside it.
    for (QObject *o = widget; o; o = o->parent()) {
        if (auto *view = qobject_cast<QWebEngineView *>(o))
            return readings().value(view);
    }
    return nullptr;
}

void PageReading::focusChanged() {
    const bool has = hasFocus();
    // Qt reports each change of focus widget in the program. Moves inside the page, or between
    // widgets outside it, leave `has` as it was and end here.
    if (has == mHadFocus)
        return;
    mHadFocus = has;
    // Forgotten on leaving, so that the same object is announced again when the keyboard comes
    // back to it.
    if (!has)
        announced = nullptr;
    QAccessibleInterface *focus = pageFocus();
    if (!focus)
        return;
    // This names the flag that changed, not its new value. It is set on entering and on leaving
    // alike; the screen reader then asks the node's state(), which gives the present answer.
    QAccessible::State changed;
    changed.focused = true;
    QAccessibleStateChangeEvent event(focus, changed);
    // This passes through the readers again. readPageNotifications() doesn't take a node of ours
    // for an engine object, so it lets the event through as it is and no loop arises.
    QAccessible::updateAccessibility(&event);
}

// --- notifications -----------------------------------------------------------

// The engine's notifications about the page's objects are told of ours; the
// page takes the focus (the engine's widget in the view does, or the page
// moves it) with ours for the object the page focuses, and only while the
// keyboard is in the page.
bool readPageNotifications(QAccessibleEvent *event) {
    if (event->type() == QAccessible::Focus) {
        // The focus came to a widget, not to an object of the page. For the view or the engine's
        // widget in it, the page's focused object is announced instead.
        if (PageReading *reading = PageReading::ofWidget(event->object())) {
            QAccessibleInterface *focus = reading->pageFocus();
            // Returning true without passing anything on holds the notification back: there is
            // nothing to name, the keyboard is elsewhere, or the object was just announced. If the
            // view's event announced the document, the engine's own event for the document stops
            // at the like test below, while one for a button in the page goes through.
            if (!focus || !reading->hasFocus() || focus == reading->announced)
                return true;
            reading->announced = focus;
            QAccessibleEvent ours(focus, QAccessible::Focus);
            browser::passOn(&ours);
            return true;
        }
    }
    QAccessibleInterface *engine = event->accessibleInterface();
    PageReading *reading = PageReading::ofEngineObject(engine);
    // Not about a page read here, for example a toolbar button: the next reader or the bridge gets
    // it unchanged.
    if (!reading)
        return false;
    // Not null, since `engine` is not null here; the event constructors below rely on that.
    QAccessibleInterface *node = reading->ours(engine);
    switch (event->type()) {
    case QAccessible::Focus: {
        if (!reading->hasFocus() || node == reading->announced)
            return true;
        reading->announced = node;
        QAccessibleEvent ours(node, QAccessible::Focus);
        browser::passOn(&ours);
        return true;
    }
    // Events with data of their own need the matching event class, because whoever receives them
    // casts by the type. Each case therefore builds the same class again for our node and copies
    // the data.
    case QAccessible::StateChanged: {
        QAccessibleStateChangeEvent ours(
            node, static_cast<QAccessibleStateChangeEvent *>(event)->changedStates());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::ValueChanged: {
        QAccessibleValueChangeEvent ours(
            node, static_cast<QAccessibleValueChangeEvent *>(event)->value());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TextCaretMoved: {
        QAccessibleTextCursorEvent ours(
            node, static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TextSelectionChanged: {
        const auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        QAccessibleTextSelectionEvent ours(node, e->selectionStart(), e->selectionEnd());
        // The constructor works out a cursor position of its own, so the engine's is copied
        // afterwards. The text events below need the same: inserting three characters at 4 would
        // otherwise put the cursor at 7, wherever the engine has it.
        ours.setCursorPosition(e->cursorPosition());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TextInserted: {
        const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent ours(node, e->changePosition(), e->textInserted());
        ours.setCursorPosition(e->cursorPosition());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TextRemoved: {
        const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent ours(node, e->changePosition(), e->textRemoved());
        ours.setCursorPosition(e->cursorPosition());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TextUpdated: {
        const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent ours(node, e->changePosition(), e->textRemoved(),
                                        e->textInserted());
        ours.setCursorPosition(e->cursorPosition());
        browser::passOn(&ours);
        return true;
    }
    case QAccessible::TableModelChanged: {
        const auto *e = static_cast<QAccessibleTableModelChangeEvent *>(event);
        QAccessibleTableModelChangeEvent ours(node, e->modelChangeType());
        // The constructor leaves the rows and columns unset, so all four limits have to be carried
        // over.
        ours.setFirstRow(e->firstRow());
        ours.setLastRow(e->lastRow());
        ours.setFirstColumn(e->firstColumn());
        ours.setLastColumn(e->lastColumn());
        browser::passOn(&ours);
        return true;
    }
    default: {
        // The remaining types are passed on with the type alone.
        QAccessibleEvent ours(node, event->type());
        browser::passOn(&ours);
        return true;
    }
    }
}

// The control holds the page's document alone: the view and the engine's
// widget inside it are frames a screen reader has no use for, which claimed
// the focus along with the page.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget *control, PageReading *reading)
        : QAccessibleWidget(control, QAccessible::Client)
        , mReading(reading) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The control's own object gives up the focus, so that it and an object of the page don't
        // both claim it.
        s.focused = false;
        return s;
    }
    QAccessibleInterface *focusChild() const override {
        // The node checks the keyboard and the engine's object itself, so this is null while the
        // focus is outside the page.
        return mReading ? mReading->document()->focusChild() : nullptr;
    }
    int childCount() const override { return document() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 ? document() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        // `child` is tested first because document() may be null as well: two nulls would
        // otherwise compare equal and give index 0.
        return child && child == document() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        // Only the document is returned, not the object deep inside it; asking the document's
        // childAt() leads further down.
        QAccessibleInterface *d = document();
        return d && d->rect().contains(x, y) ? d : nullptr;
    }

private:
    // Null while there is no page to read, so the control then has no children at all instead of
    // an invalid one.
    PageNode *document() const {
        return mReading && mReading->document()->isValid() ? mReading->document() : nullptr;
    }

    // A QPointer, because the reading goes while the control is being destroyed and this object
    // may still be asked something after that.
    QPointer<PageReading> mReading;
};

QAccessibleInterface *controlFactory(const QString &, QObject *object) {
    if (!object->isWidgetType())
        return nullptr;
    // Null leaves the object to Qt's other factories. Only a widget registered as the control of a
    // reading gets an object from here.
    PageReading *reading = PageReading::ofControl(object);
    return reading ? new AccessibleControl(static_cast<QWidget *>(object), reading) : nullptr;
}

} // namespace

namespace browser {

// Call this once for a control and its view, before anything asks Qt for the control's accessible
// object: Qt keeps the first object it makes for a widget and would not ask the factory again. The
// reading is created first because the factory recognises the control by it; the control owns it,
// so the pointer is not kept here.
void readAsPage(QWidget *control, QWebEngineView *view) {
    new PageReading(control, view);
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(controlFactory);
    readNotifications(readPageNotifications);
}

} // namespace browser
