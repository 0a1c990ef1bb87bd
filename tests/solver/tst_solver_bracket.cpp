// The refinement of a bracketed sign change on functions that defeat simple
// step rules: flat roots, roots at an end, jumps of the size of the function
// (as the 1e10 rescaling of the outward solution makes them), and sign changes
// that are steps or poles rather than roots.
#include "solver/bracketroot.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace kerno;

namespace {

using Fn = std::function<double(double)>;

/** The functions of the table, by name. */
Fn hardFunction(const QString& name)
{
    if (name == "linear")
        return [](double x) { return x + 7.3; };
    if (name == "flat fifth power")
        return [](double x) { return std::pow(x + 7.3, 5); };
    if (name == "flat ninth power, small")
        return [](double x) { return 1e-3 * std::pow(x + 6.2, 9); };
    if (name == "steep arctangent")
        return [](double x) { return std::atan(1e6 * (x + 7.3)); };
    if (name == "root 1e-5 from the lower end")
        return [](double x) { return x + 9.99999; };
    if (name == "root 1e-9 from the upper end, curved")
        return [](double x) { return std::expm1(3.0 * (x + 5.000000001)); };
    if (name == "steep exponential")
        return [](double x) { return std::exp(8.0 * (x + 5.0)) - std::exp(8.0 * (-9.5 + 5.0)); };
    if (name == "root beyond a 1e10 jump of size")
        return [](double x) { return std::sinh(x + 6.1) * (x < -8.2 ? 1e-10 : 1.0); };
    if (name == "root before a 1e10 jump of size")
        return [](double x) { return std::sinh(x + 9.1) * (x < -8.2 ? 1e-10 : 1.0); };
    if (name == "root next to a 1e10 jump of size")
        return [](double x) { return (x + 8.2001) * (x < -8.2 ? 1.0 : 1e10); };
    if (name == "root after a step that keeps its sign")
        return [](double x) { return x < -7.3 ? -1.0 - 0.1 * x * x : std::sinh(x + 7.0); };
    if (name == "step")
        return [](double x) { return x < -7.3 ? -1.0 : 1.0; };
    if (name == "step on sloping sides")
        return [](double x) { return x < -7.3 ? -0.5 + 0.2 * (x + 7.3) : 2.0 + 0.4 * (x + 7.3); };
    if (name == "small step far from its slope")
        return [](double x) { return x < -7.3 ? -1e-3 + 0.01 * (x + 7.3) : 1e-3 + 0.01 * (x + 7.3); };
    if (name == "pole")
        return [](double x) { return 1.0 / (x + 7.3); };
    if (name == "pole of tan")
        return [](double x) { return -std::tan(x + 7.3 + M_PI / 2.0); };
    if (name == "noisy linear")
        // a linear function stored in single precision with a last-digit jitter
        return [](double x) {
            const double jitter = 2e-7 * std::sin(1e9 * x);
            return double(float(0.1 * (x + 0.00123) + jitter));
        };
    return {};
}

/** Bisections that close [a, b] to its tolerance around x. */
int bisectionsNeeded(double a, double b, double x, double relTol)
{
    return int(std::ceil(std::log2((b - a) / (relTol * std::fabs(x)))));
}

} // namespace

class TestSolverBracket : public QObject {
    Q_OBJECT
private slots:
    void hardFunctions_data();
    void hardFunctions();
    void wideBracket_data();
    void wideBracket();
    void undefined_data();
    void undefined();
    void unconvergedWithinBound();
};

