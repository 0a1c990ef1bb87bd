// Sweeps of the correlation diagram: the magic numbers that the gaps give
// with and without the spin-orbit term, curves equal to the calculation of
// each step's model, the oscillator end of the oscillator-to-Woods-Saxon
// blend, states that become unbound, failing steps and refused sweeps.
#include "makemodel.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"
#include "solver/sweep.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace kerno;
using kerno::test::makeModel;

namespace {

// Collects the `below` counts of every gap at one step into a set, so a test can ask whether a
// count is labelled without caring about order; the same count appearing twice collapses to one
// entry.
std::set<int> labels(const SweepResult& r, int kind, int step)
{
    std::set<int> out;
    for (const ShellGap& g : r.gaps(kind, step))
        out.insert(g.below);
    return out;
}

using Key = std::tuple<int, int, int>;

/** The levels of an independent calculation of model, by (l, 2j, n). */
std::map<Key, float> calculate(Model model, int kind, bool& ok)
{
    Results results;
    SolverWork work;
    ok = BoundSearch(model, results, work).ok;
    std::map<Key, float> out;
    // If the search fails, `ok` stops the loop before the first state and the map stays empty. If
    // two states had the same (l, 2j, n) key, the later one would overwrite the earlier.
    for (int i = 1; ok && i <= results.NStates[std::size_t(kind)]; ++i)
        out[{results.QNum[std::size_t(kind)][1][std::size_t(i)], results.QNum[std::size_t(kind)][2][std::size_t(i)],
             results.QNum[std::size_t(kind)][3][std::size_t(i)]}] = results.EBound[std::size_t(kind)][std::size_t(i)];
    return out;
}

// Linear search over the curves of one kind. The pointer points into `r.levels`, so it is valid
// only while `r` lives; it is nullptr when no curve has these quantum numbers.
const SweepLevel* findLevel(const SweepResult& r, int kind, int l, int twoJ, int n)
{
    for (const SweepLevel& lv : r.levels[std::size_t(kind)])
        if (lv.l == l && lv.twoJ == twoJ && lv.n == n)
            return &lv;
    return nullptr;
}

} // namespace

// Each slot builds a model with makeModel and checks either a finished SweepResult against
// independent BoundSearch runs or the checks, texts and helpers around a sweep.
class TestSweep : public QObject {
    Q_OBJECT
private slots:
    void magicNumbersAtTheEdges_data();
    void magicNumbersAtTheEdges();
    void curvesAreTheCalculationsOfTheStepModels_data();
    void curvesAreTheCalculationsOfTheStepModels();
    void oscillatorEndHasDegenerateShells();
    void blendEndsAreTheTwoShapes();
    void unboundStateEndsItsCurve();
    void failingStepsAreLeftOut();
    void everyStepFailing();
    void userModelUnchanged();
    void refusals_data();
    void refusals();
    void refusalTextsInBothLanguages();
    void valleyOfStability_data();
    void valleyOfStability();
    void stepValues();
    void parameterNames();
};

// Each row names the counts that must be labelled as gaps at full spin-orbit strength and the
// counts that must not be labelled at zero strength. The gap threshold in MeV gets smaller for
// heavier nuclei.
void TestSweep::magicNumbersAtTheEdges_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QList<int>>("atOne");   // labels required at s = 1
    QTest::addColumn<QList<int>>("notAtZero"); // labels forbidden at s = 0
    const QList<int> magic{28, 50, 82, 126};
    // A light nucleus fills only the lowest shells, so only 2 and 8 are required at s = 1.
    QTest::addRow("16O neutrons") << 8 << 8 << 2 << 3.0 << QList<int>{2, 8} << magic;
    QTest::addRow("40Ca neutrons") << 20 << 20 << 2 << 3.0 << QList<int>{2, 8, 20, 28} << magic;
    QTest::addRow("40Ca protons") << 20 << 20 << 1 << 3.0 << QList<int>{20, 28} << magic;
    QTest::addRow("90Zr neutrons") << 40 << 50 << 2 << 2.0 << QList<int>{28, 50} << magic;
    QTest::addRow("208Pb neutrons") << 82 << 126 << 2 << 1.7 << QList<int>{28, 50, 82, 126} << magic;
    QTest::addRow("208Pb protons") << 82 << 126 << 1 << 1.7 << QList<int>{28, 50, 82} << magic;
}

