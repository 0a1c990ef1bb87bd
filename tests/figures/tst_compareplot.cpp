// The comparison with experiment as drawn: its deviations read as
// kerno-levels --compare prints them, joins that meet their bars, levels not
// bound listed, the marks of the kinds of measurement, plain and colour, and a
// nucleus without data.
#include "displays/compareplot.h"
#include "displays/figures.h"
#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/measured.h"
#include "model/texts.h"
#include "recordingsurface.h"
#include "solver/boundsearch.h"
#include "solver/comparison.h"
#include "solver/densities.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

/** A comparison figure drawn on a recording window. */
struct Figure {
    RecordingSurface surface;
    GralCls g;
    GraCascade cascade;
    Figure(const Model& model, const Results& results, SolverWork& work)
    {
        g.GralTitle = figureCaption(model, FigureKind::Compare);
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        drawFigure(FigureKind::Compare, g, model, results);
    }
    /** Every text of the figure in the order drawn, the runs of marked-up
     *  text (sub- and superscripts) joined: "3s_{1/2}" reads "3s1/2". */
    QString texts() const
    {
        QString out;
        for (const Op& op : surface.of(Op::Text))
            out += QString::fromStdString(op.text);
        return out;
    }
};

struct Calculation {
    Model model;
    Results results;
    SolverWork work;
    bool ok = false;
    Calculation(int Z, int N, std::int16_t lang = Language::Italian, bool colour = false)
        : model(test::makeModel(Z, N, Shape::WoodsSaxon))
    {
        model.Lang = lang;
        fillTexts(model);
        model.UseCol = colour;
        ok = BoundSearch(model, results, work).ok;
    }
};

void addState(Results& r, int kind, int l, int twoJ, int n, float E)
{
    const auto k = std::size_t(kind);
    const auto i = std::size_t(++r.NStates[k]);
    r.EBound[k][i] = E;
    r.QNum[k][1][i] = std::int16_t(l);
    r.QNum[k][2][i] = std::int16_t(twoJ);
    r.QNum[k][3][i] = std::int16_t(n);
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool grey(Rgb c) { return rgbRed(c) == rgbGreen(c) && rgbGreen(c) == rgbBlue(c); }

} // namespace

class TestComparePlot : public QObject {
    Q_OBJECT
private slots:
    void deviationsAsTheCommandLine_data();
    void deviationsAsTheCommandLine();
    void joinsMeetTheirBars();
    void levelNotBoundIsListed();
    void systematicsDashed();
    void plainAndColour();
    void chargeRadiusBesideMeasured();
    void nucleusWithoutData();
};

void TestComparePlot::deviationsAsTheCommandLine_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("lang");
    QTest::addRow("208Pb") << 82 << 126 << 1;
    QTest::addRow("208Pb English") << 82 << 126 << 2;
    QTest::addRow("40Ca") << 20 << 20 << 2;
    QTest::addRow("16O") << 8 << 8 << 1;
}

