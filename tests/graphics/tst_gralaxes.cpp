// Axes: tick labels (Makescale, basnum2str) and the layout of ticks, labels
// and titles on both sides of horizontal and vertical axes.
#include "graphics/gralcls.h"
#include "graphics/markup.h"
#include "recordingsurface.h"

#include <QtTest>

#include <cmath>
#include <string>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

/** A window figure: x from 0 to 10 over 5..25 cm, y from 0 to 100 over 3..18 cm. */
struct AxisFixture {
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    // Passing true makes the surface behave as paper, which labelsLargerOnWindowThanOnPaper
    // compares against. With this mapping, surface units are tenths of a millimetre: x = 0 lands
    // on 500, y = 0 lands on 300, and an x interval of 2 spans 400.
    explicit AxisFixture(bool printer = false) : surface(printer)
    {
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        g.GralXMap(5, 25, 0, 10);
        g.GralYMap(3, 18, 0, 100);
        // Drops the operations GralGrStr recorded, so each test sees only its own axis calls.
        surface.ops.clear();
    }
};

/** Splits the recorded text operations into the given labels' characters. */
std::vector<std::vector<Op>> splitTexts(const std::vector<Op>& texts,
                                        const std::vector<std::string>& labels)
{
    std::vector<std::vector<Op>> out;
    std::size_t at = 0;
    for (const auto& label : labels) {
        // Each label is taken to have produced one text operation per element that parseMarkup
        // returns, so "10^{0}" spans three. std::min clamps a group's end to the recording.
        const std::size_t n = parseMarkup(label).size();
        out.emplace_back(texts.begin() + long(at), texts.begin() + long(std::min(at + n, texts.size())));
        at += n;
    }
    return out;
}

std::string joined(const std::vector<Op>& chars)
{
    std::string s;
    for (const auto& op : chars)
        s += op.text;
    return s;
}

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

} // namespace

// Lets addColumn and QFETCH carry std::vector<std::string> through QVariant.
Q_DECLARE_METATYPE(std::vector<std::string>)

class TstGralAxes : public QObject {
    Q_OBJECT
private slots:
    void makescale_data();
    void makescale();
    void basnum2str_data();
    void basnum2str();

    void horizontalTicks();
    void horizontalLabelsCentredBelow();
    void negativeTickFlipsSides();
    void logarithmicMinorTicks();
    void logarithmicLabelsRaiseTheExponent();
    void blankTitleDrawsNothing();
    void verticalLabelsRightAligned();
    void verticalTitleTurned();
    void verticalNegativeTick();
    void labelsLargerOnWindowThanOnPaper();
};

void TstGralAxes::makescale_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("logFlag");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<std::vector<std::string>>("labels");
    QTest::addColumn<double>("width");

    // width is the label width in characters: "0.00" gives 4. In the decade rows each exponent
    // character counts 0.75, so "10^{0}" gives 2 + 0.75 = 2.75 and the padded "10^{ 0}" gives 2 +
    // 1.5 = 3.5.
    QTest::newRow("quarters") << 0.0 << 1.0 << 4 << false << false
                              << std::vector<std::string>{"0.00", "0.25", "0.50", "0.75", "1.00"} << 4.0;
    QTest::newRow("symmetric halves")
        << -1.0 << 1.0 << 4 << false << false
        << std::vector<std::string>{"-1.0", "-0.5", "0.0", "0.5", "1.0"} << 4.0;
    QTest::newRow("decades") << 0.0 << 3.0 << 3 << true << false
                             << std::vector<std::string>{"10^{0}", "10^{1}", "10^{2}", "10^{3}"} << 2.75;
    QTest::newRow("negative decades")
        << -3.0 << 0.0 << 3 << true << true
        << std::vector<std::string>{"10^{-3}", "10^{-2}", "10^{-1}", "10^{ 0}"} << 3.5;
    QTest::newRow("one interval, whole step")
        << 0.0 << 10.0 << 1 << false << false << std::vector<std::string>{"0", "10"} << 2.0;
    // With pad set, every label after the first gets trailing spaces up to the widest label,
    // "100", while "0" stays bare.
    QTest::newRow("padded after the first")
        << 0.0 << 100.0 << 5 << false << true
        << std::vector<std::string>{"0", "20 ", "40 ", "60 ", "80 ", "100"} << 3.0;
    QTest::newRow("tenths without drift")
        << 0.0 << 0.3 << 3 << false << false
        << std::vector<std::string>{"0.0", "0.1", "0.2", "0.3"} << 3.0;
    QTest::newRow("energies") << -60.0 << 0.0 << 6 << false << false
                              << std::vector<std::string>{"-60", "-50", "-40", "-30", "-20", "-10", "0"}
                              << 3.0;
    QTest::newRow("half steps above ten")
        << 10.0 << 12.5 << 5 << false << false
        << std::vector<std::string>{"10.0", "10.5", "11.0", "11.5", "12.0", "12.5"} << 4.0;
    // n = 0 behaves like a single interval, so only the two ends are labelled.
    QTest::newRow("no intervals taken as one")
        << 0.0 << 2.0 << 0 << false << false << std::vector<std::string>{"0", "2"} << 1.0;
}