void TestSweep::magicNumbersAtTheEdges()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, kind);
    QFETCH(double, gap);
    QFETCH(QList<int>, atOne);
    QFETCH(QList<int>, notAtZero);
    const Model model = makeModel(Z, N, Shape::WoodsSaxon);
    SweepSettings s; // spin-orbit scale from 0 to 1
    s.steps = 5;
    s.gap = gap;
    const SweepResult r = runSweep(model, s);
    // With 5 steps the x values must run exactly from 0.0 to 1.0, and every step must calculate.
    QCOMPARE(r.failedSteps(), 0);
    QCOMPARE(r.x.front(), 0.0);
    QCOMPARE(r.x.back(), 1.0);
    // `steps() - 1` is the last step, which is s = 1.
    const std::set<int> end = labels(r, kind, r.steps() - 1);
    const std::set<int> start = labels(r, kind, 0);
    for (int m : atOne)
        QVERIFY2(end.count(m) == 1, qPrintable(QString("%1 missing at s = 1").arg(m)));
    for (int m : notAtZero)
        QVERIFY2(start.count(m) == 0, qPrintable(QString("%1 labelled at s = 0").arg(m)));
}

// The rows cover a sweep that goes beyond full strength (0.5 to 1.5), a sweep that runs downward
// (0.7 to 0.3) and a sweep over the mass number, where each step has its own Z and N.
void TestSweep::curvesAreTheCalculationsOfTheStepModels_data()
{
    QTest::addColumn<int>("sweep");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("param");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addRow("spin-orbit 208Pb") << int(SweepKind::SpinOrbit) << 82 << 126 << 5 << 0 << 0.0 << 1.0;
    QTest::addRow("spin-orbit 40Ca beyond 1") << int(SweepKind::SpinOrbit) << 20 << 20 << 5 << 0 << 0.5 << 1.5;
    QTest::addRow("radius of the finite well") << int(SweepKind::Parameter) << 20 << 20 << 2 << 3 << 3.0 << 5.0;
    QTest::addRow("diffuseness, decreasing") << int(SweepKind::Parameter) << 8 << 8 << 5 << 6 << 0.7 << 0.3;
    QTest::addRow("mass number") << int(SweepKind::MassNumber) << 20 << 20 << 5 << 0 << 16.0 << 120.0;
}

void TestSweep::curvesAreTheCalculationsOfTheStepModels()
{
    QFETCH(int, sweep);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(int, param);
    QFETCH(double, from);
    QFETCH(double, to);
    const Model model = makeModel(Z, N, std::int16_t(shape));
    SweepSettings s;
    s.kind = SweepKind(sweep);
    s.param = param;
    s.from = from;
    s.to = to;
    s.steps = 6;
    // checkSweep must accept these settings: its result tests false when there is no fault.
    QVERIFY(!checkSweep(model, s));
    const SweepResult r = runSweep(model, s);
    QCOMPARE(r.steps(), 6);

    for (int k = 0; k < r.steps(); ++k) {
        // the model of step k built as the command line builds one: the
        // nucleus, the shape, the typed parameters
        Model step;
        const double v = r.x[std::size_t(k)];
        if (s.kind == SweepKind::MassNumber) {
            // In a mass-number sweep each step is a different nucleus, taken from the Z and N that
            // the sweep recorded for it, always with the default Woods-Saxon parameters.
            step = makeModel(r.Z[std::size_t(k)], r.N[std::size_t(k)], Shape::WoodsSaxon);
        } else {
            std::vector<double> values;
            for (int p = 1; p <= model.parameterCount(); ++p)
                values.push_back(model.ParTab[std::size_t(p)][std::size_t(shape)]);
            // Entries 2 and 3 of `values` are parameters 3 and 4, the two spin-orbit strengths.
            // They are scaled by v and rounded to float, because ParTab holds floats and the step
            // model must carry exactly the value that the sweep stored.
            if (s.kind == SweepKind::SpinOrbit) {
                values[2] = double(float(v * values[2]));
                values[3] = double(float(v * values[3]));
            } else {
                // `param` counts from 1, so parameter 3 (the radius of the finite well) is stored
                // in `values[2]`.
                values[std::size_t(param - 1)] = v;
            }
            step = makeModel(Z, N, std::int16_t(shape), values);
        }
        for (int kind = 1; kind <= 2; ++kind) {
            bool ok = false;
            const std::map<Key, float> levels = calculate(step, kind, ok);
            // A step counts as failed (nonzero failure code) exactly when an independent
            // calculation of its model fails.
            QCOMPARE(r.failure[std::size_t(k)] == 0, ok);
            if (!ok)
                continue;
            int bound = 0;
            for (const SweepLevel& lv : r.levels[std::size_t(kind)]) {
                const float e = lv.E[std::size_t(k)];
                // without a spin-orbit term the step's own model lists one j
                const Key key{lv.l, step.SpinOrb ? lv.twoJ : 2 * lv.l + 1, lv.n};
                const auto it = levels.find(key);
                if (std::isnan(e)) {
                    // A missing value is allowed when the step's own calculation has no such
                    // state. Without a spin-orbit term it is also allowed for the j = l - 1
                    // partner, whose key has been folded onto 2l + 1 and may still be present.
                    QVERIFY2(it == levels.end() || (!step.SpinOrb && lv.twoJ != 2 * lv.l + 1),
                             qPrintable(QString("step %1: a bound state without a value").arg(k)));
                    continue;
                }
                ++bound;
                QVERIFY2(it != levels.end(), qPrintable(QString("step %1: a value without a state").arg(k)));
                // The curve value must equal the independent result exactly, not only closely.
                QCOMPARE(e, it->second);
            }
            // When the step has no spin-orbit term but the sweep does, both j of a level fall on
            // one key, so the counts cannot match and the comparison reduces to `bound == bound`.
            QCOMPARE(bound, step.SpinOrb || !r.spinOrb ? int(levels.size()) : bound);
        }
    }
}

