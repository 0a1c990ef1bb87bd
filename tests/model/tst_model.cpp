// Model state, defaults, commands, texts and element symbols.
#include "model/commands.h"
#include "model/defaults.h"
#include "model/elements.h"
#include "model/jsontext.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/texts.h"

#include <QtTest>

#include <cmath>

using namespace kerno;

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void startupState();
    void jsonStringEscapes_data();
    void jsonStringEscapes();
    void defaultRadius_data();
    void defaultRadius();
    void oscillatorDepth_data();
    void oscillatorDepth();
    void oscillatorDepthNeverNaN();
    void defaultColumns_data();
    void defaultColumns();
    void defaultRuleKeepOrRefill_data();
    void defaultRuleKeepOrRefill();
    void nucleusApply_data();
    void nucleusApply();
    void nucleusRefused_data();
    void nucleusRefused();
    void nucleusLimits_data();
    void nucleusLimits();
    void parametersRefused_data();
    void parametersRefused();
    void parametersApply_data();
    void parametersApply();
    void parametersShapesOneToFourKeepOthers();
    void spinOrbitFollowsTheParameters_data();
    void spinOrbitFollowsTheParameters();
    void languageApply();
    void shapeItemsSpelling_data();
    void shapeItemsSpelling();
    void capTxtBothLanguages_data();
    void capTxtBothLanguages();
    void failureMessages_data();
    void failureMessages();
    void elementSymbol_data();
    void elementSymbol();
    void nucleusLabel();
    void conversions_data();
    void conversions();
    void sum16();
};

void TestModel::startupState()
{
    // A fresh Model starts at 40Ca with Woods-Saxon in force; only column 5 of ParTab holds
    // values, and columns 1 to 4 are zero in every row including row 0, so a first switch to
    // another shape has to fill them.
    Model m;
    QCOMPARE(m.ZPro, 20);
    QCOMPARE(m.NNeu, 20);
    QCOMPARE(m.ANuc, 40);
    QCOMPARE(m.ZProOld, 20);
    QCOMPARE(m.NNeuOld, 20);
    QCOMPARE(m.ANucOld, 40);
    QCOMPARE(m.PotType, Shape::WoodsSaxon);
    QCOMPARE(m.PotTypeOld, 0);
    QVERIFY(m.SpinOrb);
    // Rows 1 to 6 of the Woods-Saxon column are the two depths, the two spin-orbit strengths, the
    // radius and the diffuseness, as the parameter tests below also show.
    const float expected[] = {60.f, 60.f, 10.f, 10.f, 4.10f, 0.5f};
    for (int p = 1; p <= 6; ++p)
        QCOMPARE(m.ParTab[p][5], expected[p - 1]);
    for (int s = 1; s <= 4; ++s)
        for (int p = 0; p <= 6; ++p)
            QCOMPARE(m.ParTab[p][s], 0.0f);
    QCOMPARE(m.ParLbl[1][1], std::string("V_{p0}"));
    QCOMPARE(m.ParLbl[3][4], std::string("R_{0}"));
    QCOMPARE(m.ParLbl[3][5], std::string("V_{pso}"));
    QCOMPARE(m.ParLbl[6][5], std::string("d"));
    // Italian is the starting language, so CapTxt and PotTitle hold Italian strings before
    // applyLanguage is called.
    QCOMPARE(m.Lang, Language::Italian);
    QCOMPARE(m.CapTxt[1], std::string("Nucleo"));
    QCOMPARE(m.PotTitle[5], std::string("Potenziale: Saxon-Woods"));
    QVERIFY(!m.ResOK);
    QVERIFY(!m.SrcShow);
    QVERIFY(!m.UseCol);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m.ZoomFct[i], 1.0f);
        QCOMPARE(m.ZoomSav[i], 1.0f);
    }
    // BarTile is indexed from 1, so tiles[i-1] is the tile for button i.
    const std::int16_t tiles[] = {15, 16, 16, 16, 12, 13, 14};
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(m.BarTile[i], tiles[i - 1]);
}

void TestModel::defaultRadius_data()
{
    QTest::addColumn<int>("A");
    QTest::addColumn<double>("R");
    // A = 40 gives the 4.10 that the Woods-Saxon column holds at start, so the start-up radius is
    // this default; A = 0 must give 0.
    QTest::addRow("A=40") << 40 << 4.10;
    QTest::addRow("A=16") << 16 << 3.02;
    QTest::addRow("A=208") << 208 << 7.10;
    QTest::addRow("A=1") << 1 << 1.20;
    QTest::addRow("A=0") << 0 << 0.0;
}

void TestModel::defaultRadius()
{
    QFETCH(int, A);
    QFETCH(double, R);
    QCOMPARE(kerno::defaultRadius(A), R);
}

void TestModel::oscillatorDepth_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("V");
    // 109.975 is the depth the oscillator columns get for 40Ca; it is checked to 5e-4 because the
    // function's result is not a round number.
    QTest::addRow("20/20") << 20 << 20 << 109.975;
    QTest::addRow("Z=1 N=0") << 1 << 0 << 143.769;
}

