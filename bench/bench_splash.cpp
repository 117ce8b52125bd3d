// SPDX-License-Identifier: MIT
// The real splash window and the bare one, repainted in the
// same process, taking turns in rounds of 3000: what one repaint of the splash costs beside the
// floor, without the rest of the start-up around it.
#include "benchutil.h"
#include "floorwidgets.h"

#include "app/frmsplash.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Shorter rounds, taking turns, so both see the same machine.
    constexpr int kRepaints = 3000;
    constexpr int kRounds = 11;
    std::vector<double> real, bare;
    for (int round = 0; round < kRounds; ++round) {
        {
            auto *splash = new frmSplash;
            splash->Show();
            QElapsedTimer t;
            t.start();
            for (int i = 1; i <= kRepaints; ++i)
                splash->repaint();
            real.push_back(t.nsecsElapsed() / 1000.0 / kRepaints);
            splash->Unload();
            bench::spinFor(100);
        }
        {
            bench::BareSplash splash;
            bench::showExposed(&splash);
            QElapsedTimer t;
            t.start();
            for (int i = 1; i <= kRepaints; ++i)
                splash.repaint();
            bare.push_back(t.nsecsElapsed() / 1000.0 / kRepaints);
        }
        bench::spinFor(100);
    }
    bench::report("splash_repaint_us", bench::median(real));
    bench::report("floor_splash_repaint_us", bench::median(bare));
    return 0;
}