void TestSolverBracket::hardFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("isRoot");
    QTest::addColumn<double>("expected"); // the root, or where the sign jumps
    // evaluations: > 0 those of a superlinear finish, 0 the guaranteed bound of
    // the tolerance, -1 the whole bound (a second, closer look at a jump)
    QTest::addColumn<int>("bound");
    QTest::addColumn<double>("noise");

    QTest::newRow("linear") << "linear" << -10.0 << -5.0 << true << -7.3 << 4 << 0.0;
    QTest::newRow("flat root (x + 7.3)^5") << "flat fifth power" << -10.0 << -5.0 << true << -7.3 << 0 << 0.0;
    QTest::newRow("flat root 1e-3 (x + 6.2)^9") << "flat ninth power, small" << -10.0 << -5.0 << true << -6.2 << 0
                                                << 0.0;
    QTest::newRow("root steeper than the tolerance") << "steep arctangent" << -10.0 << -5.0 << true << -7.3 << -1
                                                    << 0.0;
    QTest::newRow("root 1e-5 from the lower end") << "root 1e-5 from the lower end" << -10.0 << -5.0 << true
                                                  << -9.99999 << 6 << 0.0;
    QTest::newRow("root 1e-9 from the upper end") << "root 1e-9 from the upper end, curved" << -10.0 << -5.0 << true
                                                  << -5.000000001 << 0 << 0.0;
    QTest::newRow("steep exponential, root far from it") << "steep exponential" << -10.0 << -5.0 << true << -9.5 << 0
                                                         << 0.0;
    QTest::newRow("root beyond a jump of size 1e10") << "root beyond a 1e10 jump of size" << -10.0 << -5.0 << true
                                                     << -6.1 << 0 << 0.0;
    QTest::newRow("root before a jump of size 1e10") << "root before a 1e10 jump of size" << -10.0 << -5.0 << true
                                                     << -9.1 << 0 << 0.0;
    QTest::newRow("root 1e-4 from a jump of size 1e10") << "root next to a 1e10 jump of size" << -10.0 << -5.0 << true
                                                        << -8.2001 << 0 << 0.0;
    QTest::newRow("root and a step in one bracket") << "root after a step that keeps its sign" << -10.0 << -5.0 << true
                                                    << -7.0 << 0 << 0.0;
    QTest::newRow("step, no root") << "step" << -10.0 << -5.0 << false << -7.3 << -1 << 0.0;
    QTest::newRow("step on sloping sides, no root") << "step on sloping sides" << -10.0 << -5.0 << false << -7.3 << -1
                                                    << 0.0;
    QTest::newRow("small step on a slope, no root") << "small step far from its slope" << -10.0 << -5.0 << false
                                                    << -7.3 << -1 << 0.0;
    QTest::newRow("pole, no root") << "pole" << -10.0 << -5.0 << false << -7.3 << -1 << 0.0;
    QTest::newRow("pole of tan, no root") << "pole of tan" << -8.0 << -7.0 << false << -7.3 << -1 << 0.0;
    // the jitter moves the root by up to 2e-6
    QTest::newRow("root in single-precision noise") << "noisy linear" << -0.5 << -1e-5 << true << -0.00123 << 0
                                                    << 1e-6;
}

// Each bracket converges to its root, or is recognised as a jump, within its
// bound: for a root the evaluations that bisection alone would need four times
// over (the bracket halves at least every fourth step) and one for the
// root-or-jump test; smooth roots finish much faster. A jump, and a root too
// steep for the tolerance, take a second look within the whole bound.
void TestSolverBracket::hardFunctions()
{
    QFETCH(QString, function);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, isRoot);
    QFETCH(double, expected);
    QFETCH(int, bound);
    QFETCH(double, noise);

    const Fn f = hardFunction(function);
    QVERIFY(f);
    int calls = 0;
    const auto counted = [&](double x) {
        ++calls;
        return f(x);
    };
    BracketOptions opts;
    opts.noise = noise;
    const BracketResult r = refineBracket(counted, a, f(a), b, f(b), opts);

    QCOMPARE(r.evaluations, calls);
    const int limit = bound > 0    ? bound
                      : bound == 0 ? 4 * bisectionsNeeded(a, b, expected, opts.relTol) + 4
                                   : opts.maxEvaluations + 1;
    QVERIFY2(r.evaluations <= limit, qPrintable(QString("%1 evaluations, bound %2").arg(r.evaluations).arg(limit)));
    QVERIFY(r.outcome == (isRoot ? BracketOutcome::Root : BracketOutcome::Jump));
    // the final bracket keeps opposite signs (or is the exact zero), lies in
    // the first one and holds the point
    QVERIFY(a <= r.lo && r.lo <= r.hi && r.hi <= b);
    QVERIFY(r.lo <= r.x && r.x <= r.hi);
    if (!isRoot)
        QVERIFY(r.x == r.lo || r.x == r.hi);
    QVERIFY(r.lo == r.hi ? f(r.x) == 0.0 : (r.flo < 0) != (r.fhi < 0));
    const double slack = noise > 0 ? 3e-6 : 0.0;
    QVERIFY2(r.lo - slack <= expected && expected <= r.hi + slack,
             qPrintable(QString("[%1, %2] misses %3").arg(r.lo, 0, 'g', 12).arg(r.hi, 0, 'g', 12).arg(expected, 0, 'g', 12)));
    QVERIFY(r.hi - r.lo <= opts.relTol * std::min(std::fabs(r.lo), std::fabs(r.hi)));
}

