// The bound states the solver finds, against the physics: closed forms of the
// oscillator, the infinite and the finite well, and a converged fine-grid
// solution of the Woods-Saxon problem; wave functions and the semiclassical
// level count.
#include "reference.h"

#include "makemodel.h"
#include "model/commands.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <map>
#include <vector>

using namespace kerno;

namespace {

using test::makeModel;

struct Level {
    int l = 0;
    int twoJ = 0;
    int n = 0;
    double E = 0.0;
};

std::vector<Level> levelsOf(const Results& r, int kind)
{
    std::vector<Level> out;
    for (int i = 1; i <= r.NStates[kind]; ++i)
        out.push_back({r.QNum[kind][1][i], r.QNum[kind][2][i], r.QNum[kind][3][i], double(r.EBound[kind][i])});
    return out;
}

/** Compares the states of one kind with reference energies per (l, 2j): the
 *  same number of states in every partial wave and each energy within tol. */
void compareLevels(const std::vector<Level>& found, const std::map<std::pair<int, int>, std::vector<double>>& ref,
                   double tol, double tolNearThreshold = -1.0)
{
    std::map<std::pair<int, int>, int> count;
    for (const Level& s : found) {
        const auto key = std::make_pair(s.l, s.twoJ);
        ++count[key];
        const auto it = ref.find(key);
        QVERIFY2(it != ref.end() && s.n >= 1 && s.n <= int(it->second.size()),
                 qPrintable(QString("state l=%1 2j=%2 n=%3 E=%4 does not exist").arg(s.l).arg(s.twoJ).arg(s.n).arg(s.E)));
        const double expected = it->second[std::size_t(s.n - 1)];
        const double t = (tolNearThreshold > 0 && expected > -0.5) ? tolNearThreshold : tol;
        QVERIFY2(std::fabs(s.E - expected) <= t, qPrintable(QString("l=%1 2j=%2 n=%3: E=%4, expected %5")
                                                                 .arg(s.l).arg(s.twoJ).arg(s.n).arg(s.E, 0, 'f', 5)
                                                                 .arg(expected, 0, 'f', 5)));
    }
    for (const auto& [key, energies] : ref)
        QVERIFY2(count[key] == int(energies.size()),
                 qPrintable(QString("l=%1 2j=%2: %3 states found, %4 exist (highest %5)")
                                .arg(key.first).arg(key.second).arg(count[key]).arg(energies.size())
                                .arg(energies.empty() ? 0.0 : energies.back())));
}

/** Computes the model of a shape (its defaults for the nucleus, or depth V0 and
 *  radius R when V0 > 0) and compares the levels of kind with the closed form
 *  ref(l, v0, r0, kind) for l = 0..lmax, within tol MeV. */
template <typename Ref>
void checkClosedForm(std::int16_t shape, int kind, int Z, int N, double V0, double R, int lmax, double tol, Ref ref)
{
    const Model m = V0 > 0 ? makeModel(Z, N, shape, {V0, V0, R}) : makeModel(Z, N, shape);
    const double v0 = m.ParTab[kind][shape];
    const double r0 = m.ParTab[3][shape];
    Model calc = m;
    Results res;
    SolverWork work;
    const SearchOutcome out = BoundSearch(calc, res, work);
    QVERIFY2(out.ok, out.text.text.c_str());
    std::map<std::pair<int, int>, std::vector<double>> expected;
    for (int l = 0; l <= lmax; ++l)
        expected[{l, 2 * l + 1}] = ref(unsigned(l), v0, r0, kind);
    compareLevels(levelsOf(res, kind), expected, tol);
}

/** Integral of (R r)^2 over the grid by Simpson's rule. */
double normOf(const SolverWork& w)
{
    const int N = w.NGrid;
    const double h = w.HStep;
    auto f = [&](int k) {
        const double u = double(w.UWave[std::size_t(k)]) * k * h;
        return u * u;
    };
    double S = f(0) + f(N);
    for (int k = 1; k < N; ++k)
        S += (k % 2 ? 4.0 : 2.0) * f(k);
    return h * S / 3.0;
}

} // namespace

