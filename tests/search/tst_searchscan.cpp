// The displayed search scans four times finer than the plain one; the states
// it finds must be the same: no state added, none lost, the energies equal
// within the refinement's tolerance.
#include "makemodel.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include "samestates.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <tuple>
#include <random>
#include <vector>

using namespace kerno;

namespace {

/** A display without a window: the solver sees it displaying and scans finely. */
struct FineScan : SearchObserver {
    // Counts the partial waves and trial solutions reported, showing that the displayed search
    // path ran.
    int partialWaves = 0;
    int trials = 0;
    // Returning true is what makes the solver take the finer scan, without any window.
    bool displayingSearch() const override { return true; }
    void partialWaveStarted(const SolverWork&, std::int16_t, double) override { ++partialWaves; }
    void trialSolution(const SolverWork&, double, bool, bool) override { ++trials; }
};

struct Run {
    SearchOutcome out;
    Results results;
    int partialWaves = 0;
    int trials = 0;
};

// The model is taken by value so that setting SrcShow leaves the caller's copy alone; the plain
// run gets no observer, and its counts stay 0.
Run run(Model model, bool displayed)
{
    Run r;
    SolverWork work;
    FineScan fine;
    model.SrcShow = displayed;
    r.out = BoundSearch(model, r.results, work, displayed ? &fine : nullptr);
    r.partialWaves = fine.partialWaves;
    r.trials = fine.trials;
    return r;
}

/** Empty when both runs found the same states; otherwise what differs. */
QString difference(const Run& plain, const Run& shown)
{
    // The outcome is compared first, flag and message; only when both agree are the state lists
    // compared, via statesDifference.
    if (plain.out.ok != shown.out.ok || plain.out.message != shown.out.message)
        return QStringLiteral("outcome %1/%2 against %3/%4")
            .arg(plain.out.ok).arg(plain.out.message).arg(shown.out.ok).arg(shown.out.message);
    return kerno::test::statesDifference(plain.results, shown.results);
}

} // namespace

