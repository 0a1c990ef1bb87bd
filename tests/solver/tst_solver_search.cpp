// The search as a whole: its failures and their messages, the invariants of
// the results tables, the grid rules, and what an observer is told.
#include "makemodel.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/searchobserver.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

using namespace kerno;

namespace {

using test::makeModel;

/** Records every hook with its arguments. */
class Recorder : public SearchObserver {
public:
    struct Accepted {
        std::int16_t kind, l, twoJ, n;
        double energy;
        std::string row;
    };
    std::vector<Accepted> accepted;
    std::vector<std::pair<int, MessageText>> failures;
    int events = 0;
    bool display = false;
    int started = 0;
    int trials = 0;
    int refiningTrials = 0;
    int acceptedTrials = 0;
    int pauses = 0;
    int stopAfter = -1; // answer StopDisplaying at this pause
    bool trialsJoined = true;

    void stateAccepted(std::int16_t kind, std::int16_t l, std::int16_t twoJ, std::int16_t n, double energy,
                       const std::string& gridRow) override
    {
        accepted.push_back({kind, l, twoJ, n, energy, gridRow});
    }
    bool displayingSearch() const override { return display; }
    void partialWaveStarted(const SolverWork&, std::int16_t, double) override { ++started; }
    void trialSolution(const SolverWork& work, double energy, bool isAccepted, bool refining) override
    {
        ++trials;
        if (refining)
            ++refiningTrials;
        if (isAccepted)
            ++acceptedTrials;
        trialsJoined = trialsJoined && (work.UMatched || work.PotType == Shape::InfiniteWell) && work.ETrial == energy;
    }
    PauseAnswer partialWaveDone(std::int16_t, std::int16_t, double) override
    {
        return pauses++ == stopAfter ? PauseAnswer::StopDisplaying : PauseAnswer::Continue;
    }
    void failure(int message, const MessageText& text) override { failures.emplace_back(message, text); }
    void processEvents() override { ++events; }
};

int degeneracySum(const Results& r, int kind, bool spinOrb)
{
    int sum = 0;
    for (int i = 1; i <= r.NStates[kind]; ++i)
        sum += spinOrb ? r.QNum[kind][2][i] + 1 : 2 * (2 * r.QNum[kind][1][i] + 1);
    return sum;
}

} // namespace

class TestSolverSearch : public QObject {
    Q_OBJECT
private slots:
    void failures_data();
    void failures();
    void protonFailureLeavesNeutronsEmpty();
    void invariants_data();
    void invariants();
    void spinOrbitOffCountsBothJ();
    void sortLevels_data();
    void sortLevels();
    void gridRow_data();
    void gridRow();
    void observerRows();
    void nullObserverSameResults();
    void searchDisplayHooks();
    void stopDisplaying();
    void displayFindsSameStates_data();
    void displayFindsSameStates();
    void woodsSaxonGrid_data();
    void woodsSaxonGrid();
    void woodsSaxonGridFromDeeperWell();
    void woodsSaxonTables();
    void squareGrid_data();
    void squareGrid();
    void finiteWellWall();
    void neutronsKeepProtonGrid();
    void zeroSpinOrbitSameJ();
    void matchingStaysOnGrid_data();
    void matchingStaysOnGrid();
    void mismatchNaNNeverBrackets();
    void matchingWronskianAcrossRescaling();
    void workBeforePotSetup();
};