class TestSolverPhysics : public QObject {
    Q_OBJECT
private slots:
    void oscillator_data();
    void oscillator();
    void infiniteWell_data();
    void infiniteWell();
    void finiteWell_data();
    void finiteWell();
    void finiteWellDefaultHasNoGState();
    void woodsSaxon_data();
    void woodsSaxon();
    void calcium48Has3s();
    void negativeSpinOrbitFindsLowerJ();
    void coulombChargeOfTheOtherProtons_data();
    void coulombChargeOfTheOtherProtons();
    void waveFuncNormalised_data();
    void waveFuncNormalised();
    void waveFuncOscillatorGroundState();
    void waveFuncInfiniteWellShape();
    void stateCountOscillator();
    void stateCountInfiniteWellWeyl();
    void stateCountEnds();
};

// Neutron levels (no Coulomb term): E = hbar omega (2(n-1) + l + 3/2) - V0.
void TestSolverPhysics::oscillator_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("V0");
    QTest::addColumn<double>("R");
    QTest::newRow("40Ca defaults") << 20 << 20 << 0.0 << 0.0;
    QTest::newRow("208Pb defaults") << 82 << 126 << 0.0 << 0.0;
    QTest::newRow("V0 80, R 5") << 20 << 20 << 80.0 << 5.0;
    QTest::newRow("V0 40, R 3") << 2 << 2 << 40.0 << 3.0;
}

void TestSolverPhysics::oscillator()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(double, V0);
    QFETCH(double, R);
    checkClosedForm(Shape::Oscillator, Kind::Neutrons, Z, N, V0, R, 20, 0.01, [](unsigned l, double v0, double r0, int) {
        return reference::oscillator(l, v0, r0, 940.0);
    });
}

// Zeros of the spherical Bessel functions.
void TestSolverPhysics::infiniteWell_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("V0");
    QTest::addColumn<double>("R");
    QTest::addColumn<int>("kind");
    QTest::newRow("40Ca defaults") << 20 << 20 << 0.0 << 0.0 << 2;
    QTest::newRow("208Pb defaults") << 82 << 126 << 0.0 << 0.0 << 2;
    QTest::newRow("deep and narrow") << 2 << 20 << 200.0 << 3.0 << 2;
    // one proton: no other proton charges it, the proton mass 938 applies
    QTest::newRow("single proton") << 1 << 0 << 60.0 << 5.0 << 1;
}

void TestSolverPhysics::infiniteWell()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(double, V0);
    QFETCH(double, R);
    QFETCH(int, kind);
    checkClosedForm(Shape::InfiniteWell, kind, Z, N, V0, R, 25, 0.01, [](unsigned l, double v0, double r0, int k) {
        return reference::infiniteWell(l, v0, r0, reference::hb2m(k));
    });
}

// j_l inside matched to the decaying solution outside. The wall sits on a grid
// point carrying the mean potential: O(h^2), hence the wider tolerance.
void TestSolverPhysics::finiteWell_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("V0");
    QTest::addColumn<double>("R");
    QTest::addColumn<int>("kind");
    QTest::newRow("40Ca defaults") << 20 << 20 << 0.0 << 0.0 << 2;
    QTest::newRow("208Pb defaults") << 82 << 126 << 0.0 << 0.0 << 2;
    QTest::newRow("V0 45, R 5") << 30 << 40 << 45.0 << 5.0 << 2;
    QTest::newRow("16O, R 3.02") << 8 << 8 << 0.0 << 0.0 << 2;
    // k0 R = 0.997 * 3 pi / 2: the 2s state lies just above threshold
    QTest::newRow("2s just unbound") << 2 << 2 << 60.0 << 2.7606 << 2;
    QTest::newRow("single proton") << 1 << 0 << 60.0 << 4.1 << 1;
}

