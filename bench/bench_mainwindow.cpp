// SPDX-License-Identifier: MIT
// Costs inside the real main window, each beside the same work done on bare
// Qt widgets in the same process:
//   one SizeControls            five setGeometry calls on bare widgets
//   one resize of the window    one resize of a bare main window
//   the same with 0, 1 and 15   (the same floor)
//   MiB of foreign keys in the
//   settings file, with the run's
//   store and without one
//   a splitter drag of 100      a bare grey bar moved 100 times
//   moves (synthetic mouse events on the handle)
// Each figure is the median of several batches; printed as "bench <key> <value>".
#include "benchutil.h"
#include "floorwidgets.h"

#include "mainwindow/frmmain.h"
#include "platform/settings.h"
#include "run/application.h"
#include "toolkit/accessibility.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>
#include <QWindow>

namespace {

// Counts the resize and paint events a window gets.
class EventCounter : public QObject {
public:
    int resizes = 0;
    int paints = 0;
    QSize lastSize;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Resize) {
            ++resizes;
            lastSize = static_cast<QWidget *>(o)->size();
        } else if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Microseconds per resize of `window` to alternating sizes, until the window
// has both taken the new size and painted itself.
double resizeCost(QWidget *window, QSize a, QSize b, int count) {
    EventCounter counter;
    window->installEventFilter(&counter);
    std::vector<double> each;
    for (int i = 0; i < count; ++i) {
        const QSize target = i % 2 ? a : b;
        const int paintsBefore = counter.paints;
        QElapsedTimer t;
        t.start();
        window->resize(target);
        const bool done = bench::spinUntil(
            [&] { return counter.lastSize == target && counter.paints > paintsBefore; }, 5000);
        if (!done)
            std::fprintf(stderr, "resize to %dx%d did not complete\n", target.width(),
                         target.height());
        each.push_back(t.nsecsElapsed() / 1000.0);
    }
    window->removeEventFilter(&counter);
    return bench::median(each);
}

void mouse(QWidget *target, QEvent::Type type, QPoint local) {
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent ev(type, QPointF(local), global, Qt::LeftButton,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// Each figure is the median of this many batches.
constexpr int kBatches = 7;

// One SizeControls of the window, and the same geometry set on bare widgets.
void sizeControlsCost(frmMain &w, bench::BareMainWindow &floor) {
    constexpr int kCalls = 400;
    std::vector<double> real, bare;
    QWidget *pane = floor.centralWidget();
    auto *title0 = new QLabel(QStringLiteral(" TreeView:"), pane);
    auto *title1 = new QLabel(QStringLiteral(" ListView:"), pane);
    auto *handle = new QWidget(pane);
    for (int b = 0; b < kBatches; ++b) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCalls; ++i)
            w.SizeControls(i % 2 ? 2000 : 2600);
        real.push_back(t.nsecsElapsed() / 1000.0 / kCalls);
        bench::spinFor(50);

        t.start();
        for (int i = 0; i < kCalls; ++i) {
            const int x = i % 2 ? 133 : 173;
            const int width = pane->width();
            const int height = pane->height();
            floor.tree->setGeometry(0, 20, x, height - 20);
            handle->setGeometry(x, 20, 10, height - 20);
            floor.list->setGeometry(x + 3, 20, width - x - 10, height - 20);
            title0->setGeometry(0, 1, x, 18);
            title1->setGeometry(x + 4, 1, width - x - 12, 18);
        }
        bare.push_back(t.nsecsElapsed() / 1000.0 / kCalls);
        bench::spinFor(50);
    }
    bench::report("sizecontrols_us", bench::median(real));
    bench::report("floor_layout_us", bench::median(bare));
    delete title0;
    delete title1;
    delete handle;
}

// One resize of the whole window, until it has painted.
void resizeCosts(frmMain &w, bench::BareMainWindow &floor) {
    const QSize a = w.size();
    const QSize b = a + QSize(67, 47);
    std::vector<double> real, bare;
    for (int batch = 0; batch < kBatches; ++batch) {
        real.push_back(resizeCost(&w, a, b, 10));
        bare.push_back(resizeCost(&floor, a, b, 10));
    }
    bench::report("resize_us", bench::median(real));
    bench::report("floor_resize_us", bench::median(bare));
}

// One resize with foreign keys in the settings file. Every paint applies the
// stored view mode. The run's store keeps the parsed file, read again only
// when it changed. False when the file cannot be written.
bool foreignKeysCosts(frmMain &w, bench::BareMainWindow &floor) {
    const QString path = platform::settingsFilePath(QStringLiteral("Lumivar"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QSize a = w.size();
    const QSize b = a + QSize(67, 47);
    const std::pair<const char *, qsizetype> sizes[] = {
        {"0", 0}, {"1m", 1 << 20}, {"15m", 15 << 20}};
    for (const auto &[name, foreign] : sizes) {
        QByteArray bytes("[Settings]\nViewMode=0\n\n[Other Tool]\n");
        for (int i = 0; bytes.size() < foreign; ++i)
            bytes += "Key" + QByteArray::number(i) + "=some value of another program, " +
                     QByteArray::number(i * 7919) + '\n';
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        file.close();
        // A store of its own for each file, as a new run has.
        const tk::Application run;
        resizeCost(&w, a, b, 2); // the first read, outside the figure
        std::vector<double> real, bare;
        for (int batch = 0; batch < kBatches; ++batch) {
            real.push_back(resizeCost(&w, a, b, 10));
            bare.push_back(resizeCost(&floor, a, b, 10));
        }
        const QString key = QStringLiteral("resize_foreign%1_us").arg(QLatin1String(name));
        bench::report(key, bench::median(real));
        bench::report(QStringLiteral("floor_") + key, bench::median(bare));
    }
    QFile::remove(path);
    return true;
}

// A splitter drag of 100 moves (synthetic mouse events on the handle), and a
// bare bar moved as far.
void dragCosts(frmMain &w, bench::BareMainWindow &floor) {
    constexpr int kMoves = 100;
    std::vector<double> real, bare;
    QWidget *handle = w.imgSplitter;
    for (int batch = 0; batch < kBatches; ++batch) {
        const int dir = batch % 2 ? -1 : 1;
        QElapsedTimer t;
        t.start();
        mouse(handle, QEvent::MouseButtonPress, QPoint(1, 10));
        QCoreApplication::processEvents();
        for (int i = 1; i <= kMoves; ++i) {
            mouse(handle, QEvent::MouseMove, QPoint(1 + dir * i, 10));
            QCoreApplication::processEvents();
        }
        mouse(handle, QEvent::MouseButtonRelease, QPoint(1 + dir * kMoves, 10));
        QCoreApplication::processEvents();
        real.push_back(t.nsecsElapsed() / 1000.0);
        bench::spinFor(100);

        QWidget *bar = floor.bar;
        const int top = floor.tree->mapTo(&floor, QPoint(0, 0)).y();
        t.start();
        bar->setGeometry(150, top, 5, floor.tree->height() - 1);
        bar->show();
        bar->raise();
        QCoreApplication::processEvents();
        for (int i = 1; i <= kMoves; ++i) {
            bar->move(150 + dir * i, top);
            QCoreApplication::processEvents();
        }
        bar->hide();
        QCoreApplication::processEvents();
        bare.push_back(t.nsecsElapsed() / 1000.0);
        bench::spinFor(100);
    }
    bench::report("drag_us", bench::median(real));
    bench::report("floor_drag_us", bench::median(bare));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumivar"));
    tk::Application owner;
    tk::installAccessibility();

    frmMain w;
    w.Load();
    w.Show();
    if (!bench::spinUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); },
                          10000)) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    bench::spinFor(1500); // the placement settles once the frame is known

    bench::BareMainWindow floor;
    floor.move(600, 67);
    floor.resize(w.size());
    bench::showExposed(&floor);
    bench::spinFor(500);

    sizeControlsCost(w, floor);
    resizeCosts(w, floor);
    if (!foreignKeysCosts(w, floor))
        return 1;
    dragCosts(w, floor);
    return 0;
}
