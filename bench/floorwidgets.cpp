// SPDX-License-Identifier: MIT
#include "floorwidgets.h"

#include "benchutil.h"

#include "toolkit/twips.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

namespace bench {

namespace {

// Builds the plain Qt windows that the program's own are measured against. Each constructor
// creates the whole widget tree and leaves the window hidden; the children belong to it and are
// deleted with it. A caller then passes the window to showExposed, so that the repaints it times
// reach a window that is on the screen.
QIcon squareIcon(int i) {
    QPixmap p(16, 16);
    p.fill(QColor::fromHsv((i * 33) % 360, 200, 200));
    return QIcon(p);
}

// Takes the size as a fraction because the labels use sizes such as 8.25, which an integer point
// size would lose.
QFont labelFont(const char *family, double points, bool bold) {
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

BareMainWindow::BareMainWindow() {
    setWindowTitle(QStringLiteral("Floor"));
    auto *tools = addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 11; ++i) {
        // A separator before buttons 0, 2, 6 and 7 splits the eleven into groups of 2, 4, 1 and 4.
        if (i == 0 || i == 2 || i == 6 || i == 7)
            tools->addSeparator();
        tools->addAction(squareIcon(i), QStringLiteral("Button %1").arg(i));
    }
    auto *split = new QSplitter(this);
    tree = new QTreeView(split);
    list = new QListView(split);
    setCentralWidget(split);
    statusBar()->addWidget(new QLabel(QStringLiteral("Status")), 1);
    statusBar()->addPermanentWidget(new QLabel(QDate::currentDate().toString()));
    statusBar()->addPermanentWidget(new QLabel(QTime::currentTime().toString()));
    bar = new QWidget(this);
    // Without this the palette's grey would not be painted. The bar is in no layout, so whoever
    // shows it also has to place it.
    bar->setAutoFillBackground(true);
    QPalette grey = bar->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    bar->setPalette(grey);
    bar->hide();
}

BareSplash::BareSplash() {
    using namespace tk::twips;
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The 4 extra pixels leave 2 on each side, which is why the frame is shifted by 2 below. At 15
    // twips a pixel, 7455 gives 497 and a width of 501.
    setFixedSize(toPixelsX(7455) + 4, toPixelsY(4710) + 4);
    auto *frame = new QWidget(this);
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    tk::Move(frame, 45, -120, 7380, 4590);
    frame->move(frame->x() + 2, frame->y() + 2);

    auto *picture = new QLabel(frame);
    tk::Move(picture, 240, 480, 2775, 1905);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap(QStringLiteral(LUMIVAR_LOGO_PATH)));

    const struct {
        double left, top, width, height;
        QFont font;
        const char *text;
    } labels[] = {
        {4080, 1200, 1530, 480, labelFont("Parisian BT", 20.25, true), "Lumivar"},
        {5400, 2400, 1530, 300, labelFont("MS Sans Serif", 12, true), "Version 1.0.0"},
        {270, 300, 6855, 255, labelFont("Book Antiqua", 8.25, false),
         "Free software for everyone at this desktop"},
        {3720, 600, 2310, 495, labelFont("Matisse ITC", 20.25, true), "Explorer Shell"},
        {5400, 2040, 1440, 345, labelFont("Parisian BT", 14.25, true), "for Linux"},
        {4710, 3120, 2415, 255, labelFont("Times New Roman", 9.75, false), "Copyright \u00a9 2026"},
        {4710, 3330, 2415, 255, QFont(), "The Lumivar developers"},
        {300, 3720, 6855, 195, QFont(), "This program comes with no warranty of any kind."},
    };
    for (const auto &item : labels) {
        auto *label = new QLabel(QString::fromUtf8(item.text), frame);
        label->setFont(item.font);
        label->setAutoFillBackground(true);
        // Each label fills its own rectangle in white, so where two overlap the later one covers
        // the earlier.
        label->setPalette(white);
        tk::Move(label, item.left, item.top, item.width, item.height);
    }
}

// Returns false if the window is not exposed in time. The native window handle can still be null
// at first, hence the check before it is used.
bool showExposed(QWidget *window, int timeoutMs) {
    window->show();
    return spinUntil(
        [window] { return window->windowHandle() && window->windowHandle()->isExposed(); },
        timeoutMs);
}

} // namespace bench