void TestSolverPhysics::finiteWell()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(double, V0);
    QFETCH(double, R);
    QFETCH(int, kind);
    checkClosedForm(Shape::FiniteWell, kind, Z, N, V0, R, 20, 0.05, [](unsigned l, double v0, double r0, int k) {
        return reference::finiteWell(l, v0, r0, reference::hb2m(k));
    });
}

// The 40Ca finite well (60 MeV, 4.10 fm) misses binding a 1g state by a hair:
// a well half a step wider would bind it.
void TestSolverPhysics::finiteWellDefaultHasNoGState()
{
    const double k0R = std::sqrt(60.0 / reference::hb2m(2)) * 4.10;
    // bound l = 4 states need k0 R beyond the first zero of j_3 (6.9879)
    const double zero = reference::roots([](double x) { return std::sph_bessel(3, x); }, 5.0, 8.0, 3000).front();
    QVERIFY(k0R < zero && k0R > 0.99 * zero);
    Model m = makeModel(20, 20, Shape::FiniteWell);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    for (const Level& s : levelsOf(res, Kind::Neutrons))
        QVERIFY2(s.l < 4, qPrintable(QString("l=%1 E=%2").arg(s.l).arg(s.E)));
}

// Woods-Saxon with Coulomb and spin-orbit terms against a converged fine-grid
// solution of the same equation.
void TestSolverPhysics::woodsSaxon_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<QVector<double>>("params");
    QTest::addColumn<int>("kind");
    QTest::newRow("40Ca protons") << 20 << 20 << QVector<double>{} << 1;
    QTest::newRow("40Ca neutrons") << 20 << 20 << QVector<double>{} << 2;
    QTest::newRow("48Ca neutrons") << 20 << 28 << QVector<double>{} << 2;
    QTest::newRow("208Pb protons") << 82 << 126 << QVector<double>{} << 1;
    QTest::newRow("208Pb neutrons") << 82 << 126 << QVector<double>{} << 2;
    QTest::newRow("16O diffuse") << 8 << 8 << QVector<double>{55, 57, 6, 7, 3.2, 0.9} << 2;
    // Heavy nuclei with a strong neutron spin-orbit term: the outward solution of
    // l = 10 is rescaled by 1e10 between the two scan points around the second
    // 1h19/2-like state, and a refinement that followed F's size lost it.
    QTest::newRow("224Fr, Vnso 16: 2 l=10 j=19/2 at -14.0")
        << 87 << 137 << QVector<double>{71.62, 87.959, 16.891, 15.973, 10.3394, 0.6674} << 2;
    QTest::newRow("228At, Vnso 15: 2 l=10 j=19/2 at -16.7")
        << 85 << 143 << QVector<double>{82.778, 103.002, 24.233, 15.19, 9.6015, 0.6728} << 2;
    // Levels so close to 0 that their converged bracket is narrower than the
    // single-precision solutions resolve: the mismatch at its ends is rounding
    // noise, yet the two solutions are parallel there.
    QTest::newRow("213Np, l=8 j=17/2 at -0.0003")
        << 93 << 120 << QVector<double>{84.561, 72.8013, 21.1205, 8.236, 11.7361, 0.5489} << 2;
    QTest::newRow("201Fr, l=2 j=3/2 at -0.0035")
        << 87 << 114 << QVector<double>{87.9305, 36.9897, 12.3988, 22.2967, 10.5087, 0.7905} << 2;
    QTest::newRow("147La, l=12 j=25/2 at -0.0048")
        << 57 << 90 << QVector<double>{76.1054, 38.4694, 8.41, 14.6696, 10.9283, 0.3947} << 2;
}

