// Figures own their inputs: a figure drawn from a copy of the model and the
// results alone, after other calculations have run, is the picture drawn
// right after Calculate, for every figure drawn from results.
#include "displays/figures.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/texts.h"
#include "platform/platformsetup.h"
#include "platform/windowsurface.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(kerno::FigureKind)

using namespace kerno;

namespace {

QImage drawn(FigureKind kind, const Model& model, const Results& results)
{
    WindowSurface surface(nullptr, 1.0);
    surface.setLogicalDpi(96.0);
    GralCls g;
    GraCascade cascade;
    useBuiltInVectorFont(g);
    startFigure(g, surface, model, kind, 1.0f, cascade);
    drawFigure(kind, g, model, results);
    return surface.exactPicture();
}

struct Calculated {
    Model model;
    Results results;
};

std::unique_ptr<Calculated> calculate(int Z, int N, std::int16_t shape, bool colour)
{
    auto c = std::make_unique<Calculated>();
    c->model = test::makeModel(Z, N, shape);
    c->model.Lang = Language::English;
    applyLanguage(c->model);
    c->model.UseCol = colour;
    SolverWork work;
    c->model.ResOK = BoundSearch(c->model, c->results, work).ok;
    return c;
}

} // namespace

class TestFigureInputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFigureFonts(); }
    void freshTablesDrawTheSameFigure_data();
    void freshTablesDrawTheSameFigure();
};

void TestFigureInputs::freshTablesDrawTheSameFigure_data()
{
    QTest::addColumn<FigureKind>("kind");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("colour");
    for (FigureKind kind : resultFigures()) {
        const std::string name(figureName(kind));
        QTest::addRow("%s 208Pb Woods-Saxon", name.c_str()) << kind << 82 << 126 << int(Shape::WoodsSaxon) << false;
        QTest::addRow("%s 16O infinite well", name.c_str()) << kind << 8 << 8 << int(Shape::InfiniteWell) << true;
        QTest::addRow("%s 40Ca oscillator", name.c_str()) << kind << 20 << 20 << int(Shape::Oscillator) << false;
    }
}

void TestFigureInputs::freshTablesDrawTheSameFigure()
{
    QFETCH(FigureKind, kind);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(bool, colour);
    const auto calc = calculate(Z, N, std::int16_t(shape), colour);
    QVERIFY(calc->model.ResOK);
    const QImage afterCalculate = drawn(kind, calc->model, calc->results);

    // Another calculation in between, of another nucleus and shape: a figure
    // that leaned on what ran last would draw that one's potential.
    const auto other = calculate(20, 28, Shape::FiniteWell, !colour);
    QVERIFY(other->model.ResOK);
    (void)drawn(kind, other->model, other->results);

    // only the model and the results, copied as a fresh process would read them
    const Model model = calc->model;
    const auto results = std::make_unique<Results>(calc->results);
    const QImage fresh = drawn(kind, model, *results);
    QCOMPARE(fresh.size(), afterCalculate.size());
    QVERIFY(fresh == afterCalculate);
    // and the picture is a figure, not a blank page
    int dark = 0;
    for (int y = 0; y < fresh.height(); y += 2)
        for (int x = 0; x < fresh.width(); x += 2)
            dark += qGray(fresh.pixel(x, y)) < 128;
    QVERIFY(dark > 500);
}

QTEST_MAIN(TestFigureInputs)
#include "tst_figureinputs.moc"