void TestModel::oscillatorDepth()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(double, V);
    QVERIFY2(std::abs(kerno::oscillatorDepth(Z, N) - V) < 5e-4, qPrintable(QString::number(kerno::oscillatorDepth(Z, N), 'f', 6)));
}

void TestModel::oscillatorDepthNeverNaN()
{
    // Z = 0 puts the proton estimate's square-root argument at zero, where
    // rounding may take it below; the neutron estimate must win cleanly.
    for (int n = 0; n <= 300; ++n) {
        // The depth must be finite and non-negative for every N from 0 to 300.
        const double v = kerno::oscillatorDepth(0, n);
        QVERIFY2(std::isfinite(v) && v >= 0.0, qPrintable(QString("N=%1 gives %2").arg(n).arg(v)));
        if (n > 0) {
            const double R = kerno::defaultRadius(n);
            // With Z = 0 the depth must be 1.2 times the neutron estimate: (3N)^0.333 over the
            // default radius for A = N, squared, times TwoHbarC2 over the neutron mass. The
            // tolerance is relative, 1e-9 of v.
            const double hn = constants::TwoHbarC2 / constants::NeutronMass * std::pow(std::pow(3.0 * n, 0.333) / R, 2.0);
            QVERIFY(std::abs(v - 1.2 * hn) < 1e-9 * v);
        }
    }
}

void TestModel::defaultColumns_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<double>>("values");
    // Each row lists the expected rows 1 to 3 of the chosen column, two depths and a radius: wells
    // get depth 60, oscillators the 40Ca oscillator depth, and every shape gets the default radius
    // for A = 40.
    QTest::addRow("infinite well") << 1 << QList<double>{60, 60, 4.10};
    QTest::addRow("finite well") << 2 << QList<double>{60, 60, 4.10};
    QTest::addRow("oscillator") << 3 << QList<double>{109.975, 109.975, 4.10};
    QTest::addRow("truncated oscillator") << 4 << QList<double>{109.975, 109.975, 4.10};
}

void TestModel::defaultColumns()
{
    QFETCH(int, shape);
    QFETCH(QList<double>, values);
    Model m;
    // ResOK is set first to prove that a shape change clears it.
    m.ResOK = true;
    QVERIFY(selectShape(m, std::int16_t(shape)));
    QCOMPARE(m.PotType, shape);
    // PotTypeOld records the shape that was in force before, here Woods-Saxon (5), and spin-orbit
    // goes off because the new shape is not Woods-Saxon.
    QCOMPARE(m.PotTypeOld, 5);
    QVERIFY(!m.SpinOrb);
    QVERIFY(!m.ResOK);
    // The 1e-3 tolerance allows for the float storage of values computed in double.
    for (int p = 1; p <= 3; ++p)
        QVERIFY2(std::abs(m.ParTab[p][shape] - values[p - 1]) < 1e-3, qPrintable(QString::number(m.ParTab[p][shape])));
    // values are stored in single precision
    QCOMPARE(m.ParTab[1][shape], float(values[0] == 60 ? 60.0 : kerno::oscillatorDepth(20, 20)));
    // the Woods-Saxon column is left as it was
    QCOMPARE(m.ParTab[5][5], 4.10f);
}

void TestModel::defaultRuleKeepOrRefill_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("refilled");
    // Each step: "s<k>" shape command, "n<z>/<n>" nucleus edit, "p" user edit of the column in force.
    QTest::addRow("shape in force right after start keeps") << "p,s5" << false;
    QTest::addRow("other shape refills") << "s2" << true;
    // Tracing "s2,p,s2": the first s2 leaves Woods-Saxon and refills column 2, p marks that column
    // with 12.5, and the second s2 reselects the shape in force after an edit and keeps the mark,
    // so the last result is false.
    QTest::addRow("reselect after user edit keeps") << "s2,p,s2" << false;
    QTest::addRow("same A keeps even for oscillator") << "s3,p,n19/21" << false;
    QTest::addRow("changed A refills") << "s2,p,n20/21" << true;
    QTest::addRow("reselect after A changed refills") << "s2,n20/21,p,s2" << true;
    QTest::addRow("reselect after same-A edit keeps") << "s2,p,n21/19,s2" << false;
    QTest::addRow("shape change after user edit refills") << "s2,p,s3,s2" << true;
}

