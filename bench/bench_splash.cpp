// SPDX-License-Identifier: MIT
// The real splash window and the bare one, repainted in the same process,
// taking turns in rounds of 3000: what one repaint of the splash costs beside
// the floor, without the rest of the start-up around it. The one that goes
// first in a round alternates, so that neither always meets the machine just
// after a pause.
#include "benchutil.h"
#include "floorwidgets.h"

#include "app/frmsplash.h"

#include <QApplication>

namespace {

constexpr int kRepaints = 3000;

double realRound() {
    auto *splash = new frmSplash;
    splash->Show();
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= kRepaints; ++i)
        splash->repaint();
    const double us = t.nsecsElapsed() / 1000.0 / kRepaints;
    splash->Unload();
    return us;
}

double bareRound() {
    bench::BareSplash splash;
    bench::showExposed(&splash);
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= kRepaints; ++i)
        splash.repaint();
    return t.nsecsElapsed() / 1000.0 / kRepaints;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    constexpr int kRounds = 12;
    std::vector<double> real, bare, ratio;
    for (int round = 0; round < kRounds; ++round) {
        double r = 0, b = 0;
        if (round % 2 == 0) {
            r = realRound();
            bench::spinFor(100);
            b = bareRound();
        } else {
            b = bareRound();
            bench::spinFor(100);
            r = realRound();
        }
        real.push_back(r);
        bare.push_back(b);
        ratio.push_back(r / b);
        bench::spinFor(100);
    }
    bench::report("splash_repaint_us", bench::median(real));
    bench::report("floor_splash_repaint_us", bench::median(bare));
    bench::report("splash_repaint_ratio", bench::median(ratio));
    return 0;
}
