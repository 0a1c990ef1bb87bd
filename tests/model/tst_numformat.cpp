// Number texts: decimal text, mask pictures, the short form, tidy ranges and
// the four-decimal rounding of axis labels; none may depend on the locale.
#include "model/numformat.h"

#include <QtTest>

#include <clocale>
#include <locale>

using namespace kerno;

namespace {
// A numeric facet with a comma as decimal point, so the test needs no
// installed locale to prove that the texts ignore the global one.
struct CommaPunct : std::numpunct<char> {
    // The facet turns the classic roles around, a comma for the decimal point and a point between
    // groups, so any text built through the global C++ locale would differ from what every row
    // below expects.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" groups digits in threes, so a stream using this locale would also insert separators
    // into a value such as 1234567.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

// QtTest runs initTestCase first and cleanupTestCase last, and feeds each slot the rows of the
// _data slot with the same name.
class TestNumFormat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void formatUsing_data();
    void formatUsing();
    void formatShort_data();
    void formatShort();
    void formatShortSingle();
    void decimal_data();
    void decimal();
    void mask_data();
    void mask();
    void niceRange_data();
    void niceRange();
    void niceRangeDegenerate();
    void basnum_data();
    void basnum();
    void parse_data();
    void parse();

private:
    // Holds the global C++ locale that was in force before initTestCase, so it can be put back
    // afterwards.
    std::locale saved_;
};

void TestNumFormat::initTestCase()
{
    // std::locale::global returns the previous global locale. The new locale owns the facet and
    // has no name, so it leaves the C setlocale untouched; the loop below changes that separately.
    saved_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // Where a comma-decimal C locale is installed, use it too.
    for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "it_IT.utf8", "de_DE.utf8"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
}

void TestNumFormat::cleanupTestCase()
{
    std::locale::global(saved_);
    // The C numeric category is reset to "C" rather than to a saved value.
    std::setlocale(LC_NUMERIC, "C");
}

void TestNumFormat::formatUsing_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::addRow("12.5 energy") << 12.5 << "######.##" << "    12.50";
    QTest::addRow("0.5 parameter") << 0.5 << "####.##" << "   0.50";
    // 1234567 needs seven integer digits where the picture has four, so the whole width is filled
    // with asterisks.
    QTest::addRow("overflow") << 1234567.0 << "####.##" << "*******";
    // Four carets hold the exponent text "E+03": 123.456 becomes 0.123456 times 10^3, with six
    // digits for the six #s after the point.
    QTest::addRow("exponent") << 123.456 << "#.######^^^^" << "0.123456E+03";
    QTest::addRow("negative energy") << -40.1234 << "######.##" << "   -40.12";
    // With the leading zero dropped, the minus sign fits as "-.50" right-aligned in seven places.
    QTest::addRow("negative below 1") << -0.5 << "####.##" << "   -.50";
    QTest::addRow("zero") << 0.0 << "####.##" << "   0.00";
    // 9.999 rounds to 10.00, and the carry takes one more integer place.
    QTest::addRow("rounding up") << 9.999 << "####.##" << "  10.00";
    QTest::addRow("fits exactly") << 9999.99 << "####.##" << "9999.99";
    QTest::addRow("exponent small") << 0.000123 << "#.######^^^^" << "0.123000E-03";
    QTest::addRow("exponent negative") << -2.0 << "#.######^^^^" << "-.200000E+01";
    QTest::addRow("exponent zero") << 0.0 << "#.######^^^^" << "0.000000E+00";
    // Rounding 0.99999999 to six digits gives 1.000000, which is renormalised to 0.100000 with
    // exponent +01.
    QTest::addRow("exponent carry") << 0.99999999 << "#.######^^^^" << "0.100000E+01";
    QTest::addRow("exponent too wide") << 1e120 << "#.######^^^^" << "************";
    // The two leading blanks and the trailing blank are copied as they are; only "##.#" is filled,
    // with " 1.0".
    QTest::addRow("blanks kept") << 1.0 << "  ##.# " << "   1.0 ";
}

