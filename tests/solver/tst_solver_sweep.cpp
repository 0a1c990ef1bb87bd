// Thousands of random models, sensible and absurd (zero, negative, tiny, huge
// and infinite entries): the calculation always ends, with results or with
// one of its messages, and never leaves NaN or infinity behind. Heavy nuclei
// with strong spin-orbit terms: no level that a four times finer scan finds
// is missing.
#include "makemodel.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

using namespace kerno;

namespace {

// About 2 s optimised, under 10 s in the sanitizer build.
constexpr int kModels = 3000;

/** A parameter around its typical value, or one of the values that break naive arithmetic. */
float randomParameter(std::mt19937& rng, double typical)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    switch (std::uniform_int_distribution<int>(0, 23)(rng)) {
    case 0: return 0.0f;
    case 1: return float(-typical * 2 * u(rng));
    case 2: return 1e30f;
    case 3: return std::numeric_limits<float>::max();
    case 4: return std::numeric_limits<float>::infinity();
    case 5: return -std::numeric_limits<float>::infinity();
    case 6: return 1e-30f;
    case 7: return std::numeric_limits<float>::denorm_min();
    case 8: return float(typical * 30 * u(rng));
    case 9: return float(-1e6 * u(rng));
    case 10: return std::numeric_limits<float>::quiet_NaN();
    default: return float(typical * 2 * u(rng));
    }
}

/** Half of the models are nuclei in sensible wells (some of them too shallow
 *  or too crowded), the other half take any entry from randomParameter. */
Model randomModel(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Model m;
    m.PotType = std::int16_t(std::uniform_int_distribution<int>(1, 5)(rng));
    m.SpinOrb = m.PotType == Shape::WoodsSaxon ? rng() % 4 != 0 : false;
    m.Lang = std::int16_t(1 + rng() % 2);
    applyLanguage(m);
    const int s = m.PotType;
    if (rng() % 2 == 0) {
        m.ZPro = std::int16_t(std::uniform_int_distribution<int>(0, 100)(rng));
        m.NNeu = std::int16_t(m.ZPro + std::uniform_int_distribution<int>(0, 1 + m.ZPro / 2)(rng));
        const double A = std::max(1, m.ZPro + m.NNeu);
        const double R = 1.2 * std::cbrt(A) * (0.8 + 0.5 * u(rng));
        const double depth = (s == Shape::Oscillator || s == Shape::TruncatedOscillator) ? 110 : 60;
        m.ParTab[1][s] = float(depth * (0.7 + 0.6 * u(rng)));
        m.ParTab[2][s] = float(depth * (0.7 + 0.6 * u(rng)));
        if (s == Shape::WoodsSaxon) {
            m.ParTab[3][5] = float(30 * u(rng) - 5);
            m.ParTab[4][5] = float(30 * u(rng) - 5);
            m.ParTab[5][5] = float(R);
            m.ParTab[6][5] = float(0.05 + 0.9 * u(rng));
        } else {
            m.ParTab[3][s] = float(R);
        }
        return m;
    }
    m.ZPro = std::int16_t(std::uniform_int_distribution<int>(0, 111)(rng));
    m.NNeu = std::int16_t(std::uniform_int_distribution<int>(0, 300)(rng));
    if (s == Shape::WoodsSaxon) {
        const double typical[7] = {0, 60, 60, 10, 10, 5, 0.5};
        for (int p = 1; p <= 6; ++p)
            m.ParTab[p][5] = randomParameter(rng, typical[p]);
    } else {
        const double typical[4] = {0, 60, 60, 5};
        for (int p = 1; p <= 3; ++p)
            m.ParTab[p][s] = randomParameter(rng, typical[p]);
    }
    return m;
}

/** The mismatch of the last integration as the sine of the angle between the
 *  inward and outward pairs (u(m), u(m + 5)): its size does not depend on how
 *  either solution was scaled. */
double matchingSine(const SolverWork& w)
{
    const double a = w.UOutM, b = w.UOutM5, p = w.UInM, q = w.UInM5;
    return (p * b - q * a) / std::sqrt((p * p + q * q) * (a * a + b * b));
}

/** \brief Levels of the current (l, j) by a scan four times finer than the
 *  search's and a bisection of every sign change to 1e-8 of E. A sign
 *  change counts as a level when the two solutions end up parallel at the
 *  matching point, and as a jump of the mismatch otherwise. */