void TestSolverSearch::failures_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<QVector<double>>("params");
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    // 21 s states below 0 in a wide deep well
    QTest::newRow("1 en") << 1 << 20 << 20 << QVector<double>{60, 60, 50} << 2 << 1 << 1 << "Search of Eigenvalues"
                          << "Number of States of Protons, for l = 0, Larger than 20";
    QTest::newRow("1 it") << 1 << 20 << 20 << QVector<double>{60, 60, 50} << 1 << 1 << 1 << "Ricerca Autovalori"
                          << "Numero di Stati Legati di Protoni, per l = 0, Maggiore di 20";
    // hundreds of states, none of the partial waves with more than 20
    QTest::newRow("2 en") << 1 << 20 << 20 << QVector<double>{60, 60, 30} << 2 << 2 << 1 << "Search of Eigenvalues"
                          << "Number of Bound States of Protons Larger than 200";
    QTest::newRow("2 it") << 1 << 20 << 20 << QVector<double>{60, 60, 30} << 1 << 2 << 1 << "Ricerca Autovalori"
                          << "Numero di Stati Legati di Protoni Maggiore di 200";
    QTest::newRow("3 protons en") << 5 << 20 << 20 << QVector<double>{10, 60, 10, 10, 4.1, 0.5} << 2 << 3 << 1
                                  << "Bound State Search" << "The Potential Cannot Accommodate 20 Protons";
    QTest::newRow("3 protons it") << 5 << 20 << 20 << QVector<double>{10, 60, 10, 10, 4.1, 0.5} << 1 << 3 << 1
                                  << "Ricerca degli Stati Legati" << "Il Potenziale NON può Accomodare 20 Protoni";
    QTest::newRow("3 neutrons en") << 2 << 8 << 30 << QVector<double>{60, 30, 3.02} << 2 << 3 << 2
                                   << "Bound State Search" << "The Potential Cannot Accommodate 30 Neutrons";
    const QString en4 = "The Radius of the Potential Must Be Greater than 0";
    const QString it4 = "Il Raggio del Potenziale Deve Essere Maggiore di 0";
    QTest::newRow("4 infinite well") << 1 << 20 << 20 << QVector<double>{60, 60, 0} << 2 << 4 << 1 << "Bound State Search" << en4;
    QTest::newRow("4 finite well") << 2 << 20 << 20 << QVector<double>{60, 60, 0} << 1 << 4 << 1
                                   << "Ricerca degli Stati Legati" << it4;
    QTest::newRow("4 oscillator") << 3 << 20 << 20 << QVector<double>{60, 60, 0} << 2 << 4 << 1 << "Bound State Search" << en4;
    QTest::newRow("4 truncated") << 4 << 20 << 20 << QVector<double>{60, 60, 0} << 2 << 4 << 1 << "Bound State Search" << en4;
    QTest::newRow("4 Woods-Saxon radius") << 5 << 20 << 20 << QVector<double>{60, 60, 10, 10, 0, 0.5} << 2 << 4 << 1
                                          << "Bound State Search" << en4;
    // the dialog raises the diffuseness to 0.05, so this one is set directly below
    QTest::newRow("4 Woods-Saxon diffuseness") << 5 << 20 << 20 << QVector<double>{60, 60, 10, 10, 4.1, 0.0} << 2 << 4 << 1
                                               << "Bound State Search" << en4;
}

void TestSolverSearch::failures()
{
    QFETCH(int, shape);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(QVector<double>, params);
    QFETCH(int, lang);
    QFETCH(int, message);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    Model m = makeModel(Z, N, std::int16_t(shape), std::vector<double>(params.begin(), params.end()));
    if (shape == Shape::WoodsSaxon)
        m.ParTab[6][5] = float(params[5]);
    m.Lang = std::int16_t(lang);
    applyLanguage(m);
    m.ResOK = true;
    Results res;
    SolverWork work;
    Recorder rec;
    const SearchOutcome out = BoundSearch(m, res, work, &rec);
    QVERIFY(!out.ok);
    QCOMPARE(out.message, message);
    QCOMPARE(int(out.kind), kind);
    QCOMPARE(QString::fromStdString(out.text.caption), caption);
    QCOMPARE(QString::fromStdString(out.text.text), text);
    QVERIFY(!m.ResOK);
    QCOMPARE(int(rec.failures.size()), 1);
    QCOMPARE(rec.failures[0].first, message);
    QCOMPARE(QString::fromStdString(rec.failures[0].second.text), text);
    QCOMPARE(QString::fromStdString(rec.failures[0].second.caption), caption);
    if (message == 4)
        QVERIFY(rec.accepted.empty()); // stopped before integrating
}

void TestSolverSearch::protonFailureLeavesNeutronsEmpty()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon, {30, 60, 10, 10, 4.1, 0.5});
    Results res;
    SolverWork work;
    Recorder rec;
    const SearchOutcome out = BoundSearch(m, res, work, &rec);
    QVERIFY(!out.ok);
    QCOMPARE(out.message, 3);
    QCOMPARE(int(out.kind), 1);
    QCOMPARE(int(res.NStates[2]), 0);
    for (const auto& a : rec.accepted)
        QCOMPARE(int(a.kind), 1);
    // the proton states found before the failure stay in the tables
    QVERIFY(res.NStates[1] > 0);
}

void TestSolverSearch::invariants_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<QVector<double>>("params");
    QTest::newRow("40Ca Woods-Saxon") << 5 << 20 << 20 << QVector<double>{};
    QTest::newRow("208Pb Woods-Saxon") << 5 << 82 << 126 << QVector<double>{};
    QTest::newRow("208Pb no spin-orbit") << 5 << 82 << 126 << QVector<double>{60, 60, 0, 0, 7.1, 0.5};
    QTest::newRow("208Pb infinite well") << 1 << 82 << 126 << QVector<double>{};
    QTest::newRow("208Pb finite well") << 2 << 82 << 126 << QVector<double>{};
    QTest::newRow("208Pb oscillator") << 3 << 82 << 126 << QVector<double>{};
    QTest::newRow("208Pb truncated") << 4 << 82 << 126 << QVector<double>{};
    QTest::newRow("16O finite well") << 2 << 8 << 8 << QVector<double>{};
    QTest::newRow("neutrons only") << 5 << 0 << 8 << QVector<double>{};
    QTest::newRow("negative spin-orbit") << 5 << 20 << 20 << QVector<double>{60, 60, -12, -12, 4.1, 0.6};
}

