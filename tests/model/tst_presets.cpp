// The published Woods-Saxon parameter sets: their six numbers for a nucleus,
// how a set follows the nucleus and gives way to hand edits, and the
// spin-orbit splitting the Bohr-Mottelson set gives 208Pb.
#include "model/commands.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/presets.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <optional>

using namespace kerno;

namespace {

using Six = std::array<double, 6>;

std::int16_t setOf(const char* key)
{
    const auto id = parameterSetByKey(key);
    if (!id)
        qFatal("no parameter set %s", key);
    return *id;
}

Six column5(const Model& m)
{
    Six v{};
    for (int p = 1; p <= 6; ++p)
        v[std::size_t(p - 1)] = m.ParTab[p][5];
    return v;
}

void compareSix(const Six& got, const Six& expected, const Six& tolerance)
{
    static const char* const names[] = {"Vp0", "Vn0", "Vpso", "Vnso", "R0", "d"};
    for (std::size_t i = 0; i < 6; ++i)
        QVERIFY2(std::abs(got[i] - expected[i]) <= tolerance[i],
                 qPrintable(QString("%1: %2, expected %3").arg(names[i]).arg(got[i], 0, 'f', 5).arg(expected[i])));
}

/** The energy of state (l, 2j, n) of kind, if it was found. */
std::optional<double> levelOf(const Results& r, int kind, int l, int j2, int n)
{
    for (int i = 1; i <= r.NStates[kind]; ++i)
        if (r.QNum[kind][1][i] == l && r.QNum[kind][2][i] == j2 && r.QNum[kind][3][i] == n)
            return r.EBound[kind][i];
    return std::nullopt;
}

} // namespace

class TestPresets : public QObject {
    Q_OBJECT
private slots:
    void namesAndKeys();
    void checkTable_data();
    void checkTable();
    void handRows_data();
    void handRows();
    void edgeNucleiGiveAcceptedValues_data();
    void edgeNucleiGiveAcceptedValues();
    void applyFillsColumnAndSpinOrbit();
    void setFollowsTheNucleus_data();
    void setFollowsTheNucleus();
    void defaultAndCustomRefillDefaults();
    void handEditMakesCustom_data();
    void handEditMakesCustom();
    void shapeChangeRefillsFromSet();
    void bohrMottelsonNeutron1iSplitting();
};

void TestPresets::namesAndKeys()
{
    const char* const keys[] = {"kerno-default", "bohr-mottelson", "blomqvist-wahlborn", "chepurnov",
                                "rost",          "universal",      "seminole"};
    QCOMPARE(parameterSetCount(), 7);
    for (int id = 0; id < 7; ++id) {
        QCOMPARE(QString::fromStdString(parameterSetKey(id)), QString(keys[id]));
        QCOMPARE(parameterSetByKey(keys[id]), std::optional<std::int16_t>(std::int16_t(id)));
        QCOMPARE(isPublishedSet(id), id > 0);
        // every published set names its source
        QCOMPARE(parameterSetSource(id).empty(), id == 0);
    }
    QCOMPARE(parameterSetByKey("custom"), std::optional<std::int16_t>());
    QCOMPARE(parameterSetByKey("Rost"), std::optional<std::int16_t>());
    QCOMPARE(parameterSetByKey(""), std::optional<std::int16_t>());
    QVERIFY(!isPublishedSet(ParSet::Custom));
    QVERIFY(!isPublishedSet(7));
    QCOMPARE(QString::fromStdString(parameterSetName(1, Language::English)), QString("Bohr–Mottelson"));
    QCOMPARE(QString::fromStdString(parameterSetName(0, Language::English)), QString("Kerno default"));
    QCOMPARE(QString::fromStdString(parameterSetName(0, Language::Italian)), QString("predefinita di Kerno"));
    QCOMPARE(QString::fromStdString(parameterSetName(ParSet::Custom, Language::English)), QString("custom"));
    QCOMPARE(QString::fromStdString(parameterSetName(ParSet::Custom, Language::Italian)), QString("personalizzata"));
    QVERIFY(parameterSetSource(setOf("seminole")).find("0709.3525") != std::string::npos);
    QVERIFY(parameterSetSource(setOf("universal")).find("46 (1987) 379") != std::string::npos);
}