std::vector<double> finerScanLevels(SolverWork& w, std::int16_t l, double j, int& jumps)
{
    std::vector<double> levels;
    const double vmin = w.VEffMin;
    const int ns = 4 * std::max(4, 8 * int(w.NWkb));
    const double dE = -vmin / ns;
    const auto F = [&](double E) { return double(w.Mismatch(E, l, j)); };
    const auto opposite = [](double x, double y) { return (x < 0 && y > 0) || (x > 0 && y < 0); };
    double e0 = vmin + 0.5 * dE, f0 = F(e0);
    for (int k = 1; k <= ns; ++k) {
        const double e1 = std::min(vmin + (k + 0.5) * dE, -1e-5);
        const double f1 = F(e1);
        if (opposite(f0, f1)) {
            double lo = e0, hi = e1, flo = f0;
            double sLo = 0, sHi = 0;
            while (hi - lo > 1e-8 * std::fabs(hi)) {
                const double mid = 0.5 * (lo + hi);
                const double fm = F(mid);
                if (fm == 0.0) {
                    lo = hi = mid;
                    break;
                }
                if (opposite(flo, fm))
                    hi = mid;
                else
                    lo = mid, flo = fm;
            }
            if (lo != hi) {
                F(lo);
                sLo = matchingSine(w);
                F(hi);
                sHi = matchingSine(w);
            }
            if (std::fabs(sLo) + std::fabs(sHi) < 1e-4)
                levels.push_back(0.5 * (lo + hi));
            else
                ++jumps;
        }
        e0 = e1;
        f0 = f1;
    }
    return levels;
}

/** A heavy nucleus in a Woods-Saxon well with strong spin-orbit terms. */
Model heavyModel(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int Z = std::uniform_int_distribution<int>(82, 100)(rng);
    const int N = std::uniform_int_distribution<int>(126, 160)(rng);
    const std::vector<double> params{45 + 75 * u(rng), 45 + 75 * u(rng), 25 * u(rng), 25 * u(rng),
                                     9 + 3.5 * u(rng), 0.4 + 0.5 * u(rng)};
    Model m = test::makeModel(Z, N, Shape::WoodsSaxon, params);
    m.SpinOrb = true;
    return m;
}

QString describe(const Model& m, int index)
{
    QString s = QString("model %1: shape %2 Z %3 N %4 SpinOrb %5 params").arg(index).arg(m.PotType).arg(m.ZPro).arg(m.NNeu).arg(m.SpinOrb);
    for (int p = 1; p <= m.parameterCount(); ++p)
        s += QString(" %1").arg(double(m.ParTab[p][m.PotType]));
    return s;
}

} // namespace

class TestSolverSweep : public QObject {
    Q_OBJECT
private slots:
    void randomModels();
    void heavyNucleiAgainstFinerScan();
};

void TestSolverSweep::randomModels()
{
    std::mt19937 rng(20240611);
    Results res;
    SolverWork work;
    int succeeded = 0;
    int messages[5] = {};
    for (int index = 0; index < kModels; ++index) {
        Model m = randomModel(rng);
        const int Z = m.ZPro, N = m.NNeu;
        const QString what = describe(m, index);
        const SearchOutcome out = BoundSearch(m, res, work);

        QVERIFY2(out.ok == m.ResOK, qPrintable(what));
        if (out.ok) {
            ++succeeded;
        } else {
            QVERIFY2(out.message >= 1 && out.message <= 4, qPrintable(what));
            ++messages[out.message];
            const MessageText expected = searchFailure(out.message, m.Lang, m.CapTxt[out.kind == 2 ? 4 : 5],
                                                       0, 0);
            QCOMPARE(out.text.caption, expected.caption);
            QVERIFY2(!out.text.text.empty(), qPrintable(what));
        }
        for (int k = 1; k <= 2; ++k) {
            const int c = res.NStates[k];
            QVERIFY2(c >= 0 && c <= Results::MaxStates, qPrintable(what));
            QVERIFY2(std::isfinite(work.VMinKind[k]) && work.VMinKind[k] <= 0.0f, qPrintable(what));
            for (int i = 1; i <= c; ++i) {
                const float E = res.EBound[k][i];
                QVERIFY2(std::isfinite(E) && E < 0.0f, qPrintable(what));
                QVERIFY2(i == 1 || res.EBound[k][i - 1] <= E, qPrintable(what));
                QVERIFY2(res.QNum[k][3][i] >= 1 && res.QNum[k][3][i] <= Results::MaxStatesLJ, qPrintable(what));
            }
        }
        if (work.GridChosen) {
            QVERIFY2(std::isfinite(work.HStep) && work.HStep > 0.0, qPrintable(what));
            QVERIFY2(work.NGrid >= 10 && work.NGrid <= 200 && work.NGrid % 2 == 0, qPrintable(what));
            QVERIFY2(std::isfinite(work.RMax), qPrintable(what));
        }
        if (!out.ok)
            continue;

        const int nucleons[3] = {0, Z, N};
        for (int k = 1; k <= 2; ++k) {
            int places = 0;
            for (int i = 1; i <= res.NStates[k]; ++i)
                places += m.SpinOrb ? res.QNum[k][2][i] + 1 : 2 * (2 * res.QNum[k][1][i] + 1);
            QVERIFY2(places >= nucleons[k], qPrintable(what));
        }
        // the figures' recomputations on the same tables
        for (std::int16_t k = 1; k <= 2; ++k) {
            std::vector<double> e, n;
            work.NucKind = k;
            const auto ef = work.StateCountTF(m, e, n, 20);
            QVERIFY2(ef.has_value() == (nucleons[k] > 0), qPrintable(what));
            QVERIFY2(!ef || std::isfinite(*ef), qPrintable(what));
            for (int i = 1; i <= 20; ++i)
                QVERIFY2(std::isfinite(e[std::size_t(i)]) && std::isfinite(n[std::size_t(i)]), qPrintable(what));
            if (res.NStates[k] > 0) {
                const int i = 1 + int(rng() % unsigned(res.NStates[k]));
                double vmin = 0;
                std::int16_t nw = 0;
                work.EffPot(res.QNum[k][1][i], res.QNum[k][2][i] / 2.0, vmin, nw);
                work.WaveFunc(res.EBound[k][i], res.QNum[k][1][i], res.QNum[k][2][i] / 2.0);
                for (int g = 0; g <= work.NGrid; ++g)
                    QVERIFY2(std::isfinite(work.UWave[std::size_t(g)]), qPrintable(what));
            }
        }
    }
    qInfo("%d models: %d calculated; messages 1 to 4: %d, %d, %d, %d", kModels, succeeded, messages[1], messages[2],
          messages[3], messages[4]);
    // the sweep reaches both outcomes and every message that parameters alone can cause
    QVERIFY(succeeded > kModels / 5);
    for (int msg = 1; msg <= 4; ++msg)
        QVERIFY2(messages[msg] > 0, qPrintable(QString("message %1 never occurred").arg(msg)));
}