void TestNumFormat::formatUsing()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    const std::string s = FormatUsing(value, picture.toStdString());
    QCOMPARE(QString::fromStdString(s), text);
    // The text is always exactly as wide as the picture, the overflow rows included.
    QCOMPARE(s.size(), std::size_t(picture.size()));
}

void TestNumFormat::formatShort_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("2") << 2.0 << "2";
    // The rows expect a value whose digits do not end in a short plain text to fall back to six
    // mantissa digits in exponent form.
    QTest::addRow("1/3") << 1.0 / 3.0 << "0.333333E+00";
    QTest::addRow("4.1") << 4.1 << "4.1";
    QTest::addRow("-60") << -60.0 << "-60";
    QTest::addRow("0.5") << 0.5 << ".5";
    QTest::addRow("0") << 0.0 << "0";
    // 1e20 has a single significant digit, so no mantissa digits follow the 1.
    QTest::addRow("1e20") << 1e20 << "1E+20";
    QTest::addRow("large with many digits") << 123456789.123 << "0.123457E+09";
}

void TestNumFormat::formatShort()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatShort(value)), text);
}

void TestNumFormat::formatShortSingle()
{
    // Parameters live in single precision: 4.1f must read 4.1, not 4.09999990463257.
    QCOMPARE(FormatShort(4.1f), std::string("4.1"));
    QCOMPARE(FormatShort(109.975f), std::string("109.975"));
    QCOMPARE(FormatShort(0.05f), std::string(".05"));
    // A float 1/3 prints seven digits in plain form, while the double 1/3 above goes to exponent
    // form.
    QCOMPARE(FormatShort(1.0f / 3.0f), std::string(".3333333"));
}

void TestNumFormat::decimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("0.1235") << 0.1235 << ".1235";
    QTest::addRow("-0.5") << -0.5 << "-.5";
    QTest::addRow("-2.0001") << -2.0001 << "-2.0001";
    QTest::addRow("100") << 100.0 << "100";
    // Negative zero loses its sign.
    QTest::addRow("-0") << -0.0 << "0";
    QTest::addRow("1e-7") << 1e-7 << "1E-07";
    // The plain form keeps fifteen significant digits here and drops the leading zero.
    QTest::addRow("1/3") << 1.0 / 3.0 << ".333333333333333";
}

void TestNumFormat::decimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(decimalText(value)), text);
}

void TestNumFormat::mask_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addRow("zoom 1") << 1.0 << "##.0" << "1.0";
    // A '#' integer place drops the leading zero, giving ".5" rather than "0.5".
    QTest::addRow("zoom .5") << 0.5 << "##.0" << ".5";
    QTest::addRow("zoom 2") << 2.0 << "##.0" << "2.0";
    QTest::addRow("zoom 1.3") << 1.3 << "##.0" << "1.3";
    // Decimals that are not needed are dropped, but the point stays.
    QTest::addRow("optional decimals") << 5.0 << "#.##" << "5.";
    QTest::addRow("forced int") << 0.25 << "0.00" << "0.25";
}

void TestNumFormat::mask()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatMask(value, mask.toStdString())), text);
}

void TestNumFormat::niceRange_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("niceLo");
    QTest::addColumn<double>("niceHi");
    QTest::addColumn<int>("n");
    // Expected: 0..8 in 8 intervals of 1.
    QTest::addRow("0..7.3") << 0.0 << 7.3 << 0.0 << 8.0 << 8;
    // Expected: -50..0 in 5 intervals of 10.
    QTest::addRow("-43.2..0") << -43.2 << 0.0 << -50.0 << 0.0 << 5;
    QTest::addRow("0..15") << 0.0 << 15.0 << 0.0 << 16.0 << 8;
    QTest::addRow("-70..10") << -70.0 << 10.0 << -70.0 << 10.0 << 8;
    QTest::addRow("0..3 (step .5)") << 0.0 << 3.0 << 0.0 << 3.0 << 6;
    QTest::addRow("0..1 (step .2)") << 0.0 << 1.0 << 0.0 << 1.0 << 5;
    // Expected: -0.3..0.3 in 6 intervals of 0.1.
    QTest::addRow("-0.3..0.25") << -0.3 << 0.25 << -0.3 << 0.3 << 6;
}