// After a successful calculation: sorted energies, every state offers its
// places and together they hold the nucleons, the radial numbers count the
// roots of each (l, j) from 1 upwards, and nothing lies beyond NStates.
void TestSolverSearch::invariants()
{
    QFETCH(int, shape);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(QVector<double>, params);
    Model m = makeModel(Z, N, std::int16_t(shape), std::vector<double>(params.begin(), params.end()));
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    QVERIFY(m.ResOK);
    QCOMPARE(int(m.ANuc), Z + N);
    const int nucleons[3] = {0, Z, N};
    for (int k = 1; k <= 2; ++k) {
        const int c = res.NStates[k];
        QVERIFY(degeneracySum(res, k, m.SpinOrb) >= nucleons[k]);
        std::map<std::pair<int, int>, std::vector<std::pair<int, float>>> byLJ;
        for (int i = 1; i <= c; ++i) {
            const float E = res.EBound[k][i];
            QVERIFY(E < 0.0f && E > work.VMinKind[k] - 1e-3f);
            if (i > 1)
                QVERIFY(res.EBound[k][i - 1] <= E);
            const int l = res.QNum[k][1][i], twoJ = res.QNum[k][2][i];
            QVERIFY(twoJ == 2 * l + 1 || (m.SpinOrb && twoJ == 2 * l - 1));
            byLJ[{l, twoJ}].emplace_back(res.QNum[k][3][i], E);
        }
        for (auto& [key, states] : byLJ) {
            std::sort(states.begin(), states.end());
            for (std::size_t s = 0; s < states.size(); ++s) {
                QCOMPARE(states[s].first, int(s) + 1);
                if (s > 0)
                    QVERIFY(states[s].second > states[s - 1].second);
            }
        }
        for (int i = c + 1; i <= Results::MaxStates; ++i) {
            QCOMPARE(res.EBound[k][i], 0.0f);
            for (int q = 0; q <= 3; ++q)
                QCOMPARE(int(res.QNum[k][q][i]), 0);
        }
        for (int i = 0; i <= Results::MaxStates; ++i)
            QCOMPARE(int(res.QNum[k][0][i]), 0);
    }
    QCOMPARE(int(res.NStates[0]), 0);
}

// Without the spin-orbit term only j = l + 1/2 is searched and each state
// stands for both j values: 2(2l + 1) places.
void TestSolverSearch::spinOrbitOffCountsBothJ()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon, {60, 60, 0, 0, 4.1, 0.5});
    QVERIFY(!m.SpinOrb);
    Results res;
    SolverWork work;
    Recorder rec;
    QVERIFY(BoundSearch(m, res, work, &rec).ok);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= res.NStates[k]; ++i)
            QCOMPARE(int(res.QNum[k][2][i]), 2 * res.QNum[k][1][i] + 1);
    // 1s, 1p, 1d, 2s hold 20 nucleons of each kind
    QVERIFY(degeneracySum(res, 2, false) >= 20);
    for (const auto& a : rec.accepted)
        QCOMPARE(std::count(a.row.begin(), a.row.end(), '\t'), 2L);
}

void TestSolverSearch::sortLevels_data()
{
    QTest::addColumn<QVector<float>>("energies");
    QTest::addColumn<QVector<int>>("order"); // expected order of the original indices
    QTest::newRow("single state") << QVector<float>{-5} << QVector<int>{1};
    QTest::newRow("already sorted") << QVector<float>{-9, -5, -1} << QVector<int>{1, 2, 3};
    QTest::newRow("reversed") << QVector<float>{-1, -5, -9} << QVector<int>{3, 2, 1};
    QTest::newRow("equal energies keep their order") << QVector<float>{-3, -7, -3, -7} << QVector<int>{2, 4, 1, 3};
    QTest::newRow("empty") << QVector<float>{} << QVector<int>{};
}

void TestSolverSearch::sortLevels()
{
    QFETCH(QVector<float>, energies);
    QFETCH(QVector<int>, order);
    Results res;
    const int c = int(energies.size());
    res.NStates[2] = std::int16_t(c);
    for (int i = 1; i <= c; ++i) {
        res.EBound[2][i] = energies[i - 1];
        res.QNum[2][1][i] = std::int16_t(i); // tags moving with their state
        res.QNum[2][2][i] = std::int16_t(100 + i);
        res.QNum[2][3][i] = std::int16_t(200 + i);
    }
    SortLevels(res, 2);
    for (int i = 1; i <= c; ++i) {
        const int from = order[i - 1];
        QCOMPARE(res.EBound[2][i], energies[from - 1]);
        QCOMPARE(int(res.QNum[2][1][i]), from);
        QCOMPARE(int(res.QNum[2][2][i]), 100 + from);
        QCOMPARE(int(res.QNum[2][3][i]), 200 + from);
    }
    QCOMPARE(int(res.NStates[1]), 0);
}

