// Thousands of random models, sensible and absurd (zero, negative, tiny, huge
// and infinite entries): the calculation always ends, with results or with
// one of its messages, and never leaves NaN or infinity behind.
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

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
        m.ZPro = std::int16_t(std::uniform_int_distribution<int>(0, 92)(rng));
        m.NNeu = std::int16_t(m.ZPro + std::uniform_int_distribution<int>(0, 1 + m.ZPro / 2)(rng));
        const double A = std::max(1, m.ZPro + m.NNeu);
        const double R = 1.2 * std::cbrt(A) * (0.8 + 0.5 * u(rng));
        const double depth = (s == Shape::Oscillator || s == Shape::TruncatedOscillator) ? 110 : 60;
        m.ParTab[1][s] = float(depth * (0.7 + 0.6 * u(rng)));
        m.ParTab[2][s] = float(depth * (0.7 + 0.6 * u(rng)));
        if (s == Shape::WoodsSaxon) {
            m.ParTab[3][5] = float(20 * u(rng) - 5);
            m.ParTab[4][5] = float(20 * u(rng) - 5);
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

QTEST_APPLESS_MAIN(TestSolverSweep)
#include "tst_solver_sweep.moc"