// The check values of the data document, rounded there to 0.01 (R to 0.001).
void TestPresets::checkTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<Six>("expected");
    QTest::addRow("Bohr-Mottelson 40Ca") << "bohr-mottelson" << 20 << 20 << Six{51.00, 51.00, 9.05, 9.05, 4.343, 0.670};
    QTest::addRow("Bohr-Mottelson 208Pb") << "bohr-mottelson" << 82 << 126 << Six{57.98, 44.02, 10.29, 7.81, 7.525, 0.670};
    QTest::addRow("Blomqvist-Wahlborn 208Pb")
        << "blomqvist-wahlborn" << 82 << 126 << Six{58.23, 43.77, 10.39, 7.81, 7.525, 0.670};
    QTest::addRow("Chepurnov 208Pb") << "chepurnov" << 82 << 126 << Six{60.40, 46.20, 11.41, 8.72, 7.347, 0.630};
    QTest::addRow("Rost 208Pb") << "rost" << 82 << 126 << Six{58.62, 44.06, 5.82, 7.13, 7.554, 0.700};
    QTest::addRow("Universal 40Ca") << "universal" << 20 << 20 << Six{49.60, 53.86, 10.37, 10.08, 4.360, 0.700};
    QTest::addRow("Universal 208Pb") << "universal" << 82 << 126 << Six{58.62, 44.06, 11.77, 7.92, 7.554, 0.700};
    QTest::addRow("Seminole 40Ca") << "seminole" << 20 << 20 << Six{54.55, 54.55, 7.29, 7.29, 4.309, 0.662};
    QTest::addRow("Seminole 208Pb") << "seminole" << 82 << 126 << Six{59.58, 45.18, 6.99, 6.99, 7.465, 0.662};
}

void TestPresets::checkTable()
{
    QFETCH(QString, key);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(Six, expected);
    const Six tol{0.0051, 0.0051, 0.0051, 0.0051, 0.00051, 0.00051};
    compareSix(parameterSetValues(setOf(qPrintable(key)), Z, N), expected, tol);
    // as stored in the model's single-precision table
    Model m;
    applyNucleus(m, Z, N);
    applyParameterSet(m, setOf(qPrintable(key)));
    compareSix(column5(m), expected, tol);
}

// Rows worked out by hand from the formulas of the data document (a pocket
// calculator's arithmetic with hbar c = 197.32891 MeV fm, M = 938.9059 MeV):
// 16O, 48Ca, 132Sn, and a nucleus with Z > N, where the Seminole isospin
// coupling mirrors its N > Z form.
void TestPresets::handRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<Six>("expected");
    QTest::addRow("Kerno default 16O") << "kerno-default" << 8 << 8 << Six{60, 60, 10, 10, 3.02, 0.5};
    QTest::addRow("Kerno default 208Pb") << "kerno-default" << 82 << 126 << Six{60, 60, 10, 10, 7.10, 0.5};
    QTest::addRow("Bohr-Mottelson 16O") << "bohr-mottelson" << 8 << 8 << Six{51, 51, 9.0484, 9.0484, 3.2002, 0.67};
    QTest::addRow("Bohr-Mottelson 132Sn")
        << "bohr-mottelson" << 50 << 82 << Six{59.0, 43.0, 10.4677, 7.6290, 6.4664, 0.67};
    QTest::addRow("Blomqvist-Wahlborn 16O")
        << "blomqvist-wahlborn" << 8 << 8 << Six{51, 51, 10.2524, 10.2524, 3.2002, 0.67};
    QTest::addRow("Blomqvist-Wahlborn 48Ca")
        << "blomqvist-wahlborn" << 20 << 28 << Six{56.6950, 45.3050, 10.4479, 8.3489, 4.6155, 0.67};
    QTest::addRow("Chepurnov 16O") << "chepurnov" << 8 << 8 << Six{53.3, 53.3, 7.9691, 7.9691, 3.1246, 0.63};
    QTest::addRow("Chepurnov 48Ca") << "chepurnov" << 20 << 28 << Six{58.8965, 47.7035, 10.7631, 8.7177, 4.5065, 0.63};
    QTest::addRow("Rost 16O") << "rost" << 8 << 8 << Six{49.6, 53.8602, 5.5463, 9.8152, 3.2128, 0.70};
    QTest::addRow("Rost 132Sn") << "rost" << 50 << 82 << Six{59.9408, 42.6311, 5.9813, 6.9327, 6.4918, 0.70};
    QTest::addRow("Universal 16O") << "universal" << 8 << 8 << Six{49.6, 53.8602, 11.2173, 10.9057, 3.2128, 0.70};
    QTest::addRow("Universal 48Ca")
        << "universal" << 20 << 28 << Six{56.7093, 46.1402, 11.7569, 8.5644, 4.6337, 0.70};
    QTest::addRow("Seminole 16O") << "seminole" << 8 << 8 << Six{58.2974, 58.2974, 7.8818, 7.8818, 3.1750, 0.662};
    QTest::addRow("Seminole 48Ca") << "seminole" << 20 << 28 << Six{59.6835, 47.2087, 7.2253, 7.2253, 4.5791, 0.662};
    QTest::addRow("Seminole 132Sn") << "seminole" << 50 << 82 << Six{60.8806, 44.2475, 7.0335, 7.0335, 6.4155, 0.662};
    QTest::addRow("Seminole Z > N") << "seminole" << 20 << 18 << Six{51.1846, 56.4372, 7.3069, 7.3069, 4.2361, 0.662};
}