class TstSearchScan : public QObject {
    Q_OBJECT
private slots:
    // Eight nuclei times five shapes give 40 rows with empty parameter lists, then hand-picked
    // Woods-Saxon and well variants.
    void sameStatesWithTheDisplay_data()
    {
        QTest::addColumn<int>("Z");
        QTest::addColumn<int>("N");
        QTest::addColumn<int>("shape");
        QTest::addColumn<std::vector<double>>("params");
        const int shapes[] = {Shape::InfiniteWell, Shape::FiniteWell, Shape::Oscillator, Shape::TruncatedOscillator,
                              Shape::WoodsSaxon};
        struct Nucleus {
            const char* name;
            int Z, N;
        };
        const Nucleus nuclei[] = {{"4He", 2, 2},     {"16O", 8, 8},      {"40Ca", 20, 20}, {"48Ca", 20, 28},
                                  {"90Zr", 40, 50},  {"132Sn", 50, 82}, {"208Pb", 82, 126}, {"238U", 92, 146}};
        for (const Nucleus& n : nuclei)
            for (int s : shapes)
                QTest::addRow("%s shape %d", n.name, s) << n.Z << n.N << s << std::vector<double>{};
        // Woods-Saxon variants: no spin-orbit term, strong and negative ones,
        // sharp and soft surfaces, shallow wells with states near zero
        QTest::addRow("208Pb without spin-orbit") << 82 << 126 << int(Shape::WoodsSaxon)
                                                   << std::vector<double>{60, 60, 0, 0, 7.1, 0.5};
        // Woods-Saxon parameters in order: two depths, two spin-orbit strengths, radius, surface
        // thickness; other shapes take two depths and a radius.
        QTest::addRow("208Pb strong neutron spin-orbit") << 82 << 126 << int(Shape::WoodsSaxon)
                                                          << std::vector<double>{60, 60, 10, 15, 10, 0.65};
        QTest::addRow("208Pb spin-orbit 25 MeV, d 0.9") << 82 << 126 << int(Shape::WoodsSaxon)
                                                         << std::vector<double>{60, 60, 25, 25, 7.1, 0.9};
        QTest::addRow("40Ca negative spin-orbit") << 20 << 20 << int(Shape::WoodsSaxon)
                                                  << std::vector<double>{60, 60, -8, -8, 4.1, 0.5};
        QTest::addRow("40Ca sharp surface") << 20 << 20 << int(Shape::WoodsSaxon)
                                            << std::vector<double>{60, 60, 10, 10, 4.1, 0.05};
        QTest::addRow("40Ca shallow") << 20 << 20 << int(Shape::WoodsSaxon)
                                      << std::vector<double>{32, 34, 5, 5, 4.1, 0.5};
        QTest::addRow("16O shallow finite well") << 8 << 8 << int(Shape::FiniteWell)
                                                 << std::vector<double>{25, 26, 3.1};
        QTest::addRow("40Ca deep oscillator") << 20 << 20 << int(Shape::Oscillator)
                                              << std::vector<double>{200, 200, 4.1};
        // the finer scan once lost the neutron 1m21/2 (-14.38 MeV) of this sharp, deep well
        QTest::addRow("116Pd sharp deep well") << 46 << 70 << int(Shape::WoodsSaxon)
                                               << std::vector<double>{81.162442082567253, 77.479174278330134,
                                                                      14.314732742444967, 21.319798370380877,
                                                                      6.4018381173979817, 0.15733270745400205};
    }
    void sameStatesWithTheDisplay()
    {
        QFETCH(int, Z);
        QFETCH(int, N);
        QFETCH(int, shape);
        QFETCH(std::vector<double>, params);
        const Model model = test::makeModel(Z, N, std::int16_t(shape), params);
        const Run plain = run(model, false);
        const Run shown = run(model, true);
        // Both counts must be positive, or the comparison would not have exercised the displayed
        // scan.
        QVERIFY(shown.partialWaves > 0);
        QVERIFY(shown.trials > 0);
        const QString diff = difference(plain, shown);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void sameStatesForRandomWells()
    {
        // nuclei across the chart in wells of every shape, deep and shallow,
        // with spin-orbit terms up to 25 MeV and surfaces up to 0.9 fm
        std::mt19937 rng(20241);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        int compared = 0;
        for (int m = 0; m < 1000; ++m) {
            // Z runs from 2 to 91 and N from Z up to 1.6 Z; for Z = 50, N lies in 50 to 79.
            const int Z = 2 + int(90 * u(rng));
            const int N = Z + int(0.6 * Z * u(rng));
            // Shape values 1 to 5.
            const auto shape = std::int16_t(1 + rng() % 5);
            // Radius 1.2 A^(1/3) scaled by a factor between 0.8 and 1.3.
            const double R = 1.2 * std::cbrt(Z + N) * (0.8 + 0.5 * u(rng));
            // Oscillator-type wells get a base depth of 110 instead of 60; each depth is then
            // scaled between 0.6 and 1.4.
            const double depth = (shape == Shape::Oscillator || shape == Shape::TruncatedOscillator) ? 110 : 60;
            std::vector<double> params{depth * (0.6 + 0.8 * u(rng)), depth * (0.6 + 0.8 * u(rng))};
            if (shape == Shape::WoodsSaxon) {
                // Spin-orbit strengths between -5 and 25, surface thickness between 0.05 and 0.9.
                params.push_back(30 * u(rng) - 5);
                params.push_back(30 * u(rng) - 5);
                params.push_back(R);
                params.push_back(0.05 + 0.85 * u(rng));
            } else {
                params.push_back(R);
            }
            const Model model = test::makeModel(Z, N, shape, params);
            const Run plain = run(model, false);
            const Run shown = run(model, true);
            const QString diff = difference(plain, shown);
            // Parameters are printed with 17 significant digits, so a failing well can be copied
            // into a data row unchanged.
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("Z %1 N %2 shape %3 params %4: %5")
                                                    .arg(Z).arg(N).arg(shape)
                                                    .arg([&] {
                                                        QStringList p;
                                                        for (double v : params)
                                                            p << QString::number(v, 'g', 17);
                                                        return p.join(',');
                                                    }())
                                                    .arg(diff)));
            // Only wells where the plain search succeeded are counted, and more than 300 of the
            // 1000 must succeed.
            compared += plain.out.ok ? 1 : 0;
        }
        QVERIFY(compared > 300); // most of the wells hold their nucleons
    }
};

// The test opens no window, so it runs without an application object.
QTEST_APPLESS_MAIN(TstSearchScan)
#include "tst_searchscan.moc"