void TestNumFormat::niceRange()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, niceLo);
    QFETCH(double, niceHi);
    QFETCH(int, n);
    // k receives the number of intervals between the new bounds; lo and hi are changed in place.
    std::int16_t k = 0;
    NiceRange(lo, hi, k);
    // The tolerance allows for stepped bounds such as -0.3 that have no exact binary value.
    QVERIFY2(std::abs(lo - niceLo) < 1e-9 && std::abs(hi - niceHi) < 1e-9,
             qPrintable(QString("%1 %2").arg(lo).arg(hi)));
    QCOMPARE(int(k), n);
}

void TestNumFormat::niceRangeDegenerate()
{
    // Equal bounds must be widened into a range of one interval.
    double lo = 5, hi = 5;
    std::int16_t n = 0;
    NiceRange(lo, hi, n);
    QVERIFY(hi > lo);
    QCOMPARE(n, std::int16_t(1));
    // A NaN bound must still give finite bounds in order.
    lo = std::nan("");
    hi = 3;
    NiceRange(lo, hi, n);
    QVERIFY(std::isfinite(lo) && std::isfinite(hi) && hi > lo);
}

void TestNumFormat::basnum_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("text");
    // basnum2str rounds its argument in place to four decimals and returns that value as text.
    QTest::addRow("0.123456") << 0.123456 << 0.1235 << ".1235";
    QTest::addRow("-2.00005") << -2.00005 << -2.0001 << "-2.0001";
    QTest::addRow("0.25") << 0.25 << 0.25 << ".25";
    QTest::addRow("-0.5") << -0.5 << -0.5 << "-.5";
    QTest::addRow("10") << 10.0 << 10.0 << "10";
    QTest::addRow("0") << 0.0 << 0.0 << "0";
    // 0.00004 is below half of the fourth decimal, so it becomes 0 and reads "0".
    QTest::addRow("tiny") << 0.00004 << 0.0 << "0";
}

void TestNumFormat::basnum()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QFETCH(QString, text);
    // A copy is passed because basnum2str rewrites its argument.
    double v = value;
    QCOMPARE(QString::fromStdString(basnum2str(v)), text);
    QCOMPARE(v, rounded);
}

void TestNumFormat::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addRow("integer") << "20" << true << 20.0;
    QTest::addRow("blanks") << "  20.5 " << true << 20.5;
    QTest::addRow("leading point") << ".5" << true << 0.5;
    QTest::addRow("negative") << "-3" << true << -3.0;
    QTest::addRow("plus") << "+3" << true << 3.0;
    QTest::addRow("exponent") << "0.123456E+03" << true << 123.456;
    // A comma is accepted as the decimal point.
    QTest::addRow("comma") << "4,1" << true << 4.1;
    QTest::addRow("letter") << "a" << false << 0.0;
    QTest::addRow("trailing letter") << "12x" << false << 0.0;
    QTest::addRow("empty") << "" << false << 0.0;
    QTest::addRow("two points") << "1.2.3" << false << 0.0;
    QTest::addRow("lone sign") << "-" << false << 0.0;
    // Only finite numbers are accepted: "inf" and a value that overflows a double both fail.
    QTest::addRow("inf") << "inf" << false << 0.0;
    QTest::addRow("overflow") << "1e999" << false << 0.0;
}

void TestNumFormat::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    QCOMPARE(parseNumber(text.toStdString(), v), ok);
    // The value column is compared only when parsing succeeds.
    if (ok)
        QCOMPARE(v, value);
}

// The tests need no application object, so main is built without one.
QTEST_APPLESS_MAIN(TestNumFormat)
#include "tst_numformat.moc"