void TestModel::defaultRuleKeepOrRefill()
{
    QFETCH(QString, steps);
    QFETCH(bool, refilled);
    Model m;
    // last holds the result of the latest shape or nucleus step; a p step leaves it alone, so
    // every row ends in an s or n step.
    bool last = false;
    for (const QString& st : steps.split(',')) {
        if (st.startsWith('s')) {
            last = selectShape(m, std::int16_t(st.mid(1).toInt()));
        } else if (st.startsWith('n')) {
            const auto zn = st.mid(1).split('/');
            last = applyNucleus(m, zn[0].toDouble(), zn[1].toDouble()).defaultsRefilled;
        } else if (st == "p") {
            // 12.5 is not a default of any column, so finding it at the end proves the column was
            // kept.
            m.ParTab[1][m.PotType] = 12.5f;
            m.ResOK = true;
        }
    }
    QCOMPARE(last, refilled);
    // The returned flag must agree with the column: it is true exactly when the 12.5 mark is gone.
    QCOMPARE(m.ParTab[1][m.PotType] == 12.5f, !refilled);
}

void TestModel::nucleusApply_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("n");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<bool>("refilled");
    QTest::addRow("19/21 same A") << 19.0 << 21.0 << 19 << 21 << false;
    // Inputs are rounded half to even, as in conversions: 20.5 stores 20 and keeps A = 40, while
    // 21.5 stores 22, makes A = 42 and refills.
    QTest::addRow("20.5 stores 20") << 20.5 << 20.0 << 20 << 20 << false;
    QTest::addRow("21.5 stores 22") << 21.5 << 20.0 << 22 << 20 << true;
    QTest::addRow("82/126") << 82.0 << 126.0 << 82 << 126 << true;
    QTest::addRow("0/1") << 0.0 << 1.0 << 0 << 1 << true;
}

void TestModel::nucleusApply()
{
    QFETCH(double, z);
    QFETCH(double, n);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(bool, refilled);
    Model m;
    m.ResOK = true;
    const auto r = applyNucleus(m, z, n);
    QCOMPARE(r.check, NucleusCheck::Ok);
    QCOMPARE(m.ZPro, Z);
    QCOMPARE(m.NNeu, N);
    QCOMPARE(m.ANuc, Z + N);
    // After one accepted change the Old fields still hold the start values 20 and 40, not the new
    // nucleus.
    QCOMPARE(m.ZProOld, 20);
    QCOMPARE(m.ANucOld, 40);
    QCOMPARE(r.defaultsRefilled, refilled);
    QVERIFY(!m.ResOK);
    // A refill writes the default radius for the new A into the Woods-Saxon column as a float, so
    // 82/126 gives defaultRadius(208); without a refill 4.10 stays.
    QCOMPARE(m.ParTab[5][5], refilled ? float(kerno::defaultRadius(Z + N)) : 4.10f);
    // Even A = 1 must leave every Woods-Saxon parameter finite.
    for (int p = 1; p <= 6; ++p)
        QVERIFY(std::isfinite(m.ParTab[p][5]));
}

void TestModel::nucleusRefused_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("n");
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("value"); // the value the dialog goes back to
    QTest::addColumn<int>("reason");
    // value is the field the dialog goes back to, 1 for Z and 2 for N. Inputs are rounded before
    // they are checked, so -0.6 becomes -1 and is negative, and 111.5 becomes 112, one above the
    // largest Z of 111.
    QTest::addRow("Z negative") << -1.0 << 20.0 << int(NucleusCheck::ZNegative) << 1 << int(Txt::NucleusZNegative);
    QTest::addRow("Z -0.6 rounds to -1") << -0.6 << 20.0 << int(NucleusCheck::ZNegative) << 1
                                         << int(Txt::NucleusZNegative);
    QTest::addRow("Z 112") << 112.0 << 20.0 << int(NucleusCheck::ZTooLarge) << 1 << int(Txt::NucleusZTooLarge);
    QTest::addRow("Z 111.5 rounds to 112") << 111.5 << 20.0 << int(NucleusCheck::ZTooLarge) << 1
                                           << int(Txt::NucleusZTooLarge);
    // Values beyond 16 bits are classed by their sign as too large or negative and are never
    // wrapped.
    QTest::addRow("Z beyond 16 bits is too large") << 99999.0 << 20.0 << int(NucleusCheck::ZTooLarge) << 1
                                                   << int(Txt::NucleusZTooLarge);
    QTest::addRow("Z hugely negative") << -1e9 << 20.0 << int(NucleusCheck::ZNegative) << 1
                                       << int(Txt::NucleusZNegative);
    QTest::addRow("N negative") << 20.0 << -0.6 << int(NucleusCheck::NNegative) << 2 << int(Txt::NucleusNNegative);
    QTest::addRow("N 99999 is too large, not negative") << 20.0 << 99999.0 << int(NucleusCheck::NTooLarge) << 2
                                                        << int(Txt::NucleusNTooLarge);
    QTest::addRow("N huge") << 20.0 << 1e9 << int(NucleusCheck::NTooLarge) << 2 << int(Txt::NucleusNTooLarge);
    // 100 + 32700 = 32800 exceeds 32767, so an overflowing A is reported against N.
    QTest::addRow("A overflows") << 100.0 << 32700.0 << int(NucleusCheck::NTooLarge) << 2
                                 << int(Txt::NucleusNTooLarge);
    QTest::addRow("no nucleons") << 0.0 << 0.0 << int(NucleusCheck::NoNucleons) << 1 << int(Txt::NucleusNoNucleons);
    // 0.4 rounds to 0 and -0.5 rounds half to even to 0, so neither count is negative; the fault
    // is having no nucleons, reported on field 1.
    QTest::addRow("no nucleons after rounding") << 0.4 << -0.5 << int(NucleusCheck::NoNucleons) << 1
                                                << int(Txt::NucleusNoNucleons);
    // NaN is refused as a Z that is too large.
    QTest::addRow("NaN") << std::nan("") << 20.0 << int(NucleusCheck::ZTooLarge) << 1 << int(Txt::NucleusZTooLarge);
}