void TestSolverPhysics::woodsSaxon()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(QVector<double>, params);
    QFETCH(int, kind);
    Model m = makeModel(Z, N, Shape::WoodsSaxon, std::vector<double>(params.begin(), params.end()));
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);

    const double V0 = m.ParTab[kind][5], Vso = m.ParTab[2 + kind][5], R = m.ParTab[5][5], a = m.ParTab[6][5];
    std::map<std::pair<int, int>, std::vector<double>> ref;
    const auto found = levelsOf(res, kind);
    int lMax = 0;
    for (const Level& s : found)
        lMax = std::max(lMax, s.l);
    for (int l = 0; l <= lMax + 1; ++l) {
        for (int twoJ = 2 * l + 1; twoJ >= std::abs(2 * l - 1); twoJ -= 2) {
            reference::NodeCounter nc;
            nc.V = reference::woodsSaxon(V0, Vso, R, a, Z, kind == 1, l, twoJ / 2.0);
            nc.hb = reference::hb2m(kind);
            nc.l = l;
            nc.box = 45.0;
            nc.h = 0.005;
            ref[{l, twoJ}] = nc.levels(-V0 - 20.0);
        }
    }
    // Near threshold the solver starts its decaying solution at the end of a
    // finite grid: a looser tolerance there.
    compareLevels(found, ref, 0.01, 0.05);
}

// As the search was first written, the stale value read beyond the grid
// dropped the weakly bound 3s1/2 neutron state of 48Ca (about -0.105 MeV).
void TestSolverPhysics::calcium48Has3s()
{
    Model m = makeModel(20, 28, Shape::WoodsSaxon);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    bool found = false;
    for (const Level& s : levelsOf(res, Kind::Neutrons))
        if (s.l == 0 && s.n == 3) {
            found = true;
            QVERIFY(s.E > -0.2 && s.E < -0.05);
        }
    QVERIFY(found);
}

// A negative spin-orbit strength makes j = l - 1/2 the attractive partner; for
// l >= 2 the j = l + 1/2 potential has no attractive region at all here.
void TestSolverPhysics::negativeSpinOrbitFindsLowerJ()
{
    Model m = makeModel(2, 2, Shape::WoodsSaxon, {20, 20, -40, -40, 4.1, 0.5});
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);

    SolverWork probe;
    probe.PotSetup(m, 1);
    probe.PotSetup(m, 2);
    double vHigh = 0, vLow = 0;
    std::int16_t nw = 0;
    for (std::int16_t l = 2; l <= 5; ++l) {
        probe.EffPot(l, l + 0.5, vHigh, nw);
        probe.EffPot(l, l - 0.5, vLow, nw);
        QVERIFY(vHigh >= 0.0);
        QVERIFY(vLow < -10.0);
    }
    const auto found = levelsOf(res, Kind::Neutrons);
    for (int l = 2; l <= 5; ++l) {
        const bool lower = std::any_of(found.begin(), found.end(), [l](const Level& s) { return s.l == l && s.twoJ == 2 * l - 1; });
        QVERIFY2(lower, qPrintable(QString("no j = l - 1/2 state for l = %1").arg(l)));
    }
    std::map<std::pair<int, int>, std::vector<double>> ref;
    for (int l = 0; l <= 7; ++l)
        for (int twoJ = 2 * l + 1; twoJ >= std::abs(2 * l - 1); twoJ -= 2) {
            reference::NodeCounter nc;
            nc.V = reference::woodsSaxon(20, -40, 4.1, 0.5, 2, false, l, twoJ / 2.0);
            nc.hb = reference::hb2m(2);
            nc.l = l;
            nc.box = 45.0;
            nc.h = 0.005;
            ref[{l, twoJ}] = nc.levels(-60.0);
        }
    compareLevels(found, ref, 0.01, 0.05);
}

void TestSolverPhysics::coulombChargeOfTheOtherProtons_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<std::int16_t>("shape");
    QTest::addColumn<int>("charge"); // of the other protons
    QTest::newRow("Z 0, N 100, Woods-Saxon") << 0 << 100 << std::int16_t(Shape::WoodsSaxon) << 0;
    QTest::newRow("Z 0, N 8, oscillator") << 0 << 8 << std::int16_t(Shape::Oscillator) << 0;
    QTest::newRow("Z 0, N 20, finite well") << 0 << 20 << std::int16_t(Shape::FiniteWell) << 0;
    QTest::newRow("Z 1, N 1, Woods-Saxon") << 1 << 1 << std::int16_t(Shape::WoodsSaxon) << 0;
    QTest::newRow("Z 2, N 2, Woods-Saxon") << 2 << 2 << std::int16_t(Shape::WoodsSaxon) << 1;
    QTest::newRow("Z 20, N 20, Woods-Saxon") << 20 << 20 << std::int16_t(Shape::WoodsSaxon) << 19;
}

