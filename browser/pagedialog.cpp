// SPDX-License-Identifier: MIT
#include "pagedialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace browser {

PageDialog::PageDialog(QWidget *parent, const QUrl &origin, const QString &message, bool canCancel,
                       const QString *promptDefault)
    : QDialog(parent) {
    const QString from = origin.toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                         QUrl::RemoveQuery | QUrl::RemoveFragment);
    setWindowTitle(
        from.isEmpty() || from == QLatin1String("null")
            ? QApplication::applicationName()
            //: The caption of a page's message box; %1 is the page's site.
            : QCoreApplication::translate("frmBrowser", "The page at %1 says").arg(from));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(message);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text scrolls in an area that asks for no more than some lines of
    // some words (Qt bounds a scroll area's preferred size so), however long
    // the text; a short text takes the room it needs and no scroll bar.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    scroll->viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    if (promptDefault) {
        mInput = new QLineEdit(*promptDefault, this);
        mInput->selectAll();
        layout->addWidget(mInput);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    if (canCancel)
        buttons->addButton(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString PageDialog::input() const {
    return mInput ? mInput->text() : QString();
}

void PageDialog::showEvent(QShowEvent *event) {
    fitToScreen();
    QDialog::showEvent(event);
}

// The box, its frame included, is never larger than the available area of
// the screen it opens on, and lies inside it.
void PageDialog::fitToScreen() {
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect available = where->availableGeometry();
    const QSize room = roomOnScreen(available.size(), frameGeometry().size(), size());
    setMaximumSize(room);
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    QRect frame = frameGeometry();
    frame.moveLeft(qBound(available.left(), frame.left(), available.right() - frame.width() + 1));
    frame.moveTop(qBound(available.top(), frame.top(), available.bottom() - frame.height() + 1));
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

QSize roomOnScreen(QSize available, QSize frame, QSize client) {
    QSize decoration = frame - client;
    if (decoration.width() < 0 || decoration.height() < 0 ||
        decoration.width() * 2 >= available.width() ||
        decoration.height() * 2 >= available.height())
        decoration = QSize(0, 0);
    return (available - decoration).expandedTo(QSize(1, 1));
}

} // namespace browser