void TestSolverSearch::gridRow_data()
{
    QTest::addColumn<bool>("spinOrb");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("twoJ");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("E");
    QTest::addColumn<QString>("row");
    QTest::newRow("s1/2") << true << 0 << 1 << 1 << -40.123 << "0\t1/2\t1\t   -40.12";
    QTest::newRow("f5/2") << true << 3 << 5 << 2 << -3.5486 << "3\t5/2\t2\t    -3.55";
    QTest::newRow("deep, two-digit l") << true << 12 << 25 << 1 << -123.456 << "12\t25/2\t1\t  -123.46";
    QTest::newRow("without spin-orbit") << false << 2 << 5 << 1 << -5.0 << "2\t1\t    -5.00";
}

void TestSolverSearch::gridRow()
{
    QFETCH(bool, spinOrb);
    QFETCH(int, l);
    QFETCH(int, twoJ);
    QFETCH(int, n);
    QFETCH(double, E);
    QFETCH(QString, row);
    QCOMPARE(QString::fromStdString(GridRow(spinOrb, std::int16_t(l), std::int16_t(twoJ), std::int16_t(n), E)), row);
}

// Rows come in the order of discovery (l, then j = l + 1/2 before l - 1/2,
// then n) and describe exactly the stored states; the window gets a chance to
// paint at every partial wave.
void TestSolverSearch::observerRows()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon);
    Results res;
    SolverWork work;
    Recorder rec;
    QVERIFY(BoundSearch(m, res, work, &rec).ok);
    std::multiset<std::tuple<int, int, int, int, float>> fromRows, fromTables;
    std::tuple<int, int, int> last{-1, 0, 0};
    int partialWaves = 0;
    std::set<std::pair<int, int>> seen;
    for (const auto& a : rec.accepted) {
        fromRows.emplace(a.kind, a.l, a.twoJ, a.n, float(a.energy));
        QCOMPARE(a.row, GridRow(true, a.l, a.twoJ, a.n, a.energy));
        const std::tuple<int, int, int> order{a.kind * 1000 + a.l, -a.twoJ, a.n};
        QVERIFY(order > last);
        last = order;
        if (seen.insert({a.kind * 1000 + a.l, a.twoJ}).second)
            ++partialWaves;
    }
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= res.NStates[k]; ++i)
            fromTables.emplace(k, res.QNum[k][1][i], res.QNum[k][2][i], res.QNum[k][3][i], res.EBound[k][i]);
    QVERIFY(fromRows == fromTables);
    QVERIFY(rec.events >= partialWaves);
    QCOMPARE(rec.trials, 0);
    QCOMPARE(rec.started, 0);
    QCOMPARE(rec.pauses, 0);
}

void TestSolverSearch::nullObserverSameResults()
{
    Model a = makeModel(82, 126, Shape::WoodsSaxon);
    Model b = a;
    Results ra, rb;
    SolverWork wa, wb;
    Recorder rec;
    QVERIFY(BoundSearch(a, ra, wa, nullptr).ok);
    QVERIFY(BoundSearch(b, rb, wb, &rec).ok);
    QVERIFY(a.ResOK);
    QVERIFY(ra.NStates == rb.NStates);
    QVERIFY(ra.EBound == rb.EBound);
    QVERIFY(ra.QNum == rb.QNum);
}

// With the search display on: every partial wave starts and pauses, every
// trial solution reaches the window joined at its matching point, the
// refinement is marked, accepted levels come with their eigenfunction, and
// the finer scan finds the same levels.
void TestSolverSearch::searchDisplayHooks()
{
    Model plain = makeModel(20, 20, Shape::WoodsSaxon);
    Results r0;
    SolverWork w0;
    QVERIFY(BoundSearch(plain, r0, w0).ok);

    Model m = makeModel(20, 20, Shape::WoodsSaxon);
    m.SrcShow = true;
    Results res;
    SolverWork work;
    Recorder rec;
    rec.display = true;
    QVERIFY(BoundSearch(m, res, work, &rec).ok);
    QVERIFY(m.SrcShow);
    QVERIFY(rec.started > 0);
    QCOMPARE(rec.pauses, rec.started);
    QVERIFY(rec.trials > rec.refiningTrials && rec.refiningTrials > 0);
    QCOMPARE(rec.acceptedTrials, int(rec.accepted.size()));
    QVERIFY(rec.trialsJoined);
    for (int k = 1; k <= 2; ++k) {
        QCOMPARE(res.NStates[k], r0.NStates[k]);
        for (int i = 1; i <= res.NStates[k]; ++i)
            QVERIFY(std::fabs(res.EBound[k][i] - r0.EBound[k][i]) <= 1e-4f * std::fabs(r0.EBound[k][i]));
    }

    // the display follows SrcShow: an observer that would display sees nothing without it
    Model off = makeModel(20, 20, Shape::WoodsSaxon);
    Recorder quiet;
    quiet.display = true;
    QVERIFY(BoundSearch(off, res, work, &quiet).ok);
    QCOMPARE(quiet.trials, 0);
}