// The Coulomb term of a proton is the field of the other protons: without
// any (Z = 0 or 1) the proton well is the neutron well, never a deeper one.
void TestSolverPhysics::coulombChargeOfTheOtherProtons()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(std::int16_t, shape);
    QFETCH(int, charge);
    Model m = makeModel(Z, N, shape);
    SolverWork w;
    w.PotSetup(m, 1);
    const std::vector<float> protons(w.VCentral.begin(), w.VCentral.begin() + w.NGrid + 1);
    w.PotSetup(m, 2);
    const double Rc = w.RCoul;
    const double e2 = 1.4399372446001169;
    for (int i = 0; i <= w.NGrid; ++i) {
        const double r = i * w.HStep;
        const double vc = charge * e2 * (r <= Rc ? (3.0 - (r / Rc) * (r / Rc)) / (2.0 * Rc) : 1.0 / r);
        QVERIFY2(std::fabs(double(protons[std::size_t(i)]) - double(w.VCentral[std::size_t(i)]) - vc)
                     <= 1e-5 * (1.0 + std::fabs(vc)),
                 qPrintable(QString("r = %1: proton %2, neutron %3").arg(r).arg(protons[std::size_t(i)])
                                .arg(w.VCentral[std::size_t(i)])));
    }
    // so a proton level never lies below its neutron partner
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    QVERIFY(res.NStates[1] >= 1 && res.NStates[2] >= 1);
    QVERIFY2(res.EBound[1][1] > res.EBound[2][1],
             qPrintable(QString("p 1s %1, n 1s %2").arg(res.EBound[1][1]).arg(res.EBound[2][1])));
}

void TestSolverPhysics::waveFuncNormalised_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::newRow("Woods-Saxon 40Ca") << 5 << 20 << 20;
    QTest::newRow("Woods-Saxon 208Pb") << 5 << 82 << 126;
    QTest::newRow("infinite well") << 1 << 20 << 20;
    QTest::newRow("finite well") << 2 << 20 << 20;
    QTest::newRow("oscillator") << 3 << 20 << 20;
    QTest::newRow("truncated oscillator") << 4 << 50 << 70;
}

// The recomputation protocol of a stored state: the integral of R^2 r^2 is 1,
// R(0) vanishes for l > 0, and the infinite well's R vanishes at the wall.
void TestSolverPhysics::waveFuncNormalised()
{
    QFETCH(int, shape);
    QFETCH(int, Z);
    QFETCH(int, N);
    Model m = makeModel(Z, N, std::int16_t(shape));
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    for (std::int16_t k = 1; k <= 2; ++k) {
        work.PotSetup(m, k);
        for (int i = 1; i <= res.NStates[k]; ++i) {
            const std::int16_t l = res.QNum[k][1][i];
            const double j = res.QNum[k][2][i] / 2.0;
            double vmin = 0;
            std::int16_t nw = 0;
            work.EffPot(l, j, vmin, nw);
            QVERIFY(work.WaveFunc(res.EBound[k][i], l, j));
            QVERIFY2(std::fabs(normOf(work) - 1.0) < 1e-5, qPrintable(QString("kind %1 state %2: %3").arg(k).arg(i).arg(normOf(work))));
            if (l > 0)
                QCOMPARE(work.UWave[0], 0.0f);
            else
                QVERIFY(work.UWave[0] != 0.0f);
            if (shape == Shape::InfiniteWell)
                QCOMPARE(work.UWave[std::size_t(work.NGrid)], 0.0f);
            for (int g = 0; g <= work.NGrid; ++g)
                QVERIFY(std::isfinite(work.UWave[std::size_t(g)]));
        }
    }
}

