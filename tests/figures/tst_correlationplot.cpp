// The correlation diagram as recorded: names at the right end that never
// overlap, the magic numbers at the edge, curves broken where a state is not
// bound, failed steps crossed on the axis; its table; and kerno-figure
// correlation run as a user runs it.
#include "displays/correlationplot.h"
#include "displays/levelplot.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/model.h"
#include "model/texts.h"
#include "recordingsurface.h"
#include "solver/sweep.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace kerno;
using kerno::test::makeModel;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

// A recording surface set up as a landscape page at zoom 1 under the title "Correlation".
// PlotCorrelation draws into it, and the tests inspect what lands in surface.ops. The surface is
// declared before g and cascade, so it exists when the constructor hands it to GralGrStr.
struct Figure {
    RecordingSurface surface;
    GralCls g;
    GraCascade cascade;
    Figure()
    {
        g.GralTitle = "Correlation";
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
    }
};

// status stays at -1 unless the tool finishes normally, so a hang or crash never matches the
// expected exit codes 0, 1 or 2.
struct Run {
    int status = -1;
    QByteArray err;
};

// Starts the figure tool at KERNO_FIGURE_PATH without QT_QPA_PLATFORM and DISPLAY in its
// environment, and waits up to 120 s. Only after a normal exit does it fill in the exit code and
// everything the tool wrote to stderr.
Run runFigure(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KERNO_FIGURE_PATH), args);
    Run r;
    // A timeout or abnormal exit returns status -1 with an empty err.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.err = p.readAllStandardError();
    return r;
}

/** A text as printed: the surface receives it character by character. */
struct Word {
    std::string text;
    // x and y are those of the word's first character; later characters only append text.
    double x = 0;
    double y = 0;
};

// Joins consecutive Text ops into words. A character continues the previous one when it lies to
// its right by less than 40 units and within 12 units in height. Any non-text op ends the word.
// For example, characters at x 100 and 130 on the same y form one word, while 100 and 150 start
// two.
std::vector<Word> words(const std::vector<Op>& ops)
{
    std::vector<Word> out;
    const Op* prev = nullptr;
    for (const Op& op : ops) {
        if (op.kind != Op::Text) {
            prev = nullptr;
            continue;
        }
        const bool next = prev && op.x1 > prev->x1 && op.x1 - prev->x1 < 40 && std::fabs(op.y1 - prev->y1) < 12;
        if (!next)
            out.push_back({std::string(), op.x1, op.y1});
        out.back().text += op.text;
        prev = &op;
    }
    return out;
}

// Orbital names carry a half-integer j such as "1s1/2", so "/2" marks a name.
bool isName(const std::string& t) { return t.find("/2") != std::string::npos; }