// "Exit" at a pause switches the display off for the rest of the calculation.
void TestSolverSearch::stopDisplaying()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon);
    m.SrcShow = true;
    Results res;
    SolverWork work;
    Recorder rec;
    rec.display = true;
    rec.stopAfter = 0;
    QVERIFY(BoundSearch(m, res, work, &rec).ok);
    QVERIFY(!m.SrcShow);
    QCOMPARE(rec.started, 1);
    QCOMPARE(rec.pauses, 1);
    QVERIFY(res.NStates[1] > 0 && res.NStates[2] > 0);
}

void TestSolverSearch::displayFindsSameStates_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QVector<double>>("params");
    QTest::newRow("208Pb Woods-Saxon") << 82 << 126 << 5 << QVector<double>{};
    QTest::newRow("208Pb finite well") << 82 << 126 << 2 << QVector<double>{};
    QTest::newRow("208Pb infinite well") << 82 << 126 << 1 << QVector<double>{};
    QTest::newRow("224Fr, strong neutron spin-orbit")
        << 87 << 137 << 5 << QVector<double>{71.62, 87.959, 16.891, 15.973, 10.3394, 0.6674};
    QTest::newRow("228At, strong neutron spin-orbit")
        << 85 << 143 << 5 << QVector<double>{82.778, 103.002, 24.233, 15.19, 9.6015, 0.6728};
}

// The display's four times finer scan brackets every level differently, and
// the refinement still closes each on the same energy: the same states, each
// within the refinement's tolerance.
void TestSolverSearch::displayFindsSameStates()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(QVector<double>, params);
    const Model base = makeModel(Z, N, std::int16_t(shape), std::vector<double>(params.begin(), params.end()));
    Model plain = base;
    Results r0;
    SolverWork w0;
    QVERIFY(BoundSearch(plain, r0, w0).ok);

    Model shown = base;
    shown.SrcShow = true;
    Results r1;
    SolverWork w1;
    Recorder rec;
    rec.display = true;
    QVERIFY(BoundSearch(shown, r1, w1, &rec).ok);
    QVERIFY(rec.refiningTrials > 0);
    for (int k = 1; k <= 2; ++k) {
        QCOMPARE(r1.NStates[k], r0.NStates[k]);
        for (int i = 1; i <= r0.NStates[k]; ++i) {
            for (int q = 1; q <= 3; ++q)
                QCOMPARE(r1.QNum[k][q][i], r0.QNum[k][q][i]);
            QVERIFY2(std::fabs(r1.EBound[k][i] - r0.EBound[k][i]) <= 1e-5f * std::fabs(r0.EBound[k][i]),
                     qPrintable(QString("kind %1 state %2: %3 and %4").arg(k).arg(i).arg(r1.EBound[k][i]).arg(r0.EBound[k][i])));
        }
    }
}

void TestSolverSearch::woodsSaxonGrid_data()
{
    QTest::addColumn<QVector<double>>("params");
    QTest::addColumn<double>("rmax");
    QTest::newRow("40Ca: R + 7 a ln 10") << QVector<double>{60, 60, 10, 10, 4.1, 0.5} << 4.1 + 0.5 * 7 * std::log(10.0);
    QTest::newRow("sharp surface: 2R") << QVector<double>{60, 60, 10, 10, 6.0, 0.3} << 12.0;
    QTest::newRow("very deep: 200 steps") << QVector<double>{900, 900, 10, 10, 9.0, 0.8} << 9.0 + 0.8 * 7 * std::log(10.0);
    QTest::newRow("tiny radius: 10 steps") << QVector<double>{60, 60, 10, 10, 0.01, 0.05} << 0.01 + 0.05 * 7 * std::log(10.0);
    QTest::newRow("empty wells") << QVector<double>{0, 0, 0, 0, 4.1, 0.5} << 4.1 + 0.5 * 7 * std::log(10.0);
}

// The grid ends at max(R + 16.118 a, 2R), has an even number of steps between
// 10 and 200, and never steps more coarsely than 1 / (3 k0).
void TestSolverSearch::woodsSaxonGrid()
{
    QFETCH(QVector<double>, params);
    QFETCH(double, rmax);
    Model m = makeModel(20, 20, Shape::WoodsSaxon, std::vector<double>(params.begin(), params.end()));
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    QVERIFY(std::fabs(w.RMax - rmax) < 1e-5 * rmax);
    QCOMPARE(w.NGrid % 2, 0);
    QVERIFY(w.NGrid >= 10 && w.NGrid <= 200);
    QVERIFY(std::fabs(w.NGrid * w.HStep - w.RMax) < 1e-9 * w.RMax);
    double k0 = std::sqrt(2 * 938.0 * params[0]) / 197.329;
    if (k0 == 0)
        k0 = 1;
    if (w.NGrid < 200 && w.NGrid > 10)
        QVERIFY(std::fabs(w.HStep - 1.0 / (3 * k0)) <= 1.5 * w.HStep / w.NGrid);
}