// 1s of the oscillator: R(r) = 2 b^(-3/2) pi^(-1/4) exp(-r^2 / 2b^2), b^2 = 2 hb2m / hbar omega.
void TestSolverPhysics::waveFuncOscillatorGroundState()
{
    Model m = makeModel(20, 20, Shape::Oscillator);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    const double V0 = m.ParTab[2][3], R = m.ParTab[3][3];
    const double hw = reference::HbarC * std::sqrt(2.0 * V0 / (940.0 * R * R));
    const double b = std::sqrt(2.0 * reference::hb2m(2) / hw);
    work.PotSetup(m, 1);
    work.PotSetup(m, 2);
    double vmin = 0;
    std::int16_t nw = 0;
    work.EffPot(0, 0.5, vmin, nw);
    QVERIFY(work.WaveFunc(hw * 1.5 - V0, 0, 0.5));
    const double A = 2.0 * std::pow(b, -1.5) * std::pow(M_PI, -0.25);
    for (int k = 0; k <= work.NGrid; ++k) {
        const double r = k * work.HStep;
        const double expected = A * std::exp(-r * r / (2 * b * b));
        QVERIFY2(std::fabs(work.UWave[std::size_t(k)] - expected) < 2e-3 * A,
                 qPrintable(QString("r=%1: %2, expected %3").arg(r).arg(work.UWave[std::size_t(k)]).arg(expected)));
    }
}

// R(r) = A j_l(k r) inside the infinite well.
void TestSolverPhysics::waveFuncInfiniteWellShape()
{
    Model m = makeModel(20, 20, Shape::InfiniteWell);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    const double V0 = 60.0, R = m.ParTab[3][1], hb = reference::hb2m(2);
    work.PotSetup(m, 1);
    work.PotSetup(m, 2);
    for (int l = 0; l <= 2; ++l) {
        const double E = reference::infiniteWell(unsigned(l), V0, R, hb).front();
        const double k = std::sqrt((E + V0) / hb);
        double vmin = 0;
        std::int16_t nw = 0;
        work.EffPot(std::int16_t(l), l + 0.5, vmin, nw);
        QVERIFY(work.WaveFunc(E, std::int16_t(l), l + 0.5));
        // normalisation of j_l(k r) on [0, R]
        double S = 0;
        const int steps = 20000;
        for (int i = 1; i <= steps; ++i) {
            const double r = (i - 0.5) * R / steps;
            S += std::pow(std::sph_bessel(unsigned(l), k * r) * r, 2) * R / steps;
        }
        const double A = 1.0 / std::sqrt(S);
        double peak = 0;
        for (int g = 1; g <= work.NGrid; ++g)
            peak = std::max(peak, std::fabs(double(work.UWave[std::size_t(g)])));
        // The outward solution starts at the singular point with u(0) = 0 and
        // w(0) = 0, which is exact only for l = 0 or l >= 2: for p states the
        // first steps carry a small irregular part, gone after a few steps.
        for (int g = (l == 1 ? 4 : 1); g <= work.NGrid; ++g) {
            const double expected = A * std::sph_bessel(unsigned(l), k * g * work.HStep);
            QVERIFY2(std::fabs(work.UWave[std::size_t(g)] - expected) < 2e-3 * peak,
                     qPrintable(QString("l=%1 g=%2: %3 vs %4").arg(l).arg(g).arg(work.UWave[std::size_t(g)]).arg(expected)));
        }
    }
}