void TestPresets::handRows()
{
    QFETCH(QString, key);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(Six, expected);
    compareSix(parameterSetValues(setOf(qPrintable(key)), Z, N), expected, Six{1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-6});
}

// Nuclei at the ends of the accepted range: every set gives finite values
// that the parameter dialog accepts (A = 1 has no rest of the nucleus; the
// nucleon's own mass stands in for the reduced mass).
void TestPresets::edgeNucleiGiveAcceptedValues_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addRow("1H") << 1 << 0;
    QTest::addRow("neutron") << 0 << 1;
    QTest::addRow("2H") << 1 << 1;
    QTest::addRow("111/0") << 111 << 0;
    QTest::addRow("0/32767") << 0 << 32767;
    QTest::addRow("111/32656") << 111 << 32656;
}

void TestPresets::edgeNucleiGiveAcceptedValues()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    for (int id = 0; id < parameterSetCount(); ++id) {
        const Six v = parameterSetValues(id, Z, N);
        for (double x : v)
            QVERIFY2(std::isfinite(x), qPrintable(QString::fromStdString(parameterSetKey(id))));
        QVERIFY2(!checkParameters(Shape::WoodsSaxon, {v.begin(), v.end()}),
                 qPrintable(QString::fromStdString(parameterSetKey(id))));
    }
    // A = 1: the lambda conversion with M for mu, (A/(A - 1))^2 replaced by 1
    const Six u = parameterSetValues(setOf("universal"), 1, 0);
    QVERIFY(std::abs(u[2] - 0.5 * std::pow(197.32891 / (2 * 938.9059), 2) * 36 * 49.6 * (1 - 0.86)) < 1e-9);
}

void TestPresets::applyFillsColumnAndSpinOrbit()
{
    Model m;
    applyParameters(m, {60, 60, 0, 0, 4.1, 0.5});
    QVERIFY(!m.SpinOrb);
    m.ResOK = true;
    QVERIFY(applyParameterSet(m, setOf("chepurnov")));
    QCOMPARE(m.ParSet, setOf("chepurnov"));
    QVERIFY(m.SpinOrb);
    QVERIFY(!m.ResOK);
    compareSix(column5(m), parameterSetValues(setOf("chepurnov"), 20, 20), Six{1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-6});
    // other shapes' columns are left alone
    const auto before = m.ParTab;
    QVERIFY(!applyParameterSet(m, 7));
    QVERIFY(!applyParameterSet(m, ParSet::Custom));
    QVERIFY(m.ParTab == before);
    QCOMPARE(m.ParSet, setOf("chepurnov"));
}

// A published set refills the values on every change of nucleus, also one
// that keeps A (its depths depend on N - Z).
void TestPresets::setFollowsTheNucleus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addRow("universal to 208Pb") << "universal" << 82 << 126;
    QTest::addRow("rost, same A") << "rost" << 19 << 21;
    QTest::addRow("seminole, same A") << "seminole" << 18 << 22;
    QTest::addRow("bohr-mottelson to 16O") << "bohr-mottelson" << 8 << 8;
}

void TestPresets::setFollowsTheNucleus()
{
    QFETCH(QString, key);
    QFETCH(int, Z);
    QFETCH(int, N);
    const std::int16_t id = setOf(qPrintable(key));
    Model m;
    applyParameterSet(m, id);
    const NucleusApplied applied = applyNucleus(m, Z, N);
    QVERIFY(applied.defaultsRefilled);
    QCOMPARE(m.ParSet, id);
    compareSix(column5(m), parameterSetValues(id, Z, N), Six{1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-6});
    // the same nucleus confirmed again changes nothing
    const auto before = m.ParTab;
    QVERIFY(!applyNucleus(m, Z, N).defaultsRefilled);
    QVERIFY(m.ParTab == before);
}