void TestSweep::oscillatorEndHasDegenerateShells()
{
    // 90Zr at t = 0: the neutrons (no Coulomb term) in the default oscillator
    const Model model = makeModel(40, 50, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::OscillatorToWoodsSaxon;
    s.steps = 3;
    s.gap = 1.0;
    const SweepResult r = runSweep(model, s);
    QCOMPARE(r.failure[0], 0);
    // At t = 0 the neutrons see a pure oscillator. Shell N holds (N + 1)(N + 2) neutrons, so the
    // filled shells close at 2, 2 + 6 = 8, 8 + 12 = 20 and 20 + 20 = 40.
    const std::vector<ShellGap> gaps = r.gaps(2, 0);
    QVERIFY(gaps.size() >= 4);
    QCOMPARE(gaps[0].below, 2);
    QCOMPARE(gaps[1].below, 8);
    QCOMPARE(gaps[2].below, 20);
    QCOMPARE(gaps[3].below, 40);

    // within a shell the levels coincide; the shells lie hbar omega apart
    const double V0 = oscillatorDepth(40, 50);
    const double R = defaultRadius(90);
    // hbar omega = hbar c · sqrt(2 V0 / (m c² R²)), with hbar c = 197.329 MeV fm and m c² = 940
    // MeV.
    const double hbarOmega = 197.329 * std::sqrt(2.0 * V0 / (940.0 * R * R));
    for (const SweepLevel& lv : r.levels[2]) {
        const float e = lv.E[0];
        if (std::isnan(e))
            continue;
        // N = 2(n - 1) + l puts 1s in shell 0, 1p in shell 1, and 2s together with 1d in shell 2.
        // The exact level is -V0 + hbar omega (N + 3/2), checked to within 1 % of hbar omega.
        const int shell = 2 * (lv.n - 1) + lv.l;
        const double exact = -V0 + hbarOmega * (shell + 1.5);
        QVERIFY2(std::fabs(e - exact) < 0.01 * hbarOmega,
                 qPrintable(QString("n %1 l %2: %3 instead of %4").arg(lv.n).arg(lv.l).arg(e).arg(exact)));
    }
}

void TestSweep::blendEndsAreTheTwoShapes()
{
    // the ends of the blend against the two shapes on their own grids
    const Model model = makeModel(20, 20, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::OscillatorToWoodsSaxon;
    s.steps = 2;
    // With two steps, step 0 is compared against the oscillator shape and step 1 against the
    // Woods-Saxon shape, to within 0.05.
    const SweepResult r = runSweep(model, s);
    for (int end = 0; end <= 1; ++end) {
        const Model shape = makeModel(20, 20, end == 0 ? Shape::Oscillator : Shape::WoodsSaxon);
        for (int kind = 1; kind <= 2; ++kind) {
            bool ok = false;
            const std::map<Key, float> levels = calculate(shape, kind, ok);
            QVERIFY(ok);
            for (const auto& [key, e] : levels) {
                const auto [l, twoJ, n] = key;
                // the oscillator shape has no spin-orbit term: both j of the blend
                for (int j2 : end == 0 ? std::vector<int>{2 * l + 1, 2 * l - 1} : std::vector<int>{twoJ}) {
                    // For l = 0 the partner 2l - 1 is -1, which is not a valid j, so it is
                    // skipped.
                    if (j2 < 1)
                        continue;
                    const SweepLevel* lv = findLevel(r, kind, l, j2, n);
                    QVERIFY(lv != nullptr);
                    QVERIFY2(std::fabs(lv->E[std::size_t(end)] - e) < 0.05,
                             qPrintable(QString("end %1 kind %2 l %3: %4 vs %5")
                                            .arg(end).arg(kind).arg(l).arg(lv->E[std::size_t(end)]).arg(e)));
                }
            }
        }
    }
}

void TestSweep::unboundStateEndsItsCurve()
{
    // 208Pb neutrons: 2h9/2 is bound without spin-orbit and rises above 0 with it
    const Model model = makeModel(82, 126, Shape::WoodsSaxon);
    SweepSettings s;
    s.steps = 21;
    const SweepResult r = runSweep(model, s);
    // Neutrons (kind 2), l = 5, 2j = 9, n = 2. With 21 steps the strength advances by 0.05 per
    // step.
    const SweepLevel* h92 = findLevel(r, 2, 5, 9, 2);
    QVERIFY(h92 != nullptr);
    QVERIFY(!std::isnan(h92->E.front()));
    QVERIFY(std::isnan(h92->E.back()));
    int lastBound = 0;
    for (int k = 0; k < r.steps(); ++k)
        if (!std::isnan(h92->E[std::size_t(k)]))
            lastBound = k;
    // it ends where it leaves the well: close to 0, and never comes back
    QVERIFY(h92->E[std::size_t(lastBound)] > -1.5f);
    for (int k = lastBound + 1; k < r.steps(); ++k)
        QVERIFY(std::isnan(h92->E[std::size_t(k)]));
    QCOMPARE(r.failedSteps(), 0);
}

void TestSweep::failingStepsAreLeftOut()
{
    // a neutron well too shallow for 20 neutrons at its shallow end
    const Model model = makeModel(20, 20, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::Parameter;
    // Parameter 2 falls from 60 to 10 in steps of 10. The deepest steps calculate and the last one
    // fails with message 3.
    s.param = 2;
    s.from = 60;
    s.to = 10;
    s.steps = 6;
    const SweepResult r = runSweep(model, s);
    QVERIFY(r.failedSteps() > 0);
    QVERIFY(r.failedSteps() < r.steps());
    QCOMPARE(r.failure.front(), 0);
    QCOMPARE(r.failure.back(), 3);
    // A failed step must leave a NaN on every curve of both kinds and no gaps at all.
    for (int k = 0; k < r.steps(); ++k) {
        if (r.failure[std::size_t(k)] == 0)
            continue;
        for (int kind = 1; kind <= 2; ++kind) {
            for (const SweepLevel& lv : r.levels[std::size_t(kind)])
                QVERIFY(std::isnan(lv.E[std::size_t(k)]));
            QVERIFY(r.gaps(kind, k).empty());
        }
    }
    QCOMPARE(r.firstGoodStep(), 0);
    QVERIFY(r.lastGoodStep() < r.steps() - 1);
}

void TestSweep::everyStepFailing()
{
    const Model model = makeModel(20, 20, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::Parameter;
    // A depth of 0, 1, 2 or 3 binds too little at every step, so both good-step indices report -1.
    s.param = 1;
    s.from = 0;
    s.to = 3;
    s.steps = 4;
    const SweepResult r = runSweep(model, s);
    QCOMPARE(r.failedSteps(), 4);
    QCOMPARE(r.firstGoodStep(), -1);
    QCOMPARE(r.lastGoodStep(), -1);
}

void TestSweep::userModelUnchanged()
{
    Model model = makeModel(82, 126, Shape::WoodsSaxon);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(model, results, work).ok);
    const Model before = model;
    const Results resultsBefore = results;
    // Each sweep runs over its default range with 3 steps. The user's model, its ResOK flag and
    // the results of its earlier calculation must all come through unchanged.
    for (SweepKind kind : {SweepKind::SpinOrbit, SweepKind::MassNumber, SweepKind::OscillatorToWoodsSaxon}) {
        SweepSettings s;
        s.kind = kind;
        std::tie(s.from, s.to) = sweepDefaultRange(model, kind, 0);
        s.steps = 3;
        runSweep(model, s);
    }
    QCOMPARE(model.ParTab, before.ParTab);
    QCOMPARE(model.ZPro, before.ZPro);
    QCOMPARE(model.NNeu, before.NNeu);
    QCOMPARE(model.PotType, before.PotType);
    QCOMPARE(model.SpinOrb, before.SpinOrb);
    QCOMPARE(model.ResOK, true);
    QCOMPARE(results.NStates, resultsBefore.NStates);
    QCOMPARE(results.EBound, resultsBefore.EBound);
}

void TestSweep::refusals_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("sweep");
    QTest::addColumn<int>("param");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("fault");
    const int so = int(SweepKind::SpinOrbit), par = int(SweepKind::Parameter), A = int(SweepKind::MassNumber),
              osc = int(SweepKind::OscillatorToWoodsSaxon);
    // 2 and 400 steps are accepted while 1 and 401 are refused, so the allowed count lies between
    // 2 and 400.
    QTest::addRow("defaults") << 5 << so << 0 << 0.0 << 1.0 << 60 << int(SweepFault::None);
    QTest::addRow("2 steps") << 5 << so << 0 << 0.0 << 1.0 << 2 << int(SweepFault::None);
    QTest::addRow("400 steps") << 5 << so << 0 << 0.0 << 1.0 << 400 << int(SweepFault::None);
    QTest::addRow("1 step") << 5 << so << 0 << 0.0 << 1.0 << 1 << int(SweepFault::StepsOutOfRange);
    QTest::addRow("401 steps") << 5 << so << 0 << 0.0 << 1.0 << 401 << int(SweepFault::StepsOutOfRange);
    QTest::addRow("equal ends") << 5 << so << 0 << 0.5 << 0.5 << 60 << int(SweepFault::EqualEnds);
    QTest::addRow("NaN end") << 5 << so << 0 << 0.0 << qQNaN() << 60 << int(SweepFault::NotANumber);
    QTest::addRow("spin-orbit of a well") << 2 << so << 0 << 0.0 << 1.0 << 60 << int(SweepFault::NeedsWoodsSaxon);
    QTest::addRow("parameter 7") << 5 << par << 7 << 1.0 << 2.0 << 60 << int(SweepFault::UnknownParameter);
    QTest::addRow("parameter 4 of a well") << 2 << par << 4 << 1.0 << 2.0 << 60 << int(SweepFault::UnknownParameter);
    QTest::addRow("negative depth") << 5 << par << 1 << -10.0 << 60.0 << 60 << int(SweepFault::ParameterRefused);
    QTest::addRow("radius 0") << 3 << par << 3 << 0.0 << 5.0 << 60 << int(SweepFault::ParameterRefused);
    // A negative spin-orbit strength and a diffuseness that starts at 0 are accepted as sweep
    // ends, unlike a negative depth or a zero radius.
    QTest::addRow("negative spin-orbit") << 5 << par << 3 << -10.0 << 10.0 << 60 << int(SweepFault::None);
    QTest::addRow("diffuseness 0 raised") << 5 << par << 6 << 0.0 << 1.0 << 60 << int(SweepFault::None);
    QTest::addRow("A 0") << 5 << A << 0 << 0.0 << 40.0 << 60 << int(SweepFault::MassOutOfRange);
    QTest::addRow("A beyond Z 111") << 5 << A << 0 << 16.0 << 400.0 << 60 << int(SweepFault::MassOutOfRange);
    // Mass numbers are rounded first, so 16.2 and 15.9 both become 16 and the two ends are equal.
    QTest::addRow("A ends equal once rounded") << 5 << A << 0 << 16.2 << 15.9 << 60 << int(SweepFault::EqualEnds);
    QTest::addRow("A of a well") << 2 << A << 0 << 16.0 << 208.0 << 60 << int(SweepFault::None);
    QTest::addRow("t above 1") << 5 << osc << 0 << 0.0 << 1.5 << 60 << int(SweepFault::WeightOutOfRange);
    // A sweep from t = 1 down to t = 0 is accepted when the model has shape 1.
    QTest::addRow("t from a well") << 1 << osc << 0 << 1.0 << 0.0 << 60 << int(SweepFault::None);
}

void TestSweep::refusals()
{
    QFETCH(int, shape);
    QFETCH(int, sweep);
    QFETCH(int, param);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, steps);
    QFETCH(int, fault);
    const Model model = makeModel(20, 20, std::int16_t(shape));
    SweepSettings s;
    s.kind = SweepKind(sweep);
    s.param = param;
    s.from = from;
    s.to = to;
    s.steps = steps;
    const SweepCheck check = checkSweep(model, s);
    QCOMPARE(int(check.fault), fault);
    // A text is produced exactly when there is a fault.
    QCOMPARE(sweepFaultText(check, model.Lang).empty(), fault == int(SweepFault::None));
}

void TestSweep::refusalTextsInBothLanguages()
{
    Model model = makeModel(20, 20, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::Parameter;
    // Parameter 5 is the radius r0. A start at -1 is refused, and the fault text must contain the
    // parameter dialog's own message in each language.
    s.param = 5;
    s.from = -1;
    s.to = 5;
    const SweepCheck it = checkSweep(model, s);
    QCOMPARE(it.fault, SweepFault::ParameterRefused);
    // the parameter dialog's own words follow the sweep's
    QVERIFY(sweepFaultText(it, Language::Italian).find(text(Txt::ParRadiusNotPositive, Language::Italian))
            != std::string::npos);
    model.Lang = Language::English;
    applyLanguage(model);
    const SweepCheck en = checkSweep(model, s);
    QVERIFY(sweepFaultText(en, Language::English).find(text(Txt::ParRadiusNotPositive, Language::English))
            != std::string::npos);
    s = SweepSettings{};
    // Turning off both protons and neutrons gives a fault whose texts differ between the two
    // languages.
    s.protons = s.neutrons = false;
    QVERIFY(sweepFaultText(checkSweep(model, s), Language::Italian)
            != sweepFaultText(checkSweep(model, s), Language::English));
    s = SweepSettings{};
    s.gap = 0.0;
    QCOMPARE(checkSweep(model, s).fault, SweepFault::GapNotPositive);
    // When both spin-orbit strengths are zero, the default spin-orbit sweep has nothing to scale.
    model.ParTab[3][5] = model.ParTab[4][5] = 0.0f;
    QCOMPARE(checkSweep(model, SweepSettings{}).fault, SweepFault::NoSpinOrbit);
}

void TestSweep::valleyOfStability_data()
{
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("Z");
    QTest::addRow("1: a proton") << 1 << 1;
    QTest::addRow("4") << 4 << 2;
    QTest::addRow("16") << 16 << 8;
    QTest::addRow("40") << 40 << 19;
    QTest::addRow("120") << 120 << 51;
    QTest::addRow("208") << 208 << 82;
}

void TestSweep::valleyOfStability()
{
    QFETCH(int, A);
    QFETCH(int, Z);
    // stableZ gives the proton number on the valley of stability for a mass number, for example 82
    // for A = 208.
    QCOMPARE(stableZ(A), Z);
}

void TestSweep::stepValues()
{
    SweepSettings s;
    s.from = 0.3;
    s.to = 0.7;
    s.steps = 3;
    // The ends are exact and the three values are evenly spaced. The middle value is compared
    // within 1e-15 because 0.3 + 0.2 is not exact in binary.
    QCOMPARE(sweepValue(s, 0), 0.3);
    QCOMPARE(sweepValue(s, 2), 0.7);
    QVERIFY(std::fabs(sweepValue(s, 1) - 0.5) < 1e-15);
    s.kind = SweepKind::MassNumber;
    s.from = 16;
    s.to = 19;
    s.steps = 3;
    QCOMPARE(sweepValue(s, 1), 18.0); // 17.5 to even
    // a quarter of 41 A^(-1/3): 1.73 MeV for 208Pb
    QVERIFY(std::fabs(0.25 * oscillatorQuantum(208) - 1.7306) < 1e-3);
}

// Parameter names count from 1, and a name that is unknown for the shape gives 0. The lookup
// depends on the shape: "d" exists for Woods-Saxon but not for the finite well, where R0 is
// parameter 3.
void TestSweep::parameterNames()
{
    const Model ws = makeModel(20, 20, Shape::WoodsSaxon);
    QCOMPARE(parameterName(ws, 1), std::string("Vp0"));
    QCOMPARE(parameterName(ws, 4), std::string("Vnso"));
    QCOMPARE(parameterName(ws, 6), std::string("d"));
    QCOMPARE(parameterByName(ws, "r0"), 5);
    QCOMPARE(parameterByName(ws, "x"), 0);
    const Model well = makeModel(20, 20, Shape::FiniteWell);
    QCOMPARE(parameterByName(well, "R0"), 3);
    QCOMPARE(parameterByName(well, "d"), 0);
}

// The GUI-less main runs every private slot, including each row of the data-driven slots.
QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