// A student switching the protons off must not leave the neutrons on a coarse
// grid: the step follows the deeper of the two wells.
void TestSolverSearch::woodsSaxonGridFromDeeperWell()
{
    Model normal = makeModel(0, 20, Shape::WoodsSaxon, {60, 60, 10, 10, 4.1, 0.5});
    Model off = makeModel(0, 20, Shape::WoodsSaxon, {0.001, 60, 10, 10, 4.1, 0.5});
    Results rn, ro;
    SolverWork wn, wo;
    QVERIFY(BoundSearch(normal, rn, wn).ok);
    QVERIFY(BoundSearch(off, ro, wo).ok);
    QCOMPARE(wo.NGrid, wn.NGrid);
    QCOMPARE(wo.HStep, wn.HStep);
    QCOMPARE(ro.NStates[2], rn.NStates[2]);
    for (int i = 1; i <= rn.NStates[2]; ++i)
        QCOMPARE(ro.EBound[2][i], rn.EBound[2][i]);
}

// The tables against the formulas: -V0 f(r) plus the charged sphere, and the
// spin-orbit factor 2 Vso (1/r) df/dr (the carried exponential restarted at
// the radius for both loops).
void TestSolverSearch::woodsSaxonTables()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon, {55, 60, 8, -6, 4.3, 0.65});
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    const double R = 4.3, a = 0.65;
    for (int kind = 1; kind <= 2; ++kind) {
        QVERIFY(w.PotSetup(m, std::int16_t(kind)));
        const double V0 = kind == 1 ? 55 : 60, Vso = kind == 1 ? 8 : -6;
        float vmin = 0;
        for (int i = 1; i <= w.NGrid; ++i) {
            const double r = i * w.HStep;
            const double ex = std::exp((r - R) / a);
            double vc = -V0 / (1 + ex);
            if (kind == 1)
                vc += r <= R ? 19 * 1.4399372446 / (2 * R) * (3 - r * r / (R * R)) : 19 * 1.4399372446 / r;
            const double so = 2 * Vso * (-ex / (a * (1 + ex) * (1 + ex))) / r;
            QVERIFY2(std::fabs(w.VCentral[std::size_t(i)] - vc) < 1e-5 * 60, qPrintable(QString("i=%1").arg(i)));
            QVERIFY2(std::fabs(w.VSpinOrb[std::size_t(i)] - so) < 1e-5 * std::fabs(so) + 1e-12, qPrintable(QString("i=%1").arg(i)));
            vmin = std::min(vmin, w.VCentral[std::size_t(i)] + w.VSpinOrb[std::size_t(i)]);
        }
        QCOMPARE(w.VSpinOrb[0], 0.0f);
        QCOMPARE(w.VMinKind[std::size_t(kind)], vmin);
    }
}

void TestSolverSearch::squareGrid_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QVector<double>>("params");
    QTest::addColumn<double>("reach"); // in units of R
    QTest::addColumn<int>("steps");    // expected NGrid, 0 when not fixed
    QTest::newRow("infinite well") << 1 << QVector<double>{60, 60, 4.1} << 1.0 << 42;
    QTest::newRow("finite well") << 2 << QVector<double>{60, 60, 4.1} << 2.0 << 84;
    QTest::newRow("oscillator") << 3 << QVector<double>{109.975, 109.975, 4.1} << 2.0 << 0;
    QTest::newRow("truncated oscillator") << 4 << QVector<double>{109.975, 109.975, 4.1} << 2.0 << 0;
    // n would be 255: the wall would move to 19.6 fm
    QTest::newRow("infinite well, wide") << 1 << QVector<double>{60, 60, 25} << 1.0 << 200;
    QTest::newRow("infinite well, very deep") << 1 << QVector<double>{1e5, 1e5, 4} << 1.0 << 200;
    // more than 100 steps inside R: 200 steps reach at least 1.5 R
    QTest::newRow("finite well, wide") << 2 << QVector<double>{60, 60, 12} << 1.5 << 200;
    QTest::newRow("oscillator, very deep") << 3 << QVector<double>{1e6, 1e6, 4} << 1.5 << 200;
    QTest::newRow("truncated, deep") << 4 << QVector<double>{400, 400, 7} << 1.5 << 200;
    QTest::newRow("shallow: 10 steps inside") << 2 << QVector<double>{0.01, 0.01, 4.1} << 2.0 << 20;
}

// R falls on grid point n; the infinite well ends exactly there, the other
// shapes at 2R, or at least 1.5 R when 200 steps would not reach 2R.
void TestSolverSearch::squareGrid()
{
    QFETCH(int, shape);
    QFETCH(QVector<double>, params);
    QFETCH(double, reach);
    QFETCH(int, steps);
    Model m = makeModel(20, 20, std::int16_t(shape), std::vector<double>(params.begin(), params.end()));
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    const double R = m.ParTab[3][shape];
    QCOMPARE(w.NGrid % 2, 0);
    QCOMPARE(w.IdxR % 2, 0);
    QVERIFY(w.IdxR >= 10);
    QVERIFY(w.NGrid <= 200);
    QVERIFY(std::fabs(w.IdxR * w.HStep - R) < 1e-12 * R);
    QVERIFY(w.RMax >= reach * R * (1 - 1e-12));
    QVERIFY(std::fabs(w.RMax - w.NGrid * w.HStep) < 1e-12 * w.RMax);
    if (shape == Shape::InfiniteWell)
        QCOMPARE(w.NGrid, w.IdxR);
    if (steps > 0)
        QCOMPARE(int(w.NGrid), steps);
}