void TstGralAxes::makescale()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, n);
    QFETCH(bool, logFlag);
    QFETCH(bool, pad);
    QFETCH(std::vector<std::string>, labels);
    QFETCH(double, width);
    // The stale entry and the width of -1 catch a Makescale that appends to the vector or leaves
    // the width unset.
    std::vector<std::string> got{"stale"};
    double w = -1;
    GralCls::Makescale(a, b, got, n, logFlag, w, pad);
    QCOMPARE(got.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        QCOMPARE(QString::fromStdString(got[i]), QString::fromStdString(labels[i]));
    QCOMPARE(w, width);
}

void TstGralAxes::basnum2str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rounded");
    // basnum2str rounds to four decimals, half away from zero. It drops a leading zero and
    // trailing zeros, and writes the rounded value back into its argument.
    QTest::newRow("four decimals") << 0.123456 << ".1235" << 0.1235;
    QTest::newRow("half away from zero") << -2.00005 << "-2.0001" << -2.0001;
    QTest::newRow("whole") << 40.0 << "40" << 40.0;
    QTest::newRow("negative fraction") << -0.75 << "-.75" << -0.75;
}

void TstGralAxes::basnum2str()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, rounded);
    double v = value;
    QCOMPARE(QString::fromStdString(GralCls::basnum2str(v)), text);
    QCOMPARE(v, rounded);
}

void TstGralAxes::horizontalTicks()
{
    AxisFixture f;
    f.g.GralOaxis(0, 10, 0, 5, 2.0, false, false, "");
    const auto lines = f.surface.of(Op::Line);
    // One first major tick, then an axis piece and a 20-unit (2 mm) tick for each of the 5
    // intervals: 1 + 2·5 = 11.
    QCOMPARE(lines.size(), std::size_t(11));
    // First major tick, then per interval the axis piece and its end tick.
    QCOMPARE(lines[0].x1, 500.0);
    QCOMPARE(lines[0].y1, 300.0);
    QCOMPARE(lines[0].x2, 500.0);
    QCOMPARE(lines[0].y2, 320.0);
    for (int i = 1; i <= 5; ++i) {
        const Op& piece = lines[std::size_t(2 * i - 1)];
        const Op& tick = lines[std::size_t(2 * i)];
        QCOMPARE(piece.x1, 500.0 + 400.0 * (i - 1));
        QCOMPARE(piece.x2, 500.0 + 400.0 * i);
        QCOMPARE(piece.y1, 300.0);
        QCOMPARE(piece.y2, 300.0);
        QCOMPARE(tick.x1, 500.0 + 400.0 * i);
        QCOMPARE(tick.x2, tick.x1);
        QCOMPARE(tick.y2 - tick.y1, 20.0);
    }
    QVERIFY(f.surface.of(Op::Text).empty());
    // The axis call ends with a refresh of the surface.
    QCOMPARE(f.surface.ops.back().kind, Op::Refresh);
}