// Thomas-Fermi count of the oscillator: N(E) = ((E + V0) / hbar omega)^3 / 3.
void TestSolverPhysics::stateCountOscillator()
{
    Model m = makeModel(20, 20, Shape::Oscillator);
    const double V0 = m.ParTab[2][3], R = m.ParTab[3][3];
    const double hw = reference::HbarC * std::sqrt(2.0 * V0 / (940.0 * R * R));
    SolverWork work;
    work.PotSetup(m, 1);
    work.NucKind = Kind::Neutrons;
    std::vector<double> E, Nc;
    const auto ef = work.StateCountTF(m, E, Nc, 20);
    QCOMPARE(int(E.size()), 21);
    QCOMPARE(E[1], double(work.VCentral[0]));
    QCOMPARE(E[1], -V0);
    QCOMPARE(Nc[1], 0.0);
    QCOMPARE(E[20], 0.0);
    const double full = std::pow(V0 / hw, 3) / 3.0;
    QVERIFY2(std::fabs(Nc[20] - full) < 0.02 * full, qPrintable(QString("%1 vs %2").arg(Nc[20]).arg(full)));
    for (int k = 2; k <= 20; ++k)
        QVERIFY(Nc[k] >= Nc[k - 1]);
    QVERIFY(ef.has_value());
    const double expected = hw * std::cbrt(3.0 * 20) - V0;
    QVERIFY2(std::fabs(*ef - expected) < 0.5, qPrintable(QString("%1 vs %2").arg(*ef).arg(expected)));
}

// The infinite well's count with its wall term is Weyl's: (4/9pi)(kR)^3 - (kR)^2/2.
void TestSolverPhysics::stateCountInfiniteWellWeyl()
{
    Model m = makeModel(20, 20, Shape::InfiniteWell);
    SolverWork work;
    work.PotSetup(m, 1);
    work.NucKind = Kind::Neutrons;
    std::vector<double> E, Nc;
    work.StateCountTF(m, E, Nc, 20);
    const double kR = std::sqrt(60.0 / reference::hb2m(2)) * m.ParTab[3][1];
    const double volume = 4.0 / (9.0 * M_PI) * kR * kR * kR;
    const double weyl = volume - kR * kR / 2.0;
    // the sum over the grid points up to R overestimates the volume by about 1.5 h / R
    const double tolerance = 1.5 * work.HStep / m.ParTab[3][1] * volume + 0.01 * weyl;
    QVERIFY2(std::fabs(Nc[20] - weyl) < tolerance, qPrintable(QString("%1 vs %2").arg(Nc[20]).arg(weyl)));
    QVERIFY(Nc[20] > 0.0);
}

void TestSolverPhysics::stateCountEnds()
{
    // nucleons that do not fit below 0: Fermi energy 0
    Model crowded = makeModel(20, 20, Shape::FiniteWell);
    crowded.NNeu = 2000;
    SolverWork work;
    work.PotSetup(crowded, 1);
    work.NucKind = Kind::Neutrons;
    std::vector<double> E, Nc;
    auto ef = work.StateCountTF(crowded, E, Nc, 20);
    QVERIFY(ef.has_value());
    QCOMPARE(*ef, 0.0);
    QVERIFY(Nc[20] < 2000);

    // a kind without nucleons has no Fermi energy
    Model empty = makeModel(0, 20, Shape::WoodsSaxon);
    work.NucKind = Kind::Protons;
    ef = work.StateCountTF(empty, E, Nc, 20);
    QVERIFY(!ef.has_value());
    for (double v : Nc)
        QVERIFY(std::isfinite(v));

    // fewer than two points are taken as two: the bottom and 0
    Model m = makeModel(20, 20, Shape::WoodsSaxon);
    work.NucKind = Kind::Neutrons;
    work.PotSetup(m, 1);
    ef = work.StateCountTF(m, E, Nc, 1);
    QCOMPARE(int(E.size()), 3);
    QCOMPARE(E[2], 0.0);
    QVERIFY(ef.has_value() && *ef > E[1] && *ef < 0.0);

    // the Fermi energy lies where the count passes the nucleon number
    ef = work.StateCountTF(m, E, Nc, 40);
    int k = 1;
    while (k <= 40 && Nc[std::size_t(k)] < 20)
        ++k;
    QVERIFY(k >= 2 && k <= 40);
    QVERIFY(*ef > E[std::size_t(k - 1)] && *ef <= E[std::size_t(k)]);
}

QTEST_APPLESS_MAIN(TestSolverPhysics)
#include "tst_solver_physics.moc"
