// The exact twin of the web edition's canvas: its lines leave no gap for a
// flood fill, and a fill covers what its border encloses and no more.
#include "exactraster.h"

#include <QtTest>

#include <cmath>

using namespace kerno;
using namespace kerno::web;

namespace {
constexpr Rgb kBorder = 0x123456;
constexpr Rgb kFill = 0x00FF00;

int countOf(const ExactRaster& r, Rgb c)
{
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            n += r.at(x, y) == c;
    return n;
}

int covered(const std::vector<PixelRun>& runs)
{
    int n = 0;
    for (const auto& r : runs)
        n += r.x1 - r.x0;
    return n;
}
} // namespace

class TestExactRaster : public QObject {
    Q_OBJECT
private slots:
    void closedOutlineHoldsTheFill_data();
    void closedOutlineHoldsTheFill();
    void seedOnTheBorderOrOutsideFillsNothing();
    void otherColoursDoNotStopTheFill();
    void rectanglesAndPolygonsCoverPixelCentres();
    void hatchedFillMarksEveryEighthRow();
};

void TestExactRaster::closedOutlineHoldsTheFill_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("angle");
    // thin and thick pens, outlines at awkward angles (diagonal steps are
    // where a fill leaks through a line drawn with gaps)
    QTest::addRow("1 px, 0 deg") << 1.0 << 0.0;
    QTest::addRow("1 px, 17 deg") << 1.0 << 17.0;
    QTest::addRow("1 px, 45 deg") << 1.0 << 45.0;
    QTest::addRow("0.5 px, 31 deg") << 0.5 << 31.0;
    QTest::addRow("2 px, 60 deg") << 2.0 << 60.0;
    QTest::addRow("3 px, 73 deg") << 3.0 << 73.0;
}

void TestExactRaster::closedOutlineHoldsTheFill()
{
    QFETCH(double, width);
    QFETCH(double, angle);
    ExactRaster r;
    r.resize(200, 200, kWhite);
    // a triangle turned by angle about the centre
    std::vector<PagePoint> p;
    for (int i = 0; i < 3; ++i) {
        const double a = (angle + 120.0 * i) * M_PI / 180.0;
        p.push_back({100.3 + 70.0 * std::cos(a), 99.7 + 70.0 * std::sin(a)});
    }
    for (int i = 0; i < 3; ++i)
        r.line(p[i].x, p[i].y, p[(i + 1) % 3].x, p[(i + 1) % 3].y, width, kBorder);
    const auto runs = r.floodRuns(100, 100, kBorder);
    r.paintRuns(runs, kFill, FillStyle::Solid, 1.0);
    // the triangle's area is 3 sqrt(3) / 4 * 70^2 = 6365 pixels
    const int inside = countOf(r, kFill);
    QVERIFY2(inside > 5500 && inside < 6400, qPrintable(QString::number(inside)));
    QCOMPARE(covered(runs), inside);
    // the corners of the raster stay white
    QCOMPARE(r.at(0, 0), kWhite);
    QCOMPARE(r.at(199, 199), kWhite);
}

void TestExactRaster::seedOnTheBorderOrOutsideFillsNothing()
{
    ExactRaster r;
    r.resize(50, 50, kWhite);
    r.line(10, 10.5, 40, 10.5, 1.0, kBorder);
    QVERIFY(r.floodRuns(20, 10, kBorder).empty());
    QVERIFY(r.floodRuns(-1, 10, kBorder).empty());
    QVERIFY(r.floodRuns(10, 50, kBorder).empty());
    // without a closed border the fill takes the whole raster but the line
    QCOMPARE(covered(r.floodRuns(0, 0, kBorder)), 50 * 50 - 31);
}

void TestExactRaster::otherColoursDoNotStopTheFill()
{
    ExactRaster r;
    r.resize(60, 60, kWhite);
    r.fillRect(0, 0, 60, 60, 0x808080);
    r.line(30.5, 0, 30.5, 60, 1.0, kBlack);  // another colour: crossed
    r.line(45.5, 0, 45.5, 60, 1.0, kBorder); // the border: stops
    const auto runs = r.floodRuns(5, 5, kBorder);
    QCOMPARE(covered(runs), 45 * 60);
}

void TestExactRaster::rectanglesAndPolygonsCoverPixelCentres()
{
    ExactRaster r;
    r.resize(20, 20, kWhite);
    r.fillRect(2.4, 3.6, 7.6, 5.4, kFill); // centres 2.5..7.5 x 4.5
    QCOMPARE(countOf(r, kFill), 6);
    r.fill(kWhite);
    r.fillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kFill);
    QCOMPARE(countOf(r, kFill), 100);
    r.fill(kWhite);
    r.fillDisc(10, 10, 5, kFill);
    const int disc = countOf(r, kFill);
    QVERIFY2(std::abs(disc - 79) <= 4, qPrintable(QString::number(disc)));
}

void TestExactRaster::hatchedFillMarksEveryEighthRow()
{
    ExactRaster r;
    r.resize(16, 16, kWhite);
    const auto runs = r.floodRuns(0, 0, kBorder);
    r.paintRuns(runs, kFill, FillStyle::Horizontal, 1.0);
    QCOMPARE(countOf(r, kFill), 2 * 16);
    QCOMPARE(r.at(5, 8), kFill);
    QCOMPARE(r.at(5, 9), kWhite);
}

QTEST_APPLESS_MAIN(TestExactRaster)
#include "tst_exactraster.moc"