// The finite well's wall by the index: -V0 inside, -V0/2 on R, 0 outside; the
// first point outside draws the wall at R + h/1000.
void TestSolverSearch::finiteWellWall()
{
    Model m = makeModel(20, 20, Shape::FiniteWell, {50, 60, 4.1});
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    QVERIFY(w.PotSetup(m, 2));
    const int n = w.IdxR;
    QCOMPARE(w.VCentral[std::size_t(n - 1)], -60.0f);
    QCOMPARE(w.VCentral[std::size_t(n)], -30.0f);
    QCOMPARE(w.VCentral[std::size_t(n + 1)], 0.0f);
    QCOMPARE(w.VCentral[std::size_t(w.NGrid)], 0.0f);
    double vmin = 0;
    std::int16_t nw = 0;
    w.EffPot(0, 0.5, vmin, nw);
    QCOMPARE(vmin, -60.0);
    QCOMPARE(w.RVeffPlot[std::size_t(n + 2)], 4.1f + w.HStep / 1000.0);
    QCOMPARE(w.VEffPlot[std::size_t(n + 2)], 0.0);
    QCOMPARE(w.RVeffPlot[std::size_t(n + 1)], n * w.HStep);
    QCOMPARE(w.VEff[std::size_t(n + 1)], 0.0);
    // with l > 0 the plotted wall carries the centrifugal term of R, while the
    // integration keeps the potential of the grid point itself
    w.EffPot(2, 2.5, vmin, nw);
    const double hb = 38938.734241 / 2 / 940;
    const double r1 = (n + 1) * w.HStep;
    QVERIFY(std::fabs(w.VEffPlot[std::size_t(n + 2)] - hb * 6 / (4.1 * 4.1)) < 1e-4);
    QVERIFY(std::fabs(w.VEff[std::size_t(n + 1)] - hb * 6 / (r1 * r1)) < 1e-9);

    // the truncated oscillator: zero beyond R, the oscillator up to it
    Model t = makeModel(20, 20, Shape::TruncatedOscillator, {80, 80, 4.1});
    QVERIFY(w.PotSetup(t, 1));
    QVERIFY(w.PotSetup(t, 2));
    QVERIFY(std::fabs(w.VCentral[std::size_t(w.IdxR)]) < 1e-4f);
    QCOMPARE(w.VCentral[std::size_t(w.IdxR + 1)], 0.0f);
    QVERIFY(w.VCentral[std::size_t(w.IdxR - 1)] < 0.0f);
}

void TestSolverSearch::neutronsKeepProtonGrid()
{
    Model m = makeModel(20, 20, Shape::FiniteWell, {60, 20, 4.1});
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    const double h = w.HStep;
    const auto N = w.NGrid;
    QVERIFY(w.PotSetup(m, 2));
    QCOMPARE(w.HStep, h);
    QCOMPARE(w.NGrid, N);
    // no Coulomb term for neutrons
    QCOMPARE(w.VCentral[std::size_t(N)], 0.0f);
    QCOMPARE(w.VCentral[0], -20.0f);
    QCOMPARE(w.NKind, std::int16_t(20));
}

// With Vso = 0 the two j potentials coincide.
void TestSolverSearch::zeroSpinOrbitSameJ()
{
    Model m = makeModel(20, 20, Shape::WoodsSaxon, {60, 60, 0, 10, 4.1, 0.5});
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    for (int i = 0; i <= w.NGrid; ++i)
        QCOMPARE(w.VSpinOrb[std::size_t(i)], 0.0f);
    double a = 0, b = 0;
    std::int16_t n = 0;
    w.EffPot(3, 3.5, a, n);
    const std::vector<double> high(w.VEff.begin(), w.VEff.begin() + w.NGrid + 1);
    w.EffPot(3, 2.5, b, n);
    for (int i = 1; i <= w.NGrid; ++i)
        QCOMPARE(w.VEff[std::size_t(i)], high[std::size_t(i)]);
    QCOMPARE(a, b);
}

void TestSolverSearch::matchingStaysOnGrid_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("E");
    QTest::newRow("Woods-Saxon, just below 0") << 5 << -1e-5;
    QTest::newRow("Woods-Saxon, deep") << 5 << -45.0;
    QTest::newRow("finite well, just below 0") << 2 << -1e-5;
    QTest::newRow("oscillator, low") << 3 << -100.0;
}