void TestModel::nucleusRefused()
{
    QFETCH(double, z);
    QFETCH(double, n);
    QFETCH(int, check);
    QFETCH(int, value);
    QFETCH(int, reason);
    Model m;
    m.ResOK = true;
    const auto r = applyNucleus(m, z, n);
    QCOMPARE(int(r.check), check);
    // A refused nucleus changes nothing: Z, N, A, the Old fields and ResOK keep their values.
    QCOMPARE(m.ZPro, 20);
    QCOMPARE(m.NNeu, 20);
    QCOMPARE(m.ANuc, 40);
    QCOMPARE(m.ZProOld, 20);
    QVERIFY(m.ResOK);
    const Refusal refusal = nucleusRefusal(r.check);
    QVERIFY(bool(refusal));
    QCOMPARE(refusal.value, value);
    QCOMPARE(int(refusal.reason), reason);
    // every reason reads in both languages, and differently
    QVERIFY(!text(refusal.reason, 1).empty());
    QVERIFY(text(refusal.reason, 1) != text(refusal.reason, 2));
}

void TestModel::nucleusLimits_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("n");
    // Z = 111 with N = 32656 reaches A = 32767, the 16-bit limit, and is still accepted.
    QTest::addRow("largest A") << 111.0 << 32767.0 - 111.0;
    QTest::addRow("a lone neutron") << 0.0 << 1.0;
    QTest::addRow("hydrogen") << 1.0 << 0.0;
    QTest::addRow("0.5 rounds to 0, with a neutron") << 0.5 << 1.0;
}

void TestModel::nucleusLimits()
{
    QFETCH(double, z);
    QFETCH(double, n);
    QCOMPARE(checkNucleus(z, n), NucleusCheck::Ok);
    QVERIFY(!nucleusRefusal(NucleusCheck::Ok));
}

