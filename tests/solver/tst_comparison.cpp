// The comparison with the measured levels (deviations, levels not bound,
// nuclei without data) and the rms radii of the calculated densities.
#include "makemodel.h"
#include "model/measured.h"
#include "solver/boundsearch.h"
#include "solver/comparison.h"
#include "solver/densities.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <cmath>

using namespace kerno;

namespace {

/** Puts a state into the results as a calculation would: kind, l, 2j, n, E. */
void addState(Results& r, int kind, int l, int twoJ, int n, float E)
{
    const auto k = std::size_t(kind);
    const auto i = std::size_t(++r.NStates[k]);
    r.EBound[k][i] = E;
    r.QNum[k][1][i] = std::int16_t(l);
    r.QNum[k][2][i] = std::int16_t(twoJ);
    r.QNum[k][3][i] = std::int16_t(n);
}

LevelComparison entry(double measured, std::optional<double> calculated)
{
    LevelComparison c;
    c.measured.E = measured;
    c.calculated = calculated;
    return c;
}

} // namespace

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void deviationsByHand();
    void deviationsNoneCompared();
    void sixteenOxygenByHand();
    void withoutSpinOrbitBothJ();
    void nucleusWithoutData();
    void csvRows();
    void oscillatorRadius_data();
    void oscillatorRadius();
    void radiiWithoutAKind_data();
    void radiiWithoutAKind();
    void radiiOfCalcium();
};

void TestComparison::deviationsByHand()
{
    // differences +1, -0.5, (not bound), -2, +2: rms = sqrt((1 + 0.25 + 4 + 4) / 4);
    // the first of the two largest sizes is kept
    const std::vector<LevelComparison> levels{entry(-11, -10), entry(-4.5, -5), entry(-2, std::nullopt),
                                              entry(-1, -3), entry(-7, -5)};
    const DeviationStats s = deviationStats(levels);
    QCOMPARE(s.count, 4);
    QVERIFY(std::fabs(s.rms - std::sqrt(9.25 / 4)) < 1e-12);
    QCOMPARE(s.largest, -2.0);
    QCOMPARE(s.largestIndex, 3);
}

void TestComparison::deviationsNoneCompared()
{
    const std::vector<LevelComparison> levels{entry(-2, std::nullopt)};
    const DeviationStats s = deviationStats(levels);
    QCOMPARE(s.count, 0);
    QCOMPARE(s.rms, 0.0);
    QCOMPARE(s.largestIndex, -1);
    QCOMPARE(deviationStats({}).count, 0);
}

void TestComparison::sixteenOxygenByHand()
{
    // 16O measured: protons 1p1/2 -12.13, 1d5/2 -0.60, 2s1/2 -0.11;
    // neutrons 1p1/2 -15.66, 1d5/2 -4.14, 2s1/2 -3.27
    Model model = test::makeModel(8, 8, Shape::WoodsSaxon);
    Results r;
    addState(r, 1, 0, 1, 1, -30.0f);
    addState(r, 1, 1, 3, 1, -18.0f);
    addState(r, 1, 1, 1, 1, -13.0f);
    addState(r, 1, 2, 5, 1, -1.5f);
    addState(r, 2, 0, 1, 1, -33.0f);
    addState(r, 2, 1, 1, 1, -16.0f);
    addState(r, 2, 2, 5, 1, -4.0f);
    addState(r, 2, 0, 1, 2, -2.5f);
    addState(r, 2, 2, 3, 1, -0.5f); // 1d3/2: bound, but not measured
    const Comparison c = compareWithExperiment(model, r);
    QVERIFY(c.available());

    const KindComparison& p = c.kinds[1];
    QCOMPARE(p.levels.size(), std::size_t(3));
    QCOMPARE(p.stats.count, 2);
    // -13 - (-12.13) = -0.87; -1.5 - (-0.60) = -0.90
    QVERIFY(std::fabs(p.stats.rms - std::sqrt((0.87 * 0.87 + 0.90 * 0.90) / 2)) < 1e-6);
    QVERIFY(std::fabs(p.stats.largest + 0.90) < 1e-6);
    QCOMPARE(p.levels[std::size_t(p.stats.largestIndex)].measured.name, std::string("1d5/2"));
    QCOMPARE(p.notBound, std::vector<int>{2});
    QCOMPARE(p.levels[2].measured.name, std::string("2s1/2"));
    QVERIFY(!p.levels[2].difference());

    const KindComparison& n = c.kinds[2];
    QCOMPARE(n.stats.count, 3);
    QVERIFY(n.notBound.empty());
    // -0.34, +0.14, +0.77
    QVERIFY(std::fabs(n.stats.rms - std::sqrt((0.34 * 0.34 + 0.14 * 0.14 + 0.77 * 0.77) / 3)) < 1e-6);
    QVERIFY(std::fabs(n.stats.largest - 0.77) < 1e-6);
}

void TestComparison::withoutSpinOrbitBothJ()
{
    // without the spin-orbit term 1d stands for 1d5/2 and 1d3/2
    Model model = test::makeModel(20, 20, Shape::Oscillator);
    QVERIFY(!model.SpinOrb);
    Results r;
    addState(r, 2, 2, 5, 1, -20.0f);
    const auto a = calculatedLevel(r, 2, {1, 2, 5}, false);
    const auto b = calculatedLevel(r, 2, {1, 2, 3}, false);
    QVERIFY(a && b && *a == 1 && *b == 1);
    QVERIFY(!calculatedLevel(r, 2, {1, 2, 3}, true));
    QVERIFY(!calculatedLevel(r, 2, {2, 2, 5}, false));
    QVERIFY(!calculatedLevel(r, 1, {1, 2, 5}, false));
    const Comparison c = compareWithExperiment(model, r);
    QCOMPARE(c.kinds[2].stats.count, 2); // 40Ca neutrons: 1d5/2 and 1d3/2 both meet 1d
}