// True only for a non-empty run of digits, so labels with a sign or a decimal point such as "-50"
// or "2.5" are never counted.
bool isNumber(const std::string& t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

class TestCorrelationPlot : public QObject {
    Q_OBJECT
private slots:
    void namesAtTheRightNeverOverlap();
    void magicNumbersAtTheRightEdgeOnly();
    void noCurveReachesZero();
    void failedStepsAreCrossed();
    void plainModeHasNoColour();
    void tableOfTheCurves();
    void commandLine_data();
    void commandLine();
    void commandLineTableAndFigure();
};

// Sweeps 208Pb in 11 steps and reads the neutron panel's names column. The number of names must
// equal the number of neutron levels still bound at the last step. Once sorted by height,
// neighbouring names must be at least 30 page units (0.3 cm) apart.
void TestCorrelationPlot::namesAtTheRightNeverOverlap()
{
    Model model = makeModel(82, 126, Shape::WoodsSaxon);
    SweepSettings s;
    s.steps = 11;
    Figure f;
    const SweepResult r = PlotCorrelation(f.g, model, s);
    std::vector<double> ys;
    for (const Word& w : words(f.surface.ops))
        if (isName(w.text) && w.x > 29.7 * 100 - 270) // the names column of the neutron panel
            ys.push_back(w.y);
    int bound = 0;
    for (const SweepLevel& lv : r.levels[2])
        bound += !std::isnan(lv.E.back());
    QCOMPARE(int(ys.size()), bound);
    std::sort(ys.begin(), ys.end());
    // a name is 0.42 cm high (slightly less when many crowd the axis)
    for (std::size_t i = 1; i < ys.size(); ++i)
        QVERIFY2(ys[i] - ys[i - 1] >= 30.0, qPrintable(QString("names %1 apart").arg(ys[i] - ys[i - 1])));
}

// Neutrons only, so there is a single panel with a gap-number column by the axis (x 210 to 300)
// and another by the names (x 2480 to 2570). 28, 50, 82 and 126 must appear on the right only,
// while 20 must appear in both columns.
void TestCorrelationPlot::magicNumbersAtTheRightEdgeOnly()
{
    Model model = makeModel(82, 126, Shape::WoodsSaxon);
    SweepSettings s;
    s.steps = 5;
    s.neutrons = true;
    s.protons = false;
    Figure f;
    PlotCorrelation(f.g, model, s);
    // one panel: the left gap column by the axis, the right one by the names
    std::set<std::string> left, right;
    for (const Word& w : words(f.surface.ops)) {
        // Number words lower than y 320 are skipped.
        if (!isNumber(w.text) || w.y < 320)
            continue;
        if (w.x > 210 && w.x < 300)
            left.insert(w.text);
        else if (w.x > 2480 && w.x < 2570)
            right.insert(w.text);
    }
    for (const char* m : {"28", "50", "82", "126"}) {
        QVERIFY2(right.count(m) == 1, m);
        QVERIFY2(left.count(m) == 0, m);
    }
    QVERIFY(left.count("20") == 1 && right.count("20") == 1);
}

// 40Ca in colour over 40 steps. At least one proton level must be bound at the first step and
// unbound at the last. Every coloured line segment except the crosses must then lie strictly below
// the screen y of 0 MeV, and at least 100 such segments must be seen.
void TestCorrelationPlot::noCurveReachesZero()
{
    // 40Ca: 1f5/2 of the protons leaves the well as the spin-orbit term grows
    Model model = makeModel(20, 20, Shape::WoodsSaxon);
    model.UseCol = true;
    SweepSettings s;
    s.steps = 40;
    Figure f;
    const SweepResult r = PlotCorrelation(f.g, model, s);
    QVERIFY(std::any_of(r.levels[1].begin(), r.levels[1].end(),
                        [](const SweepLevel& lv) { return !std::isnan(lv.E.front()) && std::isnan(lv.E.back()); }));
    // Replaces the mapping left by the last drawn panel with the figure's energy axis, so that
    // yLog2Scr(0) is the screen height of 0 MeV.
    f.g.GralYMap(3.2, 18.3, -50, 0); // the energy axis of this figure: -50 to 0 MeV
    const double zero = f.g.yLog2Scr(0.0);
    int curves = 0;
    for (const Op& op : f.surface.ops) {
        if (op.kind != Op::Line)
            continue;
        const Rgb c = op.attr.foreColor;
        // A colour with equal red, green and blue is taken as not being an orbital curve, and the
        // red cross colour is skipped as well.
        const bool orbital = rgbRed(c) != rgbGreen(c) || rgbGreen(c) != rgbBlue(c);
        if (!orbital || c == rgb(200, 0, 0))
            continue;
        ++curves;
        QVERIFY2(op.y1 < zero - 0.001 && op.y2 < zero - 0.001,
                 qPrintable(QString("a curve at %1, %2 (0 MeV at %3)").arg(op.y1).arg(op.y2).arg(zero)));
    }
    QVERIFY(curves > 100);
}

// Sweeps parameter 2 from 60 down to 10 in 6 steps for 40Ca so that some steps fail. Each failed
// step is crossed with two red strokes in each of the two panels, so one failed step gives 4 red
// lines. The count is also printed in the form "1 / 6".
void TestCorrelationPlot::failedStepsAreCrossed()
{
    Model model = makeModel(20, 20, Shape::WoodsSaxon);
    model.UseCol = true;
    SweepSettings s;
    s.kind = SweepKind::Parameter;
    s.param = 2;
    s.from = 60;
    s.to = 10;
    s.steps = 6;
    Figure f;
    const SweepResult r = PlotCorrelation(f.g, model, s);
    QVERIFY(r.failedSteps() > 0);
    const auto crosses = std::count_if(f.surface.ops.begin(), f.surface.ops.end(), [](const Op& op) {
        return op.kind == Op::Line && op.attr.foreColor == rgb(200, 0, 0);
    });
    QCOMPARE(int(crosses), 2 * 2 * r.failedSteps()); // two strokes, two panels
    const std::vector<Word> texts = words(f.surface.ops);
    const bool noted = std::any_of(texts.begin(), texts.end(), [&](const Word& w) {
        return w.text.find(std::to_string(r.failedSteps()) + " / 6") != std::string::npos;
    });
    QVERIFY(noted);
}

// No colour is set on the model here, and every op's fore colour, text included, must have equal
// red, green and blue.
void TestCorrelationPlot::plainModeHasNoColour()
{
    Model model = makeModel(40, 50, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::OscillatorToWoodsSaxon;
    s.steps = 8;
    Figure f;
    PlotCorrelation(f.g, model, s);
    for (const Op& op : f.surface.ops) {
        const Rgb c = op.attr.foreColor;
        QVERIFY(rgbRed(c) == rgbGreen(c) && rgbGreen(c) == rgbBlue(c));
    }
}

// Runs the sweep without drawing and checks the CSV. The header starts with the parameter name
// "Vn0", followed by one column per neutron level. There is one row per step, with x in the first
// cell. A NaN energy gives an empty cell, and every other cell must compare equal to the energy as
// a float.
void TestCorrelationPlot::tableOfTheCurves()
{
    Model model = makeModel(20, 20, Shape::WoodsSaxon);
    SweepSettings s;
    s.kind = SweepKind::Parameter;
    s.param = 2;
    s.from = 60;
    s.to = 10;
    s.steps = 6;
    s.protons = false;
    const SweepResult r = runSweep(model, s);
    const QStringList lines = QString::fromStdString(correlationCsv(model, r)).split('\n', Qt::SkipEmptyParts);
    // 1 header line + 6 step rows = 7.
    QCOMPARE(lines.size(), 7);
    const QStringList header = lines[0].split(',');
    QCOMPARE(header[0], QString("Vn0"));
    QCOMPARE(header[1], QString("n_1s1/2"));
    QCOMPARE(header.size(), 1 + int(r.levels[2].size()));
    for (int k = 0; k < 6; ++k) {
        const QStringList cells = lines[k + 1].split(',');
        QCOMPARE(cells.size(), header.size());
        QCOMPARE(cells[0].toDouble(), r.x[std::size_t(k)]);
        for (int i = 1; i < cells.size(); ++i) {
            const float e = r.levels[2][std::size_t(i - 1)].E[std::size_t(k)];
            if (std::isnan(e))
                QVERIFY(cells[i].isEmpty());
            else
                QCOMPARE(cells[i].toFloat(), e);
        }
    }
    // mid(1) drops the x cell, so the join is empty only when every energy of the last step is
    // NaN.
    QVERIFY(lines.last().split(',').mid(1).join("").isEmpty()); // the failed last step
}

// Each row gives the arguments, the expected exit status (2 for a refused option, 1 when every
// step fails) and text that stderr must contain. Rows matching English messages pass "--lang en".
void TestCorrelationPlot::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::addRow("one step") << QStringList{"--steps", "1"} << 2 << "steps";
    QTest::addRow("half a step") << QStringList{"--steps", "2.5"} << 2 << "steps";
    QTest::addRow("unknown sweep") << QStringList{"--sweep", "x"} << 2 << "so, param, A or osc-ws";
    QTest::addRow("param without name") << QStringList{"--sweep", "param"} << 2 << "--param";
    QTest::addRow("unknown parameter") << QStringList{"--param", "Q"} << 2 << "Vp0, Vn0, Vpso, Vnso, R0, d";
    QTest::addRow("param of so") << QStringList{"--sweep", "so", "--param", "d"} << 2 << "--param";
    QTest::addRow("equal ends") << QStringList{"--from", "1", "--to", "1", "--lang", "en"} << 2 << "Start and End";
    QTest::addRow("refused radius")
        << QStringList{"--param", "R0", "--from", "0", "--to", "5", "--lang", "en"} << 2 << "Radius";
    QTest::addRow("kinds") << QStringList{"--kinds", "x"} << 2 << "p, n or pn";
    QTest::addRow("gap") << QStringList{"--gap", "0"} << 2 << "gap";
    QTest::addRow("spin-orbit of a well") << QStringList{"--shape", "2", "--sweep", "so", "--lang", "en"} << 2
                                          << "Saxon-Woods";
    QTest::addRow("every step fails")
        << QStringList{"--param", "Vp0", "--from", "0", "--to", "2", "--steps", "3", "--lang", "en"} << 1
        << "No step";
}

void TestCorrelationPlot::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString out = dir.filePath("c.png");
    // "correlation" is always the first argument, and --output is always appended so that the test
    // can check nothing was written.
    const Run r = runFigure(QStringList{"correlation"} + args + QStringList{"--output", out});
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).contains(says), r.err.constData());
    QVERIFY(!QFile::exists(out));
}

// Z 40, N 50 with an osc-ws sweep of 5 steps for neutrons only. The table must have a header
// starting "t,n_1s1/2," with no proton columns plus 5 rows, and the PDF must exceed 1000 bytes. An
// unrelated figure given --steps must then exit with 2.
void TestCorrelationPlot::commandLineTableAndFigure()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("zr.csv");
    const QString pdf = dir.filePath("zr.pdf");
    const Run r = runFigure({"correlation", "--Z", "40", "--N", "50", "--sweep", "osc-ws", "--steps", "5",
                             "--kinds", "n", "--data", csv, "--output", pdf});
    QCOMPARE(r.status, 0);
    QFile table(csv);
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(table.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].startsWith("t,n_1s1/2,"));
    QVERIFY(!lines[0].contains("p_"));
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // a correlation option belongs to that figure only
    QCOMPARE(runFigure({"levels", "--steps", "10", "--output", dir.filePath("l.png")}).status, 2);
}

QTEST_MAIN(TestCorrelationPlot)
#include "tst_correlationplot.moc"