void TestModel::parametersRefused_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("value");  // 0: accepted
    QTest::addColumn<int>("reason");
    // Txt::Count_ stands for no reason; an accepted set has value 0 together with this reason.
    const int none = int(Txt::Count_);
    // value is the 1-based position of the first refused parameter; Woods-Saxon takes six values,
    // the other shapes three: two depths and the radius.
    QTest::addRow("WS defaults") << 5 << QList<double>{60, 60, 10, 10, 4.1, 0.5} << 0 << none;
    QTest::addRow("WS zero depths allowed") << 5 << QList<double>{0, 0, 10, 10, 4.1, 0.5} << 0 << none;
    QTest::addRow("WS spin-orbit keeps its sign") << 5 << QList<double>{60, 60, -10, -3, 4.1, 0.5} << 0 << none;
    // A diffuseness of 0 passes the check, and applyParameters then raises it to 0.05.
    QTest::addRow("WS diffuseness 0 is raised, not refused") << 5 << QList<double>{60, 60, 10, 10, 4.1, 0} << 0
                                                             << none;
    QTest::addRow("WS negative proton depth") << 5 << QList<double>{-60, 60, 10, 10, 4.1, 0.5} << 1
                                              << int(Txt::ParDepthNegative);
    QTest::addRow("WS negative neutron depth") << 5 << QList<double>{60, -0.01, 10, 10, 4.1, 0.5} << 2
                                               << int(Txt::ParDepthNegative);
    QTest::addRow("WS radius 0") << 5 << QList<double>{60, 60, 10, 10, 0, 0.5} << 5 << int(Txt::ParRadiusNotPositive);
    QTest::addRow("WS radius negative") << 5 << QList<double>{60, 60, 10, 10, -4.1, 0.5} << 5
                                        << int(Txt::ParRadiusNotPositive);
    // 1e-50 becomes 0 in single precision and is refused like a radius of 0; -1e39 has no float
    // value and is refused as too large.
    QTest::addRow("WS radius below single precision") << 5 << QList<double>{60, 60, 10, 10, 1e-50, 0.5} << 5
                                                      << int(Txt::ParRadiusNotPositive);
    QTest::addRow("WS spin-orbit beyond single precision") << 5 << QList<double>{60, 60, -1e39, 10, 4.1, 0.5} << 3
                                                           << int(Txt::ParValueTooLarge);
    // Faults are checked in parameter order, so the negative neutron depth at position 2 is
    // reported before the zero radius at position 5.
    QTest::addRow("WS first fault wins") << 5 << QList<double>{60, -1, 10, 10, 0, 0.5} << 2
                                         << int(Txt::ParDepthNegative);
    QTest::addRow("well defaults") << 2 << QList<double>{60, 60, 4.1} << 0 << none;
    QTest::addRow("well negative depth") << 2 << QList<double>{60, -50, 4.1} << 2 << int(Txt::ParDepthNegative);
    QTest::addRow("infinite well radius 0") << 1 << QList<double>{60, 60, 0} << 3 << int(Txt::ParRadiusNotPositive);
    QTest::addRow("oscillator depth beyond single precision") << 3 << QList<double>{1e300, 60, 4.1} << 1
                                                              << int(Txt::ParValueTooLarge);
    QTest::addRow("truncated oscillator 1e30") << 4 << QList<double>{1e30, 60, 1e30} << 1 << int(Txt::ParValueTooLarge);
    QTest::addRow("WS depth 1e30") << 5 << QList<double>{1e30, 60, 10, 10, 4.1, 0.5} << 1 << int(Txt::ParValueTooLarge);
    QTest::addRow("WS spin-orbit -1e30") << 5 << QList<double>{60, 60, 10, -1e30, 4.1, 0.5} << 4
                                         << int(Txt::ParValueTooLarge);
    QTest::addRow("WS radius 1e6") << 5 << QList<double>{60, 60, 10, 10, 1e6, 0.5} << 5 << int(Txt::ParValueTooLarge);
    QTest::addRow("WS diffuseness 10000") << 5 << QList<double>{60, 60, 10, 10, 4.1, 10000} << 6
                                          << int(Txt::ParValueTooLarge);
    // ±9999.99 is accepted in every field while 10000 is refused, so the limit lies between the
    // two.
    QTest::addRow("WS largest the panel shows") << 5 << QList<double>{9999.99, 9999.99, -9999.99, 9999.99, 9999.99, 9999.99}
                                                << 0 << none;
    QTest::addRow("well radius 10000") << 1 << QList<double>{60, 60, 10000} << 3 << int(Txt::ParValueTooLarge);
    // A NaN depth is reported as too large, not as negative.
    QTest::addRow("NaN depth") << 2 << QList<double>{std::nan(""), 60, 4.1} << 1 << int(Txt::ParValueTooLarge);
}

void TestModel::parametersRefused()
{
    QFETCH(int, shape);
    QFETCH(QList<double>, values);
    QFETCH(int, value);
    QFETCH(int, reason);
    const Refusal r = checkParameters(std::int16_t(shape), std::vector<double>(values.begin(), values.end()));
    QCOMPARE(r.value, value);
    QCOMPARE(int(r.reason), reason);
    // A Refusal converts to true exactly when some parameter was refused, and every refusal reason
    // must read differently in the two languages.
    QCOMPARE(bool(r), value != 0);
    if (r)
        QVERIFY(text(r.reason, 1) != text(r.reason, 2));
}

void TestModel::parametersApply_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("spinOrb");
    QTest::addColumn<float>("diffuseness");
    // Diffuseness below 0.05 is raised to 0.05 on apply, so 0, 0.01 and -1 all store 0.05, while
    // 0.05 and 0.7 stay as given.
    QTest::addRow("defaults") << QList<double>{60, 60, 10, 10, 4.1, 0.5} << true << 0.5f;
    // SpinOrb goes off only when both spin-orbit strengths are 0; either one alone turns it on,
    // whatever its sign.
    QTest::addRow("both spin-orbit 0") << QList<double>{60, 60, 0, 0, 4.1, 0.5} << false << 0.5f;
    QTest::addRow("proton spin-orbit only") << QList<double>{60, 60, 5, 0, 4.1, 0.5} << true << 0.5f;
    QTest::addRow("neutron spin-orbit only") << QList<double>{60, 60, 0, -5, 4.1, 0.5} << true << 0.5f;
    QTest::addRow("diffuseness 0") << QList<double>{60, 60, 10, 10, 4.1, 0} << true << 0.05f;
    QTest::addRow("diffuseness 0.01") << QList<double>{60, 60, 10, 10, 4.1, 0.01} << true << 0.05f;
    QTest::addRow("diffuseness negative") << QList<double>{60, 60, 10, 10, 4.1, -1} << true << 0.05f;
    QTest::addRow("diffuseness 0.05 stays") << QList<double>{60, 60, 10, 10, 4.1, 0.05} << true << 0.05f;
    QTest::addRow("diffuseness 0.7 stays") << QList<double>{60, 60, 10, 10, 4.1, 0.7} << true << 0.7f;
}