void TestComparison::nucleusWithoutData()
{
    Model model = test::makeModel(6, 6, Shape::WoodsSaxon);
    Results r;
    addState(r, 1, 0, 1, 1, -20.0f);
    const Comparison c = compareWithExperiment(model, r);
    QVERIFY(!c.available());
    QVERIFY(c.kinds[1].levels.empty() && c.kinds[2].levels.empty());
    QCOMPARE(comparisonCsv(c), std::string("kind,level,calculated (MeV),measured (MeV),difference (MeV),type\n"));
}

void TestComparison::csvRows()
{
    Model model = test::makeModel(8, 8, Shape::WoodsSaxon);
    Results r;
    addState(r, 1, 1, 1, 1, -13.0f);
    const std::string csv = comparisonCsv(compareWithExperiment(model, r));
    QVERIFY(csv.find("\nproton,1p1/2,-13,-12.13,-0.87,hole\n") != std::string::npos);
    QVERIFY(csv.find("\nproton,2s1/2,,-0.11,,particle\n") != std::string::npos);
    QVERIFY(csv.find("\nneutron,1d5/2,,-4.14,,particle\n") != std::string::npos);
    QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 7);
}

void TestComparison::oscillatorRadius_data()
{
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("sumQuanta"); // sum over the nucleons of (2n + l + 3/2)
    // filled shells: 0s (2 x 3/2), 0p (6 x 5/2), 1s0d (12 x 7/2)
    QTest::addRow("N = 8") << 8 << 18.0;
    QTest::addRow("N = 20") << 20 << 60.0;
}

void TestComparison::oscillatorRadius()
{
    // Neutrons alone in an oscillator well: no Coulomb term, so each filled
    // shell of N_osc quanta gives <r^2> = (N_osc + 3/2) b^2, b^2 = (hbar c)^2 / (M c^2 hbar omega).
    QFETCH(int, N);
    QFETCH(double, sumQuanta);
    Model model = test::makeModel(0, N, Shape::Oscillator);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    // hbar omega from the calculation itself: the 1p level lies one quantum above 1s
    double e1s = 0, e1p = 0;
    for (int i = 1; i <= results.NStates[2]; ++i) {
        if (results.QNum[2][1][i] == 0 && results.QNum[2][3][i] == 1)
            e1s = results.EBound[2][i];
        if (results.QNum[2][1][i] == 1 && results.QNum[2][3][i] == 1)
            e1p = results.EBound[2][i];
    }
    const double hw = e1p - e1s;
    QVERIFY(hw > 1.0);
    const double b2 = 38938.734241 / (940.0 * hw);
    const double expected = std::sqrt(sumQuanta / N * b2);

    const DensityProfile p = computeDensities(model, results);
    const RmsRadii radii = rmsRadii(p, 0, N);
    QVERIFY(radii.neutron);
    QVERIFY2(std::fabs(*radii.neutron - expected) < 2e-3 * expected,
             qPrintable(QString("%1 against %2").arg(*radii.neutron).arg(expected)));
    QVERIFY(radii.matter && std::fabs(*radii.matter - *radii.neutron) < 1e-9);
    QVERIFY(!radii.proton);
    QVERIFY(!radii.charge);
}

void TestComparison::radiiWithoutAKind_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addRow("no neutrons") << 8 << 0;
    QTest::addRow("no protons") << 0 << 8;
    QTest::addRow("one proton") << 1 << 0;
}

void TestComparison::radiiWithoutAKind()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    Model model = test::makeModel(Z, N, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    const RmsRadii r = rmsRadii(computeDensities(model, results), Z, N);
    QCOMPARE(r.proton.has_value(), Z > 0);
    QCOMPARE(r.neutron.has_value(), N > 0);
    QCOMPARE(r.charge.has_value(), Z > 0);
    QVERIFY(r.matter && *r.matter > 0.5 && *r.matter < 10.0);
    if (r.charge)
        QVERIFY(*r.charge > *r.proton); // the proton's own size adds to the charge radius
}

void TestComparison::radiiOfCalcium()
{
    // 40Ca, default Woods-Saxon: the matter radius lies between the two kinds'
    // (as the average of their squares), and the charge radius comes out
    // within ten per cent of the measured 3.4776 fm (below it: the default
    // well, R = 1.2 A^(1/3) fm with a diffuseness of 0.5 fm, is compact)
    Model model = test::makeModel(20, 20, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    const RmsRadii r = rmsRadii(computeDensities(model, results), 20, 20);
    QVERIFY(r.proton && r.neutron && r.matter && r.charge);
    const double m2 = (20 * *r.proton * *r.proton + 20 * *r.neutron * *r.neutron) / 40;
    QVERIFY(std::fabs(*r.matter - std::sqrt(m2)) < 1e-4);
    QVERIFY(*r.proton > *r.neutron); // the Coulomb repulsion pushes the protons out
    QVERIFY2(*r.charge < 3.4776 && *r.charge > 0.9 * 3.4776, qPrintable(QString::number(*r.charge)));
}

QTEST_APPLESS_MAIN(TestComparison)
#include "tst_comparison.moc"