void TestPresets::defaultAndCustomRefillDefaults()
{
    // Kerno's default keeps today's rule: a change of Z at the same A keeps the values
    Model m;
    applyParameters(m, {61, 60, 10, 10, 4.1, 0.5});
    QCOMPARE(m.ParSet, ParSet::Custom);
    QVERIFY(!applyNucleus(m, 19, 21).defaultsRefilled);
    QCOMPARE(m.ParTab[1][5], 61.0f);
    QCOMPARE(m.ParSet, ParSet::Custom);
    // a change of A refills the defaults, which are then the set in force
    QVERIFY(applyNucleus(m, 82, 126).defaultsRefilled);
    compareSix(column5(m), Six{60, 60, 10, 10, 7.10, 0.5}, Six{1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-6});
    QCOMPARE(m.ParSet, ParSet::KernoDefault);
}

void TestPresets::handEditMakesCustom_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("custom");
    QTest::addRow("depth") << 0 << 50.0 << true;
    QTest::addRow("spin-orbit") << 3 << 0.0 << true;
    QTest::addRow("radius") << 4 << 7.0 << true;
    QTest::addRow("diffuseness raised to its floor") << 5 << 0.0 << true;
    QTest::addRow("same value again") << 1 << -1.0 << false;
}

void TestPresets::handEditMakesCustom()
{
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(bool, custom);
    Model m;
    applyNucleus(m, 82, 126);
    applyParameterSet(m, setOf("rost"));
    std::vector<double> typed;
    for (int p = 1; p <= 6; ++p)
        typed.push_back(m.ParTab[p][5]);
    if (value >= 0)
        typed[std::size_t(index)] = value;
    applyParameters(m, typed);
    QCOMPARE(m.ParSet, custom ? ParSet::Custom : setOf("rost"));
    if (value >= 0 && index != 5)
        QCOMPARE(m.ParTab[index + 1][5], float(value));
    // a custom model no longer follows the set
    if (custom) {
        applyNucleus(m, 83, 125);
        QCOMPARE(m.ParSet, ParSet::Custom);
        QCOMPARE(double(m.ParTab[1][5]), double(float(typed[0])));
    }
}

void TestPresets::shapeChangeRefillsFromSet()
{
    Model m;
    applyParameterSet(m, setOf("seminole"));
    selectShape(m, Shape::FiniteWell);
    QVERIFY(parameterSetLine(m).empty());
    applyNucleus(m, 50, 82); // column 5 is not the shape in force: untouched for now
    selectShape(m, Shape::WoodsSaxon);
    QCOMPARE(m.ParSet, setOf("seminole"));
    QVERIFY(m.SpinOrb);
    compareSix(column5(m), Six{60.8806, 44.2475, 7.0335, 7.0335, 6.4155, 0.662}, Six{1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-6});
    m.Lang = Language::English;
    QCOMPARE(QString::fromStdString(parameterSetLine(m)), QString("Parameter set: Seminole"));
    m.Lang = Language::Italian;
    QCOMPARE(QString::fromStdString(parameterSetLine(m)), QString("Parametrizzazione: Seminole"));
}

// sigma.l, not l.s: with the Bohr-Mottelson set the 1i neutron levels of
// 208Pb lie 5 to 6.5 MeV apart (measured 6.1 MeV; half that if the strength
// were read against l.s).
void TestPresets::bohrMottelsonNeutron1iSplitting()
{
    Model m;
    applyNucleus(m, 82, 126);
    applyParameterSet(m, setOf("bohr-mottelson"));
    Results res;
    SolverWork work;
    const SearchOutcome out = BoundSearch(m, res, work);
    QVERIFY2(out.ok, out.text.text.c_str());
    const auto i13 = levelOf(res, 2, 6, 13, 1);
    const auto i11 = levelOf(res, 2, 6, 11, 1);
    QVERIFY(i13 && i11);
    const double splitting = *i11 - *i13;
    QVERIFY2(splitting > 5.0 && splitting < 6.5, qPrintable(QString::number(splitting)));
}

QTEST_APPLESS_MAIN(TestPresets)
#include "tst_presets.moc"
