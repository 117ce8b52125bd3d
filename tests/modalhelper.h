// SPDX-License-Identifier: MIT
#pragma once

// Answers the next modal box from the test: waits (in the event loop that the
// box itself runs) until a modal widget is up, records what it shows, and
// presses its default button or calls a custom handler.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace lumivar::test {

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString className;
};

// Calls `handle` with the first modal widget that appears within `timeoutMs`.
inline void onNextModal(std::function<void(QWidget *)> handle, int timeoutMs = 10000) {
    auto remaining = std::make_shared<int>(timeoutMs / 10);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [handle, remaining, poll] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            handle(w);
            *poll = nullptr; // break the cycle
            return;
        }
        if (--*remaining > 0) {
            QTimer::singleShot(10, *poll);
        } else {
            *poll = nullptr;
        }
    };
    QTimer::singleShot(0, *poll);
}

// Records the next message box and presses OK.
inline std::shared_ptr<SeenBox> answerMessageBox() {
    auto seen = std::make_shared<SeenBox>();
    onNextModal([seen](QWidget *w) {
        seen->shown = true;
        seen->title = w->windowTitle();
        seen->className = QString::fromLatin1(w->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            seen->text = box->text();
            seen->icon = box->icon();
            seen->buttons = box->standardButtons();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
        } else {
            w->close();
        }
    });
    return seen;
}

// The box a call is due to show, recorded and answered (answerMessageBox);
// where none is due, any modal window that shows while this lives, recorded
// and closed. A modal box runs its own event loop inside the call that shows
// it: once that call has returned, `seen->shown` says whether one came, with
// nothing more to wait for.
class DueBox : public QObject {
public:
    explicit DueBox(bool due) {
        if (due) {
            seen = answerMessageBox();
        } else {
            seen = std::make_shared<SeenBox>();
            qApp->installEventFilter(this);
        }
    }
    ~DueBox() override { qApp->removeEventFilter(this); }

    std::shared_ptr<SeenBox> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal() && !seen->shown) {
            seen->shown = true;
            seen->title = window->windowTitle();
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return false;
    }
};

} // namespace lumivar::test
