// The search display's drawing, recorded: one frame per partial wave with its
// heading, axes and effective potential; trial solutions in the left panel,
// dark grey for the scan and black or the orbital's colour for the refinement;
// one level line and one eigenfunction per state in the right panel.
#include "displays/levelplot.h"
#include "displays/figures.h"
#include "displays/searchplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "recordingsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

// page units (1/100 cm) of the layout
constexpr double kLeft0 = 300, kLeft1 = 1300, kRight0 = 1600, kRight1 = 2600, kBottom = 200, kTop = 1700;

// Absolute tolerance of 1e-6 page units, used for every coordinate comparison below.
bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

/** A calculation drawn on a recording surface, remembering the states in
 *  the order they were found. */
struct Drawn : SearchPlotObserver {
    // One accepted state: kind 1 or 2 (it indexes the energy ranges below, where entry 0 is
    // unused), l and the energy.
    struct Found {
        std::int16_t kind, l;
        double energy;
    };
    std::vector<Found> found;
    using SearchPlotObserver::SearchPlotObserver;
    // Records each accepted state and ignores the other two integers and the string; the order of
    // found is the order in which the level lines are expected in the right panel.
    void stateAccepted(std::int16_t kind, std::int16_t l, std::int16_t, std::int16_t, double energy,
                       const std::string&) override
    {
        found.push_back({kind, l, energy});
    }
};

// The display is built from g and model, so the Run is allocated once and handed out by pointer,
// which keeps those members at fixed addresses for the display's lifetime.
struct Run {
    RecordingSurface surface;
    GralCls g;
    Model model;
    Results results;
    SolverWork work;
    std::unique_ptr<Drawn> display;
    SearchOutcome out;
    std::size_t opsAtStart = 0; ///< operations of the figure's start, before the search
};

// Switches the search display on, opens a landscape page at scale 1 with the search figure's
// caption, attaches a Drawn display and runs BoundSearch through it.
std::unique_ptr<Run> drawSearch(const Model& model)
{
    auto run = std::make_unique<Run>();
    run->model = model;
    run->model.SrcShow = true;
    GraCascade cascade;
    run->g.GralTitle = figureCaption(run->model, FigureKind::Search);
    run->g.GralGrStr(run->surface, "landscape", 1.0f, cascade);
    run->display = std::make_unique<Drawn>(run->g, run->model);
    // Operations before this point belong to the page set-up, so tests that count Clear operations
    // start from here.
    run->opsAtStart = run->surface.ops.size();
    run->out = BoundSearch(run->model, run->results, run->work, run->display.get());
    return run;
}

// Setting Lang alone is not enough: applyLanguage fills the caption texts, so the headings
// expected below are English for 2 and Italian for 1.
Model languageModel(Model m, int lang)
{
    m.Lang = std::int16_t(lang);
    applyLanguage(m);
    return m;
}

/** The energy axis of a kind: from 10 MeV below the bottom of its l = 0
 *  effective potential to 10 MeV, widened. */
std::pair<double, double> energyRange(const Model& model, std::int16_t kind)
{
    // Potential set up for kind 1 first and then for the requested kind; for kind 1 both calls are
    // the same.
    SolverWork work;
    work.PotSetup(model, 1);
    work.PotSetup(model, kind);
    double vmin = 0;
    std::int16_t nwkb = 0;
    // vmin comes from the l = 0, j = 1/2 effective potential.
    work.EffPot(0, 0.5, vmin, nwkb);
    // Example: vmin = -52 gives lo = -62 and hi = 10 before NiceRange rounds both outward; the
    // tick count n is discarded.
    double lo = vmin - 10, hi = 10;
    std::int16_t n = 0;
    NiceRange(lo, hi, n);
    return {lo, hi};
}

/** Everything printed, in order, as one text. */
QString printedText(const Run& run)
{
    // The surface receives text one character at a time, so all Text operations are joined in
    // order before any pattern is searched.
    std::string all;
    for (const Op& op : run.surface.ops)
        if (op.kind == Op::Text)
            all += op.text;
    return QString::fromStdString(all);
}

bool horizontalIn(const Op& op, double x0, double x1)
{
    // True only for a horizontal line whose ends, taken in either order, sit exactly on x0 and x1,
    // so partial segments and tick marks are excluded.
    return op.kind == Op::Line && near(op.y1, op.y2) && near(std::min(op.x1, op.x2), x0) && near(std::max(op.x1, op.x2), x1);
}

} // namespace

// Lets Model be used as a QTest data column.
Q_DECLARE_METATYPE(kerno::Model)