// The matching point and the point five steps out always lie on the grid and
// carry freshly computed values, whatever the table held before.
void TestSolverSearch::matchingStaysOnGrid()
{
    QFETCH(int, shape);
    QFETCH(double, E);
    Model m = makeModel(20, 28, std::int16_t(shape));
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    QVERIFY(w.PotSetup(m, 2));
    double vmin = 0;
    std::int16_t nw = 0;
    w.EffPot(0, 0.5, vmin, nw);
    std::fill(w.UWave.begin(), w.UWave.end(), 12345.0f);
    const float F = w.Mismatch(E, 0, 0.5);
    QVERIFY(std::isfinite(F));
    const int m5 = w.MatchIdx;
    QVERIFY(m5 <= w.NGrid && m5 >= 10);
    QVERIFY(w.UOutM5 != 12345.0f && w.UInM5 != 12345.0f);
    // the same call again, after other values were left in the table, gives the same F
    std::fill(w.UWave.begin(), w.UWave.end(), -777.0f);
    QCOMPARE(w.Mismatch(E, 0, 0.5), F);
}

// A potential too deep for its grid gives meaningless integrations: F is then
// NaN at worst, never a sign change, and the search ends with a message.
void TestSolverSearch::mismatchNaNNeverBrackets()
{
    Model m = makeModel(20, 20, Shape::InfiniteWell, {3.0e38, 3.0e38, 4.1});
    Results res;
    SolverWork work;
    const SearchOutcome out = BoundSearch(m, res, work);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= res.NStates[k]; ++i)
            QVERIFY(std::isfinite(res.EBound[k][i]) && res.EBound[k][i] < 0.0f);
    QCOMPARE(out.ok, m.ResOK);
    if (!out.ok)
        QVERIFY(out.message >= 1 && out.message <= 3);
}

// Where the outward solution of a high partial wave first needs its 1e10
// rescaling, F drops by that factor between two close energies; the matching
// Wronskian and the matching sine keep F's sign and change smoothly there.
void TestSolverSearch::matchingWronskianAcrossRescaling()
{
    Model m = makeModel(87, 137, Shape::WoodsSaxon, {71.62, 87.959, 16.891, 15.973, 10.3394, 0.6674});
    SolverWork w;
    QVERIFY(w.PotSetup(m, 1));
    QVERIFY(w.PotSetup(m, 2));
    double vmin = 0;
    std::int16_t nw = 0;
    w.EffPot(10, 9.5, vmin, nw);
    const auto rescales = [&](double E) {
        w.Mismatch(E, 10, 9.5);
        return int(w.OutRescales);
    };
    // the energy where one more rescaling sets in, to 1e-9 MeV
    double lo = vmin + 1.0, hi = -0.1;
    const int nLo = rescales(lo);
    QVERIFY(rescales(hi) != nLo);
    while (hi - lo > 1e-9) {
        const double mid = 0.5 * (lo + hi);
        (rescales(mid) == nLo ? lo : hi) = mid;
    }
    struct Side {
        float F;
        double wronskian, sine;
        int rescales;
    };
    const auto at = [&](double E) {
        const float F = w.Mismatch(E, 10, 9.5);
        return Side{F, w.MatchingWronskian(F), w.MatchingSine(F), int(w.OutRescales)};
    };
    const Side a = at(lo), b = at(hi);
    QCOMPARE(std::abs(a.rescales - b.rescales), 1);
    QVERIFY(a.F != 0.0f && b.F != 0.0f);
    const double fRatio = std::fabs(double(a.F) / double(b.F));
    QVERIFY2(fRatio > 1e8 || fRatio < 1e-8, qPrintable(QString::number(fRatio)));
    const double wRatio = a.wronskian / b.wronskian;
    QVERIFY2(wRatio > 0.99 && wRatio < 1.01, qPrintable(QString::number(wRatio)));
    QVERIFY((a.wronskian < 0) == (a.F < 0) && (b.wronskian < 0) == (b.F < 0));
    QVERIFY(std::fabs(a.sine - b.sine) < 1e-3);
    QVERIFY((a.sine < 0) == (a.F < 0) && std::fabs(a.sine) <= 1.0);
}

// Tables used before any potential was set up (or after a radius of 0)
// describe nothing: no attractive region, no solution.
void TestSolverSearch::workBeforePotSetup()
{
    SolverWork w;
    double vmin = -1;
    std::int16_t nw = -1;
    w.EffPot(1, 1.5, vmin, nw);
    QCOMPARE(vmin, 0.0);
    QCOMPARE(int(nw), 0);
    QVERIFY(std::isnan(w.Mismatch(-10.0, 1, 1.5)));
    QVERIFY(!w.WaveFunc(-10.0, 1, 1.5));

    Model m = makeModel(20, 20, Shape::FiniteWell, {60, 60, 0});
    QVERIFY(!w.PotSetup(m, 1));
    QCOMPARE(w.VMinKind[1], 0.0f);
    std::vector<double> e, n;
    QVERIFY(!w.StateCountTF(m, e, n, 20).has_value());
}

QTEST_APPLESS_MAIN(TestSolverSearch)
#include "tst_solver_search.moc"