void TestModel::parametersApply()
{
    QFETCH(QList<double>, values);
    QFETCH(bool, spinOrb);
    QFETCH(float, diffuseness);
    Model m;
    m.ResOK = true;
    applyParameters(m, std::vector<double>(values.begin(), values.end()));
    QCOMPARE(m.SpinOrb, spinOrb);
    QCOMPARE(m.ParTab[6][5], diffuseness);
    // Rows 1 to 5 are stored as the floats of the given doubles, with no clamping.
    for (int p = 1; p <= 5; ++p)
        QCOMPARE(m.ParTab[p][5], float(values[p - 1]));
    QVERIFY(!m.ResOK);
}

void TestModel::parametersShapesOneToFourKeepOthers()
{
    Model m;
    // With shape 2 in force, applyParameters writes only the first three values into column 2;
    // 777, 888 and 999 are ignored, row 4 keeps 99, and the Woods-Saxon column is untouched.
    selectShape(m, 2);
    m.ParTab[4][2] = 99.f;
    applyParameters(m, {30, 0, 5.25, 777, 888, 999});
    QCOMPARE(m.ParTab[1][2], 30.f);
    QCOMPARE(m.ParTab[2][2], 0.f);
    QCOMPARE(m.ParTab[3][2], 5.25f);
    QCOMPARE(m.ParTab[4][2], 99.f);
    QVERIFY(!m.SpinOrb);
    QCOMPARE(m.ParTab[5][5], 4.10f);
}

void TestModel::spinOrbitFollowsTheParameters_data()
{
    // Steps: "p v1,v2,..." confirmed parameters, "n Z,N" confirmed nucleus,
    // "s k" shape command. After every step SpinOrb must say what the
    // parameters in force say.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("spinOrb");
    QTest::addRow("strengths 0") << QStringList{"p 60,60,0,0,4.1,0.5"} << false;
    // n 2,2 changes A from 40 to 4, which refills the Woods-Saxon column with defaults whose
    // spin-orbit strengths are not zero, so SpinOrb comes back on; n 19,21 keeps A and so keeps
    // the zero strengths.
    QTest::addRow("strengths 0, then a nucleus of another A")
        << QStringList{"p 60,60,0,0,4.1,0.5", "n 2,2"} << true;
    QTest::addRow("strengths 0, then a nucleus of the same A")
        << QStringList{"p 60,60,0,0,4.1,0.5", "n 19,21"} << false;
    QTest::addRow("strengths 0, Woods-Saxon chosen again")
        << QStringList{"p 60,60,0,0,4.1,0.5", "s 5"} << false;
    QTest::addRow("strengths 0, A changed, Woods-Saxon chosen again")
        << QStringList{"p 60,60,0,0,4.1,0.5", "n 8,8", "p 60,60,0,0,3,0.5", "n 9,9", "s 5"} << true;
    // Leaving Woods-Saxon and choosing it again refills its column, so the strengths and SpinOrb
    // return.
    QTest::addRow("strengths 0, another shape and back")
        << QStringList{"p 60,60,0,0,4.1,0.5", "s 2", "s 5"} << true;
    QTest::addRow("strengths 0, another shape") << QStringList{"p 60,60,0,0,4.1,0.5", "s 3"} << false;
    // Outside Woods-Saxon, SpinOrb stays off even when a nucleus change refills the defaults.
    QTest::addRow("well, then a nucleus of another A") << QStringList{"s 1", "n 2,2"} << false;
    QTest::addRow("well, parameters") << QStringList{"s 2", "p 50,50,4"} << false;
    QTest::addRow("strengths back on") << QStringList{"p 60,60,0,0,4.1,0.5", "p 60,60,0,3,4.1,0.5"} << true;
}

void TestModel::spinOrbitFollowsTheParameters()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, spinOrb);
    Model m;
    for (const QString& step : steps) {
        // step.mid(2) drops the step letter and its space, and the rest is split at commas into
        // numbers, so "s 5" gives v = {5}.
        const QString args = step.mid(2);
        std::vector<double> v;
        for (const QString& x : args.split(QLatin1Char(',')))
            v.push_back(x.toDouble());
        switch (step.at(0).toLatin1()) {
        case 'p': applyParameters(m, v); break;
        case 'n': QCOMPARE(applyNucleus(m, v[0], v[1]).check, NucleusCheck::Ok); break;
        case 's': selectShape(m, std::int16_t(v[0])); break;
        default: QFAIL("unknown step");
        }
        // The rule checked after every step: SpinOrb holds exactly when Woods-Saxon is in force
        // and at least one spin-orbit strength is nonzero.
        const bool inForce = m.PotType == 5 && (m.ParTab[3][5] != 0.0f || m.ParTab[4][5] != 0.0f);
        QVERIFY2(m.SpinOrb == inForce, qPrintable(step));
    }
    QCOMPARE(m.SpinOrb, spinOrb);
}

