// SPDX-License-Identifier: MIT
#pragma once

// The floors the benchmarks compare the program against: the plainest Qt
// windows that show what the program's windows show.

#include <QMainWindow>
#include <QWidget>

class QListView;
class QTreeView;

namespace bench {

// A bare main window: a toolbar, a tree view and a list view side by side, and
// a status bar with three texts.
class BareMainWindow : public QMainWindow {
public:
    BareMainWindow();
    QTreeView *tree = nullptr;
    QListView *list = nullptr;
    QWidget *bar = nullptr; // a grey bar, hidden, for the drag floor
};

// A bare splash: the same labels (QLabel) and the same 182 x 120 picture at
// the same places, on a frameless window of the same size.
class BareSplash : public QWidget {
public:
    BareSplash();
};

// Shows the window and waits until it is on the screen.
bool showExposed(QWidget *window, int timeoutMs = 10000);

} // namespace bench