void TestSolverBracket::wideBracket_data()
{
    QTest::addColumn<double>("bottom");
    QTest::newRow("from -1e30") << -1e30;
    QTest::newRow("from the largest single value") << -double(std::numeric_limits<float>::max());
}

// A bracket from the bottom of an absurdly deep well to just below 0 still
// closes on its root within the bound: bisection there halves the orders of
// magnitude, not the width (7 steps down to a factor 4, 19 more to 1e-5, so
// at most 4 * 26 + 1 evaluations). These functions need far fewer.
void TestSolverBracket::wideBracket()
{
    QFETCH(double, bottom);
    const BracketOptions opts;
    QVERIFY(4 * (7 + 19) + 1 <= opts.maxEvaluations + 1);
    const auto check = [&](const Fn& f) {
        const BracketResult r = refineBracket(f, bottom, f(bottom), -1e-5, f(-1e-5), opts);
        QVERIFY(r.outcome == BracketOutcome::Root);
        QVERIFY(std::fabs(r.x + 3.7) <= 1e-5 * 3.7);
        QVERIFY2(r.evaluations <= 60, qPrintable(QString::number(r.evaluations)));
    };
    check([](double x) { return std::atan(x + 3.7); });
    check([](double x) { return x + 3.7; });
    check([](double x) { return std::pow(x + 3.7, 3); });
    check([](double x) { return x < -1e3 ? -1.0 : std::tanh(x + 3.7); });
}

void TestSolverBracket::undefined_data()
{
    QTest::addColumn<double>("fa");
    QTest::addColumn<double>("fb");
    QTest::addColumn<bool>("nanInside");
    QTest::newRow("ends of one sign") << 1.0 << 2.0 << false;
    QTest::newRow("an end at 0") << 0.0 << 2.0 << false;
    QTest::newRow("NaN end") << std::numeric_limits<double>::quiet_NaN() << 2.0 << false;
    QTest::newRow("NaN inside") << -1.0 << 1.0 << true;
}

// No sign change to refine, or a function that stops being defined inside:
// no root, and no evaluation beyond the one that showed it.
void TestSolverBracket::undefined()
{
    QFETCH(double, fa);
    QFETCH(double, fb);
    QFETCH(bool, nanInside);
    int calls = 0;
    const auto f = [&](double x) {
        ++calls;
        return nanInside ? std::numeric_limits<double>::quiet_NaN() : x;
    };
    const BracketResult r = refineBracket(f, -2.0, fa, -1.0, fb);
    QVERIFY(r.outcome == BracketOutcome::Undefined);
    QCOMPARE(calls, nanInside ? 1 : 0);
    QCOMPARE(r.evaluations, calls);
}

// A bound too small for the bracket ends the refinement as unconverged, after
// exactly that many evaluations, never as a root.
void TestSolverBracket::unconvergedWithinBound()
{
    int calls = 0;
    const auto f = [&](double x) {
        ++calls;
        return std::pow(x + 7.3, 5);
    };
    BracketOptions opts;
    opts.maxEvaluations = 5;
    const BracketResult r = refineBracket(f, -10.0, f(-10.0), -5.0, f(-5.0), opts);
    QVERIFY(r.outcome == BracketOutcome::Unconverged);
    QCOMPARE(r.evaluations, 5);
    QCOMPARE(calls, 2 + 5);
    QVERIFY(r.lo <= -7.3 && -7.3 <= r.hi);
}

QTEST_APPLESS_MAIN(TestSolverBracket)
#include "tst_solver_bracket.moc"