void TestModel::languageApply()
{
    Model m;
    // LangShown starts at 0, so the first applyLanguage reports a change and sets it to 1
    // (Italian); a second call with the same language reports none.
    QCOMPARE(m.LangShown, 0);
    QVERIFY(applyLanguage(m));
    QCOMPARE(m.LangShown, 1);
    QVERIFY(!applyLanguage(m));
    m.Lang = Language::English;
    QVERIFY(applyLanguage(m));
    QCOMPARE(m.CapTxt[7], std::string("Nucleon Density"));
    QCOMPARE(m.PotTitle[3], std::string("Potential: Harmonic Oscillator"));
    QCOMPARE(text(Txt::ParMnu, m.Lang), std::string("Potential &Parameters "));
    m.Lang = Language::Italian;
    QVERIFY(applyLanguage(m));
    QCOMPARE(m.CapTxt[7], std::string("Densità dei Nucleoni"));
    // CapTxt[10] is a prefix ending in a space that is joined to another caption, here "Numero di
    // " with "Protoni".
    QCOMPARE(m.CapTxt[10] + m.CapTxt[5], std::string("Numero di Protoni"));
}

void TestModel::shapeItemsSpelling_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("it");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QChar>("key"); // the access key, the same in English as it always was
    QTest::addRow("oscillator") << int(Txt::PotMnuOsc) << "&Oscillatore Armonico" << "H&armonic Oscillator"
                                << QChar('a');
    QTest::addRow("truncated oscillator") << int(Txt::PotMnuTrn) << "Oscillatore Armonico &Troncato"
                                          << "&Truncated Harmonic Oscillator" << QChar('t');
}

void TestModel::shapeItemsSpelling()
{
    QFETCH(int, id);
    QFETCH(QString, it);
    QFETCH(QString, en);
    QFETCH(QChar, key);
    const QString english = QString::fromStdString(text(Txt(id), 2));
    QCOMPARE(QString::fromStdString(text(Txt(id), 1)), it);
    QCOMPARE(english, en);
    // The access key is the character after '&', lowercased, so "H&armonic" gives 'a'.
    QCOMPARE(english.at(english.indexOf('&') + 1).toLower(), key);
    // The potential title is "Potential: " followed by the English menu item with its '&' removed;
    // shapes 3 and 4 are the two oscillators.
    QCOMPARE(QString::fromStdString(potTitle(id == int(Txt::PotMnuOsc) ? 3 : 4, 2)),
             "Potential: " + QString(en).remove('&'));
}

void TestModel::capTxtBothLanguages_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("it");
    QTest::addColumn<QString>("en");
    QTest::addRow("1") << 1 << "Nucleo" << "Nucleus";
    QTest::addRow("10") << 10 << "Numero di " << "Number of ";
    QTest::addRow("14") << 14 << "Ricerca Autovalori" << "Search of Eigenvalues";
    QTest::addRow("16") << 16 << "Modulo delle Funzioni d'Onda Radiali" << "Modulus of the Radial Wave Functions";
    QTest::addRow("17") << 17 << "Parametri" << "Parameters";
    // Caption 18 is empty in both languages.
    QTest::addRow("18 empty") << 18 << "" << "";
}

void TestModel::capTxtBothLanguages()
{
    QFETCH(int, n);
    QFETCH(QString, it);
    QFETCH(QString, en);
    QCOMPARE(QString::fromStdString(capTxt(n, 1)), it);
    QCOMPARE(QString::fromStdString(capTxt(n, 2)), en);
}

void TestModel::failureMessages_data()
{
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // Message 1 names l and the count, message 2 leaves l out, message 3 uses only the count and
    // the kind, and message 4 is fixed text; messages 1 and 2 share one caption, 3 and 4 another.
    // Language 1 is Italian, 2 English.
    QTest::addRow("1 en") << 1 << 2 << "Protons" << 3 << 20 << "Search of Eigenvalues"
                          << "Number of States of Protons, for l = 3, Larger than 20";
    QTest::addRow("1 it") << 1 << 1 << "Protoni" << 3 << 20 << "Ricerca Autovalori"
                          << "Numero di Stati Legati di Protoni, per l = 3, Maggiore di 20";
    QTest::addRow("2 en") << 2 << 2 << "Neutrons" << 0 << 200 << "Search of Eigenvalues"
                          << "Number of Bound States of Neutrons Larger than 200";
    QTest::addRow("2 it") << 2 << 1 << "Neutroni" << 0 << 200 << "Ricerca Autovalori"
                          << "Numero di Stati Legati di Neutroni Maggiore di 200";
    QTest::addRow("3 en") << 3 << 2 << "Protons" << 0 << 20 << "Bound State Search"
                          << "The Potential Cannot Accommodate 20 Protons";
    QTest::addRow("3 it") << 3 << 1 << "Protoni" << 0 << 20 << "Ricerca degli Stati Legati"
                          << "Il Potenziale NON può Accomodare 20 Protoni";
    QTest::addRow("4 en") << 4 << 2 << "Protons" << 0 << 0 << "Bound State Search"
                          << "The Radius of the Potential Must Be Greater than 0";
    QTest::addRow("4 it") << 4 << 1 << "Protoni" << 0 << 0 << "Ricerca degli Stati Legati"
                          << "Il Raggio del Potenziale Deve Essere Maggiore di 0";
}