void TstGralAxes::horizontalLabelsCentredBelow()
{
    AxisFixture f;
    f.g.GralOaxis(0, 10, 0, 5, 2.0, false, true, "E (MeV)");
    std::vector<std::string> labels;
    double w = 0;
    GralCls::Makescale(0, 10, labels, 5, false, w, false);
    labels.push_back("E (MeV)");
    const auto groups = splitTexts(f.surface.of(Op::Text), labels);
    // Worked values: P ≈ 10.2 pt and fontSize ≈ 5.1, while P·254/72 = 36 tenths of a millimetre.
    // So label middles sit at 300 − 20 − 18 = 262 and the title's middle at 262 − 20 − 36 = 206.
    const double P = 2.0 * 1.2 * 72.0 / 25.4 * 1.5; // label size in points on a window
    const double fontSize = P * 0.5;                // times TextFact
    const double h = 4.0 * fontSize;                 // cell height of the test metrics
    const double yl = 300.0 - 20.0 - P * 254.0 / 72.0 / 2;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& chars = groups[i];
        QCOMPARE(QString::fromStdString(joined(chars)), QString::fromStdString(labels[i]));
        // Centred on its tick (within the rounding of the width table) ...
        const double charW = std::round(2.0 * fontSize);
        const double left = chars.front().x1;
        const double right = chars.back().x1 + charW;
        // Labels centre on the ticks at 500, 900, …, 2500; the title, the last group, centres on
        // the axis middle at 1500.
        const double centre = i + 1 < groups.size() ? 500.0 + 400.0 * double(i) : 1500.0;
        QVERIFY2(near((left + right) / 2, centre, 1.0), qPrintable(QString::number((left + right) / 2)));
        // ... its cell's middle on the label line (title: one label height lower).
        const double middle = i + 1 < groups.size() ? yl : yl - 20.0 - P * 254.0 / 72.0;
        for (const auto& c : chars) {
            // y1 is the top of the cell, so the cell's middle lies half a cell height below it.
            QVERIFY(near(c.y1 - h / 2, middle, 1e-9));
            QCOMPARE(c.attr.fontSize, fontSize);
            QCOMPARE(c.angle, 0.0);
        }
    }
}

void TstGralAxes::negativeTickFlipsSides()
{
    AxisFixture f;
    f.g.GralOaxis(0, 10, 0, 2, -2.0, false, true, "x");
    const auto lines = f.surface.of(Op::Line);
    QCOMPARE(lines[0].y2, 280.0); // ticks below the axis
    for (const auto& t : f.surface.of(Op::Text))
        QVERIFY2(t.y1 > 300.0, "labels and title above the axis"); // the cells' tops, even more so
    const auto texts = f.surface.of(Op::Text);
    // The title lies beyond the labels.
    QVERIFY(texts.back().y1 > texts.front().y1);
}

void TstGralAxes::logarithmicMinorTicks()
{
    AxisFixture f;
    f.g.GralOaxis(0, 2, 0, 2, 2.0, true, false, "");
    const auto lines = f.surface.of(Op::Line);
    // After the single first tick, each decade has nine minor ticks at log10(2..10) of its width,
    // then its axis piece and major tick: 1 + 2·11 = 23. Minor ticks come first in each group of
    // 11.
    QCOMPARE(lines.size(), std::size_t(1 + 2 * (9 + 2)));
    const double d = (f.g.xLog2Scr(2) - f.g.xLog2Scr(0)) / 2;
    for (int i = 0; i < 2; ++i)
        for (int j = 2; j <= 10; ++j) {
            const Op& m = lines[std::size_t(1 + i * 11 + (j - 2))];
            QVERIFY(near(m.x1, 500.0 + d * i + std::log10(double(j)) * d, 1e-9));
            QVERIFY(near(m.y2 - m.y1, 6.0, 1e-12)); // 0.3 of a major tick
        }
}

void TstGralAxes::logarithmicLabelsRaiseTheExponent()
{
    AxisFixture f;
    f.g.GralOaxis(0, 2, 0, 2, 2.0, true, true, "");
    const auto texts = f.surface.of(Op::Text);
    QCOMPARE(texts.size(), std::size_t(9)); // "1", "0" and the exponent, three times
    const double full = texts[0].attr.fontSize;
    for (int i = 0; i < 3; ++i) {
        const Op& one = texts[std::size_t(3 * i)];
        const Op& exponent = texts[std::size_t(3 * i + 2)];
        QCOMPARE(QString::fromStdString(exponent.text), QString::number(i));
        // The exponent is drawn at 0.75 of the label size, the same factor behind the fractional
        // widths Makescale reports.
        QCOMPARE(exponent.attr.fontSize, 0.75 * full);
        QVERIFY(exponent.y1 > one.y1); // raised
    }
}