class TstSearchPlot : public QObject {
    Q_OBJECT
private slots:
    // With spin-orbit, l = 1 gives j = 3/2 before j = 1/2; the row with both spin-orbit strengths
    // at 0 drops j from the headings. 208Pb checks only its first two headings.
    void onePausedFramePerPartialWave_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QStringList>("firstHeadings");
        const Model ca = test::makeModel(20, 20, Shape::WoodsSaxon);
        QTest::addRow("40Ca English") << languageModel(ca, 2)
                                      << QStringList{"Protons ( l = 0, j = 1/2 )", "Protons ( l = 1, j = 3/2 )",
                                                     "Protons ( l = 1, j = 1/2 )"};
        QTest::addRow("40Ca Italian") << languageModel(ca, 1)
                                      << QStringList{"Protoni ( l = 0, j = 1/2 )", "Protoni ( l = 1, j = 3/2 )",
                                                     "Protoni ( l = 1, j = 1/2 )"};
        QTest::addRow("208Pb") << languageModel(test::makeModel(82, 126, Shape::WoodsSaxon), 2)
                               << QStringList{"Protons ( l = 0, j = 1/2 )", "Protons ( l = 1, j = 3/2 )"};
        QTest::addRow("40Ca without spin-orbit")
            << languageModel(test::makeModel(20, 20, Shape::WoodsSaxon, {60, 60, 0, 0, 4.1, 0.5}), 2)
            << QStringList{"Protons ( l = 0 )", "Protons ( l = 1 )", "Protons ( l = 2 )"};
        QTest::addRow("16O infinite well") << languageModel(test::makeModel(8, 8, Shape::InfiniteWell), 2)
                                           << QStringList{"Protons ( l = 0 )", "Protons ( l = 1 )"};
    }
    void onePausedFramePerPartialWave()
    {
        QFETCH(Model, model);
        QFETCH(QStringList, firstHeadings);
        const auto run = drawSearch(model);
        QVERIFY(run->out.ok);
        const Drawn& d = *run->display;
        // Each frame ends in a pause and is cleared before the next, so frames, pauses and Clear
        // operations after the figure's start must all agree.
        QVERIFY(d.frames() > 0);
        QCOMPARE(d.pauses(), d.frames());
        const auto clears = std::count_if(run->surface.ops.begin() + std::ptrdiff_t(run->opsAtStart),
                                          run->surface.ops.end(), [](const Op& op) { return op.kind == Op::Clear; });
        QCOMPARE(int(clears), d.frames());

        // each frame is headed by its own partial wave, protons before neutrons
        // (text goes to the surface character by character: read it joined)
        const QString text = printedText(*run);
        const QString protons = QString::fromStdString(run->model.CapTxt[5]);
        const QString neutrons = QString::fromStdString(run->model.CapTxt[4]);
        const QRegularExpression headingPattern(QStringLiteral("(%1|%2) \\( l = \\d+(, j = \\d+/2)? \\)")
                                                    .arg(QRegularExpression::escape(protons), QRegularExpression::escape(neutrons)));
        QStringList headings;
        // Every match is one frame heading; the optional j group lets the same pattern serve
        // models with and without spin-orbit.
        for (const auto& m : headingPattern.globalMatch(text))
            headings << m.captured(0);
        QCOMPARE(headings.size(), d.frames());
        // No heading repeats, so no partial wave is drawn twice.
        QCOMPARE(QSet<QString>(headings.begin(), headings.end()).size(), headings.size());
        QCOMPARE(headings.mid(0, firstHeadings.size()), firstHeadings);
        // The first neutron heading is the l = 0 wave, written with j = 1/2 only when SpinOrb is
        // set; an index above 0 means at least one proton frame came first.
        const qsizetype firstNeutron = headings.indexOf(neutrons + (model.SpinOrb ? " ( l = 0, j = 1/2 )" : " ( l = 0 )"));
        QVERIFY(firstNeutron > 0);
        for (qsizetype i = 0; i < headings.size(); ++i)
            QVERIFY(headings[i].startsWith(i < firstNeutron ? protons : neutrons));

        // both panels of every frame carry their axis titles
        const QString energy = QString::fromStdString(run->model.CapTxt[13]) + " (MeV)";
        // Both panels of a frame carry an r axis and an energy axis, hence two of each per frame.
        QCOMPARE(int(text.count(QStringLiteral("r (fm)"))), 2 * d.frames());
        QCOMPARE(int(text.count(energy)), 2 * d.frames());
    }

    void oneLevelPerStateAtItsEnergy_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addRow("40Ca") << test::makeModel(20, 20, Shape::WoodsSaxon);
        QTest::addRow("208Pb") << test::makeModel(82, 126, Shape::WoodsSaxon);
        QTest::addRow("40Ca finite well") << test::makeModel(20, 20, Shape::FiniteWell);
        QTest::addRow("48Ca oscillator") << test::makeModel(20, 28, Shape::Oscillator);
    }
    // Each state found must appear once as a level line, in the same order, at the height its
    // energy maps to on its kind's axis.
    void oneLevelPerStateAtItsEnergy()
    {
        QFETCH(Model, model);
        const auto run = drawSearch(model);
        QVERIFY(run->out.ok);
        const int states = run->results.NStates[1] + run->results.NStates[2];
        QCOMPARE(int(run->display->found.size()), states);
        QCOMPARE(run->display->accepted(), states);

        // the level lines: thick, black, across the right panel, in the order found
        std::vector<Op> levels;
        for (const Op& op : run->surface.of(Op::Line))
            if (horizontalIn(op, kRight0, kRight1) && op.attr.drawWidth == 2)
                levels.push_back(op);
        QCOMPARE(int(levels.size()), states);
        const std::array<std::pair<double, double>, 3> range{
            std::pair<double, double>{}, energyRange(run->model, 1), energyRange(run->model, 2)};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& f = run->display->found[i];
            const auto [lo, hi] = range[std::size_t(f.kind)];
            // Linear mapping of energy onto the frame height: with lo = -70, hi = 10 and energy
            // -30, y = 200 + 40 × 1500 / 80 = 950.
            const double y = kBottom + (f.energy - lo) * (kTop - kBottom) / (hi - lo);
            QVERIFY2(std::fabs(levels[i].y1 - y) < 1e-6, qPrintable(QString("level %1").arg(i)));
            QCOMPARE(levels[i].attr.foreColor, kBlack);
        }
    }

    void coloursOfTheCurves_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::addRow("plain") << false;
        QTest::addRow("colour") << true;
    }
    void coloursOfTheCurves()
    {
        QFETCH(bool, colour);
        Model model = test::makeModel(20, 20, Shape::WoodsSaxon);
        model.UseCol = colour;
        const auto run = drawSearch(model);
        QVERIFY(run->out.ok);

        // Black and trial grey are always allowed; with colour on, each found state's l and kind
        // add their orbital colour.
        std::set<Rgb> expected{kBlack, kTrialGrey};
        if (colour)
            for (const auto& f : run->display->found)
                expected.insert(LColor(f.l, f.kind));
        std::set<Rgb> used, refinement;
        int thinGrey = 0;
        for (const Op& op : run->surface.ops) {
            if (op.kind != Op::Line && op.kind != Op::Text)
                continue;
            used.insert(op.attr.foreColor);
            // Both ends must lie strictly inside the left panel, so frame edges and lines touching
            // them are not counted.
            const bool left = op.kind == Op::Line && op.x1 > kLeft0 && op.x1 < kLeft1 && op.x2 > kLeft0 && op.x2 < kLeft1;
            // Width-2 non-black lines in the left panel are refinement curves; width-1 grey lines
            // there are the scan.
            if (left && op.attr.drawWidth == 2 && op.attr.foreColor != kBlack)
                refinement.insert(op.attr.foreColor);
            if (left && op.attr.drawWidth == 1 && op.attr.foreColor == kTrialGrey)
                ++thinGrey;
        }
        QVERIFY(thinGrey > 0);
        for (Rgb c : used)
            QVERIFY2(expected.count(c), qPrintable(QString::number(c, 16)));
        if (!colour) {
            // Without colour, the drawing uses exactly these two colours.
            QCOMPARE(used, (std::set<Rgb>{kBlack, kTrialGrey}));
        } else {
            // the refinement of each orbital in its own colour, both kinds' shades
            QVERIFY(refinement.count(LColor(0, 1)) && refinement.count(LColor(0, 2)));
            QVERIFY(refinement.count(LColor(1, 1)) && refinement.count(LColor(2, 2)));
            QVERIFY(!refinement.count(kTrialGrey));
        }
    }

    // Every grey segment end must lie inside the left panel's frame; 208Pb gives over a thousand
    // of them.
    void trialCurvesStayInTheLeftPanel()
    {
        const auto run = drawSearch(test::makeModel(82, 126, Shape::WoodsSaxon));
        QVERIFY(run->out.ok);
        int grey = 0;
        for (const Op& op : run->surface.of(Op::Line)) {
            if (op.attr.foreColor != kTrialGrey)
                continue;
            ++grey;
            for (const auto& [x, y] : {std::pair{op.x1, op.y1}, std::pair{op.x2, op.y2}}) {
                QVERIFY2(x >= kLeft0 - 1e-6 && x <= kLeft1 + 1e-6, qPrintable(QString::number(x)));
                QVERIFY2(y >= kBottom - 1e-6 && y <= kTop + 1e-6, qPrintable(QString::number(y)));
            }
        }
        QVERIFY(grey > 1000);
    }

    void infiniteWellWallInBothPanels()
    {
        Model model = test::makeModel(20, 20, Shape::InfiniteWell);
        const auto run = drawSearch(model);
        QVERIFY(run->out.ok);
        // the wall stands at R, which the grid ends on, and rises to the top of the frame
        const double X = [&] {
            // The radius axis runs from 0 to 1.5 RPot widened by NiceRange, so X is the value at
            // its right end.
            double lo = 0, hi = 1.5 * run->work.RPot;
            std::int16_t n = 0;
            NiceRange(lo, hi, n);
            return hi;
        }();
        // The grid ends at NGrid × HStep, where the wall is expected to stand.
        const double R = run->work.NGrid * run->work.HStep;
        int walls = 0;
        for (const Op& op : run->surface.of(Op::Line)) {
            // A wall is a vertical width-2 line that reaches the frame top.
            if (!near(op.x1, op.x2) || op.attr.drawWidth != 2 || !near(std::max(op.y1, op.y2), kTop))
                continue;
            // Example: with X = 10 and R = 6, the wall stands at 300 + 0.6 × 1000 = 900 on the
            // left and at 2200 on the right.
            const bool left = near(op.x1, kLeft0 + R / X * (kLeft1 - kLeft0));
            const bool right = near(op.x1, kRight0 + R / X * (kRight1 - kRight0));
            walls += (left || right) ? 1 : 0;
        }
        // One wall in each panel of every frame.
        QCOMPARE(walls, 2 * run->display->frames());

        // no other shape has a wall
        const auto ws = drawSearch(test::makeModel(20, 20, Shape::WoodsSaxon));
        for (const Op& op : ws->surface.of(Op::Line))
            QVERIFY(!(near(op.x1, op.x2) && op.attr.drawWidth == 2 && near(std::max(op.y1, op.y2), kTop)));
    }

    void solutionWithoutAmplitudeDrawsNothing_data()
    {
        QTest::addColumn<float>("value");
        QTest::addRow("zero") << 0.0f;
        QTest::addRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::addRow("infinite") << std::numeric_limits<float>::infinity();
    }
    // A solution that is zero everywhere or holds a non-finite value must add no lines, whichever
    // flag drawTrial receives.
    void solutionWithoutAmplitudeDrawsNothing()
    {
        QFETCH(float, value);
        Model model = test::makeModel(20, 20, Shape::WoodsSaxon);
        SolverWork work;
        QVERIFY(work.PotSetup(model, 1));
        double vmin = 0;
        std::int16_t nwkb = 0;
        work.EffPot(0, 0.5, vmin, nwkb);
        RecordingSurface surface;
        GralCls g;
        GraCascade cascade;
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        SearchPlot plot(g, model);
        // startPartialWave is called before any drawTrial, with kind 1 set up for l = 0, j = 1/2.
        plot.startPartialWave(work, 0, 0.5);
        std::fill(work.UWave.begin(), work.UWave.end(), value);
        const std::size_t before = surface.of(Op::Line).size();
        plot.drawTrial(work, -20.0, false);
        plot.drawTrial(work, -20.0, true);
        QCOMPARE(surface.of(Op::Line).size(), before);
        // a solution with an amplitude is drawn, point by point over the radius axis
        // (one value that is not finite is enough to refuse the whole curve)
        std::fill(work.UWave.begin(), work.UWave.end(), 0.0f);
        // For zero the mixed curve would be drawable, so only NaN and infinity are checked with a
        // single bad value next to a good one.
        if (value != 0.0f) {
            work.UWave[3] = 1.0f;
            work.UWave[4] = value;
            plot.drawTrial(work, -20.0, false);
            QCOMPARE(surface.of(Op::Line).size(), before);
        }
        work.UWave[4] = 0.0f;
        work.UWave[3] = 1.0f;
        plot.drawTrial(work, -20.0, false);
        // A drawable solution becomes one polyline through NPlot points, so NPlot - 1 segments.
        QCOMPARE(int(surface.of(Op::Line).size() - before), plot.NPlot() - 1);
    }
};

// Runs every slot in order, with an application object created for the graphics.
QTEST_MAIN(TstSearchPlot)
#include "tst_searchplot.moc"