void TestModel::failureMessages()
{
    QFETCH(int, message);
    QFETCH(int, lang);
    QFETCH(QString, kind);
    QFETCH(int, l);
    QFETCH(int, count);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const auto m = searchFailure(message, std::int16_t(lang), kind.toStdString(), l, count);
    QCOMPARE(QString::fromStdString(m.caption), caption);
    QCOMPARE(QString::fromStdString(m.text), text);
}

void TestModel::elementSymbol_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("symbol");
    QTest::addRow("0") << 0 << " n";
    QTest::addRow("1") << 1 << " H";
    QTest::addRow("20") << 20 << "Ca";
    QTest::addRow("82") << 82 << "Pb";
    QTest::addRow("92") << 92 << " U";
    QTest::addRow("104") << 104 << "Db";
    QTest::addRow("111") << 111 << "Xb";
    QTest::addRow("112") << 112 << "??";
    QTest::addRow("-1") << -1 << "??";
}

void TestModel::elementSymbol()
{
    QFETCH(int, z);
    QFETCH(QString, symbol);
    QCOMPARE(QString::fromStdString(kerno::elementSymbol(z)), symbol);
}

void TestModel::nucleusLabel()
{
    // standard notation: mass number over proton number, both in front
    QCOMPARE(kerno::nucleusLabel(20, 20), std::string("^{40}_{20}Ca"));
    // The label uses the symbol without its padding space, so Z = 1 gives H, not " H".
    QCOMPARE(kerno::nucleusLabel(1, 0), std::string("^{1}_{1}H"));
    QCOMPARE(kerno::nucleusLabel(82, 126), std::string("^{208}_{82}Pb"));
    QCOMPARE(kerno::nucleusLabel(0, 1), std::string("^{1}_{0}n"));
}

void TestModel::conversions_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<double>("floor");
    // toInt16 rounds half to even (2.5 to 2, 3.5 to 4, -2.5 to -2), while vbInt floors toward
    // minus infinity, so -0.2 floors to -1.
    QTest::addRow("2.5") << 2.5 << 2 << 2.0;
    QTest::addRow("3.5") << 3.5 << 4 << 3.0;
    QTest::addRow("-2.5") << -2.5 << -2 << -3.0;
    QTest::addRow("-3.5") << -3.5 << -4 << -4.0;
    QTest::addRow("2.4999") << 2.4999 << 2 << 2.0;
    QTest::addRow("0.5") << 0.5 << 0 << 0.0;
    QTest::addRow("-0.2") << -0.2 << 0 << -1.0;
    QTest::addRow("32767.4") << 32767.4 << 32767 << 32767.0;
}

void TestModel::conversions()
{
    QFETCH(double, x);
    QFETCH(int, rounded);
    QFETCH(double, floor);
    QCOMPARE(int(*toInt16(x)), rounded);
    QCOMPARE(vbInt(x), floor);
    // 32767.5 would round to 32768 and -32768.6 to -32769, both outside 16 bits, so toInt16
    // returns nothing, as it does for NaN.
    QVERIFY(!toInt16(32767.5));
    QVERIFY(!toInt16(-32768.6));
    QVERIFY(!toInt16(std::nan("")));
    // flag16(true) is -1; adding 0 promotes it to int so that two ints are compared.
    QCOMPARE(flag16(true) + 0, -1);
}

void TestModel::sum16()
{
    // addInt16 returns the sum only when it fits in 16 bits: 32000 + 767 = 32767 fits, one more
    // overflows, and so does -32768 - 1.
    QCOMPARE(*addInt16(32000, 767), std::int16_t(32767));
    QVERIFY(!addInt16(32000, 768));
    QVERIFY(!addInt16(-32768, -1));
}

void TestModel::jsonStringEscapes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("literal");
    QTest::newRow("plain") << QByteArray("1p3/2") << QByteArray("\"1p3/2\"");
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
    QTest::newRow("line breaks and tab") << QByteArray("a\nb\rc\td") << QByteArray("\"a\\nb\\rc\\td\"");
    // The literal is split after \x01 so that the 'b' is not read as part of the hex escape.
    QTest::newRow("other control") << QByteArray("a\x01" "b\x1f") << QByteArray("\"a\\u0001b\\u001f\"");
    QTest::newRow("UTF-8 as it stands") << QByteArray("Densità ħω") << QByteArray("\"Densità ħω\"");
    QTest::newRow("empty") << QByteArray("") << QByteArray("\"\"");
}

void TestModel::jsonStringEscapes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, literal);
    QCOMPARE(QByteArray::fromStdString(jsonString(text.toStdString())), literal);
}

QTEST_APPLESS_MAIN(TestModel)
#include "tst_model.moc"
