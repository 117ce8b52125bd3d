// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

namespace tk {

// A window kept for the run, of a class the run's services do not know (the
// program's main window): whoever knows the class reads it back as that class
// (null when the window is not one), and every reading is null once the window
// is deleted.
class KeptWindow {
public:
    template <class W> W *get() const { return qobject_cast<W *>(mKept.data()); }
    void set(QWidget *window) { mKept = window; }
    QWidget *widget() const { return mKept.data(); }

private:
    QPointer<QWidget> mKept;
};

} // namespace tk