// What a teacher reads off the figure is what kerno-levels --compare prints.
void TestComparePlot::deviationsAsTheCommandLine()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, lang);
    QProcess p;
    p.start(QStringLiteral(KERNO_LEVELS_PATH), {"--Z", QString::number(Z), "--N", QString::number(N), "--compare",
                                                "--lang", lang == 2 ? "en" : "it"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString cli = QString::fromUtf8(p.readAllStandardOutput());
    const QString rmsWord = QString::fromStdString(text(Txt::CompareRms, std::int16_t(lang)));
    const QString largestWord = QString::fromStdString(text(Txt::CompareLargest, std::int16_t(lang)));
    const QRegularExpression re(rmsWord + ": ([0-9.]+) MeV; " + largestWord + ": ([-+0-9.]+) MeV \\(([^)]+)\\)");
    QStringList fromCli;
    for (auto it = re.globalMatch(cli); it.hasNext();) {
        const auto m = it.next();
        fromCli << m.captured(1) << m.captured(2) << m.captured(3);
    }
    QCOMPARE(fromCli.size(), 6); // both kinds

    Calculation c(Z, N, std::int16_t(lang));
    QVERIFY(c.ok);
    Figure f(c.model, c.results, c.work);
    const QString all = f.texts();
    QStringList fromFigure;
    const QRegularExpression rmsRe(rmsWord + ": ([0-9.]+) MeV");
    const QRegularExpression largestRe(largestWord + ": ([-+0-9.]+) MeV \\(([^)]+)\\)");
    auto rms = rmsRe.globalMatch(all);
    auto largest = largestRe.globalMatch(all);
    while (rms.hasNext() && largest.hasNext()) {
        const auto a = rms.next();
        const auto b = largest.next();
        fromFigure << a.captured(1) << b.captured(1) << b.captured(2);
    }
    QCOMPARE(fromFigure, fromCli);
}

void TestComparePlot::joinsMeetTheirBars()
{
    // 16O with five of the six measured levels bound and two more calculated
    Model model = test::makeModel(8, 8, Shape::WoodsSaxon);
    Results r;
    addState(r, 1, 0, 1, 1, -30.0f);
    addState(r, 1, 1, 3, 1, -18.0f);
    addState(r, 1, 1, 1, 1, -13.0f);
    addState(r, 1, 2, 5, 1, -1.5f);
    addState(r, 2, 1, 3, 1, -21.0f);
    addState(r, 2, 1, 1, 1, -16.0f);
    addState(r, 2, 2, 5, 1, -4.0f);
    addState(r, 2, 0, 1, 2, -2.5f);
    addState(r, 2, 2, 3, 1, -0.5f);
    // made-up energies: the figure recomputes the densities for the radii in
    // its own work tables, whatever the states are
    SolverWork work;
    Figure f(model, r, work);

    std::vector<Op> bars, joins;
    for (const Op& op : f.surface.of(Op::Line)) {
        if (op.attr.drawWidth == 2 && near(op.y1, op.y2))
            bars.push_back(op);
        else if (op.attr.drawWidth == 1 && op.attr.foreColor == rgb(96, 96, 96))
            joins.push_back(op);
    }
    QCOMPARE(joins.size(), std::size_t(5));
    for (const Op& j : joins) {
        bool left = false, right = false;
        for (const Op& b : bars) {
            left = left || (near(b.x2, j.x1) && near(b.y2, j.y1));
            right = right || (near(b.x1, j.x2) && near(b.y1, j.y2));
        }
        QVERIFY2(left && right, "a join that does not run from a calculated bar to a measured one");
    }
}

void TestComparePlot::levelNotBoundIsListed()
{
    Calculation c(82, 126, Language::English);
    QVERIFY(c.ok);
    const Comparison cmp = compareWithExperiment(c.model, c.results);
    QVERIFY(!cmp.kinds[1].notBound.empty()); // default parameters leave 3p1/2 unbound
    Figure f(c.model, c.results, c.work);
    QString expected = "not bound in the calculation: ";
    for (std::size_t i = 0; i < cmp.kinds[1].notBound.size(); ++i) {
        const LevelQuantumNumbers& q = cmp.kinds[1].levels[std::size_t(cmp.kinds[1].notBound[i])].measured.q;
        expected += (i ? ", " : "") + QString::fromStdString(levelName(q.n, q.l, q.twoJ, true)).remove(QRegularExpression("[_{}]"));
    }
    QVERIFY2(f.texts().contains(expected), qPrintable(expected));
    // the unbound levels are still drawn in the measured column, with their energies
    QVERIFY(f.texts().contains("-0.16"));
    QVERIFY(f.texts().contains("all bound in the calculation")); // the neutrons
}

void TestComparePlot::systematicsDashed()
{
    // 100Sn: every level from systematics, dashed with an open diamond; no
    // measured Fermi gap, since no level is a measured particle or hole
    Calculation sn(50, 50);
    QVERIFY(sn.ok);
    Figure f(sn.model, sn.results, sn.work);
    int dashed = 0;
    for (const Op& op : f.surface.of(Op::Line))
        dashed += op.attr.drawStyle == DrawStyle::Dash ? 1 : 0;
    QCOMPARE(dashed, int(measuredNucleus(50, 50)->levels.size()) + 1); // and the legend's
    QCOMPARE(f.surface.of(Op::Polygon).size(), measuredNucleus(50, 50)->levels.size() + 1);

    Calculation pb(82, 126);
    QVERIFY(pb.ok);
    Figure g(pb.model, pb.results, pb.work);
    dashed = 0;
    for (const Op& op : g.surface.of(Op::Line))
        dashed += op.attr.drawStyle == DrawStyle::Dash ? 1 : 0;
    QCOMPARE(dashed, 1); // only the legend
    QCOMPARE(g.surface.of(Op::Polygon).size(), std::size_t(1));
    // particle (filled) and hole (open) circles: one per measured level and the legend's two
    QCOMPARE(g.surface.of(Op::Circle).size(), measuredNucleus(82, 126)->levels.size() + 2);
    // the Fermi gaps: calculated and measured, both kinds, and the legend's
    QCOMPARE(g.surface.of(Op::FilledBox).size(), std::size_t(5));
}

void TestComparePlot::plainAndColour()
{
    for (const bool colour : {false, true}) {
        Calculation c(20, 20, Language::Italian, colour);
        QVERIFY(c.ok);
        Figure f(c.model, c.results, c.work);
        int hued = 0;
        for (const Op& op : f.surface.of(Op::Line))
            hued += grey(op.attr.foreColor) ? 0 : 1;
        for (const Op& op : f.surface.of(Op::FilledBox))
            hued += grey(op.colour) ? 0 : 1;
        if (colour)
            QVERIFY(hued > 10);
        else
            QCOMPARE(hued, 0);
    }
}

void TestComparePlot::chargeRadiusBesideMeasured()
{
    Calculation c(20, 20);
    QVERIFY(c.ok);
    const RmsRadii radii = rmsRadii(computeDensities(c.model, c.results), 20, 20);
    QVERIFY(radii.charge);
    Figure f(c.model, c.results, c.work);
    const QString expected = QString("Raggio di carica (fm): calcolo %1, esperimento 3.4776 \u00b1 0.0019")
                                 .arg(QString::fromStdString(comparisonNumber(*radii.charge, 3)));
    QVERIFY2(f.texts().contains(expected), qPrintable(f.texts()));

    // 56Ni has levels but no measured radius: the calculated one alone
    Calculation ni(28, 28);
    QVERIFY(ni.ok);
    Figure g(ni.model, ni.results, ni.work);
    const QString all = g.texts();
    QCOMPARE(all.count("Raggio di carica"), 1);
    QVERIFY(QRegularExpression("Raggio di carica \\(fm\\): calcolo [0-9.]+Raggi").match(all).hasMatch());
}

void TestComparePlot::nucleusWithoutData()
{
    Calculation c(6, 6, Language::English);
    QVERIFY(c.ok);
    Figure f(c.model, c.results, c.work);
    QVERIFY(f.surface.of(Op::Line).empty());
    QVERIFY(f.texts().contains("Nuclei with measured levels: 16O, 40Ca, 48Ca, 56Ni, 90Zr, 100Sn, 132Sn, 208Pb"));
}

QTEST_GUILESS_MAIN(TestComparePlot)
#include "tst_compareplot.moc"