void TstGralAxes::blankTitleDrawsNothing()
{
    std::size_t counts[3];
    const char* titles[3] = {"", "    ", "T"};
    for (int i = 0; i < 3; ++i) {
        AxisFixture f;
        f.g.GralOaxis(0, 10, 0, 5, 2.0, false, true, titles[i]);
        f.g.GralVaxis(0, 100, 0, 5, 2.0, false, true, titles[i]);
        counts[i] = f.surface.of(Op::Text).size();
    }
    QCOMPARE(counts[0], counts[1]);
    // An all-blank title records nothing, just like an empty one, while "T" adds one text per
    // axis.
    QCOMPARE(counts[2], counts[0] + 2);
}

void TstGralAxes::verticalLabelsRightAligned()
{
    AxisFixture f;
    f.g.GralVaxis(0, 100, 0, 5, 2.0, false, true, "");
    std::vector<std::string> labels;
    double w = 0;
    // pad = true matches the padded labels the vertical axis draws, such as "20 ".
    GralCls::Makescale(0, 100, labels, 5, false, w, true);
    const auto groups = splitTexts(f.surface.of(Op::Text), labels);
    const double fontSize = 2.0 * 1.2 * 72.0 / 25.4 * 1.5 * 0.5;
    const double charW = std::round(2.0 * fontSize);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& chars = groups[i];
        QCOMPARE(QString::fromStdString(joined(chars)), QString::fromStdString(labels[i]));
        // The label (with its padding) ends at the label column, 2 mm left of
        // the axis, and its middle is at the tick's height.
        QVERIFY(near(chars.back().x1 + charW - 1.0, 480.0, 1e-9));
        // The ticks are 300 apart, since 0 to 100 in 5 intervals spans 300 to 1800.
        QVERIFY(near(chars.front().y1 - 2.0 * fontSize, 300.0 + 300.0 * double(i), 1e-9));
    }
}

void TstGralAxes::verticalTitleTurned()
{
    AxisFixture f;
    f.g.GralVaxis(0, 100, 0, 5, 2.0, false, true, "N");
    const auto texts = f.surface.of(Op::Text);
    const Op& title = texts.back();
    QCOMPARE(QString::fromStdString(title.text), QString("N"));
    QCOMPARE(title.angle, 90.0);
    const double fontSize = 2.0 * 1.2 * 72.0 / 25.4 * 1.5 * 0.5;
    // With fontSize ≈ 5.10, W ≈ 30.6 and H ≈ 20.4, so the expected title.x1 ≈ 480 − 20 − 51 = 409.
    const double W = 3 * 2.0 * fontSize; // the widest label, "20 " ... "100"
    const double H = 4.0 * fontSize;
    // One letter height wide, a tick's length left of the widest label.
    QVERIFY(near(title.x1, 480.0 - 20.0 - (W + H), 1e-3));
    QVERIFY(title.x1 + H < 480.0 - W);
    // Along the axis: centred, raised by half a letter height (the shift stays vertical).
    const double charW = std::round(2.0 * fontSize);
    // 1050 is the middle of the axis, which runs from 300 to 1800.
    QVERIFY(near(title.y1, 1050.0 + H / 2 - (charW - 1) / 2, 1e-3));
}

void TstGralAxes::verticalNegativeTick()
{
    AxisFixture f;
    f.g.GralVaxis(0, 100, 0, 5, -2.0, false, true, "N");
    const auto texts = f.surface.of(Op::Text);
    QCOMPARE(texts.back().angle, -90.0);
    // Labels start right of the axis, at the label column 2 mm away.
    QVERIFY(near(texts.front().x1, 520.0, 1e-9));
    for (const auto& t : texts)
        QVERIFY(t.x1 >= 520.0);
}

void TstGralAxes::labelsLargerOnWindowThanOnPaper()
{
    AxisFixture w;
    w.g.GralOaxis(0, 10, 0, 5, 2.0, false, true, "");
    AxisFixture p(true);
    p.g.GralOaxis(0, 10, 0, 5, 2.0, false, true, "");
    // Dividing by TextFact recovers the label size in points before text scaling.
    const double onWindow = w.surface.of(Op::Text)[0].attr.fontSize / w.g.TextFact();
    const double onPaper = p.surface.of(Op::Text)[0].attr.fontSize / p.g.TextFact();
    QVERIFY(near(onWindow, 1.5 * onPaper, 1e-9));
    // On paper the label size is 1.2 times the 2 mm tick length in points, about 6.80 pt.
    QVERIFY(near(onPaper, 2.0 * 1.2 * 72.0 / 25.4, 1e-9));
}

QTEST_APPLESS_MAIN(TstGralAxes)
#include "tst_gralaxes.moc"