// Deep wells with a strong spin-orbit term put high-l levels where the outward
// solution is rescaled between two scan points, and surface pockets where the
// matching point moves with E. Every level of the search's partial waves that
// a four times finer scan finds must be there (and nothing else), up to the
// first l without levels.
void TestSolverSweep::heavyNucleiAgainstFinerScan()
{
    constexpr int kHeavyModels = 500;
    std::mt19937 rng(20240612);
    Results res;
    SolverWork work, ref;
    int calculated = 0, levels = 0, jumps = 0;
    for (int index = 0; index < kHeavyModels; ++index) {
        Model m = heavyModel(rng);
        const QString what = describe(m, index);
        if (!BoundSearch(m, res, work).ok)
            continue;
        ++calculated;
        for (std::int16_t kind = 1; kind <= 2; ++kind) {
            std::set<std::pair<int, int>> partialWaves;
            int lMax = 0;
            for (int i = 1; i <= res.NStates[kind]; ++i)
                lMax = std::max<int>(lMax, res.QNum[kind][1][i]);
            QVERIFY(ref.PotSetup(m, 1));
            QVERIFY(ref.PotSetup(m, kind));
            for (std::int16_t l = 0; l <= lMax + 1; ++l) {
                for (int twoJ = 2 * l + 1; twoJ >= std::abs(2 * l - 1); twoJ -= 2) {
                    double vmin = 0;
                    std::int16_t nw = 0;
                    ref.EffPot(l, twoJ / 2.0, vmin, nw);
                    const std::vector<double> expected
                        = vmin < 0 ? finerScanLevels(ref, l, twoJ / 2.0, jumps) : std::vector<double>{};
                    std::vector<double> found;
                    for (int i = 1; i <= res.NStates[kind]; ++i)
                        if (res.QNum[kind][1][i] == l && res.QNum[kind][2][i] == twoJ)
                            found.push_back(res.EBound[kind][i]);
                    levels += int(expected.size());
                    const auto near = [](double a, double b) { return std::fabs(a - b) <= 2e-5 * std::fabs(b) + 1e-6; };
                    for (const double e : expected)
                        QVERIFY2(std::any_of(found.begin(), found.end(), [&](double f) { return near(f, e); }),
                                 qPrintable(what + QString(": kind %1 l %2 2j %3 lost the level at %4 (%5 of %6 found)")
                                                       .arg(kind).arg(l).arg(twoJ).arg(e, 0, 'f', 5)
                                                       .arg(found.size()).arg(expected.size())));
                    for (const double f : found)
                        QVERIFY2(std::any_of(expected.begin(), expected.end(), [&](double e) { return near(f, e); }),
                                 qPrintable(what + QString(": kind %1 l %2 2j %3 found %4, which the finer scan has not")
                                                       .arg(kind).arg(l).arg(twoJ).arg(f, 0, 'f', 5)));
                }
            }
        }
    }
    qInfo("%d heavy models: %d calculated, %d levels compared, %d jumps of the mismatch", kHeavyModels, calculated,
          levels, jumps);
    QVERIFY(calculated > kHeavyModels / 2);
}

QTEST_APPLESS_MAIN(TestSolverSweep)
#include "tst_solver_sweep.moc"
